# Checks values in the runner's JSON state with CMake's own JSON reader (no other tool
# needed on the machine):
#   cmake -DSTATE=state.json -DCHECKS=checks.cmake -P lcd_json.cmake
# The checks file calls the functions below; a failed check names the path, and the
# script exits non-zero after reporting every failure.
file(READ "${STATE}" json)

# expect(<expected> <path>...): the value at the path (numbers and strings as text).
function(expect expected)
  string(JSON got ERROR_VARIABLE err GET "${json}" ${ARGN})
  if(err)
    message(SEND_ERROR "${ARGN}: ${err}")
  elseif(NOT "${got}" STREQUAL "${expected}")
    message(SEND_ERROR "${ARGN}: expected '${expected}', got '${got}'")
  endif()
endfunction()

# expect_length(<n> <path>...): the array or object at the path has n members.
function(expect_length n)
  string(JSON got ERROR_VARIABLE err LENGTH "${json}" ${ARGN})
  if(err)
    message(SEND_ERROR "${ARGN}: ${err}")
  elseif(NOT got EQUAL n)
    message(SEND_ERROR "${ARGN}: expected ${n} members, got ${got}")
  endif()
endfunction()

# spelled(<out-var> <path>...): the text an array of character codes spells; sets
# <out-var>_error instead when the path does not lead to an array.
function(spelled out)
  string(JSON n ERROR_VARIABLE err LENGTH "${json}" ${ARGN})
  set(text "")
  if(NOT err AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON code GET "${json}" ${ARGN} ${i})
      string(ASCII ${code} ch)
      string(APPEND text "${ch}")
    endforeach()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
  set(${out}_error "${err}" PARENT_SCOPE)
endfunction()

# expect_text(<text> <path>...): an array of character codes spells the text.
function(expect_text text)
  spelled(got ${ARGN})
  if(got_error)
    message(SEND_ERROR "${ARGN}: ${got_error}")
  elseif(NOT "${got}" STREQUAL "${text}")
    message(SEND_ERROR "${ARGN}: expected '${text}', got '${got}'")
  endif()
endfunction()

# expect_text_match(<regex> <path>...): as expect_text, for text matching a regular
# expression; the text is printed either way.
function(expect_text_match regex)
  spelled(got ${ARGN})
  message(NOTICE "${ARGN}: '${got}'")
  if(got_error)
    message(SEND_ERROR "${ARGN}: ${got_error}")
  elseif(NOT "${got}" MATCHES "${regex}")
    message(SEND_ERROR "${ARGN}: '${got}' does not match '${regex}'")
  endif()
endfunction()

# expect_values(<path> VALUES <v>...): an array holds exactly these values ("null" for null).
function(expect_values)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "VALUES")
  set(path ${arg_UNPARSED_ARGUMENTS})
  string(JSON n ERROR_VARIABLE err LENGTH "${json}" ${path})
  list(LENGTH arg_VALUES want)
  if(err)
    message(SEND_ERROR "${path}: ${err}")
    return()
  endif()
  if(NOT n EQUAL want)
    message(SEND_ERROR "${path}: expected ${want} values, got ${n}")
    return()
  endif()
  set(got "")
  set(same TRUE)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON v GET "${json}" ${path} ${i})
      string(JSON t TYPE "${json}" ${path} ${i})
      list(GET arg_VALUES ${i} w)
      if(t STREQUAL "NULL")
        set(v null)
        if(NOT w STREQUAL "null")
          set(same FALSE)
        endif()
      elseif(t STREQUAL "NUMBER")
        if(w STREQUAL "null" OR NOT v EQUAL w)  # numbers compare by value: 1.0 equals 1
          set(same FALSE)
        endif()
      elseif(NOT v STREQUAL w)
        set(same FALSE)
      endif()
      list(APPEND got "${v}")
    endforeach()
  endif()
  if(NOT same)
    message(SEND_ERROR "${path}: expected [${arg_VALUES}], got [${got}]")
  endif()
endfunction()

include("${CHECKS}")
