# Vantrel as a desktop program: the menu entry, the software centres'
# metadata, the icon and the manual pages beside the programs, and a Debian
# package of them all (cpack -G DEB).
set(vantrel_packaging ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${vantrel_packaging}/${VANTREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vantrel_packaging}/${VANTREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${vantrel_packaging}/vantrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages carry the project's version, and go in compressed, as Debian
# keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(vantrel_man_pages)
# The coast files' section, the same in each page.
file(READ ${vantrel_packaging}/coast-files.man VANTREL_COAST_FILES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vantrel_packaging}/coast-files.man)
foreach(page vantrel vantrel-table vantrel-replay)
  set(versioned ${CMAKE_BINARY_DIR}/man/${page}.1)
  configure_file(${vantrel_packaging}/${page}.1.in ${versioned} @ONLY)
  set(compressed ${versioned}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${versioned} > ${compressed}
    DEPENDS ${versioned}
    COMMENT "Compressing the manual page ${page}(1)"
    VERBATIM)
  list(APPEND vantrel_man_pages ${compressed})
endforeach()
add_custom_target(vantrel_man_pages ALL DEPENDS ${vantrel_man_pages})
install(FILES ${vantrel_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documents Debian asks of every package, under the package's own name.
set(vantrel_contact "Vantrel developers <developers@vantrel.invalid>")
set(vantrel_docdir ${CMAKE_INSTALL_DATADIR}/doc/vantrel)

# The copyright file in Debian's machine-readable form; its licence text is
# LICENSE's, below the copyright line, one space in and "." for a blank line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
set(VANTREL_LICENCE_TEXT " ${licence}")
set(VANTREL_CONTACT ${vantrel_contact})
configure_file(${vantrel_packaging}/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)

set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${vantrel_packaging}/changelog > ${changelog}
  DEPENDS ${vantrel_packaging}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(vantrel_changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${changelog} DESTINATION ${vantrel_docdir})

# Everything the build makes that `cmake --install` copies, so that a build of
# this target alone (./run's) installs as a whole one does. A new install()
# of something built adds its target here.
add_custom_target(vantrel_installable)
add_dependencies(vantrel_installable vantrel-table vantrel_man_pages vantrel_changelog)
if(VANTREL_GUI)
  add_dependencies(vantrel_installable vantrel vantrel-replay)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "see how wind waves reach a coast")
# Broken into lines by hand: they must stay within 80 columns once indented.
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel shows in one window how waves raised by a wind reach a stretch of
coast: the beach line with the direction of every segment, a compass needle
for the wind, and the wave height that reaches the shore along it, drawn in
colour. Two sliders set the wave height at sea and the wind direction.
vantrel-table prints the same results as JSON lines or CSV, and
vantrel-replay draws the window without a screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${vantrel_contact})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what the programs load at run time
# without linking to it is named here: Qt's platform plugins and the font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without dpkg-shlibdeps (dpkg-dev) cpack would only warn and write a package
# that depends on none of the libraries: it refuses instead.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackRefusals.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
# Without Qt's Wayland plugin the window still opens on a Wayland desktop,
# through XWayland, so the plugin is recommended rather than required: it is
# found with Vantrel in all but unusual installations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
