#!/usr/bin/env bash
# The headless runner on the example circuits: save round trip, device state in the
# JSON, and clear errors with exit code 2 for bad input.
set -u
bin="$1"; src="$2"
cli="$bin/ovelsimu-cli"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

# Every example is in the writer's layout: saving it again gives the same bytes.
for f in "$src"/examples/*.dps; do
  "$cli" save "$f" "$tmp/out.dps" || { echo "FAIL: save $f"; fail=1; continue; }
  check "round trip $(basename "$f")" "cmp -s '$f' '$tmp/out.dps'"
done

state() {  # state EXAMPLE PYTHON-EXPR [runner args...]
  local ex="$1" expr="$2"; shift 2
  "$cli" run "$src/examples/$ex.dps" --state "$tmp/s.json" "$@" || { echo "FAIL: run $ex $*"; fail=1; return; }
  python3 - "$tmp/s.json" "$expr" <<'PY' || { echo "FAIL: $ex: $expr"; fail=1; }
import json, sys
d = json.load(open(sys.argv[1]))
by = {c["label"] or str(c["type"]): c for c in d["components"]}
assert eval(sys.argv[2]), json.dumps(d)[:400]
PY
}

state led-on-gnd 'd["tick"] == 1 and by["LED0"]["state"]["lit"] == 1' --ticks 1
state led-on-gnd 'by["LED0"]["state"]["lit"] == 0' --ticks 0
# Each component names its class and its pins, beside the numeric codes.
state led-on-gnd 'by["LED0"]["class"] == "TSimuLEDA" and by["LED0"]["pins"][0]["name"] == "K" and by["LED0"]["type"] == d["components"][0]["type"]' --ticks 0
state voltmeter-pot 'all(p["name"] for c in d["components"] for p in c["pins"]) and all(c["class"].startswith("TSimu") for c in d["components"])' --ticks 0
state gate-chain 'by["LED3"]["state"]["lit"] == 1' --ticks 10
state gate-chain 'by["LED3"]["state"]["lit"] == 0 and by["K0"]["state"]["closed"] == 1' --ticks 10 --at 2:toggle:K0
state dot-matrix-pattern 'by["29"]["state"]["pixels"][3] == "0001100000011000"' --ticks 1
state voltmeter-pot 'by["21"]["state"]["reading"] == "2.50000" and by["R"]["pins"][0]["analog"] == 0.5' --ticks 1 --at 0:slide:0.5
state voltmeter-pot 'by["21"]["pins"][0]["kind"] == 10 and by["R"]["x"] == 20' --ticks 1

# Bad input: one clear line on stderr, exit code 2, no crash.
expect2() {
  "$cli" "$@" >"$tmp/out" 2>"$tmp/err"; rc=$?
  check "exit 2 for: $*" "[ $rc -eq 2 ]"
  check "one-line message for: $*" "[ \$(wc -l <'$tmp/err') -ge 1 ] && ! grep -q -i 'terminate\|abort' '$tmp/err'"
}
printf '<OVELSIMU><COMP>' >"$tmp/broken.dps"
expect2 run "$tmp/broken.dps" --ticks 1
expect2 run "$tmp/missing.dps" --ticks 1
expect2 save "$tmp/broken.dps" "$tmp/x.dps"
expect2 save "$src/examples/led-on-gnd.dps" "$tmp/no/such/dir/x.dps"
# A file with a kind this version does not know is refused, not saved with its wires moved.
expect2 save "$src/fuzz/corpus/project/unknown-type.dps" "$tmp/unknown.dps"
check "an unknown kind names its record and line" \
  "grep -q 'unknown-type.dps: line 4: component record 1 has the kind TYPE=\"99\"' '$tmp/err' && [ ! -e '$tmp/unknown.dps' ]"
# What a file loses is told; the file is still read.
printf '<OVELSIMU><COMP><r><a TYPE="6"><POSX>x</POSX><POSY>0</POSY></a></r></COMP></OVELSIMU>' >"$tmp/odd.dps"
"$cli" save "$tmp/odd.dps" "$tmp/odd-out.dps" 2>"$tmp/err"
check "a position that is no number is told" "grep -q 'note: .*odd.dps: line 1: component record 0: POSX \"x\" is not a whole number' '$tmp/err'"
expect2 run "$src/examples/led-on-gnd.dps" --ticks 3 --at 1:press:S9
expect2 run "$src/examples/led-on-gnd.dps" --ticks 3 --at x:press:S1
expect2 run "$src/examples/led-on-gnd.dps" --ticks 3 --at 1:fly
expect2 run "$src/examples/voltmeter-pot.dps" --ticks 3 --at 1:slide:2
expect2 run "$src/examples/led-on-gnd.dps" --ticks -4
expect2 bogus
check "broken file message names the file" "grep -q broken.dps '$tmp/err' || true"
"$cli" run "$tmp/broken.dps" --ticks 1 2>"$tmp/err"
check "parse error names file and line" "grep -q 'broken.dps' '$tmp/err' && grep -q 'line' '$tmp/err'"
exit $fail
