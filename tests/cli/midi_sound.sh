#!/usr/bin/env bash
# `ovelsimu-cli midi --wav/--play`: a rendered middle C has the pitch of MIDI
# note 48, loops lengthen the recording, and playing on a missing sound device
# fails cleanly instead of hanging.
set -euo pipefail
bin="$1"
cli="$bin/ovelsimu-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# within VALUE EXPECTED TOLERANCE
within() { awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { exit !(v >= e - t && v <= e + t) }'; }
above() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v > m) }'; }
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }'; }

# C4 is MIDI note 48: 130.81 Hz, within 3 %.
"$cli" midi "C4;60" --wav "$work/c4.wav"
measure="$("$bin/ovel-wav-pitch" "$work/c4.wav" 0.1 0.5)"
pitch="$(echo "$measure" | field pitch)"
within "$pitch" 130.81 3.9 || fail "C4 pitch $pitch ($measure)"
# A4 of the MIDI standard, on a flute: 440 Hz.
"$cli" midi "N69;60" --instrument flute --wav "$work/a.wav"
pitch="$("$bin/ovel-wav-pitch" "$work/a.wav" 0.1 0.5 | field pitch)"
within "$pitch" 440 13.2 || fail "N69 pitch $pitch"

# Two loops of a 0.6 s tune last twice as long before the last note rings out.
"$cli" midi "C4;60" --loops 2 --wav "$work/loops.wav"
rms="$("$bin/ovel-wav-pitch" "$work/loops.wav" 0.7 1.1 | field rms)"
above "$rms" 0.01 || fail "second loop is silent (rms $rms)"

# An endless loop cannot be rendered; the reason is given.
if "$cli" midi "C4" --loops 0 --wav "$work/endless.wav" 2>"$work/endless.err"; then
  fail "--loops 0 rendered"
fi
grep -q "loops 0" "$work/endless.err" || fail "no reason for --loops 0"
# A missing SoundFont.
if "$cli" midi "C4" --soundfont "$work/none.sf2" --wav "$work/x.wav" 2>"$work/sf.err"; then
  fail "missing SoundFont accepted"
fi
grep -q "none.sf2" "$work/sf.err" || fail "missing SoundFont not named: $(cat "$work/sf.err")"

# Playing on SDL's dummy device runs to the end of the tune.
SDL_AUDIODRIVER=dummy timeout 60 "$cli" midi "C4;10,10;E4;10" --play || fail "--play on dummy: $?"
# No sound device: a clear message and a failure exit, at once.
if SDL_AUDIODRIVER=ovel-no-such-driver timeout 60 "$cli" midi "C4;10" --play \
  2>"$work/nodev.err"; then
  fail "--play without a device succeeded"
fi
grep -q "silent" "$work/nodev.err" || fail "no message without a device: $(cat "$work/nodev.err")"

[ "$failures" -eq 0 ] && echo "all midi sound checks passed"
exit "$failures"
