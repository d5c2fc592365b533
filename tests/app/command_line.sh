#!/usr/bin/env bash
# The desktop program's command line, offscreen: it opens a project and a program,
# takes a screenshot and quits by itself; a broken project is reported and the
# program still comes up and ends; --stats reports the tick and frame rates.
set -euo pipefail
bin="$1"; src="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

printf '0 REM "VUDORUZER"\r\n10 DDRB 1\r\n' > "$tmp/prog.txt"
timeout 60 "$bin/ovelsimu" "$src/examples/led-on-gnd.dps" --program "$tmp/prog.txt" \
  --screenshot "$tmp/shot.png" --after 300 --quit-after 600 2> "$tmp/err1"
[ "$(head -c 8 "$tmp/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
  || { echo "no PNG written"; exit 1; }

printf 'not a project' > "$tmp/broken.dps"
set +e
timeout 60 "$bin/ovelsimu" "$tmp/broken.dps" --quit-after 300 2> "$tmp/err2"
rc=$?
set -e
[ "$rc" -eq 0 ] || { echo "exit code $rc after a broken project"; cat "$tmp/err2"; exit 1; }
grep -q "broken.dps" "$tmp/err2" || { echo "the broken file was not named:"; cat "$tmp/err2"; exit 1; }

set +e
timeout 60 "$bin/ovelsimu" --quit-after soon 2> "$tmp/err3"
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "a bad option gave exit code $rc"; exit 1; }
# The frame report: half the matrix flips on every tick, yet the canvas paints at
# most once per frame (about 60 a second) while the ticks go on at their own rate.
timeout 60 "$bin/ovelsimu" "$src/bench/blinking-matrix.dps" --stats --quit-after 3500 \
  > "$tmp/stats" 2> "$tmp/err4"
python3 - "$tmp/stats" <<'PY' || { cat "$tmp/stats" "$tmp/err4"; exit 1; }
import json, sys
d = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
assert d["ticks"] > 0 and d["frames"] > 0, d
assert d["frames_per_s"] < 70, d
PY
echo "command line: 4 passed, 0 failed"
