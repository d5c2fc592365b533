#!/usr/bin/env bash
# ovelsimu-cli render: runs like run, then draws the circuit as it stands, without a
# display. The SVG is valid XML that another renderer (rsvg-convert) draws at the same
# size as the PNG; --scale scales the PNG; the live state shows; bad requests fail with a
# message and write nothing.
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
render() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" render "$@"; }
size() { file "$1" | grep -oE '[0-9]+ x [0-9]+' | head -1; }
project="$src/examples/blink.dps"

render "$project" --png "$work/a.png" --svg "$work/a.svg" 2>"$work/err" ||
  fail "render PNG and SVG: $(cat "$work/err")"
file "$work/a.png" | grep -q 'PNG image data' || fail "a.png is no PNG"
python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); assert r.tag.endswith("svg"), r.tag' \
  "$work/a.svg" || fail "the SVG does not parse"
rsvg-convert "$work/a.svg" -o "$work/a-rsvg.png" 2>"$work/err" || fail "rsvg-convert: $(cat "$work/err")"
# The same size, but for rounding (the SVG states its size in millimetres).
read -r w _ h < <(size "$work/a.png")
read -r sw _ sh < <(size "$work/a-rsvg.png")
[ $((sw - w)) -ge -1 ] && [ $((sw - w)) -le 1 ] && [ $((sh - h)) -ge -1 ] && [ $((sh - h)) -le 1 ] ||
  fail "rsvg-convert draws $sw x $sh, the PNG is $w x $h"

# --scale 2: twice as wide and high.
render "$project" --png "$work/b.png" --scale 2 || fail "render --scale 2"
[ "$(size "$work/b.png")" = "$((w * 2)) x $((h * 2))" ] || fail "--scale 2 gave $(size "$work/b.png")"

# The picture shows the state after the run: the seven-segment display lit by its program
# looks different from the circuit before any tick.
digits="$src/examples/seven_segment"
render "$digits.dps" --png "$work/idle.png" || fail "render the idle display"
render "$digits.dps" "$digits.txt" --ticks 200 --png "$work/lit.png" >/dev/null ||
  fail "render after a program"
cmp -s "$work/idle.png" "$work/lit.png" && fail "the picture after 200 ticks is the idle picture"

# Failures: a clear message, exit status 2, no file.
expect_fail() {  # expect_fail WHAT MESSAGE ARGS...
  local what="$1" message="$2" rc=0
  shift 2
  render "$@" >/dev/null 2>"$work/err" || rc=$?
  [ "$rc" -eq 2 ] || fail "$what: exit status $rc, wanted 2"
  grep -q -- "$message" "$work/err" || fail "$what: message $(cat "$work/err")"
}
expect_fail "no output" "needs --png" "$project"
expect_fail "unwritable folder" "cannot write" "$project" --png "$work/missing/x.png"
[ ! -e "$work/missing" ] || fail "a folder was created"
expect_fail "missing project" "" "$work/none.dps" --png "$work/none.png"
[ ! -e "$work/none.png" ] || fail "a picture of a missing project was written"
expect_fail "scale out of range" "scale" "$project" --png "$work/c.png" --scale 0

[ "$failures" -eq 0 ] || exit 1
echo "render: all checks passed"
