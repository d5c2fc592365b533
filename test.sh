#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the web page and runs
# its browser tests against the native runner (tests/web/run.sh).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build="${BUILD_DIR:-$top/build}"
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$(nproc)"
web_started=$SECONDS
"$top/tests/web/run.sh" "$build/bin" "${WEB_BUILD_DIR:-$top/build-web}"
echo "web page: built and tested in $((SECONDS - web_started)) s"
