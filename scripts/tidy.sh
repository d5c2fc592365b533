#!/usr/bin/env bash
# Runs clang-tidy (the naming rules of .clang-tidy, see docs/conventions.md) over the
# sources, using the compile commands of a configured build (build/ or $BUILD_DIR).
# With arguments, only the files given; without, every .cpp under src/.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
if [ -z "$tidy" ] || [ -z "$runner" ]; then
  echo "tidy.sh: clang-tidy is not installed (Debian package clang-tidy)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: no $build/compile_commands.json; run scripts/build.sh first" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  # The generated Qt sources (moc, rcc) are not ours; the build lists only real files.
  mapfile -t files < <(cd "$top" && git ls-files 'src/*.cpp')
fi
cd "$top"
"$runner" -quiet -clang-tidy-binary "$tidy" -p "$build" -j "${JOBS:-$(nproc)}" "${files[@]}"
