#!/usr/bin/env bash
# Draws one of every palette item into docs/gallery.png (or the path given).
#   scripts/gallery.sh [OUT.png]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
out="${1:-$top/docs/gallery.png}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_EXTRA_ARGS:-}
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target ovelrender-gallery
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bin/ovelrender-gallery" "$out"
echo "wrote $out"
