#!/usr/bin/env bash
# The runner's JSON state for the LCD module and the two instrument windows, on a
# circuit without a program: a push button on E makes one bus transfer, supply and
# ground feed the oscilloscope, and the windows' buttons are pressed by actions.
set -euo pipefail
bin="$1"; src="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

comp() { printf '<record><CtrlNode TYPE="%s"><POSX>0</POSX><POSY>0</POSY>%s</CtrlNode></record>\n' "$1" "${2:-}"; }
wire() { printf '<record><CtrlNode TYPE="1"><SRCT>%s</SRCT><SRCI>%s</SRCI><DSTT>%s</DSTT><DSTI>%s</DSTI><POINT/></CtrlNode></record>\n' "$@"; }
{
  echo '<?xml version="1.0" encoding="iso-8859-1"?>'
  echo '<OVELSIMU><COMP>'
  comp 16                       # 0 LCD1602
  comp 4 '<MODEL>1</MODEL>'     # 1 push button S1
  comp 8                        # 2 GND
  comp 17                       # 3 oscilloscope
  comp 19                       # 4 audio analyser
  comp 7                        # 5 VCC
  echo '</COMP><CONN>'
  wire 1 0 0 2                  # S1 -> E
  wire 2 0 0 1                  # GND -> R/W
  wire 5 0 3 0                  # VCC -> scope A
  wire 2 0 3 1                  # GND -> scope B
  wire 1 0 3 2                  # S1 -> scope C
  echo '</CONN></OVELSIMU>'
} > "$tmp/bench.dps"

"$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 10 --state "$tmp/state.json" \
  --at 0:scope:run --at 2:audioas:run --at 5:press:S1 --at 8:scope:stop

cat > "$tmp/checks.cmake" <<'CHECKS'
# S1 released drives E high from the first tick; pressing it at tick 5 lowers E with
# R/W low and RS and D0-D7 floating high: the byte 0xFF goes to DDRAM address 0.
set(lcd components 0 state)
expect(255 ${lcd} ddram 0)
expect(32 ${lcd} ddram 1)
expect(1 ${lcd} addressCounter)
expect(0 ${lcd} displayOn)
expect(0 ${lcd} twoLine)
expect(1 ${lcd} eightBit)
expect(0 ${lcd} displayShift)
expect(0 ${lcd} cursorOn)
expect(0 ${lcd} blinkOn)
expect_length(32 ${lcd} shownCodes)
expect_text("                                " ${lcd} shownCodes)
expect_length(32 ${lcd} cellAddress)
expect(64 ${lcd} cellAddress 16)
expect_length(104 ${lcd} ddram)
expect_length(64 ${lcd} cgram)
expect_length(32 ${lcd} dots)
expect("0000000000000000000000000000000000000000" ${lcd} dots 0)
expect("2222222222222222222222222222222222222222" ${lcd} dots 16)

# The oscilloscope sampled ticks 0-7; the audio analyser from tick 2 on.
expect(OFF scope sampling)
expect(stopped scope state)
expect_values(scope page VALUES 0 100)
expect(8 scope count)
expect_length(8 scope series)
expect_values(scope series 0 VALUES 1 1 1 1 1 1 1 1)
expect_values(scope series 1 VALUES 0 0 0 0 0 0 0 0)
expect_values(scope series 2 VALUES 1 1 1 1 1 0 0 0)
expect_values(scope series 7 VALUES null null null null null null null null)
expect(ON audioas sampling)
expect_length(1 audioas series)
expect_values(audioas series 0 VALUES null null null null null null null null)
CHECKS
cmake -DSTATE="$tmp/state.json" -DCHECKS="$tmp/checks.cmake" -P "$src/tests/cli/lcd_json.cmake"

# Buttons that the window has disabled, and unknown ones, are refused with a reason.
expect_refusal() {
  local want="$1"; shift
  if "$bin/ovelsimu-cli" run "$tmp/bench.dps" --ticks 3 "$@" 2> "$tmp/err"; then
    echo "expected a refusal for $*" >&2; exit 1
  fi
  grep -q "$want" "$tmp/err" || { echo "message for $* lacks '$want':" >&2; cat "$tmp/err" >&2; exit 1; }
}
expect_refusal "disabled while the window is idle" --at 1:scope:stop
expect_refusal "disabled while the window is sampling" --at 0:audioas:run --at 1:audioas:clear
expect_refusal "scope needs run, stop or clear, got 'jump'" --at 0:scope:jump
echo "lcd runner state: ok"
