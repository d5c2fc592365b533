#!/usr/bin/env bash
# Frames and ticks per second of the desktop program under Xvfb: each case opens a
# circuit, lets the start-up calibration choose the tick length, runs for SECONDS and
# prints what the program's --stats report says, one table row per case, with the achieved
# share of the target rate. Then scan32 at speed "max" against the headless runner on the
# same circuit and program, measured in the same run, and their ratio.
# Usage: bench/measure-frames.sh [SECONDS]   (BUILD_DIR=build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
bin="${BUILD_DIR:-build}/bin/ovelsimu"
cli="${BUILD_DIR:-build}/bin/ovelsimu-cli"
[ -x "$bin" ] || { echo "measure-frames: build the program first ($bin is missing)" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "measure-frames: xvfb-run is missing (package xvfb)" >&2; exit 2; }

# name | arguments
cases=(
  "scan32 (program scanning the 32 × 32 matrix)|examples/scan32.dps --program examples/scan32.txt --run"
  "blinking-matrix (half the 32 × 32 dots flip every tick)|bench/blinking-matrix.dps"
  "lcd-8bit (program writing to the LCD)|examples/lcd-8bit.dps --program examples/lcd-8bit.txt --run"
  "blinking-matrix at speed max|bench/blinking-matrix.dps --speed max"
  "scan32 at speed max|examples/scan32.dps --program examples/scan32.txt --run --speed max"
)

echo "| case | tick length | ticks/s (target) | achieved | frames/s | paint ms (mean / max) | UI thread: ticks / paint |"
echo "|---|---|---|---|---|---|---|"
max_rate=""
for c in "${cases[@]}"; do
  name="${c%%|*}"
  read -r -a args <<< "${c#*|}"
  # The calibration takes the first two seconds; the report counts from its end.
  json="$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin" "${args[@]}" --stats --quit-after $((2000 + seconds * 1000)) 2> /dev/null | grep '^{')"
  python3 - "$name" "$json" <<'PY'
import json, sys
name, d = sys.argv[1], json.loads(sys.argv[2])
target = d["target_ticks_per_s"]
share = f'{100 * d["ticks_per_s"] / target:.1f} %' if target > 0 else "–"
print(f'| {name} | {d["sleep_ms"]} ms | {d["ticks_per_s"]:.0f} ({target:.0f}) | {share} | '
      f'{d["frames_per_s"]:.1f} | {d["paint_ms_mean"]:.2f} / {d["paint_ms_max"]:.2f} | '
      f'{d["tick_busy_percent"]:.1f} % / {d["paint_busy_percent"]:.1f} % |')
PY
  case "$name" in scan32*max*) max_rate="$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["ticks_per_s"])' "$json")" ;; esac
done

# The headless runner on the same circuit and program, as many ticks as it takes about the
# same time for; its rate counts the whole process, start included.
[ -x "$cli" ] || { echo "measure-frames: $cli is missing" >&2; exit 2; }
ticks="$(python3 -c 'import sys; print(max(100000, int(float(sys.argv[1]) * float(sys.argv[2]))))' "$max_rate" "$seconds")"
start="$(date +%s.%N)"
"$cli" run examples/scan32.dps examples/scan32.txt --ticks "$ticks" > /dev/null
end="$(date +%s.%N)"
python3 - "$ticks" "$start" "$end" "$max_rate" <<'PY'
import sys
ticks, start, end, gui = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
headless = ticks / (end - start)
print()
print("| scan32 | ticks/s |")
print("|---|---|")
print(f"| headless runner ({ticks} ticks) | {headless:.0f} |")
print(f"| desktop program at speed max | {gui:.0f} |")
print(f"| **ratio desktop / headless** | **{gui / headless:.2f}** |")
PY
