#!/usr/bin/env bash
# timecall --words: the label text of one announcement on stdout, no window, no sound.
#   timecall_words.sh BIN_DIR SOURCE_DIR
set -euo pipefail
timecall="$1/timecall"
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# The generous timeout only catches a hang.
run() { timeout 60 "$timecall" "$@"; }

# --- times of day and what the label reads
while read -r time want; do
  got="$(run --time "$time" --words)" || fail "--time $time --words exited with $?"
  [ "$got" = "$want" ] || fail "--time $time: got '$got', want '$want'"
done <<'TABLE'
14:05 XZ,下午,两,点,0,5,分,
12:00 XZ,下午,拾,2,点,整,
00:07 XZ,上午,0,点,0,7,分,
10:15 XZ,上午,拾,点,拾,5,分,
22:20 XZ,下午,拾,点,2,拾,分,
09:30 XZ,上午,9,点,3,拾,分,
00:45 XZ,上午,0,点,4,拾,5,分,
9:30 XZ,上午,9,点,3,拾,分,
TABLE
got="$(run --words --time=02:00)" || fail "--time=02:00 exited with $?"
[ "$got" = "XZ,上午,两,点,整," ] || fail "--time=02:00: got '$got'"

# --- without --time the clock is read; the text has the announcement's shape
got="$(run --words)" || fail "--words exited with $?"
[[ "$got" =~ ^XZ,(上午|下午),.*,点,.*(分|整),$ ]] || fail "--words at the current time: '$got'"

# --- no display is needed (a window would fail here)
got="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 60 "$timecall" --words --time 14:05)" ||
  fail "--words without a display exited with $?"
[ "$got" = "XZ,下午,两,点,0,5,分," ] || fail "--words without a display: got '$got'"

# --- a bad time is refused with a clear message and exit status 2, nothing on stdout
for bad in 24:00 12:60 1405 14:5 ab:cd "" 14:05:00; do
  status=0
  out="$(run --words --time "$bad" 2>"$errors")" || status=$?
  [ "$status" -eq 2 ] || fail "--time '$bad': exit status $status, want 2"
  [ -z "$out" ] || fail "--time '$bad' printed '$out'"
  grep -q -F -- "--time wants HH:MM with hours 00-23 and minutes 00-59, not '$bad'" "$errors" ||
    fail "--time '$bad': message '$(cat "$errors")'"
done
status=0
run --words --time 2>"$errors" >/dev/null || status=$?
[ "$status" -eq 2 ] && grep -q -F -- "--time needs a time of day" "$errors" ||
  fail "--time without a value: status $status, message '$(cat "$errors")'"

# --- an unknown argument is named on stderr and otherwise ignored
got="$(run --words --time 14:05 --frobnicate 2>"$errors")" || fail "unknown argument: exit $?"
[ "$got" = "XZ,下午,两,点,0,5,分," ] || fail "unknown argument changed the words: '$got'"
grep -q -F "ignoring unknown argument '--frobnicate'" "$errors" ||
  fail "unknown argument not reported: '$(cat "$errors")'"

# --- help
got="$(run --help)" || fail "--help exited with $?"
[[ "$got" == usage:*-silent*--time*--words* ]] || fail "--help printed '$got'"

[ "$failures" -eq 0 ] || exit 1
echo "timecall --words: all checks passed"
