# ovelrunner: what a run is made of besides its command line (the session with its clock,
# reading a project and a program, the actions, the JSON state, the instruments' recorders,
# the clock and sound options' start steps). The headless runner links it; the web page
# links the very same code, so both answer with the same state for the same run.
# Needs the targets ovelcore and CLI11::CLI11 (the parts declare their options with it).
set(OVEL_RUNNER_SOURCES
  session.cpp
  run_program.cpp
  run_clock.cpp
  run_sound.cpp
  circuit_actions.cpp
  run_actions.cpp
  circuit_state.cpp
  run_state.cpp
  module_instruments.cpp)
list(TRANSFORM OVEL_RUNNER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/cli/)
add_library(ovelrunner STATIC ${OVEL_RUNNER_SOURCES})
target_include_directories(ovelrunner PUBLIC ${CMAKE_SOURCE_DIR}/src/cli)
target_link_libraries(ovelrunner PUBLIC ovelcore CLI11::CLI11)
