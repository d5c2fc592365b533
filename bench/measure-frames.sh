#!/usr/bin/env bash
# Frames and ticks per second of the desktop program under Xvfb: each case opens a
# circuit, lets the start-up calibration choose the tick length, runs for SECONDS and
# prints what the program's --stats report says, one table row per case.
# Usage: bench/measure-frames.sh [SECONDS]   (BUILD_DIR=build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
bin="${BUILD_DIR:-build}/bin/ovelsimu"
[ -x "$bin" ] || { echo "measure-frames: build the program first ($bin is missing)" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "measure-frames: xvfb-run is missing (package xvfb)" >&2; exit 2; }

# name | arguments
cases=(
  "scan32 (program scanning the 32 × 32 matrix)|examples/scan32.dps --program examples/scan32.txt --run"
  "blinking-matrix (half the 32 × 32 dots flip every tick)|bench/blinking-matrix.dps"
  "lcd-8bit (program writing to the LCD)|examples/lcd-8bit.dps --program examples/lcd-8bit.txt --run"
)

echo "| case | tick length | ticks/s (target) | frames/s | paint ms (mean / max) | UI thread: ticks / paint |"
echo "|---|---|---|---|---|---|"
for c in "${cases[@]}"; do
  name="${c%%|*}"
  read -r -a args <<< "${c#*|}"
  # The calibration takes the first two seconds; the report counts from its end.
  json="$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin" "${args[@]}" --stats --quit-after $((2000 + seconds * 1000)) 2> /dev/null | grep '^{')"
  python3 - "$name" "$json" <<'PY'
import json, sys
name, d = sys.argv[1], json.loads(sys.argv[2])
target = 1000 / d["sleep_ms"] if d["sleep_ms"] > 0 else float("nan")
print(f'| {name} | {d["sleep_ms"]} ms | {d["ticks_per_s"]:.0f} ({target:.0f}) | '
      f'{d["frames_per_s"]:.1f} | {d["paint_ms_mean"]:.2f} / {d["paint_ms_max"]:.2f} | '
      f'{d["tick_busy_percent"]:.1f} % / {d["paint_busy_percent"]:.1f} % |')
PY
done
