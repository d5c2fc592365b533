#!/usr/bin/env bash
# Installs what is missing, builds, and starts the simulator.
#   ./run.sh                      the desktop program
#   ./run.sh --example NAME       with an example project and its program
# Without a display (or before the desktop program is built) it runs the headless
# runner on an example instead.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" >/dev/null
bin="${BUILD_DIR:-$top/build}/bin"

example=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --example) example="${2:?--example needs a name}"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
project=""; program=""
if [ -n "$example" ]; then
  project="$top/examples/$example.dps"
  [ -f "$project" ] || { echo "no example named '$example' (see examples/)" >&2; exit 2; }
  [ -f "$top/examples/$example.txt" ] && program="$top/examples/$example.txt"
fi

if [ -x "$bin/ovelsimu" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$bin/ovelsimu" ${project:+"$project"} ${program:+--program "$program"} ${program:+--run} "${args[@]}"
fi

if [ -x "$bin/ovelsimu" ]; then
  echo "No display found: running the headless runner on an example instead."
else
  echo "The desktop program is not built yet: running the headless runner on an example instead."
fi
if [ -z "$project" ]; then
  project="$top/examples/blink.dps"
  program="$top/examples/blink.txt"
fi
state="$(mktemp --suffix .json)"
if [ -n "$program" ]; then
  # Most example programs go on until stopped: 30,000 ticks, about half a minute at speed 1.
  "$bin/ovelsimu-cli" run "$project" "$program" --ticks 30000 --state "$state" || true
else
  "$bin/ovelsimu-cli" run "$project" --ticks 100 --state "$state" || true
fi
[ -s "$state" ] && { echo "Final state written to $state"; head -c 1500 "$state"; echo; }
