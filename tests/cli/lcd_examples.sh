#!/usr/bin/env bash
# The LCD examples run by the headless runner: each program starts the module (8-bit
# or 4-bit bus), writes HELLO on line 1, counts 0 to 100 on line 2, prints 100 and ends.
set -euo pipefail
bin="$1"; src="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

# check EXAMPLE EIGHTBIT LINE2-REGEX [runner options]: the module's state after the run.
check() {
  local ex="$1" eight="$2" line2="$3"
  shift 3
  "$bin/ovelsimu-cli" run "$src/examples/$ex.dps" "$src/examples/$ex.txt" \
    --state "$tmp/$ex.json" "$@" > "$tmp/printed"
  cat > "$tmp/checks.cmake" <<CHECKS
set(lcd components 1 state)
expect(1 \${lcd} displayOn)
expect(1 \${lcd} twoLine)
expect($eight \${lcd} eightBit)
expect(0 \${lcd} cursorOn)
expect(0 \${lcd} displayShift)
expect_text_match("^HELLO           ${line2}             \$" \${lcd} shownCodes)
CHECKS
  if ! cmake -DSTATE="$tmp/$ex.json" -DCHECKS="$tmp/checks.cmake" -P "$src/tests/cli/lcd_json.cmake" \
      > "$tmp/out" 2>&1; then
    echo "$ex $*:" >&2; cat "$tmp/out" >&2; exit 1
  fi
}

for ex in lcd-8bit:1 lcd-4bit:0; do
  name="${ex%%:*}"; eight="${ex##*:}"
  # Part-way through, line 2 holds a count below 100 with leading zeros.
  check "$name" "$eight" "0[0-9][0-9]" --ticks 1500
  check "$name" "$eight" "100"
  printf '开始\n> 100 <\n结束\n' | cmp -s - "$tmp/printed" || { echo "$name printed:" >&2; cat "$tmp/printed" >&2; exit 1; }
done
echo "lcd examples: ok"
