#!/usr/bin/env bash
# rewind in the runner: --at T:rewind:T0 goes back to just before tick T0 and the run goes
# on from there, the --at actions firing again when their tick comes round, so the final
# state equals a straight run's; a tick outside the history kept is refused with the span;
# a scenario may rewind as a step.
# Arguments: the directory of the built programs, the source directory.
set -u
bin="$1/ovelsimu-cli"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# name project program ticks "actions of both runs" "rewinds"
same_as_straight() {
  local name="$1" project="$src/examples/$2.dps" program="$src/examples/$2.txt" ticks="$3"
  local -a actions=($4) rewinds=($5) at=()
  for a in "${actions[@]}"; do at+=(--at "$a"); done
  "$bin" run "$project" "$program" --clock 10:00:00 --ticks "$ticks" "${at[@]}" --state "$work/$name-straight.json" \
    > /dev/null 2>&1 || fail "$name: the straight run failed"
  for r in "${rewinds[@]}"; do at+=(--at "$r"); done
  "$bin" run "$project" "$program" --clock 10:00:00 --ticks "$ticks" "${at[@]}" --state "$work/$name-rewound.json" \
    > /dev/null 2> "$work/$name.err" || fail "$name: the rewound run failed: $(cat "$work/$name.err")"
  cmp -s "$work/$name-straight.json" "$work/$name-rewound.json" ||
    fail "$name: the rewound run ends otherwise than the straight one"
}

# Lights and prints; a hand on a button between; an LCD; a tune; two rewinds in one run,
# the second one back across the first.
same_as_straight traffic traffic_light 12000 "" "9000:rewind:2000"
same_as_straight button button_switch 6000 "100:press:S1 3000:release:S1" "5000:rewind:50"
same_as_straight lcd lcd-4bit 3000 "" "2500:rewind:1 2900:rewind:2400"
same_as_straight tune tune 8000 "" "7000:rewind:3100"
# Back to a moment whose replay from its keyframe starts tunes again: they keep their ticks.
same_as_straight tune-replayed tune 8000 "" "7000:rewind:2810 7500:rewind:5330"
same_as_straight keypad keypad 4000 "500:keydown:5 900:keyup:5" "3000:rewind:700"

# Every example with a program, the same way (the clock fixed: a rewound run reads it again).
for p in "$src"/examples/*.txt; do
  ex="$(basename "$p" .txt)"
  [ -f "$src/examples/$ex.dps" ] && same_as_straight "every-$ex" "$ex" 5000 "" "4000:rewind:1000"
done

# Refused: the future, and a moment dropped from a small history; the message names the span.
out=$("$bin" run "$src/examples/traffic_light.dps" "$src/examples/traffic_light.txt" --ticks 6000 \
  --at 5500:rewind:5600 2>&1 > /dev/null)
[ $? -eq 2 ] && [[ "$out" == *"not in the past"*"holds ticks 0 to 5500"* ]] ||
  fail "rewind to the future: $out"
out=$("$bin" run "$src/examples/traffic_light.dps" "$src/examples/traffic_light.txt" --ticks 6000 \
  --history-kib 1 --at 5500:rewind:10 2>&1 > /dev/null)
[ $? -eq 2 ] && [[ "$out" == *"history kept holds ticks 5000 to 5500"* ]] ||
  fail "rewind to a dropped tick: $out"

# --ticks N ends the run when the tick counter reaches N, rewinds or not.
"$bin" run "$src/examples/blink.dps" "$src/examples/blink.txt" --ticks 300 --at 200:rewind:20 \
  --state "$work/ticks.json" > /dev/null 2>&1
grep -q '^  "tick": 300,\?$' "$work/ticks.json" ||
  fail "--ticks with a rewind: $(grep -m1 '^  "tick"' "$work/ticks.json")"

# A scenario step that rewinds: the lights come round again as the first time.
cat > "$work/rewind.yaml" <<YAML
project: $src/examples/traffic_light.dps
program: $src/examples/traffic_light.txt
steps:
  - wait: {printed: "2"}
    within: 4000
  - rewind: 100
  - expect: {printed: ["1"], lit: LED0}
  - wait: {printed: "2"}
    within: 4000
  - expect: {printed: ["1", "2"], lit: LED2}
YAML
"$bin" test "$work/rewind.yaml" > "$work/scenario.out" 2>&1 || fail "scenario with rewind: $(cat "$work/scenario.out")"

[ "$failures" -eq 0 ] && echo "all rewind checks passed"
exit "$failures"
