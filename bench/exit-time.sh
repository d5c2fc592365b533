#!/usr/bin/env bash
# How long the desktop program lingers after its window is closed, as a user closes it:
# under Xvfb with a window manager, Alt+F4 on an unmodified window (no question comes),
# measured from the key to the end of the process. Each case runs RUNS times; the table
# gives the median and the longest. The sound system is started for real (SDL's dummy
# driver when no sound server answers), so a sound start still going on is included.
# Usage: bench/exit-time.sh [RUNS]   (BUILD_DIR=build by default; needs Xvfb, openbox, xdotool)
set -euo pipefail
set -m
cd "$(dirname "$0")/.."
runs="${1:-5}"
bin="${BUILD_DIR:-build}/bin/ovelsimu"
[ -x "$bin" ] || { echo "exit-time: build the program first ($bin is missing)" >&2; exit 2; }
for tool in Xvfb openbox xdotool; do
  command -v "$tool" > /dev/null || { echo "exit-time: $tool is missing" >&2; exit 2; }
done

tmp="$(mktemp -d)"
display=":$(( 200 + RANDOM % 500 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; pkill -P $$ 2> /dev/null; rm -rf "$tmp"' EXIT
export DISPLAY="$display" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
sleep 1
openbox > /dev/null 2>&1 &
sleep 1

# one ARGS...: starts the program, closes its window after the calibration, prints the ms.
one() {
  "$bin" "$@" > /dev/null 2>&1 &
  local pid=$! id="" t0 i
  for i in $(seq 100); do
    id="$(xdotool search --onlyvisible --pid "$pid" --name "单片机" 2> /dev/null | head -1 || true)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { kill -9 "$pid"; echo "exit-time: no window appeared" >&2; return 1; }
  sleep 3  # the start-up calibration and the sound start are over
  # Keys through the server as a user types them (a key sent to one window only would
  # leave the server's key state behind when the window goes before the key is released).
  xdotool windowactivate --sync "$id" > /dev/null 2>&1 || true
  t0=$(date +%s%N)
  xdotool key alt+F4
  for i in $(seq 500); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.002
  done
  if kill -0 "$pid" 2> /dev/null; then
    kill -9 "$pid"
    echo 9999
    return 0
  fi
  echo $(( ($(date +%s%N) - t0) / 1000000 ))
}

echo "| case | median ms | longest ms |"
echo "|---|---|---|"
cases=(
  "idle, empty circuit|"
  "running scan32|examples/scan32.dps --program examples/scan32.txt --run"
)
for c in "${cases[@]}"; do
  name="${c%%|*}"
  read -r -a args <<< "${c#*|}"
  times=()
  for _ in $(seq "$runs"); do times+=("$(one "${args[@]}")"); done
  sorted="$(printf '%s\n' "${times[@]}" | sort -n)"
  median="$(sed -n "$(( (runs + 1) / 2 ))p" <<< "$sorted")"
  echo "| $name | $median | $(tail -1 <<< "$sorted") |"
done
