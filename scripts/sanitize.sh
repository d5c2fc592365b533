#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (or $BUILD_DIR) and runs the tests there: the library's, the runner's and the Qt
# programs'. Arguments go to ctest (`scripts/sanitize.sh -R app.` runs the desktop
# program's only). OVEL_MONKEY_SECONDS lengthens the random session (app.monkey_test).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build-asan}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVEL_SANITIZE=ON \
    -DOVEL_BUILD_BENCH=OFF ${CMAKE_EXTRA_ARGS:-}
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# Every finding ends the test that made it, with the stack of the fault.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
