#!/usr/bin/env bash
# Generates the recorded speech with espeak-ng's Mandarin voice.
#   gen-speech.sh TABLE_DIR OUT_DIR   writes OUT_DIR/M_nn.wav and F_nn.wav for every phrase and
#                                     OUT_DIR/BS_<name>.wav for every clock word
#   gen-speech.sh --check TABLE_DIR   only checks the tables
# TABLE_DIR holds phrases.tsv and clock_words.tsv (described in its README.md).
# ESPEAK_NG names the espeak-ng program to use (default: espeak-ng from PATH).
set -euo pipefail

# The plain cmn/zh voices read pinyin as English words; only the pinyin voice reads tone numbers.
readonly male_voice="cmn-latn-pinyin+m3"
readonly female_voice="cmn-latn-pinyin+f2"
readonly clock_voice="cmn-latn-pinyin+m3"
# A little slower than espeak's 175 words per minute: the phrases are single words heard alone.
readonly speed=150
readonly phrase_count=94
espeak="${ESPEAK_NG:-espeak-ng}"

die() {
  echo "gen-speech: error: $*" >&2
  exit 1
}

usage() {
  echo "usage: gen-speech.sh TABLE_DIR OUT_DIR | gen-speech.sh --check TABLE_DIR" >&2
  exit 2
}

# Syllables of lower-case letters, each closed by its tone number (5 is the neutral tone).
valid_pinyin() { [[ "$1" =~ ^([a-z]+[1-5])+$ ]]; }

# Prints the data rows of a table (no comments, no blank lines) as "LINE_NUMBER<TAB>ROW".
table_rows() {
  [ -f "$1" ] || die "table $1 not found"
  grep -n -v -E '^(#|[[:space:]]*$)' "$1" | sed 's/:/\t/' || true
}

# Fills the arrays phrase_numbers and phrase_pinyin from phrases.tsv, or stops with the faulty line.
read_phrases() {
  local table="$1" line number chinese pinyin meaning extra
  declare -A seen=()
  phrase_numbers=()
  phrase_pinyin=()
  while IFS=$'\t' read -r line number chinese pinyin meaning extra; do
    local where="$table:$line"
    [[ -n "$meaning" && -z "$extra" ]] || die "$where: expected 4 tab-separated columns"
    [[ "$number" =~ ^[0-9][0-9]$ ]] || die "$where: phrase number '$number' is not two digits"
    ((10#$number < phrase_count)) || die "$where: phrase number $number is above $((phrase_count - 1))"
    [[ -z "${seen[$number]:-}" ]] || die "$where: phrase $number is listed twice"
    [[ -n "$chinese" ]] || die "$where: the Chinese text is empty"
    valid_pinyin "$pinyin" || die "$where: '$pinyin' is not pinyin with tone numbers (like ni3hao3)"
    seen[$number]=1
    phrase_numbers+=("$number")
    phrase_pinyin+=("$pinyin")
  done < <(table_rows "$table")
  ((${#phrase_numbers[@]} == phrase_count)) ||
    die "$table: $phrase_count phrases (00 to $((phrase_count - 1))) expected, found ${#phrase_numbers[@]}"
}

# Fills the arrays clock_names and clock_pinyin from clock_words.tsv, or stops with the faulty line.
read_clock_words() {
  local table="$1" line name word chinese pinyin meaning extra
  declare -A seen=()
  clock_names=()
  clock_pinyin=()
  while IFS=$'\t' read -r line name word chinese pinyin meaning extra; do
    local where="$table:$line"
    [[ -n "$meaning" && -z "$extra" ]] || die "$where: expected 5 tab-separated columns"
    [[ "$name" =~ ^[A-Z0-9]+$ ]] || die "$where: name '$name' is not upper-case letters and digits"
    [[ -z "${seen[$name]:-}" ]] || die "$where: clock word $name is listed twice"
    [[ -n "$word" && "$word" != */* ]] || die "$where: the file word must be a plain file name"
    [[ -n "$chinese" ]] || die "$where: the Chinese text is empty"
    valid_pinyin "$pinyin" || die "$where: '$pinyin' is not pinyin with tone numbers (like dian3)"
    seen[$name]=1
    clock_names+=("$name")
    clock_pinyin+=("$pinyin")
  done < <(table_rows "$table")
  ((${#clock_names[@]} > 0)) || die "$table: no clock words"
}

check_espeak() {
  command -v "$espeak" >/dev/null 2>&1 ||
    die "espeak-ng not found ('$espeak'); install the Debian package espeak-ng (scripts/install-deps.sh installs it)"
  "$espeak" --voices=cmn 2>/dev/null | grep -q 'cmn-latn-pinyin' ||
    die "'$espeak' has no cmn-latn-pinyin voice (espeak-ng 1.50 or later has it)"
}

# say VOICE PINYIN OUT: one espeak call; written beside the target first so that an interrupted
# run never leaves a truncated WAV under the final name.
say() {
  local voice="$1" text="$2" out="$3"
  # -z: no end-of-sentence pause, so words played one after another follow closely.
  "$espeak" -z -s "$speed" -v "$voice" -w "$out.part" "$text" ||
    die "espeak-ng failed on '$text' for $out"
  [ -s "$out.part" ] || die "espeak-ng wrote nothing for '$text' ($out)"
  mv -f "$out.part" "$out"
}

main() {
  local check_only=0
  if [ "${1:-}" = "--check" ]; then
    check_only=1
    shift
    [ $# -eq 1 ] || usage
  else
    [ $# -eq 2 ] || usage
  fi
  local tables="$1"
  read_phrases "$tables/phrases.tsv"
  read_clock_words "$tables/clock_words.tsv"
  [ "$check_only" -eq 0 ] || return 0

  local out="$2" i
  check_espeak
  mkdir -p "$out" || die "cannot create $out"
  for i in "${!phrase_numbers[@]}"; do
    say "$male_voice" "${phrase_pinyin[$i]}" "$out/M_${phrase_numbers[$i]}.wav"
    say "$female_voice" "${phrase_pinyin[$i]}" "$out/F_${phrase_numbers[$i]}.wav"
  done
  for i in "${!clock_names[@]}"; do
    say "$clock_voice" "${clock_pinyin[$i]}" "$out/BS_${clock_names[$i]}.wav"
  done
  echo "gen-speech: wrote $((2 * ${#phrase_numbers[@]} + ${#clock_names[@]})) recordings to $out"
}

main "$@"
