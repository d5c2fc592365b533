# The web page's build, taken by the top-level CMakeLists.txt when the compiler is
# emscripten's (scripts/build-web.sh). The library, the painters (with the Canvas 2D surface
# the page draws on) and the runner's session are the very sources the native programs
# build; only the page's binding is added, and the site is assembled in
# ${CMAKE_BINARY_DIR}/site.
#
# Inputs (scripts/build-web.sh passes them):
#   OVEL_PUGIXML_SOURCE_DIR  the src/ folder of Debian's pugixml source package
#   OVEL_HEADER_ONLY_DIR     a folder holding (links to) the header-only libraries' include
#                            folders nlohmann/ and CLI/ from Debian's packages
#   OVEL_YAML_CPP_SOURCE_DIR the top folder of Debian's yaml-cpp source package (src/, include/)
set(OVEL_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml sources (pugixml.cpp, pugixml.hpp)")
set(OVEL_HEADER_ONLY_DIR "" CACHE PATH "folder with nlohmann/ and CLI/")
set(OVEL_YAML_CPP_SOURCE_DIR "" CACHE PATH "yaml-cpp sources (src/, include/yaml-cpp/)")
if(NOT EXISTS ${OVEL_PUGIXML_SOURCE_DIR}/pugixml.cpp)
  message(FATAL_ERROR "OVEL_PUGIXML_SOURCE_DIR must name pugixml's sources "
                      "(scripts/build-web.sh fetches Debian's source package)")
endif()
if(NOT EXISTS ${OVEL_YAML_CPP_SOURCE_DIR}/include/yaml-cpp/yaml.h)
  message(FATAL_ERROR "OVEL_YAML_CPP_SOURCE_DIR must name yaml-cpp's sources "
                      "(scripts/build-web.sh fetches Debian's source package)")
endif()
foreach(dir nlohmann CLI)
  if(NOT EXISTS ${OVEL_HEADER_ONLY_DIR}/${dir})
    message(FATAL_ERROR "OVEL_HEADER_ONLY_DIR must hold ${dir}/ (nlohmann-json3-dev, libcli11-dev)")
  endif()
endforeach()

# Exceptions are never caught in this code (errors are returned as messages), so the default
# of emscripten, no exception support, keeps the tick fast.
add_compile_options(-O3 -flto -mnontrapping-fptoint -mbulk-memory -msign-ext)

add_library(pugixml STATIC ${OVEL_PUGIXML_SOURCE_DIR}/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${OVEL_PUGIXML_SOURCE_DIR})
target_compile_options(pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS pugixml)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${OVEL_HEADER_ONLY_DIR}
  INTERFACE_INCLUDE_DIRECTORIES ${OVEL_HEADER_ONLY_DIR})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${OVEL_HEADER_ONLY_DIR}
  INTERFACE_INCLUDE_DIRECTORIES ${OVEL_HEADER_ONLY_DIR})

# ---- checking a scenario in the page ----
# The scenario reader throws on a broken file and catches it at the file's top, so it and
# yaml-cpp are the only code compiled with exceptions; the simulation stays without them.
file(GLOB OVEL_YAML_CPP_SOURCES ${OVEL_YAML_CPP_SOURCE_DIR}/src/*.cpp)
add_library(yaml-cpp STATIC ${OVEL_YAML_CPP_SOURCES})
target_include_directories(yaml-cpp SYSTEM PUBLIC ${OVEL_YAML_CPP_SOURCE_DIR}/include)
target_compile_options(yaml-cpp PRIVATE -w -fexceptions)
set(OVEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${OVEL_GENERATED_DIR})
add_subdirectory(src/core)
add_subdirectory(src/render)
include(${CMAKE_SOURCE_DIR}/cmake/runner_session.cmake)
# The recordings the page plays (phrases, clock words).
include(${CMAKE_SOURCE_DIR}/cmake/speech.cmake)

set(OVEL_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The runner's scenarios (reading, checks, one run) as `ovelsimu-cli test` has them; the
# layer that runs many in worker processes and the command line stay native.
file(GLOB OVEL_SCENARIO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/cli/scenario/*.cpp)
list(FILTER OVEL_SCENARIO_SOURCES EXCLUDE REGEX "/(workers|test_command)\\.cpp$")
# Scenarios may rewind: the runner's rewind action comes along.
add_library(ovelscenario STATIC ${OVEL_SCENARIO_SOURCES} ${CMAKE_SOURCE_DIR}/src/cli/run_rewind.cpp)
target_link_libraries(ovelscenario PUBLIC ovelrunner ovelcore yaml-cpp nlohmann_json::nlohmann_json)
target_compile_options(ovelscenario PRIVATE -fexceptions)
# The page's binding: every file of web/src, one per concern; each function it marks
# EMSCRIPTEN_KEEPALIVE (on the line of its name) is exported to the page.
file(GLOB OVEL_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/*.cpp)
# The instrument windows' step lines and scroll bar are plain C++ beside the Qt windows.
add_executable(ovelsimu-web ${OVEL_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/src/instruments/step_trace.cpp
                            ${CMAKE_SOURCE_DIR}/src/instruments/page_scroll.cpp)
target_link_libraries(ovelsimu-web PRIVATE ovelscenario ovelrunner ovel_edit ovelpaint ovelcore)
target_include_directories(ovelsimu-web PRIVATE ${CMAKE_SOURCE_DIR}/src)
# The scenario binding catches what the reader throws.
set_source_files_properties(${CMAKE_SOURCE_DIR}/web/src/web_check.cpp PROPERTIES
  COMPILE_OPTIONS -fexceptions)
# A binding's file read for its exports: CMake runs again when one changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OVEL_WEB_SOURCES})
set(OVEL_WEB_EXPORTS _malloc _free)
foreach(source ${OVEL_WEB_SOURCES})
  file(STRINGS ${source} exported REGEX "EMSCRIPTEN_KEEPALIVE")
  foreach(line ${exported})
    if(line MATCHES "(ovel_[A-Za-z0-9_]+)\\(")
      list(APPEND OVEL_WEB_EXPORTS _${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(JOIN OVEL_WEB_EXPORTS "," OVEL_WEB_EXPORT_LIST)
# wasm-opt inlines every function that has a single caller, however large, and ignores the
# compiler's noinline: the nets' rebuild landed in the pin read, which then set up a stack
# frame on every read. Only small functions are inlined into their one caller.
target_link_options(ovelsimu-web PRIVATE
  -O3 -flto -mnontrapping-fptoint -mbulk-memory -msign-ext
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100 -sMODULARIZE=1 -sEXPORT_NAME=OvelModule -sENVIRONMENT=web,worker -sALLOW_MEMORY_GROWTH=1
  -fexceptions -sFILESYSTEM=1 -sEXPORTED_FUNCTIONS=${OVEL_WEB_EXPORT_LIST}
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,HEAPU8,HEAPF64)
set_target_properties(ovelsimu-web PROPERTIES
  OUTPUT_NAME simulator RUNTIME_OUTPUT_DIRECTORY ${OVEL_SITE_DIR} SUFFIX ".js")

# The page, its scripts, the examples and the recordings, beside the compiled module.
# The installed app's icons are the desktop program's, drawn at the sizes browsers ask for.
set(OVEL_APP_ICON ${CMAKE_SOURCE_DIR}/resources/desktop/icons/ovelsimu.svg)
find_program(OVEL_RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB OVEL_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
# The desktop program's English texts: the page shows the palette and its questions with them.
list(APPEND OVEL_WEB_PAGE_FILES ${CMAKE_SOURCE_DIR}/resources/translations/ovelsimu_en.ts)
file(GLOB OVEL_WEB_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.dps
     ${CMAKE_SOURCE_DIR}/examples/*.txt ${CMAKE_SOURCE_DIR}/examples/*.yaml)
add_custom_target(ovelsimu-site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OVEL_SITE_DIR}/examples ${OVEL_SITE_DIR}/speech
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OVEL_WEB_PAGE_FILES} ${OVEL_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OVEL_WEB_EXAMPLES} ${OVEL_SITE_DIR}/examples
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OVEL_SPEECH_FILES} ${OVEL_SITE_DIR}/speech
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/examples -DOUTPUT=${OVEL_SITE_DIR}/examples/index.json
          -P ${CMAKE_SOURCE_DIR}/web/example_index.cmake
  # ---- classroom: the examples' scenarios; the app's icons; the worker listing every file ----
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/examples -DOUTPUT=${OVEL_SITE_DIR}/examples/scenarios.json
          -P ${CMAKE_SOURCE_DIR}/web/scenario_index.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OVEL_SITE_DIR}/icons
  COMMAND ${OVEL_RSVG_CONVERT} -w 192 -h 192 -o ${OVEL_SITE_DIR}/icons/icon-192.png ${OVEL_APP_ICON}
  COMMAND ${OVEL_RSVG_CONVERT} -w 512 -h 512 -o ${OVEL_SITE_DIR}/icons/icon-512.png ${OVEL_APP_ICON}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OVEL_APP_ICON} ${OVEL_SITE_DIR}/icons/icon.svg
  COMMAND ${CMAKE_COMMAND} -DSITE=${OVEL_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/page/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/site_offline.cmake
  DEPENDS ovelsimu-web ovel_speech ${OVEL_WEB_PAGE_FILES} ${OVEL_WEB_EXAMPLES} ${OVEL_APP_ICON}
  COMMENT "Assembling the web page in ${OVEL_SITE_DIR}"
  VERBATIM)
