# Recorded speech generated at build time with espeak-ng from the tables in resources/speech:
#   ${OVEL_SPEECH_DIR}/M_nn.wav, F_nn.wav   the 94 phrases in the male and the female voice
#   ${OVEL_SPEECH_DIR}/BS_<name>.wav        the clock words
# Targets that play them depend on the custom target ovel_speech. The recordings are made again
# only when the generator script or a table changes (or a recording is missing).

set(OVEL_SPEECH_DIR ${CMAKE_BINARY_DIR}/share/ovelsimu/speech)
set(OVEL_SPEECH_TABLES ${CMAKE_SOURCE_DIR}/resources/speech)
set(OVEL_SPEECH_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/gen-speech.sh)
set(_ovel_speech_tables ${OVEL_SPEECH_TABLES}/phrases.tsv ${OVEL_SPEECH_TABLES}/clock_words.tsv)
set(_ovel_speech_inputs ${OVEL_SPEECH_SCRIPT} ${_ovel_speech_tables})
# The output list below is read from the tables, so an edited table must configure again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_ovel_speech_tables})

find_program(OVEL_ESPEAK_NG espeak-ng)
if(NOT OVEL_ESPEAK_NG)
  message(WARNING "espeak-ng not found: building the speech recordings (target ovel_speech) will "
                  "fail. Install the Debian package espeak-ng (scripts/install-deps.sh).")
endif()

# ovel_speech_rows(<table> <row-regex> <out-var> [<out-var2>]): the first (and second) regex
# group of every data row that matches.
function(ovel_speech_rows table regex out)
  file(STRINGS ${table} lines ENCODING UTF-8)
  set(first)
  set(second)
  foreach(line IN LISTS lines)
    if(line MATCHES "${regex}")
      list(APPEND first ${CMAKE_MATCH_1})
      list(APPEND second ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(${out} ${first} PARENT_SCOPE)
  if(ARGC GREATER 3)
    set(${ARGV3} ${second} PARENT_SCOPE)
  endif()
endfunction()

ovel_speech_rows(${OVEL_SPEECH_TABLES}/phrases.tsv "^([0-9][0-9])\t" _ovel_phrases)
# OVEL_CLOCK_WORD_NAMES (XZ, SHANGWU ...) and, item for item, OVEL_CLOCK_WORD_FILES (XZ, 上午 ...):
# the simulator plays BS_<name>.wav, timecall plays <file word>.wav.
ovel_speech_rows(${OVEL_SPEECH_TABLES}/clock_words.tsv "^([A-Z0-9]+)\t([^\t]+)\t"
                 OVEL_CLOCK_WORD_NAMES OVEL_CLOCK_WORD_FILES)
set(OVEL_SPEECH_FILES)
foreach(n IN LISTS _ovel_phrases)
  list(APPEND OVEL_SPEECH_FILES ${OVEL_SPEECH_DIR}/M_${n}.wav ${OVEL_SPEECH_DIR}/F_${n}.wav)
endforeach()
foreach(name IN LISTS OVEL_CLOCK_WORD_NAMES)
  list(APPEND OVEL_SPEECH_FILES ${OVEL_SPEECH_DIR}/BS_${name}.wav)
endforeach()

add_custom_command(
  OUTPUT ${OVEL_SPEECH_FILES}
  COMMAND bash ${OVEL_SPEECH_SCRIPT} ${OVEL_SPEECH_TABLES} ${OVEL_SPEECH_DIR}
  DEPENDS ${_ovel_speech_inputs}
  COMMENT "Generating the speech recordings with espeak-ng"
  VERBATIM)
add_custom_target(ovel_speech ALL DEPENDS ${OVEL_SPEECH_FILES})
install(DIRECTORY ${OVEL_SPEECH_DIR} DESTINATION share/ovelsimu)

# Checks of the tables and of the generator itself (they need no sound device).
add_test(NAME speech.generator COMMAND bash ${CMAKE_SOURCE_DIR}/tests/timecall/speech_generator.sh
                                       ${CMAKE_SOURCE_DIR} ${OVEL_SPEECH_DIR})
