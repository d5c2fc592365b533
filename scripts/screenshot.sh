#!/usr/bin/env bash
# Takes a screenshot of the main window.
#   scripts/screenshot.sh OUT.png [PROJECT.dps] [--program FILE.txt] [--run] [--after MS]
# Runs offscreen by default; SCREENSHOT_PLATFORM=xvfb runs a real X server (Xvfb)
# instead. The program quits 500 ms after the picture is taken.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${BUILD_DIR:-$top/build}/bin/ovelsimu"
out="${1:?usage: screenshot.sh OUT.png [PROJECT.dps] [ovelsimu options]}"
shift
after=2500
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --after) after="${2:?--after needs milliseconds}"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ -x "$bin" ] || { echo "build the program first (scripts/build.sh)" >&2; exit 2; }
cmd=("$bin" "${args[@]}" --screenshot "$out" --after "$after" --quit-after "$((after + 500))")
if [ "${SCREENSHOT_PLATFORM:-offscreen}" = xvfb ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "${cmd[@]}"
else
  QT_QPA_PLATFORM=offscreen "${cmd[@]}"
fi
[ -s "$out" ] || { echo "no screenshot was written" >&2; exit 1; }
echo "$out"
