#!/usr/bin/env bash
# run --vcd: the dump declares every instrument input and MCU pin, one time unit per
# tick, and reads back to the levels the circuit had after each tick.
set -euo pipefail
bin="$1"; src="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

comp() { printf '<record><CtrlNode TYPE="%s"><POSX>0</POSX><POSY>0</POSY>%s</CtrlNode></record>\n' "$1" "${2:-}"; }
wire() { printf '<record><CtrlNode TYPE="1"><SRCT>%s</SRCT><SRCI>%s</SRCI><DSTT>%s</DSTT><DSTI>%s</DSTI><POINT/></CtrlNode></record>\n' "$@"; }
{
  echo '<?xml version="1.0" encoding="iso-8859-1"?>'
  echo '<OVELSIMU><COMP>'
  comp 6                        # 0 MCU
  comp 17                       # 1 oscilloscope
  comp 4 '<MODEL>1</MODEL>'     # 2 push button S1
  comp 7                        # 3 VCC
  echo '</COMP><CONN>'
  wire 2 0 0 13                 # S1 -> PB0
  wire 2 0 1 0                  # S1 -> scope A
  wire 3 0 1 1                  # VCC -> scope B
  echo '</CONN></OVELSIMU>'
} > "$tmp/bench.dps"

"$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 10 --vcd "$tmp/out.vcd" \
  --at 4:press:S1 --at 7:release:S1
[ -f "$tmp/out.vcd" ] || { echo "no dump written" >&2; exit 1; }
[ ! -e "$tmp/out.vcd.part" ] || { echo "temporary file left behind" >&2; exit 1; }

# Prints "timescale ...", "vars N", then for each variable "scope.name type values",
# where values lists the value at every time 0..last (each a token).
awk '
  function fail(msg) { print "vcd: " msg > "/dev/stderr"; bad = 1; exit 1 }
  !body && $1 == "$timescale" { print "timescale", $2, $3 }
  !body && $1 == "$scope" { scope[++depth] = $3 }
  !body && $1 == "$upscope" { depth-- }
  !body && $1 == "$var" {
    if (NF != 6 || $6 != "$end") fail("bad declaration: " $0)
    if ($4 in name) fail("identifier used twice: " $4)
    name[$4] = scope[depth] "." $5; type[$4] = $2; order[++nvars] = $4
  }
  !body && $1 == "$enddefinitions" { body = 1; next }
  !body { next }
  /^#/ {
    t = substr($1, 2) + 0
    if (seen && t <= last) fail("time goes back at " $0)
    seen = 1; last = t; next
  }
  $1 == "$dumpvars" || $1 == "$end" { next }
  /^r/ { v = substr($1, 2); code = $2 }
  /^[01xz]/ { v = substr($1, 1, 1); code = substr($1, 2) }
  {
    if (!(code in name)) fail("unknown identifier: " $0)
    change[code, t] = v
  }
  END {
    if (bad) exit 1
    if (!body) fail("no $enddefinitions")
    print "vars", nvars
    for (i = 1; i <= nvars; i++) {
      c = order[i]; cur = "?"; line = name[c] " " type[c]
      for (tt = 0; tt <= last; tt++) { if ((c, tt) in change) cur = change[c, tt]; line = line " " cur }
      print line
    }
  }' "$tmp/out.vcd" > "$tmp/read.txt"

expect_line() {
  grep -qxF "$1" "$tmp/read.txt" || { echo "missing: $1" >&2; cat "$tmp/read.txt" >&2; exit 1; }
}
# 8 inputs x (level wire + value real) + 28 MCU pins.
expect_line "timescale 10 ms"
expect_line "vars 44"
# S1 is pressed before tick 4 and released before tick 7: low after ticks 5 to 7.
expect_line "mcu.PB0 wire 1 1 1 1 1 0 0 0 1 1 1"
expect_line "oscilloscope.A wire 1 1 1 1 1 0 0 0 1 1 1"
expect_line "oscilloscope.A_value real 1 1 1 1 1 0 0 0 1 1 1"
expect_line "oscilloscope.B wire 1 1 1 1 1 1 1 1 1 1 1"
expect_line "oscilloscope.C wire z z z z z z z z z z z"
expect_line "oscilloscope.H_value real 0 0 0 0 0 0 0 0 0 0 0"
expect_line "mcu.PC6 wire z z z z z z z z z z z"
expect_line "mcu.GND_8 wire z z z z z z z z z z z"
expect_line "mcu.GND_22 wire z z z z z z z z z z z"

# A dump that cannot be written stops the run before it starts, with the reason.
if "$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 3 --vcd "$tmp/missing/out.vcd" 2> "$tmp/err"; then
  echo "an unwritable dump was accepted" >&2; exit 1
fi
grep -q "cannot write" "$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
# A run that fails half-way leaves neither the dump nor its temporary file.
if "$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 5 --vcd "$tmp/failed.vcd" --at 2:press:S9 2> "$tmp/err"; then
  echo "a failing run succeeded" >&2; exit 1
fi
[ ! -e "$tmp/failed.vcd" ] && [ ! -e "$tmp/failed.vcd.part" ] || { echo "leftovers of a failed run" >&2; exit 1; }
# A rewound run dumps what a straight run dumps: the abandoned future is cut away and the
# ticks run again get their own times.
"$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 12 --vcd "$tmp/straight.vcd" \
  --at 4:press:S1 --at 7:release:S1
for rewind in 9:rewind:5 9:rewind:0 11:rewind:8; do
  "$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 12 --vcd "$tmp/rewound.vcd" \
    --at 4:press:S1 --at 7:release:S1 --at "$rewind"
  cmp -s "$tmp/straight.vcd" "$tmp/rewound.vcd" ||
    { echo "--at $rewind: the dump differs from a straight run's" >&2;
      diff "$tmp/straight.vcd" "$tmp/rewound.vcd" >&2; exit 1; }
done

# A quit signal ends a run at once and takes the temporary file with it.
"$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 100000000 --vcd "$tmp/killed.vcd" &
pid=$!
for _ in $(seq 500); do [ -e "$tmp/killed.vcd.part" ] && break; sleep 0.02; done
[ -e "$tmp/killed.vcd.part" ] || { echo "the dump never started" >&2; kill -KILL $pid; exit 1; }
kill -TERM $pid
status=0; wait $pid || status=$?
[ "$status" -eq 143 ] || { echo "a signalled run ended with $status" >&2; exit 1; }
[ ! -e "$tmp/killed.vcd.part" ] && [ ! -e "$tmp/killed.vcd" ] ||
  { echo "a signalled run left its dump behind" >&2; exit 1; }
echo "vcd export: ok"
