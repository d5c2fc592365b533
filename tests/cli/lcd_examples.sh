#!/usr/bin/env bash
# The LCD examples run by the headless runner: each program starts the module (8-bit
# or 4-bit bus), writes HELLO on line 1 and counts on line 2.
set -euo pipefail
bin="$1"; src="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

if [ ! -d "$src/src/core/basic" ]; then
  # The programs need the VUDORUZER interpreter; without it the module stays blank.
  echo "lcd examples: pending until the interpreter is built in (src/core/basic)"
  exit 0
fi

# line2 EXAMPLE TICKS: checks the module after TICKS ticks and prints line 2.
line2() {
  local ex="$1" ticks="$2" eight="$3"
  "$bin/ovelsimu-cli" run "$src/examples/$ex.dps" "$src/examples/$ex.txt" --ticks "$ticks" \
    --state "$tmp/$ex.json" > /dev/null
  cat > "$tmp/checks.cmake" <<CHECKS
set(lcd components 1 state)
expect(1 \${lcd} displayOn)
expect(1 \${lcd} twoLine)
expect($eight \${lcd} eightBit)
expect(0 \${lcd} cursorOn)
expect_text_match("^HELLO           [0-9][0-9][0-9]             \$" \${lcd} shownCodes)
CHECKS
  if ! cmake -DSTATE="$tmp/$ex.json" -DCHECKS="$tmp/checks.cmake" -P "$src/tests/cli/lcd_json.cmake" \
      > "$tmp/out" 2>&1; then
    echo "$ex after $ticks ticks:" >&2; cat "$tmp/out" >&2; return 1
  fi
  sed -n "s/^components;1;state;shownCodes: 'HELLO *\([0-9]*\) *'\$/\1/p" "$tmp/out"
}

for ex in lcd-8bit:1 lcd-4bit:0; do
  name="${ex%%:*}"; eight="${ex##*:}"
  early="$(line2 "$name" 1500 "$eight")" || exit 1
  late="$(line2 "$name" 4000 "$eight")" || exit 1
  [ -n "$early" ] && [ -n "$late" ] || { echo "$name: no counter on line 2" >&2; exit 1; }
  [ "$((10#$late))" -gt "$((10#$early))" ] || { echo "$name: counter did not advance ($early, $late)" >&2; exit 1; }
  echo "$name: line 2 counts $early -> $late"
done
echo "lcd examples: ok"
