#!/usr/bin/env bash
# The message pane under a program that prints: the desktop program at speed "max" on
# examples/blink.dps with a program that prints every third tick, against the same program
# with the PRINT replaced by an assignment, measured in the same run, alternately. Prints the
# ticks per second of each, their ratio, and the resident memory of the printing run at its
# end (read from /proc while it still runs).
# Usage: bench/measure-pane.sh [SECONDS] [ROUNDS]   (BUILD_DIR=build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
rounds="${2:-2}"
bin="${BUILD_DIR:-build}/bin/ovelsimu"
[ -x "$bin" ] || { echo "measure-pane: build the program first ($bin is missing)" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "measure-pane: xvfb-run is missing (package xvfb)" >&2; exit 2; }
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

printf '0 REM "VUDORUZER"\n10 REM "PRINT N"\n20 REM "N = N + 1"\n30 REM "GOTO 10"\n' > "$tmp/print.txt"
printf '0 REM "VUDORUZER"\n10 REM "M = N"\n20 REM "N = N + 1"\n30 REM "GOTO 10"\n' > "$tmp/quiet.txt"

# run PROGRAM: prints "ticks_per_s rss_kib"
run() {
  local program="$1" out="$tmp/out.json"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin" examples/blink.dps --program "$program" --run --speed max --stats \
    --quit-after $((2000 + seconds * 1000)) > "$out" 2> /dev/null &
  local runner=$! rss=0 pid
  # The resident memory shortly before the end; the program is the runner's grandchild.
  sleep $((seconds + 1))
  pid="$(pgrep -n -f "^$bin examples/blink.dps --program $program" || true)"
  [ -n "$pid" ] && rss="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || echo 0)"
  wait "$runner"
  python3 -c 'import json,sys; d=json.loads([l for l in open(sys.argv[1]) if l.startswith("{")][0]); print(d["ticks_per_s"], sys.argv[2])' "$out" "${rss:-0}"
}

echo "| round | ticks/s printing | ticks/s quiet | ratio | memory printing (MiB) |"
echo "|---|---|---|---|---|"
for r in $(seq "$rounds"); do
  read -r loud rss < <(run "$tmp/print.txt")
  read -r quiet _ < <(run "$tmp/quiet.txt")
  python3 -c 'import sys; l,q,m=map(float,sys.argv[2:]); print(f"| {sys.argv[1]} | {l:.0f} | {q:.0f} | **{l/q:.2f}** | {m/1024:.0f} |")' "$r" "$loud" "$quiet" "$rss"
done
