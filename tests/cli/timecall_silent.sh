#!/usr/bin/env bash
# timecall -silent: one announcement without a window, then the program ends by itself with
# status 0, with or without a sound device and word files.
#   timecall_silent.sh BIN_DIR SOURCE_DIR
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
errors="$work/stderr"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# run PROGRAM ARGS...: the generous timeout only catches a hang (status 124). No display is
# offered, so a window that tried to open would fail the run.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 120 "$@" 2>"$errors"
}
# expect_exit_0 WHAT PROGRAM ARGS...: ends with status 0 and prints nothing on stdout
expect_exit_0() {
  local what="$1" status=0 out
  shift
  out="$(run "$@")" || status=$?
  [ "$status" -eq 0 ] || fail "$what: exit status $status ($(cat "$errors"))"
  [ -z "$out" ] || fail "$what: printed '$out'"
}

for word in XZ 下午 两 点 0 5 分; do
  [ -f "$bin/$word.wav" ] || fail "the build did not put $word.wav beside timecall"
done

# --- the dummy driver plays every word in real time; nothing goes wrong, nothing is said
SDL_AUDIODRIVER=dummy expect_exit_0 "-silent with the dummy driver" "$bin/timecall" -silent --time 14:05
[ ! -s "$errors" ] || fail "-silent with the dummy driver complained: $(cat "$errors")"

# --- no sound device: the switch in its other spellings; one clear message
for switch in -silent /SILENT -Silent; do
  SDL_AUDIODRIVER=no-such-driver expect_exit_0 "$switch without a sound device" \
    "$bin/timecall" "$switch" --time 12:00
  [ "$(grep -c 'no sound output' "$errors")" -eq 1 ] ||
    fail "$switch without a sound device: want one 'no sound output' line, got: $(cat "$errors")"
done

# --- no word files beside the program: nothing to play, the missing words are named
mkdir "$work/alone"
cp "$bin/timecall" "$work/alone/"
SDL_AUDIODRIVER=dummy expect_exit_0 "-silent without word files" "$work/alone/timecall" -silent --time 14:05
grep -q -F "no recording of XZ, 下午, 两, 点, 0, 5, 分 in $work/alone" "$errors" ||
  fail "-silent without word files: $(cat "$errors")"

# --- some word files: only the missing ones are named (0 is said twice but named once)
cp "$bin/XZ.wav" "$bin/点.wav" "$work/alone/"
SDL_AUDIODRIVER=dummy expect_exit_0 "-silent with some word files" "$work/alone/timecall" -silent --time 00:07
grep -q -F "no recording of 上午, 0, 7, 分 in" "$errors" ||
  fail "-silent with some word files: $(cat "$errors")"

[ "$failures" -eq 0 ] || exit 1
echo "timecall -silent: all checks passed"
