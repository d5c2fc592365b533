#!/usr/bin/env bash
# Compares the whole state, tick by tick, of every example and the full palette between a
# commit (default: the branch point from main) and this working tree: both run
# bench/state_trace (this tree's version, built against each tree's library) and the
# digests must match line for line.
#   bench/state-compare.sh [BASE_COMMIT] [TICKS]
# This tree's state_trace comes from $BUILD_DIR (default build/); the base is built in a
# temporary folder (only the core library and the tool), removed afterwards.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
base="${1:-$(git -C "$top" merge-base HEAD main)}"
ticks="${2:-5000}"
build="${BUILD_DIR:-$top/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

git -C "$top" archive "$base" | tar -x -C "$work" -f - --one-top-level=src-base
cp "$top"/bench/state_trace.cpp "$top"/bench/state_runs.h "$top"/bench/state_runs.cpp \
  "$work/src-base/bench/"
cat >>"$work/src-base/bench/CMakeLists.txt" <<'CMAKE'
add_executable(state_trace_compare state_trace.cpp state_runs.cpp sample_circuits.cpp)
target_include_directories(state_trace_compare PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(state_trace_compare PRIVATE ovelcore)
target_compile_definitions(state_trace_compare PRIVATE OVEL_EXAMPLES_DIR="${EXAMPLES}")
CMAKE
cmake -S "$work/src-base" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DEXAMPLES="$top/examples" >/dev/null
cmake --build "$work/build" -j "${JOBS:-5}" --target state_trace_compare >/dev/null
cmake --build "$build" -j "${JOBS:-5}" --target state_trace >/dev/null

"$work/build/bin/state_trace_compare" --ticks "$ticks" >"$work/before.txt"
"$build/bin/state_trace" --ticks "$ticks" >"$work/after.txt"
if diff "$work/before.txt" "$work/after.txt"; then
  echo "same state on every tick of $(wc -l <"$work/before.txt") runs of $ticks ticks ($base)"
else
  echo "the state differs from $base (digests above; --every-tick finds the first tick)" >&2
  exit 1
fi
