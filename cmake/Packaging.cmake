# Install rules and the Debian package (`make package`): the programs, the
# station template, the desktop entry and icon, the kiosk's autostart entry and
# the manual pages. Stations themselves live in the users' homes and are never
# part of the package, so removing it leaves every school's results in place.
include(GNUInstallDirs)

install(TARGETS kalvora kalvora-tool kalvora-access-code RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${KALVORA_STATION_TEMPLATE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvora/station-template)
install(FILES packaging/kalvora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/kalvora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/kalvora-kiosk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvora)
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalvora)
# The exam-day login session: Weston's kiosk shell with the station alone.
install(FILES packaging/kiosk/kalvora-exam.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/wayland-sessions)
install(FILES packaging/kiosk/weston.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvora/kiosk)
install(PROGRAMS packaging/kiosk/kalvora-exam-session DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kalvora)

# Manual pages and the changelog, compressed as Debian keeps them.
function(kalvora_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source})
endfunction()
set(man_outputs)
foreach(page IN ITEMS kalvora kalvora-tool kalvora-access-code)
  set(out ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz)
  kalvora_gzip(${CMAKE_SOURCE_DIR}/packaging/man/${page}.1 ${out})
  list(APPEND man_outputs ${out})
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
kalvora_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${changelog})
add_custom_target(man_pages ALL DEPENDS ${man_outputs} ${changelog})
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalvora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalvora")
set(CPACK_PACKAGE_CONTACT "Kalvora maintainers <maintainers@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flash mental arithmetic certification-test station")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Kalvora runs certification tests of flash mental arithmetic
for abacus schools full screen on one classroom PC: numbers flash at each
grade's pace with sound cues, answers are judged, results recorded and
certificates printed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the Japanese fonts the screens and certificates name,
# and Qt's Japanese texts for its standard dialogs (qtbase_ja.qm). The printer
# system's client library (libcups2) comes with the libraries shlibdeps finds.
# qt6-wayland: the station as a Wayland client, which learns when each number
# was shown; weston: the exam-day session.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, qt6-wayland, weston")
# A school with a printer needs the scheduler and its drivers; without one the
# station writes its certificates and lists as PDF files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups")
include(CPack)
