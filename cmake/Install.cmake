# The suite installed together: `cmake --install <build> --prefix <p>` puts
# the programs in <p>/bin (the router service the workstation launch talks
# to among them), the shared libraries in <p>/lib, everything the
# programs ship (the files beside them in the build, their resources with
# the icons and the user's guide) in <p>/share/vantrel, where a program looks
# for a file its own folder lacks (<program folder>/../share/vantrel), and
# a desktop entry for each program in <p>/share/applications. The programs
# find their libraries through their run path ($ORIGIN/../lib). CPack makes
# a Debian package of the same tree.

set(SUITE_INSTALL_PROGRAMS sadira pellum lumbrix corvane routersvc)
set(SUITE_INSTALL_LIBRARIES platform_core platform_win platform_com quandor norvex)
set(SUITE_SHARE_FOLDER share/vantrel)

install(TARGETS ${SUITE_INSTALL_PROGRAMS} RUNTIME DESTINATION bin COMPONENT suite)
install(TARGETS ${SUITE_INSTALL_LIBRARIES} LIBRARY DESTINATION lib COMPONENT suite)

# The engine starts its host from its own folder: the host's name there
# leads to the program in bin.
install(CODE [[
  set(lib "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib")
  file(MAKE_DIRECTORY "${lib}")
  file(REMOVE "${lib}/corvane")
  file(CREATE_LINK ../bin/corvane "${lib}/corvane" SYMBOLIC)
]] COMPONENT suite)

# The shipped files the build writes beside the programs: layouts and
# settings (.ini, .prf), pictures and their hot spots (.bmp, .hsp, .dat),
# definitions (.xml), the Altrivon rules (.rdb) and the GPI template. The
# tests' programs and pictures stay behind.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ DESTINATION ${SUITE_SHARE_FOLDER} COMPONENT suite
        FILES_MATCHING
        REGEX "/[^/]+\\.([Ii][Nn][Ii]|[Pp][Rr][Ff]|[Bb][Mm][Pp]|[Hh][Ss][Pp]|[Dd][Aa][Tt]|[Xx][Mm][Ll]|[Rr][Dd][Bb]|[Gg][Pp][Ii])$"
        PATTERN "resources" EXCLUDE
        PATTERN "test-artifacts" EXCLUDE
        PATTERN "artifacts" EXCLUDE)
# The resources whole: bitmaps, icons, tool bars, animations, the panel
# editors' pictures and the user's guide the help opens.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources DESTINATION ${SUITE_SHARE_FOLDER} COMPONENT suite)

# A desktop entry a program, naming the program by its installed path.
function(suite_install_desktop_entry program name comment icon)
  set(text "[Desktop Entry]\nType=Application\nVersion=1.0\nName=${name}\nComment=${comment}\n")
  string(APPEND text "Exec=\${CMAKE_INSTALL_PREFIX}/bin/${program} %f\nIcon=${icon}\nTerminal=false\n")
  string(APPEND text "Categories=AudioVideo;Video;\n")
  install(CODE "
    file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/vantrel-${program}.desktop\" \"${text}\")
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/vantrel-${program}.desktop\")
  " COMPONENT suite)
endfunction()
suite_install_desktop_entry(sadira "Sadira" "Router system editor"
                            "\${CMAKE_INSTALL_PREFIX}/${SUITE_SHARE_FOLDER}/resources/icons/sadira.ico")
suite_install_desktop_entry(pellum "Pellum" "Router control panel" "video-display")
suite_install_desktop_entry(lumbrix "Lumbrix" "Router control panel set-up wizard" "video-display")

# `cpack -G DEB` in the build folder: the same tree under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_CONTACT "Vantrel maintainers <vantrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Router system editor, control program and panel wizard")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
include(CPack)
