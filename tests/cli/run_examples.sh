#!/usr/bin/env bash
# Every example runs in the headless runner and prints what examples/README.md says, and
# every program is still running after 3,000 ticks of a millisecond.
# Arguments: the directory of the built programs, the source directory.
set -u
bin="$1/ovelsimu-cli"
examples="$2/examples"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check NAME "expected output lines" [runner options...]
check() {
  local name="$1" expected="$2"
  shift 2
  local out
  out="$("$bin" run "$examples/$name.dps" "$examples/$name.txt" --state "$work/$name.json" "$@")"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc"
  if [ "$out" != "$(printf '%b' "$expected")" ]; then
    fail "$name: printed"
    echo "$out"
  fi
}

# state NAME TEXT: the JSON state of the last run of NAME contains TEXT.
state() {
  grep -qF -- "$2" "$work/$1.json" || fail "$1: state lacks $2"
}

# The demonstrations go on until stopped: --ticks gives them a length.
check blink '开始\n> 1 <\n> 2 <\n> 3 <' --ticks 2600
state blink '"lit": 0'  # the third half second on is over

check traffic_light '开始\n> 1 <\n> 2 <\n> 3 <\n> 1 <' --ticks 7100
state traffic_light '"lit": 1'

check button_switch '开始\n> 3 <\n> 2 <\n> 3 <\n> 1 <' \
  --ticks 200 --at 50:press:S1 --at 100:release:S1 --at 150:toggle:K0
check button_switch '开始\n> 3 <\n> 2 <' --ticks 80 --at 50:press:S1
state button_switch '"lit": 1'

counts="$(seq 0 12 | sed 's/.*/> & <\\n/' | tr -d '\n')"
check seven_segment "开始\n${counts%\\n}" --ticks 6500
state seven_segment '"01100000"'  # digit 1 shows 1 (segments B, C)
state seven_segment '"11011010"'  # digit 2 shows 2 (segments A, B, D, E, G)

check keypad '开始\n> 9 <\n> 15 <' \
  --ticks 600 --at 50:keydown:9 --at 150:keyup:9 --at 300:keydown:F --at 400:keyup:F

check dot_matrix '开始\n> 102 <\n> 255 <\n> 255 <\n> 126 <\n> 60 <\n> 24 <' --ticks 1500
state dot_matrix '"0110011000000000"'
state dot_matrix '"0001100000000000"'

frames="$(seq 0 31 | sed 's/.*/> & <\\n/' | tr -d '\n')"
check scan32 "开始\n${frames%\\n}" --ticks 61780  # frame 31 has just been drawn
state scan32 '"00000000000000000000000000000001"'  # frame 31: row 0 lights column 31 ...
state scan32 '"10000000000000000000000000000000"'  # ... and row 1 column 0

sweep="$( (seq 0 18; seq 17 -1 0) | sed 's/.*/> & <\\n/' | tr -d '\n')"
check servo_sweep "开始\n${sweep%\\n}" --ticks 3900  # up to 18 and back down to 0
state servo_sweep '"angle": -90.0'

check motor '开始\n> 1 <\n> 2 <\n> 3 <\n> 4 <\n> 1 <' --ticks 7100 --dt 0.001
state motor '"direction": 1'

check tune '开始\n> 1 <\n> 2 <\n> 3 <\n> 1 <' --ticks 2700
state tune '"text": "C4;36,36;C4;36,36;G4;36,36;G4;36,36;A4;36,36;A4;36,36;G4;72"'
state tune '"text": "E4;36,36;I0;36,36;E4;36,36;I0;72,72;E4;36"'

check talking_clock '开始\n> 14 <\n> 5 <\n> 9 <\n> 0 <' --clock 14:05:09 --ticks 5000
state talking_clock '"LIANG"'
state talking_clock '"M_05WAV"'

check flipflop-counter '开始\n> 0 <\n> 1 <\n> 2 <\n> 3 <' --ticks 3000
state flipflop-counter '"q": 1'  # 3: both flip-flops set ...
grep -q '"q": 0' "$work/flipflop-counter.json" && fail "flipflop-counter: a flip-flop is clear at 3"

check lcd-8bit '开始\n> 100 <\n结束'
check lcd-4bit '开始\n> 100 <\n结束'
state lcd-4bit '"eightBit": 0'

# Watchable at speed 1: after 3,000 ticks of a millisecond (the calibrated tick of most
# machines) every program is still running, either still on its way or going round.
for txt in "$examples"/*.txt; do
  name="$(basename "$txt" .txt)"
  "$bin" run "$examples/$name.dps" "$txt" --ticks 3000 --dt 0.001 --state "$work/paced.json" \
    > /dev/null || fail "$name: 3,000 ticks"
  python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["run"]["state"] != "running")' \
    "$work/paced.json" || fail "$name: ended within 3,000 ticks"
done

# Every example with a program is covered above; circuit-only examples (no .txt) are
# checked by runner_circuit.sh. All of them are described in the README.
for dps in "$examples"/*.dps; do
  name="$(basename "$dps" .dps)"
  if [ -f "$examples/$name.txt" ]; then
    [ -f "$work/$name.json" ] || fail "$name: not checked"
  fi
  grep -q "^- \`$name\`:" "$examples/README.md" || fail "$name: no README line"
done

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all examples behave as described"
