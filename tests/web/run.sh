#!/usr/bin/env bash
# The web page's browser tests: builds the site (scripts/build-web.sh), serves it on
# 127.0.0.1 with python3's http.server on a free port, and drives Debian's chromium with
# playwright-core (installed from the committed package-lock.json) through page_test.mjs,
# which compares the page with the native runner.
#   tests/web/run.sh NATIVE_BIN_DIR [WEB_BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
bin="$(realpath "${1:?usage: run.sh NATIVE_BIN_DIR [WEB_BUILD_DIR]}")"
web="$(realpath -m "${2:-$top/build-web}")"

for tool in chromium node npm python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "error: $tool is missing; scripts/install-deps.sh installs it" >&2
    exit 1
  fi
done
[ -x "$bin/ovelsimu-cli" ] || { echo "error: $bin/ovelsimu-cli is not built" >&2; exit 1; }

"$top/scripts/build-web.sh" "$web"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web/site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
# Wait until the server answers.
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.1
done

work="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
OVEL_SITE_URL="http://127.0.0.1:$port/" OVEL_CLI="$bin/ovelsimu-cli" OVEL_EXAMPLES="$top/examples" \
  OVEL_WORK="$work" node "$here/page_test.mjs"
