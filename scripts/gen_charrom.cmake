# Turns the character generator listing of the LCD controller (one line per code,
# "CODE: r0 r1 ... r7" in hex, row 0 at the top, bit 4 the leftmost dot) into a C++
# table, so the font lives in one readable data file and the build checks it.
#
#   cmake -DINPUT=listing.txt -DOUTPUT=table.cpp -P gen_charrom.cmake
#
# Any malformed line, a row wider than five dots, a repeated code or a missing code
# stops the build with the file name, the line number and the reason.

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "gen_charrom: pass -DINPUT=<listing> -DOUTPUT=<table.cpp>")
endif()
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "gen_charrom: ${INPUT}: no such file")
endif()

file(STRINGS "${INPUT}" lines)
set(hex "[0-9A-Fa-f][0-9A-Fa-f]")
set(pattern "^(${hex}):[ \t]+(${hex})[ \t]+(${hex})[ \t]+(${hex})[ \t]+(${hex})[ \t]+(${hex})[ \t]+(${hex})[ \t]+(${hex})[ \t]+(${hex})[ \t]*$")

set(lineno 0)
foreach(line IN LISTS lines)
  math(EXPR lineno "${lineno} + 1")
  if(line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "${pattern}")
    message(FATAL_ERROR "gen_charrom: ${INPUT}:${lineno}: expected 'CODE: r0 r1 r2 r3 r4 r5 r6 r7' "
                        "with two hex digits each, got '${line}'")
  endif()
  math(EXPR code "0x${CMAKE_MATCH_1}")
  if(DEFINED row_${code})
    message(FATAL_ERROR "gen_charrom: ${INPUT}:${lineno}: code ${CMAKE_MATCH_1} listed twice")
  endif()
  set(rows "")
  foreach(i RANGE 2 9)
    math(EXPR value "0x${CMAKE_MATCH_${i}}")
    if(value GREATER 31)
      message(FATAL_ERROR "gen_charrom: ${INPUT}:${lineno}: row value ${CMAKE_MATCH_${i}} "
                          "has dots outside the five columns (at most 1F)")
    endif()
    string(TOUPPER "${CMAKE_MATCH_${i}}" digits)
    list(APPEND rows "0x${digits}")
  endforeach()
  list(JOIN rows ", " joined)
  set(row_${code} "${joined}")
  string(TOUPPER "${CMAKE_MATCH_1}" label_${code})
endforeach()

set(body "")
foreach(code RANGE 0 255)
  if(NOT DEFINED row_${code})
    math(EXPR missing "${code}" OUTPUT_FORMAT HEXADECIMAL)
    message(FATAL_ERROR "gen_charrom: ${INPUT}: code ${missing} is missing (all 256 codes are needed)")
  endif()
  string(APPEND body "    {{${row_${code}}}},  // ${label_${code}}\n")
endforeach()

get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
"// Generated from ${source_name} by scripts/gen_charrom.cmake at build time; do not edit.
#include \"modules/char_rom.h\"

namespace ovel {

const std::array<CharRows, 256> kCharRomA00 = {{
${body}}};

}  // namespace ovel
")
# Only touch the output when it changed, so an unrelated reconfigure rebuilds nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
