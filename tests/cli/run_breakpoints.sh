#!/usr/bin/env bash
# Watching a program in the runner: --break pauses before a line, each time the run
# arrives there; the step action runs one statement (or one tick of a lasting one) while
# paused, the next action a whole line, a lasting statement to its end; a paused run with
# no action left ends the runner (exit 0) unless --ticks asks for more.
# Arguments: the directory of the built programs, the source directory.
set -u
bin="$1/ovelsimu-cli"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
circuit="$src/examples/blink.dps"
{
  echo '0 REM "VUDORUZER"'
  echo '10 REM "FOR I = 1 TO 3"'
  echo '20 REM "A = A + I"'
  echo '30 REM "NEXT I"'
  echo '40 REM "GOSUB 100"'
  echo '50 REM "END"'
  echo '100 REM "WAIT 5"'
  echo '110 REM "RETURN"'
} > "$work/loop.txt"

# check NAME "python condition on d['run'] as r" ARGS... : exit 0 and the condition holds
check() {
  local name="$1" cond="$2"
  shift 2
  "$bin" run "$circuit" "$work/loop.txt" --state "$work/$name.json" "$@" > /dev/null 2> "$work/$name.err"
  local rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: $name: exit code $rc ($(cat "$work/$name.err"))"
    failures=$((failures + 1))
    return
  fi
  python3 - "$work/$name.json" "$cond" <<'PY' || { echo "FAIL: $name: $cond"; failures=$((failures + 1)); }
import json, sys
d = json.load(open(sys.argv[1]))
r, v = d["run"], d["run"]["variables"]
if not eval("(" + sys.argv[2] + ")"):
    print({k: r[k] for k in r if k != "variables"}, {k: v[k] for k in "AI"}, "tick", d["tick"])
    sys.exit(1)
PY
}

# Arrives at 20 in tick 2 and pauses before executing it; nothing is left to do: exit 0.
check break 'r["state"] == "paused" and r["breakpoint"] == 20 and r["currentLine"] == 20 and
  v["I"] == 1 and v["A"] == 0 and r["buttons"]["continue"] and d["tick"] == 2 and
  r["breakpoints"] == [20] and r["loops"] == [{"variable": "I", "value": 1, "limit": 3, "line": 10}]' \
  --break 20
# A step executes line 20 only; the run stays paused, no longer at the breakpoint.
check step 'r["state"] == "paused" and r["breakpoint"] is None and v["A"] == 1 and
  r["nextLine"] == 30 and d["tick"] == 6' --break 20 --at 5:step
check two-steps 'r["paused"] and v["I"] == 2 and r["nextLine"] == 20 and r["breakpoint"] is None' \
  --break 20 --at 5:step --at 6:step
# Continue goes on and breaks again at the next arrival, one pass later.
check continue 'r["breakpoint"] == 20 and v["I"] == 2 and v["A"] == 1 and d["tick"] == 8' \
  --break 20 --at 5:continue
# Two breakpoints; the second inside a subroutine shows the return stack and, after a step,
# the lasting WAIT.
check gosub 'r["breakpoint"] is None and r["returnStack"] == [40] and r["returnDepth"] == 1 and
  r["timedAction"] == {"kind": "WAIT", "count": 5, "line": 100} and v["A"] == 6' \
  --break 100 --break 20 --at 10:continue --at 20:continue --at 30:continue --at 40:step
# next, what F10 does: the WAIT 5 at line 100 runs to its end (its own tick and five more),
# and the run stays paused before line 110.
check next 'r["paused"] and r["timedAction"] is None and r["nextLine"] == 110 and
  r["breakpoint"] is None and d["tick"] == 46' \
  --break 100 --break 20 --at 10:continue --at 20:continue --at 30:continue --at 40:next
# A next that arrives at a breakpoint line stops there; step keeps its single tick.
check next-break 'r["breakpoint"] == 30 and v["A"] == 1 and d["tick"] == 6' \
  --break 20 --break 30 --at 5:next
check next-step 'r["paused"] and r["timedAction"] == {"kind": "WAIT", "count": 4, "line": 100}' \
  --break 100 --at 10:next --at 11:step
# With --ticks the runner ticks on to N while paused.
check ticks 'r["breakpoint"] == 20 and d["tick"] == 50' --break 20 --ticks 50
# Step before any tick on a run that Run has started: pause, then step.
check pause-step 'r["paused"] and v["I"] == 1 and r["nextLine"] == 20 and r["timedAction"] is None' \
  --at 0:pause --at 1:step
# Without breakpoints the program runs to its end as before.
check no-break 'r["state"] == "idle" and r["breakpoint"] is None and r["loops"][0]["value"] == 4' 

# A bad line number is refused.
"$bin" run "$circuit" "$work/loop.txt" --break x > /dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL: --break x was accepted"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all runner breakpoint checks passed"
exit $((failures > 0))
