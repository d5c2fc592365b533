#!/usr/bin/env bash
# `ovelsimu-cli midi --smf`: the Standard MIDI Files of the generator's examples,
# read back byte for byte, and the refusals of bad input.
set -euo pipefail
cli="$1/ovelsimu-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

hex() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

header="4d 54 68 64 00 00 00 06 00 00 00 01 00 32 4d 54 72 6b"
tempo="00 ff 51 03 07 a1 20"
# Controller set-up on channel 0 (and the percussion channel) with the default properties.
setup0="00 b0 79 00 00 b9 79 00 00 b0 64 00 00 b0 65 00 00 b0 06 0c 00 b0 64 7f 00 b0 65 7f"
setup0="$setup0 00 b0 0a 40 00 b9 0a 40 00 b0 01 00 00 b0 07 7f 00 b9 07 7f 00 b0 40 00"
setup0="$setup0 00 b0 5b 00 00 b0 5d 00"
setup9="${setup0//b0/b9}"
end="00 ff 2f 00"

# expect NAME MUSIC TRACK-LENGTH EVENTS [OPTIONS...]
expect() {
  local name="$1" music="$2" length="$3" events="$4"
  shift 4
  local out="$work/$name.mid"
  if ! "$cli" midi "$music" --smf "$out" "$@" 2>"$work/$name.err"; then
    fail "$name: exit code $? ($(cat "$work/$name.err"))"
    return
  fi
  local want="$header $length $tempo $events $end"
  local got
  got="$(hex "$out")"
  [ "$got" = "$want" ] || fail "$name: got [$got] want [$want]"
}

expect middle_c "C4;24" "00 00 00 52" "$setup0 00 c0 00 00 90 30 7f 18 90 30 00"
expect lower_case "c4;24" "00 00 00 52" "$setup0 00 c0 00 00 90 30 7f 18 90 30 00"
expect bare_name "C" "00 00 00 52" "$setup0 00 c0 00 00 90 30 7f 32 90 30 00"
expect sharp "C#5;10" "00 00 00 52" "$setup0 00 c0 00 00 90 3d 7f 0a 90 3d 00"
expect chord "0;C4;50,0;E4;50,0;G4;50" "00 00 00 62" \
  "$setup0 00 c0 00 00 90 30 7f 00 90 34 7f 00 90 37 7f 32 90 30 00 00 90 34 00 00 90 37 00"
expect sequence "C4;24,24;D4;24" "00 00 00 5a" \
  "$setup0 00 c0 00 00 90 30 7f 18 90 30 00 00 90 32 7f 18 90 32 00"
expect note_number "N60;30" "00 00 00 52" "$setup0 00 c0 00 00 90 3c 7f 1e 90 3c 00"
expect violin "I40;0" "00 00 00 4a" "$setup0 00 c0 28"
expect drums "I128;0,C4;10,10;E4;10" "00 00 00 5a" \
  "$setup9 00 c9 7f 00 99 23 7f 0a 99 23 00 00 99 23 7f 0a 99 23 00"
expect options "C4;24" "00 00 00 52" \
  "${setup0//07 7f/07 3f} 00 c0 28 00 90 30 7f 18 90 30 00" \
  --volume 50 --instrument violin
# Out-of-range values take the nearer bound, as the generator's properties do.
expect clamped "C4;24" "00 00 00 52" \
  "${setup0//0a 40/0a 01} 00 c0 00 00 90 30 7f 18 90 30 00" --pan -200

# Nothing that sounds: a clear message, exit code 2, no file.
if "$cli" midi "H4;10" --smf "$work/h.mid" 2>"$work/h.err"; then fail "H4;10 accepted"; fi
grep -q "unknown note name 'H'" "$work/h.err" || fail "H4;10: no reason given: $(cat "$work/h.err")"
[ ! -e "$work/h.mid" ] || fail "H4;10 wrote a file"
# An unwritable output.
if "$cli" midi "C4" --smf "$work/missing/dir/x.mid" 2>"$work/w.err"; then
  fail "unwritable accepted"
fi
grep -q "x.mid" "$work/w.err" || fail "unwritable: no message"
# An unknown instrument.
if "$cli" midi "C4" --instrument kazoo --smf "$work/k.mid" 2>"$work/k.err"; then
  fail "kazoo accepted"
fi
grep -q "unknown instrument" "$work/k.err" || fail "kazoo: no message"

# --info: length in seconds at 10 ms per tick.
info="$("$cli" midi "C4;36,36;D4;60" --info)"
echo "$info" | grep -q '"seconds": 0.96' || fail "info: $info"

[ "$failures" -eq 0 ] && echo "all midi --smf checks passed"
exit "$failures"
