# Installing the game and packaging it for Debian.
set(hooves_id org.example.hooves)
set(hooves_data ${PROJECT_SOURCE_DIR}/data)

install(FILES ${hooves_data}/QUIRTEL.HLP DESTINATION ${HOOVES_INSTALL_DATA_DIR})
install(FILES ${hooves_data}/${hooves_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${hooves_data}/${hooves_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${hooves_data}/${hooves_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page names the folders this build looks for the help text in.
configure_file(${hooves_data}/hooves.6.in ${PROJECT_BINARY_DIR}/hooves.6 @ONLY)

# Debian wants its documentation compressed the same way every time: no name, no date.
function(hooves_gzip source target)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(HOOVES_DEBIAN_LAYOUT)
  hooves_gzip(${PROJECT_BINARY_DIR}/hooves.6 ${PROJECT_BINARY_DIR}/hooves.6.gz)
  install(FILES ${PROJECT_BINARY_DIR}/hooves.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hooves_data}/debian/changelog)
  hooves_gzip(${hooves_data}/debian/changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
  install(FILES ${hooves_data}/debian/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${hooves_data}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME hooves)
else()
  install(FILES ${PROJECT_BINARY_DIR}/hooves.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hooves)
set(CPACK_PACKAGE_CONTACT "Hooves and Fortune maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hot-seat horse-race betting game for the terminal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hooves and Fortune: up to five players share one keyboard and bet against
the house, the bookie, on a field of five horses drawn from a stable of
twenty. Win, Place, Show and Quinella bets are offered at odds that follow
from the horses' published speeds; the race runs as an animation, the tote
board shows what a $2 ticket pays, and every bet is settled.
.
The game draws a 40-column PC text screen of framed windows in the middle
of the terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
