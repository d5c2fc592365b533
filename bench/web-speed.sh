#!/usr/bin/env bash
# Ticks per second of the web page at speed "max" against the native runner, on scan32,
# measured side by side: rounds that alternate the runner (a fixed number of ticks, timed)
# and the page in Debian's chromium (the ticks its own clock runs in a few seconds). Prints
# each round and the ratio of the medians; the page should reach at least half. The module's
# ticks alone (ticks(n), nothing drawn) are measured in each round too, to tell the
# WebAssembly code's share of a gap from the page's own.
#   bench/web-speed.sh [NATIVE_BIN_DIR] [WEB_BUILD_DIR]   (defaults build/bin, build-web)
# Needs the native runner built (scripts/build.sh) and the page built (scripts/build-web.sh)
# with the test's packages installed (cd tests/web && npm ci).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(realpath "${1:-$top/build/bin}")"
web="$(realpath "${2:-$top/build-web}")"
[ -x "$bin/ovelsimu-cli" ] || { echo "error: $bin/ovelsimu-cli is not built" >&2; exit 1; }
[ -f "$web/site/index.html" ] || { echo "error: $web/site is not built (scripts/build-web.sh)" >&2; exit 1; }
[ -d "$top/tests/web/node_modules/playwright-core" ] || (cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web/site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
NODE_PATH="$top/tests/web/node_modules" OVEL_SITE_URL="http://127.0.0.1:$port/" \
  OVEL_CLI="$bin/ovelsimu-cli" OVEL_EXAMPLES="$top/examples" \
  node "$top/bench/web_speed.mjs"
