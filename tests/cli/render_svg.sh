#!/usr/bin/env bash
# ovelsimu-cli render --svg draws without Qt: the SVG is valid XML that rsvg-convert draws at
# the picture's size, and where the runner also draws PNGs (built with the Qt programs) the
# two pictures match: shrunk to a quarter (which evens out antialiasing and the fonts' own
# shapes), their normalised RMSE stays under 0.05 (a missing chip body gives about 0.08).
# Without the Qt programs the runner links no Qt at all and says that PNG needs them.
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
size() { identify -format '%w %h' "$1"; }

if ldd "$bin" | grep -q 'libQt'; then with_qt=1; else with_qt=0; fi

for name in blink seven_segment scan32 keypad voltmeter-pot; do
  project="$src/examples/$name.dps"
  render "$project" --svg "$work/$name.svg" 2>"$work/err" || { fail "$name: $(cat "$work/err")"; continue; }
  python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); assert r.tag.endswith("svg"), r.tag' \
    "$work/$name.svg" || fail "$name: the SVG does not parse"
  rsvg-convert -b white "$work/$name.svg" -o "$work/$name-rsvg.png" 2>"$work/err" ||
    { fail "$name: rsvg-convert: $(cat "$work/err")"; continue; }
  [ "$with_qt" = 1 ] || continue
  render "$project" --png "$work/$name.png" 2>"$work/err" || { fail "$name PNG: $(cat "$work/err")"; continue; }
  [ "$(size "$work/$name.png")" = "$(size "$work/$name-rsvg.png")" ] ||
    fail "$name: rsvg-convert draws $(size "$work/$name-rsvg.png"), the PNG is $(size "$work/$name.png")"
  convert "$work/$name.png" -filter box -resize 25% "$work/a.png"
  convert "$work/$name-rsvg.png" -filter box -resize 25% "$work/b.png"
  rmse=$(compare -metric RMSE "$work/a.png" "$work/b.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < 0.05 else 1)' "${rmse:-1}" ||
    fail "$name: the SVG drawn by rsvg-convert differs from the PNG (RMSE ${rmse:-?} at a quarter size)"
done

if [ "$with_qt" = 0 ]; then
  render "$src/examples/blink.dps" --png "$work/x.png" 2>"$work/err" && fail "--png without Qt succeeded"
  grep -q 'PNG pictures need' "$work/err" || fail "--png without Qt: $(cat "$work/err")"
  [ -e "$work/x.png" ] && fail "--png without Qt wrote a file"
fi

[ "$failures" = 0 ] && echo "render --svg: all checks passed"
exit "$failures"
