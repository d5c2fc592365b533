#!/usr/bin/env bash
# Grading fairly: waits that ask their conditions to hold for a while, never: limited to a
# window and worth its own points, checks of a moment the run has passed, mistakes of a
# scenario refused before anything runs (all of them at once), scenario files from
# strangers (aliases, long tables, pictures written elsewhere).
set -euo pipefail
bin="$1"; src="$2"
cli="$(cd "$bin" && pwd)/ovelsimu-cli"
ex="$(cd "$src/examples" && pwd)"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$tmp/out" ] && cat "$tmp/out" >&2; exit 1; }

# run_test EXPECTED-EXIT ARGS...: the test subcommand's output lands in $tmp/out.
run_test() {
  local want="$1" rc=0
  shift
  timeout 120 "$cli" test "$@" > "$tmp/out" 2>&1 || rc=$?
  [ "$rc" -eq "$want" ] || fail "test $* exited $rc, expected $want"
}
has() { grep -qF -- "$1" "$tmp/out" || fail "wanted '$1'"; }

# A blink whose LED is inverted: lit while waiting, dark from just after each PRINT.
cat > "$tmp/inverted.txt" <<'EOF'
0 REM "VUDORUZER"
10 REM "DDRB 1"
20 REM "N = 0"
25 REM "WAIT 10"
30 REM "N = N + 1"
50 REM "PRINT N"
55 REM "PORTB 1"
60 REM "WAIT 500"
70 REM "PORTB 0"
80 REM "WAIT 500"
90 REM "GOTO 30"
EOF

# --- A wait for a print and an LED together passes the inverted LED in the tick between
# them (and warns); with for: it fails it, and the example's own program still passes.
for stable in "" "for: 5"; do
  cat > "$tmp/stable.yaml" <<YAML
project: $ex/blink.dps
steps:
  - wait: {printed: "1", lit: LED0}
    within: 30
    $stable
YAML
  if [ -z "$stable" ]; then
    run_test 0 "$tmp/stable.yaml" --programs "$tmp/inverted.txt" "$ex/blink.txt"
    has "stable.yaml:3: warning: step 1 waits for a print and what the circuit shows together"
  else
    run_test 1 "$tmp/stable.yaml" --programs "$tmp/inverted.txt" "$ex/blink.txt"
    has "FAIL $tmp/inverted.txt: step 1 (wait, line 3) at tick 30: waited 30 ticks for LED0 lit for 5 ticks together; found dark; the longest it all held together was 1 ticks"
    has "PASS $ex/blink.txt"
    grep -q warning "$tmp/out" && fail "a stable wait warned"
  fi
done
# The examples' scenarios warn about nothing.
run_test 0 "$ex"/*.yaml
grep -q warning "$tmp/out" && fail "an example's scenario warns"

# --- never: in a window, with points of its own: the power-up glitch of a correct program
# (all lit before the first step) costs nothing, and with on-failure: continue a violation
# loses only its own points.
cat > "$tmp/window.yaml" <<YAML
project: $ex/blink.dps
on-failure: continue
settings: {tick-limit: 3000}
never:
  - {condition: {lit: LED0}, from-tick: 600, until-tick: 900, name: dark in its second half, points: 4}
  - {condition: {printed: "9"}, points: 1}
  - {condition: {printed: "2"}, until-step: 1, points: 2}
steps:
  - wait: {printed: "2"}
    within: 1100
    points: 3
  - after: 600
    expect: {dark: LED0}
    points: 5
YAML
run_test 1 "$tmp/window.yaml" --programs "$ex/blink.txt" "$tmp/inverted.txt" --csv "$tmp/window.csv"
has "FAIL $ex/blink.txt (13/15 points): step 1 (wait, line 9) at tick 1012: found a PRINT of \"2\", which never: (line 7) forbids"
has "FAIL $tmp/inverted.txt (4/15 points): step 1 (wait, line 9) at tick 600: found LED0 lit, which never: \"dark in its second half\" (line 5) forbids"
# A window counts only what is printed in it: the 1 of tick 0 is before it.
cat > "$tmp/printwindow.yaml" <<YAML
project: $ex/blink.dps
program: $ex/blink.txt
on-failure: continue
never:
  - {condition: {printed: "1"}, from-tick: 600, points: 1}
  - {condition: {printed: "2"}, from-tick: 600, points: 1}
steps:
  - wait: {printed: "2"}
    within: 1100
YAML
run_test 1 "$tmp/printwindow.yaml"
has 'FAIL printwindow (1/2 points): step 1 (wait, line 8) at tick 1012: found a PRINT of "2", which never: (line 6) forbids'
# Without on-failure: continue a violation still ends the run.
sed '/on-failure/d' "$tmp/window.yaml" > "$tmp/stop.yaml"
run_test 1 "$tmp/stop.yaml" --programs "$tmp/inverted.txt"
has "FAIL $tmp/inverted.txt (0/15 points): step 1 (wait, line 8) at tick 600: found LED0 lit"

# --- A step for a tick that a failed wait ran past is taken at its own tick (the run goes
# back to it), never at the later moment: LED0 is lit at tick 100, dark at 600.
cat > "$tmp/late.yaml" <<YAML
project: $ex/blink.dps
on-failure: continue
never: {printed: "3"}
steps:
  - wait: {printed: "7"}
    within: 600
  - at: 100
    expect: {lit: LED0}
    points: 1
  - at: 120
    expect: {lit: LED0}
    points: 1
  - after: 450
    expect: {dark: LED0}
    points: 1
YAML
run_test 1 "$tmp/late.yaml" --programs "$ex/blink.txt"
has "(3/3 points): step 1 (wait, line 5) at tick 600: waited 600 ticks for a PRINT of \"7\"; found new PRINT values [\"1\"]"

# --- Mistakes that would fail every program are refused before anything runs, every one
# of a file at once.
cat > "$tmp/mistakes.yaml" <<YAML
project: $ex/blink.dps
settings: {tick-limit: 0}
steps:
  - at: 100
    run:
  - at: 50
    expect: {lit: LED0, dark: LED0}
  - wait: {lit: LED0}
    for: 10
    within: 10
  - expect: {lit: LED7}
YAML
run_test 2 "$tmp/mistakes.yaml"
for want in "mistakes.yaml:2:24: tick-limit must be" \
            "mistakes.yaml:7:31: 'LED0' is asked to be lit and dark at once" \
            "mistakes.yaml:9:5: step 3: for must be shorter than within" \
            "mistakes.yaml:11:19: no component 'LED7'"; do
  has "$want"
done
grep -q passed "$tmp/out" && fail "a scenario with mistakes ran"
cat > "$tmp/backwards.yaml" <<YAML
project: $ex/blink.dps
steps:
  - at: 100
    run:
  - after: 10
    run:
  - at: 105
    expect: {lit: LED0}
YAML
run_test 2 "$tmp/backwards.yaml"
has "backwards.yaml:7:1: step 3 is at tick 105, before tick 110 that step 2 reaches at the earliest"
# After a rewind step the ticks count from where it went back to.
printf 'project: %s\nprogram: %s\nsteps:\n  - at: 100\n    expect: {lit: LED0}\n  - rewind: 50\n  - at: 60\n    expect: {lit: LED0}\n' \
  "$ex/blink.dps" "$ex/blink.txt" > "$tmp/rewound.yaml"
run_test 0 "$tmp/rewound.yaml"
n=0
while IFS='|' read -r text where; do
  n=$((n + 1))
  printf '%b' "$text" | sed "s#EX#$ex#g" > "$tmp/bad$n.yaml"
  run_test 2 "$tmp/bad$n.yaml"
  has "bad$n.yaml:$where"
done <<'TABLE'
project: EX/blink.dps\ncases: [{n: "1"}, {n: "2"}, {n: "1"}]\nsteps:\n  - expect: {printed: "${n}"}\n|2:29: the row n=1 of cases is given twice
project: EX/blink.dps\nsteps:\n  - picture: x.png\n    tolerance: 100\n|4:16: tolerance is a percentage of the pixels, from 0 to below 100
project: EX/blink.dps\nsteps:\n  - expect: {lit: LED0}\n    hidden: maybe\n|4:13: hidden must be true or false
project: EX/blink.dps\nnever: {condition: {lit: LED0}, until-step: 3}\nsteps: [run]\n|2:45: until-step must be a whole number from 1 to 1
project: EX/blink.dps\nnever: {condition: {lit: LED0}, form-tick: 3}\nsteps: [run]\n|2:33: unknown key 'form-tick' in a never: entry
project: EX/blink.dps\nsteps:\n  - expect: {lit: LED0}\n    for: 3\n|4:5: step 1: for belongs to a wait
project: EX/blink.dps\nnever: {pins: {PB0: conflict}}\nsteps: [run]\n|2:21: PB0 can never be in conflict
TABLE
# A hidden step is checked and reported as any other.
printf 'project: %s/blink.dps\nprogram: %s/blink.txt\nsteps:\n  - wait: {lit: LED0}\n    hidden: true\n    name: secret\n    points: 2\n' \
  "$ex" "$ex" > "$tmp/hidden.yaml"
run_test 0 "$tmp/hidden.yaml"
has "PASS hidden (2/2 points)"

# --- Scenario files from elsewhere: aliases of aliases are refused, not expanded; a
# table of thousands of rows is read at once; --update-pictures writes only in the
# scenario's folder unless --pictures-anywhere allows more.
{
  echo "a0: &a0 [x, x, x, x, x, x, x, x, x, x]"
  for i in $(seq 1 9); do
    p=$((i - 1))
    echo "a$i: &a$i [*a$p, *a$p, *a$p, *a$p, *a$p, *a$p, *a$p, *a$p, *a$p, *a$p]"
  done
  echo "project: $ex/blink.dps"
  echo "steps: [run]"
} > "$tmp/bomb.yaml"
run_test 2 "$tmp/bomb.yaml"
has "the file expands to more than"
{
  echo "project: $ex/keypad.dps"
  echo "cases:"
  for i in $(seq 1 3000); do echo "  - {n: \"$i\"}"; done
  echo "steps:"
  echo '  - expect: {printed: ["${n}"]}'
} > "$tmp/long.yaml"
run_test 1 "$tmp/long.yaml" --filter "n=2999]"
has "FAIL long [n=2999]: step 1 (expect, line 3004) at tick 0"
if "$cli" test --help | grep -q -- --update-pictures; then
  mkdir "$tmp/task"
  for ref in ../outside.png "$tmp/absolute.png"; do
    printf 'project: %s/blink.dps\nprogram: %s/blink.txt\nsteps:\n  - picture: %s\n' "$ex" "$ex" "$ref" \
      > "$tmp/task/pic.yaml"
    run_test 2 "$tmp/task/pic.yaml" --update-pictures
    has "is outside the scenario's folder"
    [ ! -e "$tmp/outside.png" ] && [ ! -e "$tmp/absolute.png" ] || fail "a picture was written outside"
  done
  run_test 0 "$tmp/task/pic.yaml" --update-pictures --pictures-anywhere
  [ -s "$tmp/absolute.png" ] || fail "--pictures-anywhere wrote nothing"
  printf 'not a picture' > "$tmp/task/fake.png"
  printf 'project: %s/blink.dps\nsteps:\n  - picture: fake.png\n' "$ex" > "$tmp/task/fake.yaml"
  run_test 2 "$tmp/task/fake.yaml"
  has "fake.yaml:3:14: picture 'fake.png' is not a PNG file"
  # A reference of another size than the project draws.
  "$cli" render "$ex/keypad.dps" --ticks 0 --png "$tmp/task/other.png" > /dev/null 2>&1
  printf 'project: %s/blink.dps\nsteps:\n  - picture: other.png\n' "$ex" > "$tmp/task/size.yaml"
  run_test 2 "$tmp/task/size.yaml"
  has "size.yaml:3: picture '$tmp/task/other.png' is "
  has "pixels, but the project draws "
  run_test 0 "$tmp/task/pic.yaml"
fi

# --- A failure names the lines the board skipped and why (a missing quote, a lower-case
# keyword, IF without THEN), which the message's symptom would not show.
cat > "$tmp/slips.txt" <<'EOF'
0 REM "VUDORUZER"
10 REM "DDRB 1"
20 REM "portb 0"
30 REM "PRINT 1
40 REM "IF 1 > 0 GOTO 10"
EOF
cat > "$tmp/slips.yaml" <<YAML
project: $ex/blink.dps
steps:
  - wait: {printed: "1"}
    within: 10
YAML
run_test 1 "$tmp/slips.yaml" --programs "$tmp/slips.txt" "$ex/blink.txt"
has "(the board skipped line 3: a keyword or variable in lower case does nothing; line 4: the statement's double quotes do not pair up; line 5: IF without THEN does nothing)"
grep -F "blink.txt" "$tmp/out" | grep -q skipped && fail "a skipped-lines note for a program without slips"

# --- --timeout counts a run's processor time: thirty runs sharing one processor each wait
# far longer than the limit for their turn, but use a fraction of it.
if command -v taskset > /dev/null; then
  printf '0 REM "VUDORUZER"\n10 REM "A = A + 1"\n20 REM "GOTO 10"\n' > "$tmp/busy.txt"
  cat > "$tmp/busy.yaml" <<YAML
project: $ex/blink.dps
settings: {tick-limit: 100000000}
steps:
  - after: 3000000
    expect: {ended: false}
YAML
  busy=()
  for i in $(seq 30); do cp "$tmp/busy.txt" "$tmp/busy$i.txt"; busy+=("$tmp/busy$i.txt"); done
  cpu="$(python3 -c 'import os; print(min(os.sched_getaffinity(0)))')"
  rc=0
  taskset -c "$cpu" "$cli" test "$tmp/busy.yaml" --programs "${busy[@]}" --jobs 30 --timeout 3 \
    > "$tmp/out" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || fail "runs sharing a processor were ended (exit $rc)"
  has "30 passed, 0 failed"
fi

# --- A course: totals per program, results written as each run finishes, --resume, shards
# merged into the reports of one run, the model program checked first.
kp="$ex"
cat > "$tmp/keys.yaml" <<YAML
project: $kp/keypad.dps
program: $kp/keypad.txt
settings: {tick-limit: 1000}
cases:
  - {key: "0", value: "0"}
  - {key: "7", value: "7"}
  - {key: A, value: "10"}
steps:
  - at: 50
    keydown: \${key}
  - wait: {printed: "\${value}"}
    within: 60
    points: 2
YAML
printf '0 REM "VUDORUZER"\n10 REM "PRINT 7"\n' > "$tmp/sevens.txt"
cp "$kp/keypad.txt" "$tmp/good.txt"
printf '0 REM "VUDORUZER"\n' > "$tmp/$(printf 'a\xe9.txt')"
printf '0 REM "VUDORUZER"\n' > "$tmp/$(printf 'a\xe8.txt')"
class=("$tmp/good.txt" "$tmp/sevens.txt" "$tmp"/a*.txt)
run_test 1 "$tmp/keys.yaml" --programs "${class[@]}" --csv "$tmp/one.csv" --junit "$tmp/one.xml" \
  --totals "$tmp/one-totals.csv" --results "$tmp/one.jsonl" --summary
grep -v '^\[' "$tmp/out" > "$tmp/one.out"
has "total $tmp/good.txt: 3 of 3 passed, 6/6 points"
has "total $tmp/sevens.txt: 0 of 3 passed, 0/6 points"
has 'total '"$tmp"'/a\xE8.txt: 0 of 3 passed'
has 'total '"$tmp"'/a\xE9.txt: 0 of 3 passed'
python3 - "$tmp/one-totals.csv" "$tmp/one.xml" "$tmp/one.jsonl" <<'PY' || fail "totals"
import csv, json, sys, xml.etree.ElementTree as ET
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
assert rows[0] == ["program", "runs", "passed", "failed", "errors", "points", "max points"], rows[0]
assert len({r[0] for r in rows[1:]}) == 4, rows
suites = ET.parse(sys.argv[2]).getroot().findall("testsuite")
assert len(suites) == 4 and all(s.get("tests") == "3" for s in suites), [s.attrib for s in suites]
lines = [json.loads(l) for l in open(sys.argv[3], encoding="utf-8")]
assert len(lines) == 12
step = lines[0]["steps"][1]
assert set(step) == {"label", "hidden", "result", "points", "tick", "message"}, step
assert any(l["steps"][1]["result"] == "fail" and "waited 60 ticks" in l["steps"][1]["message"] for l in lines)
PY
# The shards together are the single run; merge rebuilds its reports and lines.
for k in 1 2 3; do
  rc=0; "$cli" test "$tmp/keys.yaml" --programs "${class[@]}" --shard $k/3 --results "$tmp/shard$k.jsonl" \
    > /dev/null 2>&1 || rc=$?
  [ "$rc" -le 1 ] || fail "shard $k/3 exited $rc"
done
rc=0; "$cli" merge "$tmp"/shard*.jsonl --csv "$tmp/merged.csv" --junit "$tmp/merged.xml" \
  --totals "$tmp/merged-totals.csv" --summary > "$tmp/merged.out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "merge exited $rc"
cmp "$tmp/one.out" "$tmp/merged.out" || fail "merged lines differ: $(diff "$tmp/one.out" "$tmp/merged.out")"
cmp "$tmp/one.csv" "$tmp/merged.csv" && cmp "$tmp/one-totals.csv" "$tmp/merged-totals.csv" ||
  fail "merged CSV differs"
python3 - "$tmp/one.xml" "$tmp/merged.xml" <<'PY' || fail "merged JUnit differs"
import re, sys
strip = lambda t: re.sub(r' time="[^"]*"', "", open(t, encoding="utf-8").read())
assert strip(sys.argv[1]) == strip(sys.argv[2])
PY
# A late hand-in moves nobody to another shard.
cp "$tmp/sevens.txt" "$tmp/late.txt"
for k in 1 2 3; do
  "$cli" test "$tmp/keys.yaml" --programs "${class[@]}" "$tmp/late.txt" --shard $k/3 \
    --results "$tmp/late$k.jsonl" > /dev/null 2>&1 || true
  python3 - "$tmp/shard$k.jsonl" "$tmp/late$k.jsonl" <<'PY' || fail "a late hand-in moved shard $k"
import json, sys
programs = lambda f: {json.loads(l)["program"] for l in open(f, encoding="utf-8")} - {""}
before, after = programs(sys.argv[1]), programs(sys.argv[2])
assert before == {p for p in after if not p.endswith("/late.txt")}, (before, after)
PY
done
# A run cut short leaves its finished results; --resume runs only the others.
head -n 5 "$tmp/one.jsonl" > "$tmp/resume.jsonl"
printf '{"order": 5, "fi' >> "$tmp/resume.jsonl"
run_test 1 "$tmp/keys.yaml" --programs "${class[@]}" --resume "$tmp/resume.jsonl" --csv "$tmp/resumed.csv"
[ "$(wc -l < "$tmp/resume.jsonl")" -eq 12 ] || fail "--resume: $(wc -l < "$tmp/resume.jsonl") lines"
cmp "$tmp/one.csv" "$tmp/resumed.csv" || fail "--resume gives another CSV"
# SIGTERM in the middle of a class leaves every finished result readable.
cat > "$tmp/endless.yaml" <<YAML
project: $ex/blink.dps
settings: {tick-limit: 1000000000000}
steps:
  - wait: {printed: "2"}
  - wait: end
YAML
printf '0 REM "VUDORUZER"\n10 REM "PRINT 2"\n' > "$tmp/quick.txt"
printf '0 REM "VUDORUZER"\n10 REM "PRINT 2"\n20 REM "GOTO 20"\n' > "$tmp/forever.txt"
"$cli" test "$tmp/endless.yaml" --programs "$tmp/quick.txt" "$tmp/forever.txt" --jobs 1 \
  --results "$tmp/cut.jsonl" > /dev/null 2>&1 &
grader=$!
for _ in $(seq 600); do
  [ -s "$tmp/cut.jsonl" ] && break
  sleep 0.1
done
kill -TERM "$grader"
rc=0; wait "$grader" || rc=$?
[ "$rc" -eq 143 ] || fail "SIGTERM: exit $rc"
rc=0; "$cli" merge "$tmp/cut.jsonl" > "$tmp/out" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "merge of a cut run exited $rc"
has "PASS $tmp/quick.txt"
has "1 passed, 0 failed"

# A scenario whose own program fails it is refused with --programs.
sed 's/value: "10"/value: "11"/' "$tmp/keys.yaml" > "$tmp/wrong.yaml"
run_test 2 "$tmp/wrong.yaml" --programs "$tmp/good.txt"
has "its own program $kp/keypad.txt fails it"
run_test 1 "$tmp/wrong.yaml" --programs "$tmp/good.txt" --no-model-check
# Reports that cannot be written have their own exit code.
if [ -w /dev/full ]; then
  run_test 3 "$tmp/keys.yaml" --filter "key=0" --results /dev/full
fi

echo "grading: ok"
