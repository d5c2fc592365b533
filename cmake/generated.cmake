# Sources generated at build time into ${OVEL_GENERATED_DIR} (on ovel_modules's include path).

# The LCD controller's character generator (HD44780U ROM code A00, 5 x 8 dots), from the
# listing kept next to the module's sources.
set(OVEL_CHARROM_LISTING ${CMAKE_SOURCE_DIR}/src/core/modules/hd44780-a00.txt)
set(OVEL_CHARROM_TABLE ${OVEL_GENERATED_DIR}/hd44780_a00.cpp)
add_custom_command(
  OUTPUT ${OVEL_CHARROM_TABLE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${OVEL_CHARROM_LISTING} -DOUTPUT=${OVEL_CHARROM_TABLE}
          -P ${CMAKE_SOURCE_DIR}/scripts/gen_charrom.cmake
  DEPENDS ${OVEL_CHARROM_LISTING} ${CMAKE_SOURCE_DIR}/scripts/gen_charrom.cmake
  COMMENT "Generating the LCD character generator table"
  VERBATIM)
target_sources(ovel_modules PRIVATE ${OVEL_CHARROM_TABLE})
