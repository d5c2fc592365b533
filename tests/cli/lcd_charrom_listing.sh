#!/usr/bin/env bash
# The character generator listing is turned into a table at build time; a damaged
# listing stops the build with the file, the line and the reason.
set -euo pipefail
bin="$1"; src="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
gen="$src/scripts/gen_charrom.cmake"
listing="$src/src/core/modules/hd44780-a00.txt"

cmake -DINPUT="$listing" -DOUTPUT="$tmp/table.cpp" -P "$gen"
grep -qF '{{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}},  // 41' "$tmp/table.cpp"
[ "$(grep -c '^    {{' "$tmp/table.cpp")" -eq 256 ]

# expect_rejected NAME MESSAGE: the listing $tmp/NAME.txt is refused with MESSAGE.
expect_rejected() {
  if cmake -DINPUT="$tmp/$1.txt" -DOUTPUT="$tmp/$1.cpp" -P "$gen" > "$tmp/err" 2>&1; then
    echo "$1: a damaged listing was accepted" >&2; exit 1
  fi
  tr '\n' ' ' < "$tmp/err" | tr -s ' ' | grep -qF "$2" || { echo "$1: expected '$2' in:" >&2; cat "$tmp/err" >&2; exit 1; }
  [ ! -e "$tmp/$1.cpp" ] || { echo "$1: a table was written anyway" >&2; exit 1; }
}
sed '66s/.*/41: 0E 11 11 11 1F 11 11/' "$listing" > "$tmp/short.txt"
expect_rejected short "short.txt:66: expected 'CODE: r0 r1 r2 r3 r4 r5 r6 r7'"
sed '66s/1F/3F/' "$listing" > "$tmp/wide.txt"
expect_rejected wide "wide.txt:66: row value 3F has dots outside the five columns"
sed '66s/^41:/40:/' "$listing" > "$tmp/twice.txt"
expect_rejected twice "twice.txt:66: code 40 listed twice"
sed '66d' "$listing" > "$tmp/missing.txt"
expect_rejected missing "code 0x41 is missing"
expect_rejected absent "absent.txt: no such file"
echo "character generator listing: ok"
