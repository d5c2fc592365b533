#!/usr/bin/env bash
# `ovelsimu-cli run ... --audio OUT.wav`: the sound of a run, rendered at the
# simulated times it started. Recordings are made here with sox, so the test
# does not depend on the generated speech.
set -euo pipefail
bin="$1"
src="$2"
cli="$bin/ovelsimu-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
within() { awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { exit !(v >= e - t && v <= e + t) }'; }
below() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v < m) }'; }
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }'; }
# measure FILE FROM TO KEY
measure() { "$bin/ovel-wav-pitch" "$1" "$2" "$3" | field "$4"; }

mkdir "$work/speech"
tone() { sox -n -r 22050 -c 1 -b 16 "$work/speech/$1.wav" synth "$3" sine "$2"; }
tone M_05 500 0.4
tone BS_XZ 400 0.2
tone BS_XIAWU 450 0.2
tone BS_SHI 550 0.2
tone BS_2 600 0.2
tone BS_DIAN 700 0.2
tone BS_ZHENG 900 0.2
export OVEL_SPEECH_DIR="$work/speech"
project="$src/examples/tune.dps"

# Half a second of nothing, PLAY 15 (C4 for 60 ticks), a pause, phrase 5.
printf '%s\n' '0 REM "VUDORUZER"' '10 REM "WAIT 50"' '20 REM "PLAY 15"' '30 REM "WAIT 150"' \
  '40 REM "VOICEX 5"' '50 REM "END"' >"$work/play.txt"
"$cli" run "$project" "$work/play.txt" --audio "$work/play.wav" >/dev/null
rms="$(measure "$work/play.wav" 0 0.45 rms)"
below "$rms" 0.001 || fail "sound before the tune (rms $rms)"
pitch="$(measure "$work/play.wav" 0.65 1.05 pitch)"
within "$pitch" 130.81 3.9 || fail "C4 pitch $pitch"
# The phrase starts after the tune (0.5 + 0.6 s) and the wait (1.5 s).
pitch="$(measure "$work/play.wav" 2.7 2.9 pitch)"
within "$pitch" 500 15 || fail "phrase pitch $pitch"

# CLOCK at 12:00: XZ XIAWU SHI 2 DIAN ZHENG, one after another from the start.
printf '%s\n' '0 REM "VUDORUZER"' '10 REM "CLOCK"' '20 REM "END"' >"$work/clock.txt"
"$cli" run "$project" "$work/clock.txt" --clock 12:00:00 --audio "$work/clock.wav" >/dev/null
start=0.01
for word in "0 400" "1 450" "2 550" "3 600" "4 700" "5 900"; do
  set -- $word
  from="$(awk -v s="$start" -v i="$1" 'BEGIN { print s + 0.2 * i + 0.03 }')"
  to="$(awk -v s="$start" -v i="$1" 'BEGIN { print s + 0.2 * i + 0.17 }')"
  pitch="$(measure "$work/clock.wav" "$from" "$to" pitch)"
  within "$pitch" "$2" "$(awk -v f="$2" 'BEGIN { print f * 0.03 }')" ||
    fail "clock word $1 at $from s: pitch $pitch, want $2"
done
rms="$(measure "$work/clock.wav" 1.3 2.0 rms)"
below "$rms" 0.001 || fail "sound after the last clock word (rms $rms)"

# Refusals, each with its reason and exit code 2.
refuse() {
  local what="$1" reason="$2"
  shift 2
  local rc=0
  "$cli" run "$project" "$work/play.txt" "$@" >/dev/null 2>"$work/err" || rc=$?
  [ "$rc" -eq 2 ] || fail "$what: exit code $rc"
  grep -q -- "$reason" "$work/err" || fail "$what: no reason ($(cat "$work/err"))"
}
refuse "no sound" "no-sound" --no-sound --audio "$work/x.wav"
refuse "unwritable" "missing/x.wav" --audio "$work/missing/x.wav"
refuse "no SoundFont" "none.sf2" --soundfont "$work/none.sf2" --audio "$work/x.wav"

[ "$failures" -eq 0 ] && echo "all run --audio checks passed"
exit "$failures"
