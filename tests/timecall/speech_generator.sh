#!/usr/bin/env bash
# The speech tables, the generator's checks and the recordings the build made.
#   speech_generator.sh SOURCE_DIR SPEECH_DIR
set -euo pipefail
src="$1"
speech="$2"
gen="$src/scripts/gen-speech.sh"
tables="$src/resources/speech"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- the tables in the repository pass the generator's own checks
bash "$gen" --check "$tables" || fail "the tables in resources/speech do not pass --check"

# --- the clock words are exactly the ones the simulator and timecall ask for, in this pairing
expected="XZ XZ
SHANGWU 上午
XIAWU 下午
SHI 拾
LIANG 两
DIAN 点
FEN 分
ZHENG 整
0 0
1 1
2 2
3 3
4 4
5 5
6 6
7 7
8 8
9 9"
actual="$(grep -v -E '^(#|\s*$)' "$tables/clock_words.tsv" | cut -f1,2 | tr '\t' ' ')"
[ "$actual" = "$expected" ] || fail "clock words differ: $(diff <(echo "$expected") <(echo "$actual") || true)"

# --- the lists in the README say what the tables say, row for row
readme="$tables/README.md"
while IFS=$'\t' read -r n chinese pinyin meaning; do
  grep -q -F "| $((10#$n)) | $chinese | $pinyin | $meaning |" "$readme" ||
    fail "README.md lacks phrase $n ($chinese $pinyin $meaning) as in phrases.tsv"
done < <(grep -v -E '^(#|\s*$)' "$tables/phrases.tsv")
while IFS=$'\t' read -r name word chinese pinyin meaning; do
  grep -q -F "| $name | $word.wav | $chinese | $pinyin | $meaning |" "$readme" ||
    fail "README.md lacks clock word $name ($word $chinese $pinyin $meaning) as in clock_words.tsv"
done < <(grep -v -E '^(#|\s*$)' "$tables/clock_words.tsv")
[ "$(grep -c -E '^\| [0-9]+ \| [^|]+ \| [a-z1-5]+ \| ' "$readme")" -eq 94 ] || fail "README.md should list exactly 94 phrases"

# --- a faulty table stops the generator with the file and line of the fault
# Each case: a sed edit of phrases.tsv, then a text the message must hold.
check_bad_table() {
  local edit="$1" want="$2" dir="$work/bad" out
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$tables/clock_words.tsv" "$dir/"
  sed "$edit" "$tables/phrases.tsv" >"$dir/phrases.tsv"
  if out="$(bash "$gen" --check "$dir" 2>&1)"; then
    fail "table edited with '$edit' was accepted"
  elif [[ "$out" != *"$want"* ]]; then
    fail "table edited with '$edit': message '$out' lacks '$want'"
  fi
}
check_bad_table 's/\tni3hao3\t/\tnihao\t/' "phrases.tsv:22: 'nihao' is not pinyin"
check_bad_table 's/\tni3hao3\t/\tni3 hao3\t/' "is not pinyin"
check_bad_table 's/^06\t/05\t/' "phrase 05 is listed twice"
check_bad_table 's/^93\t/94\t/' "phrase number 94 is above 93"
check_bad_table '/^93\t/d' "94 phrases (00 to 93) expected, found 93"
check_bad_table 's/^07\t\(.*\)\t.*$/07\t\1/' "phrases.tsv:12: expected 4 tab-separated columns"
check_bad_table 's/^08\t/8\t/' "phrase number '8' is not two digits"

# --- without espeak-ng the generator fails at once and says what to install
if out="$(ESPEAK_NG=no-such-espeak-ng bash "$gen" "$tables" "$work/out" 2>&1)"; then
  fail "generation without espeak-ng succeeded"
elif [[ "$out" != *"espeak-ng not found"*"install the Debian package espeak-ng"* ]]; then
  fail "missing espeak-ng message unclear: $out"
fi
[ ! -e "$work/out" ] || fail "generation without espeak-ng created its output folder"

# --- the build made every recording: RIFF/WAVE, PCM, mono, 22050 Hz, 16 bit, some sound
# The header's first 36 bytes as 16-bit little-endian words: 0-1 "RIFF", 4-5 "WAVE",
# 10 format, 11 channels, 12-13 rate, 17 bits per sample. One od per file keeps this quick.
readonly riff_wave="18770 17990 16727 17750"
check_wav() {
  local f="$1" w size
  [ -f "$f" ] || { fail "missing recording $f"; return; }
  # shellcheck disable=SC2207 # od prints plain numbers; split them into the array
  w=($(od -An -v -t u2 -N 36 "$f"))
  [ "${#w[@]}" -eq 18 ] && [ "${w[0]} ${w[1]} ${w[4]} ${w[5]}" = "$riff_wave" ] ||
    { fail "$f is not a RIFF/WAVE file"; return; }
  local got="${w[10]}/${w[11]}/$((w[12] + 65536 * w[13]))/${w[17]}"
  [ "$got" = "1/1/22050/16" ] || fail "$f: format/channels/rate/bits $got, want 1/1/22050/16"
  # the 44-byte header, then at least a tenth of a second of speech
  size="$(stat -c %s "$f")"
  [ "$size" -ge $((44 + 4410)) ] || fail "$f holds only $size bytes"
}
count=0
for n in $(seq -w 0 93); do
  for voice in M F; do
    check_wav "$speech/${voice}_$n.wav"
    count=$((count + 1))
  done
done
for name in XZ SHANGWU XIAWU SHI LIANG DIAN FEN ZHENG 0 1 2 3 4 5 6 7 8 9; do
  check_wav "$speech/BS_$name.wav"
  count=$((count + 1))
done
[ "$count" -eq 206 ] || fail "checked $count recordings, want 206"
# The two voices must really differ.
cmp -s "$speech/M_17.wav" "$speech/F_17.wav" && fail "male and female recordings of phrase 17 are identical"

[ "$failures" -eq 0 ] || exit 1
echo "speech generator: all checks passed"
