# Installing and packaging. The installed tree keeps the build tree's shape around the
# programs, so that a program finds its data relative to its own executable:
#   bin/ovelsimu, bin/ovelsimu-cli, bin/timecall
#   share/ovelsimu/speech/        recorded phrases and clock words
#   share/ovelsimu/timecall/      timecall's word files
#   share/ovelsimu/translations/  the interface translations
#   share/ovelsimu/examples/      the example projects with their programs
# plus the desktop integration (icons, desktop entries, the .dps MIME type, AppStream).
include(GNUInstallDirs)

set(OVEL_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/ovelsimu)
set(OVEL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(OVEL_APP_ID org.ovelsimu.OvelSimu)

install(TARGETS ovelsimu-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The examples, in the build tree as installed, so that the program finds them beside itself.
file(GLOB OVEL_EXAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.dps
  ${CMAKE_SOURCE_DIR}/examples/*.txt ${CMAKE_SOURCE_DIR}/examples/README.md)
set(OVEL_EXAMPLES_BUILD_DIR ${CMAKE_BINARY_DIR}/share/ovelsimu/examples)
set(OVEL_EXAMPLE_COPIES)
foreach(f ${OVEL_EXAMPLE_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${OVEL_EXAMPLES_BUILD_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${OVEL_EXAMPLES_BUILD_DIR}/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND OVEL_EXAMPLE_COPIES ${OVEL_EXAMPLES_BUILD_DIR}/${name})
endforeach()
add_custom_target(ovel_examples ALL DEPENDS ${OVEL_EXAMPLE_COPIES})
install(FILES ${OVEL_EXAMPLE_FILES} DESTINATION ${OVEL_DATA_DESTINATION}/examples)
if(TARGET ovelsimu)
  install(TARGETS ovelsimu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET timecall)
  install(TARGETS timecall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${OVEL_DESKTOP_DIR}/org.ovelsimu.TimeCall.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

if(TARGET ovelsimu)
  foreach(icon ovelsimu timecall)
    foreach(size 48 256)
      install(FILES ${OVEL_DESKTOP_DIR}/icons/${icon}-${size}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
              RENAME ${icon}.png)
    endforeach()
    install(FILES ${OVEL_DESKTOP_DIR}/icons/${icon}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endforeach()
  install(FILES ${OVEL_DESKTOP_DIR}/${OVEL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${OVEL_DESKTOP_DIR}/ovelsimu-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ovelsimu.xml)
  install(FILES ${OVEL_DESKTOP_DIR}/${OVEL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# ---- Debian package ------------------------------------------------------------
# Debian wants a copyright file and a compressed changelog in the package's doc folder.
set(OVEL_DEB_DOC_DIR ${CMAKE_BINARY_DIR}/deb-doc)
configure_file(${OVEL_DESKTOP_DIR}/debian/changelog.in ${OVEL_DEB_DOC_DIR}/changelog @ONLY)
find_program(OVEL_GZIP gzip)
if(OVEL_GZIP)
  add_custom_command(
    OUTPUT ${OVEL_DEB_DOC_DIR}/changelog.gz
    COMMAND ${OVEL_GZIP} -9 -n -c ${OVEL_DEB_DOC_DIR}/changelog > ${OVEL_DEB_DOC_DIR}/changelog.gz
    DEPENDS ${OVEL_DEB_DOC_DIR}/changelog
    COMMENT "Compressing the package changelog")
  add_custom_target(ovel_deb_changelog ALL DEPENDS ${OVEL_DEB_DOC_DIR}/changelog.gz)
  install(FILES ${OVEL_DEB_DOC_DIR}/changelog.gz ${OVEL_DESKTOP_DIR}/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME ovelsimu)
set(CPACK_PACKAGE_VENDOR "Ovel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ovel maintainers <maintainers@ovelsimu.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "microcontroller board simulator for the classroom")
set(CPACK_PACKAGE_DESCRIPTION
    "Place switches, LEDs, displays, motors, speakers, logic gates and\n"
    "instruments on a schematic, wire them to a microcontroller and run a\n"
    "program written in the VUDORUZER BASIC dialect on it. Includes the desktop\n"
    "simulator (ovelsimu), a headless runner for scripts and grading\n"
    "(ovelsimu-cli) and a talking clock (timecall).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; what they only read at run time
# (a General MIDI sound font, Qt's own translations) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only the programs and their data: no headers or static libraries of the build.
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)

# ---- checks of the installed tree and of the package ------------------------------
# They expect the whole set of programs, so only in a build with the Qt programs.
if(TARGET ovelsimu AND TARGET timecall)
  add_test(NAME install.validate
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_validate.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install.validate PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  add_test(NAME install.deb
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/deb_package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install.deb PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
