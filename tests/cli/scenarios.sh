#!/usr/bin/env bash
# Scenario files and the test subcommand: the examples' scenarios, failures that name
# the first unmet expectation, unreadable scenario files, grading many programs, and
# the JUnit and CSV reports.
set -euo pipefail
bin="$1"; src="$2"
cli="$(cd "$bin" && pwd)/ovelsimu-cli"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$tmp/out" ] && cat "$tmp/out" >&2; exit 1; }

# run_test EXPECTED-EXIT ARGS...: the test subcommand's output lands in $tmp/out.
run_test() {
  local want="$1" rc=0
  shift
  "$cli" test "$@" > "$tmp/out" 2>&1 || rc=$?
  [ "$rc" -eq "$want" ] || fail "test $* exited $rc, expected $want"
}

# --- Every example with a program has a scenario beside it, and all scenarios pass.
scenarios=()
for p in "$src"/examples/*.txt; do
  y="${p%.txt}.yaml"
  [ -f "$y" ] || fail "no scenario beside examples/$(basename "$p")"
  scenarios+=("$y")
done
all=("$src"/examples/*.yaml)
run_test 0 "${all[@]}" --junit "$tmp/all.xml" --jobs 2
grep -qx "${#all[@]} passed, 0 failed" "$tmp/out" || fail "examples' scenarios"
python3 - "$tmp/all.xml" "${#all[@]}" <<'PY' || fail "JUnit report of the examples"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
cases = root.findall(".//testcase")
assert len(cases) == int(sys.argv[2]), f"{len(cases)} test cases"
assert not root.findall(".//failure"), "a failure in a passing run"
assert root.find("testsuite").get("tests") == sys.argv[2]
PY

# --- A program with only the header line fails every scenario, and the message names
# the step and its first unmet expectation.
printf '0 REM "VUDORUZER"\n' > "$tmp/header.txt"
for y in "${scenarios[@]}"; do
  run_test 1 "$y" --programs "$tmp/header.txt"
  grep -qE '^FAIL .*header.txt: step [0-9]+ \([a-z]+[^)]*, line [0-9]+\) at tick [0-9]+: (expected .+, found |waited [0-9]+ ticks for .+; found |the tick limit of [0-9]+ was reached waiting for .+; found )' \
    "$tmp/out" || fail "header-only program against $(basename "$y")"
  grep -qx "0 passed, 1 failed" "$tmp/out" || fail "totals for $(basename "$y")"
done

# --- What a failed expectation reports: expected and found, after blink has ended (a
# blink of three times that ends, where the example goes on until stopped).
blink="$(cd "$src/examples" && pwd)"
three="$(cd "$src/tests/cli" && pwd)/blink-three-times.txt"
while IFS='|' read -r condition message; do
  cat > "$tmp/check.yaml" <<YAML
project: $blink/blink.dps
program: $three
steps:
  - wait: end
  - expect: $condition
YAML
  run_test 1 "$tmp/check.yaml"
  grep -qF "at tick " "$tmp/out" && grep -qF -- "$message" "$tmp/out" || fail "expect $condition: wanted '$message'"
done <<'TABLE'
{lit: LED0}|step 2 (expect, line 5) at tick 142: expected LED0 lit, found dark
{messages: ["开始", "1"]}|expected message lines ["开始", "1"], found ["开始", "> 1 <", "> 2 <", "> 3 <", "结束"]
{printed: ["1", "2"]}|expected PRINT values ["1", "2"], found ["1", "2", "3"]
{printed: "/[4-9]/"}|expected a PRINT of /[4-9]/, found PRINT values ["1", "2", "3"]
{messages-include: ["3", "2"]}|expected message lines including ["3", "2"], found
{variables: {I: 3}}|expected I = 3, found 4
{variables: {I: [5, 9]}}|expected I = between 5 and 9, found 4
{pins: {PB0: low}}|expected PB0 low, found high
{pins: {PC0: high}}|expected PC0 high, found open
{state: {LED0: {lit: 1}}}|expected LED0 lit "1", found "0"
{ended: false}|expected the program still running, found it has ended
{sound: [{tune: "1"}]}|expected sounds [tune "1"], found []
{message: "/[4-9]/"}|expected a message line /[4-9]/, found lines
TABLE

# The LCD's character codes as text: the first letter of HELLO replaced.
ex="$(cd "$src/examples" && pwd)"
while IFS='|' read -r code shown; do
  sed "s/C=72\"/C=$code\"/" "$ex/lcd-8bit.txt" > "$tmp/lcd.txt"
  cat > "$tmp/lcd.yaml" <<YAML
project: $ex/lcd-8bit.dps
program: $tmp/lcd.txt
steps:
  - wait: end
  - expect: {lcd: {line1: "${shown}ELLO", line2: "100"}}
YAML
  run_test 0 "$tmp/lcd.yaml"
done <<'TABLE'
92|¥
126|→
127|←
177|ｱ
223|ﾟ
255|█
3|?
128| 
TABLE

# A wait that runs out, and the tick limit of a program that never ends.
cat > "$tmp/wait.yaml" <<YAML
project: $blink/blink.dps
program: $three
steps:
  - wait: {message: "4"}
    within: 30
YAML
run_test 1 "$tmp/wait.yaml"
grep -qF 'step 1 (wait, line 4) at tick 30: waited 30 ticks for a message line "4"; found new lines ["> 1 <"]' "$tmp/out" || fail "wait within"

# A program that prints in a loop: the report shows the last lines and a count.
printf '0 REM "VUDORUZER"\n10 REM "PRINT 1"\n20 REM "GOTO 10"\n' > "$tmp/chatty.txt"
run_test 1 "$tmp/wait.yaml" --no-model-check --programs "$tmp/chatty.txt"
grep -qF 'waited 30 ticks for a message line "4"; found new lines [(3 before), "> 1 <",' "$tmp/out" ||
  fail "long list of lines"
[ "$(head -1 "$tmp/out" | wc -c)" -lt 400 ] || fail "the report of a chatty program is long"

# --- Scenario files that cannot be used: exit 2 with file, line and column; nothing runs.
n=0
while IFS='|' read -r text where; do
  n=$((n + 1))
  printf '%b' "$text" | sed "s#EX#$blink#g" > "$tmp/bad$n.yaml"
  run_test 2 "$tmp/bad$n.yaml" "${scenarios[0]}"
  grep -qF "bad$n.yaml:$where" "$tmp/out" || fail "bad scenario $n: wanted '$where'"
  grep -q "passed" "$tmp/out" && fail "bad scenario $n: scenarios ran"
done <<'TABLE'
project: EX/blink.dps\nsteps: [\n  - run|3:3: illegal block entry
project: EX/blink.dps\nstepz: []\n|2:1: unknown key 'stepz' in the scenario
project: EX/none.dps\nsteps: [run]\n|1:10: project '
project: EX/blink.dps\nsteps:\n  - jump: 3\n|3:5: unknown step 'jump'
project: EX/blink.dps\nsteps:\n  - expect: {pins: {PB9: 1}}\n|3:21: unknown pin 'PB9'
project: EX/blink.dps\nsteps:\n  - at: -1\n    run:\n|3:9: at must be a whole number from 0 to
project: EX/blink.dps\nsteps:\n  - wait: {message: "/(/"}\n|3:21: message: bad pattern /(/
project: EX/blink.dps\nsettings: {tick-limit: 0}\nsteps: [run]\n|2:24: tick-limit must be a whole number from 1 to
project: EX/blink.dps\nsettings: {clock: "25:00:00"}\nsteps: [run]\n|2:19: clock must be HH:MM:SS
project: EX/blink.dps\nsteps:\n  - press: S1\n    expect: {lit: LED0}\n|4:5: step 1 has both 'press' and 'expect'
project: EX/blink.dps\nsteps:\n  - expect: {glow: LED0}\n|3:14: unknown check 'glow'
project: EX/dot_matrix.dps\nsteps:\n  - expect:\n      matrix: {rows: ["#x"]}\n|4:23: a matrix row holds only
- just\n- a list\n|1:1: a scenario is a map
project: EX/lcd-8bit.dps\nsteps:\n  - expect: {lcd: {line1: HELLO, lien2: "x"}}\n|3:34: unknown key 'lien2' in LCD
project: EX/seven_segment.dps\nsteps:\n  - expect: {display: {segment: ["BC"]}}\n|3:24: unknown key 'segment' in seven-segment display
project: EX/motor.dps\nsteps:\n  - expect: {motor: {sped: 1}}\n|3:22: unknown key 'sped' in motor
project: EX/motor.dps\nsteps:\n  - expect: {motor: {compnent: Motor1, angle: 0}}\n|3:22: unknown key 'compnent' in motor
project: EX/dot_matrix.dps\nsteps:\n  - expect: {matrix: {componnent: M, rows: ["#"]}}\n|3:23: unknown key 'componnent' in dot matrix
project: EX/voltmeter-pot.dps\nsteps:\n  - expect: {voltmeter: {reading: "2.5", volts: 1}}\n|3:42: unknown key 'volts' in voltmeter
project: EX/blink.dps\nsteps:\n  - expect: {state: {LED0: {lt: 1}}}\n|3:29: LED0 has no state field 'lt'
project: EX/blink.dps\nsteps:\n  - expect: {lit: LED0, lit: LED0}\n|3:25: the key 'lit' is given twice
project: EX/blink.dps\nsteps: [run]\nsteps: [stop]\n|3:1: the key 'steps' is given twice
project: EX/keypad.dps\nsteps:\n  - keydown: G\n|3:14: keypad legend must be 0-9 or A-F, got 'G'
project: EX/button_switch.dps\nsteps:\n  - press: s1\n|3:12: no push button labelled 's1' (push buttons: S1)
project: EX/blink.dps\nsteps:\n  - stop: now\n|3:11: stop takes no argument
project: EX/blink.dps\nsteps:\n  - expect: {lit: LED7}\n|3:19: no component 'LED7' in the project (labels: LED0)
project: EX/blink.dps\nsteps:\n  - expect: {lcd: {line1: HELLO}}\n|3:19: no LCD in the project
project: EX/blink.dps\nsteps:\n  - expect: {pins: {LED0: {X: low}}}\n|3:28: LED0 has no pin 'X' (its pins: K)
project: EX/blink.txt\nsteps: [run]\n|1:10: project: 
project: EX/blink.dps\nsteps:\n  - after: 9223372036854775807\n    run:\n|3:12: after must be a whole number from 0 to 1000000000000
project: EX/blink.dps\nnever: {lit: LED7}\nsteps: [run]\n|2:14: no component 'LED7'
project: EX/blink.dps\non-failure: go on\nsteps: [run]\n|2:13: on-failure must be stop or continue
project: EX/blink.dps\ncases: [{n: 1}]\nsteps:\n  - expect: {printed: "${m}"}\n|4:23: ${m} is not a column of cases
project: EX/blink.dps\ncases: [{n: 1, m: 2}]\nsteps:\n  - expect: {printed: "${n}"}\n|2:16: the column 'm' of cases is used nowhere
TABLE
run_test 2 "$tmp/no-such.yaml"
grep -qF "no-such.yaml: no such scenario file" "$tmp/out" || fail "missing scenario file"

# --- Grading: one scenario against many programs; each gets its own result, in order.
cp "$three" "$tmp/good.txt"
printf '0 REM "VUDORUZER"\n10 REM "GOTO 10"\n' > "$tmp/forever.txt"
printf 'hello, this is not a program\n' > "$tmp/notes.txt"
head -c 300 /dev/urandom > "$tmp/binary.txt"
mkdir "$tmp/folder.txt"
programs=("$tmp/good.txt" "$tmp/header.txt" "$tmp/forever.txt" "$tmp/notes.txt" \
          "$tmp/binary.txt" "$tmp/missing.txt" "$tmp/folder.txt")
cat > "$tmp/grade.yaml" <<YAML
name: blink grading
project: $blink/blink.dps
settings: {tick-limit: 2000}
steps:
  - wait: end
  - expect: {printed: ["1", "2", "3"], dark: LED0}
YAML
for jobs in 1 2; do
  run_test 1 "$tmp/grade.yaml" --programs "${programs[@]}" --jobs $jobs \
    --csv "$tmp/grade$jobs.csv" --junit "$tmp/grade$jobs.xml"
  grep -v '^\[' "$tmp/out" > "$tmp/lines$jobs"
  grep -qx "1 passed, 6 failed" "$tmp/lines$jobs" || fail "grading totals (--jobs $jobs)"
done
cmp -s "$tmp/lines1" "$tmp/lines2" || fail "--jobs 2 reports differently from --jobs 1"
cmp -s "$tmp/grade1.csv" "$tmp/grade2.csv" || fail "--jobs 2 writes a different CSV"
python3 - "$tmp/grade2.csv" "$tmp/grade2.xml" <<'PY' || fail "grading reports"
import csv, sys, xml.etree.ElementTree as ET
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
assert rows[0] == ["scenario", "program", "passed", "points", "max points", "failed step",
                   "message", "error"], rows[0]
assert all(r[0] == "blink grading" and r[3:5] == ["", ""] for r in rows[1:]), rows
got = {r[1].rsplit("/", 1)[-1]: [r[2], r[5], r[6]] for r in rows[1:]}
assert len(got) == 7, got
assert got["good.txt"] == ["yes", "", ""], got["good.txt"]
expect = {
    "header.txt": ("2", "expected PRINT values"),
    "forever.txt": ("1", "the tick limit of 2000 was reached waiting for the end of the run; found it is running at line 10"),
    "notes.txt": ("", "Run refused"),
    "binary.txt": ("", ""),
    "missing.txt": ("", "program: "),
    "folder.txt": ("", "is a directory"),
}
for name, (step, text) in expect.items():
    passed, failed_step, message = got[name]
    assert passed == "no", name
    assert failed_step == step, (name, failed_step)
    assert text in message and message, (name, message)
root = ET.parse(sys.argv[2]).getroot()
cases = root.findall(".//testcase")
assert len(cases) == 7 and len(root.findall(".//failure")) == 6
assert all(c.get("classname") == "blink grading" for c in cases)
PY

# --- A program name a spreadsheet would take for a formula is written as text, and
# names with XML's special characters still give a well-formed JUnit file.
printf '0 REM "VUDORUZER"\n' > "$tmp/=1+2&<x>.txt"
(cd "$tmp" && "$cli" test grade.yaml --programs "=1+2&<x>.txt" --csv formula.csv \
  --junit formula.xml > /dev/null) && fail "formula program passed"
grep -q "^blink grading,'=1+2&<x>.txt,no,,,2," "$tmp/formula.csv" || fail "CSV formula guard: $(cat "$tmp/formula.csv")"
python3 - "$tmp/formula.xml" <<'PY' || fail "JUnit with special characters"
import sys, xml.etree.ElementTree as ET
case = ET.parse(sys.argv[1]).getroot().find(".//testcase")
assert case.get("name") == "=1+2&<x>.txt", case.get("name")
assert "expected PRINT values" in case.find("failure").get("message")
PY

# --- Reports stay well-formed: a file name that is not UTF-8 or holds a line break, one
# result line per run, reports checked before anything runs.
latin="$(printf 'caf\xe9\nx.txt')"
cp "$tmp/header.txt" "$tmp/$latin"
(cd "$tmp" && "$cli" test grade.yaml --programs caf* --junit latin.xml --csv latin.csv \
  > latin.out 2>&1) && fail "header-only program passed"
[ "$(wc -l < "$tmp/latin.out")" -eq 2 ] || fail "a line break in a name split a line: $(cat "$tmp/latin.out")"
python3 - "$tmp/latin.xml" "$tmp/latin.csv" <<'PY' || fail "reports of a Latin-1 name"
import csv, sys, xml.etree.ElementTree as ET
case = ET.fromstring(open(sys.argv[1], "rb").read()).find(".//testcase")
assert case.get("name") == "caf\\xE9\\nx.txt", case.get("name")
rows = list(csv.reader(open(sys.argv[2], newline="", encoding="utf-8")))
assert len(rows) == 2 and rows[1][1] == "caf\\xE9\\nx.txt", rows
PY
while IFS='|' read -r args message; do
  eval "run_test 2 $args"
  grep -qF -- "$message" "$tmp/out" || fail "test $args: wanted '$message'"
  grep -q "passed" "$tmp/out" && fail "test $args: runs began"
done <<TABLE
"$tmp/grade.yaml" --junit "$tmp/same" --csv "$tmp/./same"|--junit and --csv name the same file
"$tmp/grade.yaml" --csv "$tmp/no-folder/grades.csv"|no folder
"$tmp/grade.yaml" --junit "$tmp"|is a directory
"$tmp/grade.yaml" --jobs 0|--jobs: must be a whole number of at least 1, got '0'
TABLE

# --- The CSV names the scenario; two scenarios with one file stem are told apart.
mkdir "$tmp/a" "$tmp/b"
cp "$tmp/grade.yaml" "$tmp/a/task.yaml"
sed '/^name:/d' "$tmp/grade.yaml" > "$tmp/a/task.yaml"
cp "$tmp/a/task.yaml" "$tmp/b/task.yaml"
run_test 1 "$tmp/a/task.yaml" "$tmp/b/task.yaml" --programs "$tmp/good.txt" "$tmp/header.txt" \
  --csv "$tmp/two.csv"
python3 - "$tmp/two.csv" <<'PY' || fail "CSV of two scenarios named task"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))[1:]
names = sorted({r[0] for r in rows})
assert len(rows) == 4 and len(names) == 2 and names[0].endswith("a/task") and names[1].endswith("b/task"), rows
PY

# --- Program files that cannot be programs are refused with a message, never read for
# ever: a FIFO (today's runner waits for a writer), a device, a file of megabytes.
mkfifo "$tmp/fifo.txt"
head -c 2000000 /dev/zero | tr '\0' 'a' > "$tmp/big.txt"
timeout 60 "$cli" test "$tmp/grade.yaml" --programs "$tmp/fifo.txt" /dev/zero "$tmp/big.txt" \
  > "$tmp/out" 2>&1 && fail "odd program files passed"
grep -qF "fifo.txt: program: $tmp/fifo.txt: is not a regular file" "$tmp/out" &&
  grep -qF "/dev/zero: is not a regular file" "$tmp/out" &&
  grep -qF "big.txt: is larger than 1024 KiB" "$tmp/out" || fail "odd program files"

# --- Stopping: a run that hangs is ended by --timeout as an error (with its time), and
# SIGTERM to the test command ends its workers too.
cat > "$tmp/endless.yaml" <<YAML
project: $blink/blink.dps
settings: {tick-limit: 1000000000000}
steps:
  - wait: end
YAML
run_test 1 "$tmp/endless.yaml" --programs "$tmp/forever.txt" "$tmp/good.txt" --timeout 1 \
  --junit "$tmp/timeout.xml"
grep -qF "ERROR $tmp/forever.txt: the run took longer than 1 seconds of processor time" "$tmp/out" &&
  grep -qx "1 passed, 1 failed (1 error)" "$tmp/out" || fail "--timeout"
python3 - "$tmp/timeout.xml" <<'PY' || fail "JUnit of a timed-out run"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.find("testsuite").get("errors") == "1" and not root.findall(".//failure")
case = root.find(".//testcase")
assert case.find("error") is not None and float(case.get("time")) >= 1.0, ET.tostring(case)
PY
"$cli" test "$tmp/endless.yaml" --programs "$tmp/forever.txt" "$tmp/forever.txt" --jobs 2 \
  > /dev/null 2>&1 &
parent=$!
workers=""
for _ in $(seq 50); do
  workers="$(pgrep -P "$parent" || true)"
  [ "$(echo "$workers" | wc -w)" -eq 2 ] && break
  sleep 0.1
done
[ -n "$workers" ] || fail "no workers started"
kill -TERM "$parent"
rc=0; wait "$parent" || rc=$?
[ "$rc" -eq 143 ] || fail "SIGTERM: the test command exited $rc"
sleep 0.5
for w in $workers; do
  if kill -0 "$w" 2> /dev/null; then
    kill -KILL "$w"
    fail "worker $w kept running after SIGTERM"
  fi
done

# --- Points and partial credit: every step that holds earns its points when the scenario
# goes on after a failure; never: fails a run the moment its condition holds; pins of
# any part by label; named steps in every report and in the class summary.
printf '0 REM "VUDORUZER"\n10 REM "PRINT 1"\n20 REM "PRINT 2"\n' > "$tmp/half.txt"
printf '0 REM "VUDORUZER"\n10 REM "PRINT 7"\n20 REM "GOTO 10"\n' > "$tmp/seven.txt"
cat > "$tmp/points.yaml" <<YAML
name: blink points
project: $blink/blink.dps
on-failure: continue
never: [{printed: "7"}]
settings: {tick-limit: 2000}
steps:
  - wait: {printed: "1"}
    name: first print
    points: 2
  - wait: {printed: "2"}
    points: 3
  - wait: end
    points: 1.5
  - expect: {printed: ["1", "2", "3"], pins: {LED0: {K: high}, PB0: high}}
    name: three prints
    points: 4
YAML
run_test 1 "$tmp/points.yaml" --programs "$tmp/good.txt" "$tmp/half.txt" "$tmp/seven.txt" \
  --summary --csv "$tmp/points.csv" --junit "$tmp/points.xml"
while IFS= read -r line; do
  grep -qxF -- "$line" "$tmp/out" || fail "points: wanted '$line'"
done <<LINES
PASS $tmp/good.txt (10.5/10.5 points)
FAIL $tmp/half.txt (6.5/10.5 points): step 4 "three prints" (expect, line 14) at tick 3: expected PRINT values ["1", "2", "3"], found ["1", "2"]
FAIL $tmp/seven.txt (0/10.5 points): step 1 "first print" (wait, line 7) at tick 1: found a PRINT of "7", which never: (line 4) forbids
  step 1 "first print" (wait, line 7): 2 of 3 passed
  step 4 "three prints" (expect, line 14): 1 of 3 passed  <- failed most
LINES
python3 - "$tmp/points.csv" "$tmp/points.xml" <<'PY' || fail "points in the reports"
import csv, sys, xml.etree.ElementTree as ET
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))[1:]
assert [(r[3], r[4], r[5]) for r in rows] == [("10.5", "10.5", ""), ("6.5", "10.5", "4"), ("0", "10.5", "1")], rows
props = [{p.get("name"): p.get("value") for p in c.iter("property")}
         for c in ET.parse(sys.argv[2]).getroot().iter("testcase")]
assert props[1] == {"points": "6.5", "max points": "10.5"}, props
PY
# never: with two checks fails when both hold at once; a pin conflict (PB0 driven low by
# the program, high through a wire to VCC) is one condition of its own.
cat > "$tmp/never.yaml" <<YAML
project: $blink/blink.dps
program: $three
never:
  - {lit: LED0, printed: "2"}
steps:
  - wait: end
YAML
run_test 1 "$tmp/never.yaml"
grep -qF 'found LED0 lit and a PRINT of "2", which never: (line 4) forbids' "$tmp/out" ||
  fail "never with two checks"
sed -e 's#</COMP>#<record><CtrlNode TYPE="7"><POSX>330</POSX><POSY>10</POSY></CtrlNode></record></COMP>#' \
    -e 's#</CONN>#<record><CtrlNode TYPE="1"><SRCT>2</SRCT><SRCI>0</SRCI><DSTT>1</DSTT><DSTI>0</DSTI><POINT/></CtrlNode></record></CONN>#' \
    "$blink/blink.dps" > "$tmp/short.dps"
cat > "$tmp/short.yaml" <<YAML
project: short.dps
program: $three
never: {pins: {PB0: conflict}}
steps:
  - expect: {pins: {TSimuVCC: {VCC: high}, PB0: high}}
  - wait: end
YAML
run_test 1 "$tmp/short.yaml"
grep -qF 'step 2 (wait, line 6) at tick 1: found PB0 in conflict, which never: (line 3) forbids' "$tmp/out" ||
  fail "never: a pin conflict"

# --- Tables: one result line per row, the values in place of \${NAME}; --filter runs the
# rows whose name holds the pattern; the summary counts the rows of one table together.
kp="$(cd "$src/examples" && pwd)"
cat > "$tmp/keys.yaml" <<YAML
project: $kp/keypad.dps
program: $kp/keypad.txt
settings: {tick-limit: 1000}
cases:
  - {key: "0", value: "0"}
  - {key: "7", value: "7"}
  - {key: A, value: "10"}
  - {key: F, value: "16"}
steps:
  - at: 50
    keydown: \${key}
  - wait: {printed: "\${value}"}
    within: 60
YAML
run_test 1 "$tmp/keys.yaml" --summary
for row in "0, value=0" "7, value=7" "A, value=10"; do
  grep -qx "PASS keys \[key=$row\]" "$tmp/out" || fail "table row key=$row"
done
grep -qF 'FAIL keys [key=F, value=16]: step 2 (wait, line 12) at tick 110: waited 60 ticks for a PRINT of "16"; found new PRINT values ["15"]' "$tmp/out" ||
  fail "failing table row"
grep -qx "  step 2 (wait, line 12): 3 of 4 passed  <- failed most" "$tmp/out" || fail "summary of a table"
run_test 0 "$tmp/keys.yaml" --filter "key=A"
[ "$(cat "$tmp/out")" = "$(printf 'PASS keys [key=A, value=10]\n1 passed, 0 failed')" ] || fail "--filter"
run_test 2 "$tmp/keys.yaml" --filter "key=G"
grep -qF "matches no run" "$tmp/out" || fail "--filter that matches nothing"

# --- Pictures of failures, where the runner was built with the drawing (the Qt programs):
# one PNG per failed case, named in the FAIL line; none for a case that passes.
if "$cli" test --help | grep -q -- --snapshot; then
  printf '0 REM "VUDORUZER"\r\n' > "$tmp/header-only.txt"
  out="$("$cli" test "$src/examples/lcd-8bit.yaml" --programs "$tmp/header-only.txt" \
    "$src/examples/lcd-8bit.txt" --snapshot "$tmp/pictures")" && fail "header-only program passed"
  pic="$(printf '%s\n' "$out" | sed -n 's/.*\[picture: \(.*\)\]$/\1/p')"
  [ -n "$pic" ] && [ "$(head -c 8 "$pic" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "no PNG of the failure: $out"
  [ "$(ls "$tmp/pictures" | wc -l)" -eq 1 ] || fail "pictures: $(ls "$tmp/pictures")"
fi

# --- Picture steps: --update-pictures draws the references, a run that draws the same
# passes, another fails with the share of differing pixels and leaves the picture of
# the difference beside its snapshot. A runner without the drawing refuses them.
cat > "$tmp/picture.yaml" <<YAML
project: $blink/blink.dps
program: $three
steps:
  - after: 5
    picture: refs/lit.png
  - wait: end
  - picture: refs/end.png
    tolerance: 0.5
YAML
if "$cli" test --help | grep -q -- --update-pictures; then
  run_test 2 "$tmp/picture.yaml"
  grep -qF "picture.yaml:5:14: picture 'refs/lit.png' is not a file" "$tmp/out" || fail "missing reference"
  run_test 0 "$tmp/picture.yaml" --update-pictures
  [ -s "$tmp/refs/lit.png" ] && [ -s "$tmp/refs/end.png" ] || fail "--update-pictures wrote nothing"
  run_test 0 "$tmp/picture.yaml"
  run_test 1 "$tmp/picture.yaml" --programs "$tmp/half.txt" --snapshot "$tmp/diff"
  grep -qE "^FAIL .*half.txt: step 1 \(picture, line 4\) at tick 5: the circuit differs from .*refs/lit.png: [0-9.]+ % of the pixels differ \(tolerance 0 %\) \(difference: $tmp/diff/1-half.txt-step1-difference.png\) \[picture: $tmp/diff/1-half.txt.png\]$" \
    "$tmp/out" || fail "a picture that differs"
  [ -s "$tmp/diff/1-half.txt-step1-difference.png" ] || fail "no picture of the difference"
  run_test 2 "$tmp/picture.yaml" --update-pictures --programs "$tmp/half.txt"
else
  run_test 2 "$tmp/picture.yaml"
  grep -qF "picture.yaml:5:5: picture steps need the drawing of the Qt programs" "$tmp/out" ||
    fail "a picture step in a runner that cannot draw"
fi

echo "scenarios: ok"
