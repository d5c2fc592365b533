#!/usr/bin/env bash
# The run subcommand with a program: Run before tick 0, the message lines on stdout,
# run-control actions, exit codes, the clock and the program part of the JSON state.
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

circuit="$src/examples/blink.dps"  # a microcontroller and LED0 on PB0
program() {                         # program NAME LINE... : header plus the lines
  local name="$1"
  shift
  { echo '0 REM "VUDORUZER"'; printf '%s\n' "$@"; } > "$work/$name.txt"
}
# expect NAME CODE "stdout lines" ARGS... : run and compare exit code and stdout
expect() {
  local name="$1" code="$2" expected="$3"
  shift 3
  local out rc
  out="$("$bin" run "$@" 2> "$work/$name.err")"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit code $rc, wanted $code ($(cat "$work/$name.err"))"
  [ "$out" = "$(printf '%b' "$expected")" ] || { fail "$name: printed"; echo "$out"; }
}
has() {  # has FILE TEXT
  grep -qF -- "$2" "$1" || fail "$1 lacks $2"
}

program print5 '10 REM "PRINT 5"'
expect print5 0 '开始\n> 5 <\n结束' "$circuit" "$work/print5.txt" --state "$work/print5.json"
has "$work/print5.json" '"tick": 2'
has "$work/print5.json" '"messages": ['
has "$work/print5.json" '"running": false'
has "$work/print5.json" '"currentLine": 11'
has "$work/print5.json" '"sound": []'

# With --ticks the circuit goes on ticking after the program has ended.
expect ticks 0 '开始\n> 5 <\n结束' "$circuit" "$work/print5.txt" --ticks 30 --state "$work/t.json"
has "$work/t.json" '"tick": 30'

# Unreadable input: exit 2.
expect missing-project 2 '' "$work/none.dps" "$work/print5.txt"
expect missing-program 2 '' "$circuit" "$work/none.txt"
has "$work/missing-program.err" 'none.txt'
expect directory-program 2 '' "$circuit" "$work"
printf '0 REM "VUDORUZER"\n10 REM "PRINT 1"\n\xff\xff\n' > "$work/bad.txt"
expect bad-encoding 2 '' "$circuit" "$work/bad.txt"
has "$work/bad-encoding.err" 'neither UTF-8 nor GB18030'

# A GB18030 program (a Chinese remark) runs as its UTF-8 text would.
printf '0 REM "VUDORUZER"\r\n5 REM "REM \xd7\xa2\xca\xcd"\r\n10 REM "PRINT 7"\r\n' > "$work/gb.txt"
expect gb18030 0 '开始\n> 7 <\n结束' "$circuit" "$work/gb.txt"

# Run refused: exit 3 with the reason, nothing printed.
printf '<?xml version="1.0" encoding="iso-8859-1"?>\r\n<OVELSIMU>\r\n  <COMP/>\r\n  <CONN/>\r\n</OVELSIMU>\r\n' > "$work/empty.dps"
expect no-mcu 3 '' "$work/empty.dps" "$work/print5.txt"
has "$work/no-mcu.err" 'no microcontroller'
printf '10 REM "PRINT 1"\n' > "$work/noheader.txt"
expect no-header 3 '' "$circuit" "$work/noheader.txt"
has "$work/no-header.err" 'VUDORUZER'

# A program that never ends stops the runner after 1,000,000 ticks with exit 4.
program forever '10 REM "GOTO 10"'
expect forever 4 '开始' "$circuit" "$work/forever.txt" --state "$work/forever.json"
has "$work/forever.err" '1000000'
has "$work/forever.json" '"tick": 1000000'

# Pause and Continue: the WAIT is frozen while paused.
program wait '10 REM "WAIT 10"' '20 REM "PRINT 1"'
expect pause 0 '开始\n> 1 <\n结束' "$circuit" "$work/wait.txt" --at 3:pause --at 103:continue \
  --state "$work/pause.json"
has "$work/pause.json" '"tick": 113'

# Stop: the next step ends the run; pressing disabled buttons only warns.
expect stop 0 '开始\n结束' "$circuit" "$work/forever.txt" --at 5:stop --at 5:pause --at 5:stop \
  --state "$work/stop.json"
has "$work/stop.json" '"tick": 6'
has "$work/stop.err" 'Pause is disabled'
expect paused-stop 0 '开始\n结束' "$circuit" "$work/forever.txt" --at 5:pause --at 6:stop \
  --at 7:continue --at 8:stop
has "$work/paused-stop.err" 'Stop is disabled'

# Minimise freezes the program at its line; restore lets it go on.
program count '10 REM "A = A + 1"' '20 REM "A = A + 1"' '30 REM "PRINT A"'
expect minimise 0 '开始\n> 2 <\n结束' "$circuit" "$work/count.txt" --at 1:minimise --at 500:restore \
  --state "$work/min.json"
has "$work/min.json" '"tick": 503'

# Run again after the end: the message pane starts over (stdout shows both runs).
expect rerun 0 '开始\n> 5 <\n结束\n开始\n> 5 <\n结束' "$circuit" "$work/print5.txt" --at 10:run \
  --state "$work/rerun.json"
has "$work/rerun.json" '"tick": 12'

# Unknown actions and bad options are errors.
expect unknown-action 2 '开始\n> 5 <' "$circuit" "$work/print5.txt" --at 1:jump
expect bad-clock 2 '' "$circuit" "$work/print5.txt" --clock 25:00:00
has "$work/bad-clock.err" 'HH:MM:SS'

# --clock fixes HOUR, MINUTE, SECOND.
program time '10 REM "PRINT HOUR * 100 + MINUTE"' '20 REM "PRINT SECOND"'
expect clock 0 '开始\n> 2307 <\n> 59 <\n结束' "$circuit" "$work/time.txt" --clock 23:07:59

# PLAY waits as long as the tune sounds (C4 for 36 ticks then D4 for 60: 0.96 s at
# 10 ms a tick); without a sound output it does not wait.
program play '10 REM "PLAY 1325"' '20 REM "PRINT 1"'
expect play 0 '开始\n> 1 <\n结束' "$circuit" "$work/play.txt" --state "$work/play.json"
has "$work/play.json" '"text": "C4;36,36;D4;60"'
has "$work/play.json" '"tick": 99'
expect no-sound 0 '开始\n> 1 <\n结束' "$circuit" "$work/play.txt" --no-sound --state "$work/ns.json"
has "$work/ns.json" '"tick": 4'
grep -q '"sound"' "$work/ns.json" && fail "--no-sound still lists sounds"

# Phrase files come from the WAV folder of --phrase-dir.
mkdir -p "$work/phr/WAV" && echo RIFF > "$work/phr/WAV/305.WAV"
program voice '10 REM "VOICEX 305"' '20 REM "VOICEX 306"'
expect voice 0 '开始\n结束' "$circuit" "$work/voice.txt" --phrase-dir "$work/phr" \
  --state "$work/voice.json"
has "$work/voice.json" 'WAV/305.WAV'
grep -q '306' "$work/voice.json" && fail "a missing phrase file was played"
# A folder or a FIFO under a phrase name plays nothing, and the runner says so.
mkdir "$work/phr/WAV/306.WAV" && mkfifo "$work/phr/WAV/307.WAV"
expect odd-phrases 0 '开始\n结束' "$circuit" "$work/voice.txt" --phrase-dir "$work/phr"
has "$work/odd-phrases.err" 'WAV/306.WAV is not a regular file'
has "$work/odd-phrases.err" 'WAV/307.WAV is not a regular file'

# Without a program nothing runs and nothing is printed.
expect no-program 0 '' "$circuit" --ticks 5 --state "$work/np.json"
has "$work/np.json" '"running": false'

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "runner behaves"
