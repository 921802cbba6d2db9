# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed Vantrel keeps its files, the desktop integration files built
# from data/, and the Debian package (cpack -G DEB).
#
# Layout under the prefix:
#   bin/vantrel, bin/vantrel-tool       lib/MULTIARCH/vantrel/ (the sound module)
#   share/vantrel/                       the program's data (manual, pictures, notes,
#                                        translations/vantrel_<language>.qm)
#   share/applications/ID.desktop        share/metainfo/ID.metainfo.xml
#   share/mime/packages/ID.xml           share/icons/hicolor/*/apps/ID.{png,svg}
#   share/man/man1/vantrel{,-tool}.1.gz  share/doc/vantrel/ (README, NEWS, licence)
# The program finds its data relative to its own executable, so the tree can be
# staged with DESTDIR or moved to another prefix, and no path of the build machine
# ends up in the binaries.

include(GNUInstallDirs)
# Folders the install creates get the usual rwxr-xr-x, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(${CMAKE_CURRENT_LIST_DIR}/NewsReleases.cmake)

# One reverse-DNS name for the desktop entry, icons, metainfo, MIME package and the
# Wayland app id.
set(VANTREL_APP_ID io.github.vantrel.Vantrel)
set(VANTREL_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/vantrel)
set(VANTREL_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrel)
set(_desktop_src ${PROJECT_SOURCE_DIR}/data/desktop)
set(_desktop_out ${PROJECT_BINARY_DIR}/desktop)

# The data folder as seen from the program's folder, for the program itself.
file(RELATIVE_PATH VANTREL_DATA_FROM_BIN
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${VANTREL_DATA_INSTALL_DIR})
# Likewise the folder of the program's own modules (the sound module): a private
# folder under the system's library folder, which the loader's cache (ldconfig)
# leaves alone.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(VANTREL_LIB_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/vantrel)
else()
  set(VANTREL_LIB_INSTALL_DIR lib/vantrel)
endif()
file(RELATIVE_PATH VANTREL_LIB_FROM_BIN
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${VANTREL_LIB_INSTALL_DIR})
configure_file(${PROJECT_SOURCE_DIR}/src/common/Installation.h.in
  ${PROJECT_BINARY_DIR}/generated/common/Installation.h @ONLY)

# A build runs from its build folder: the data files appear beside the executables
# there, the same layout as a Windows installation.
file(GLOB _data_entries RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
foreach(entry IN LISTS _data_entries)
  if(NOT entry MATCHES "^(desktop|screenshots)$" AND NOT EXISTS ${PROJECT_BINARY_DIR}/${entry})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data/${entry} ${PROJECT_BINARY_DIR}/${entry} SYMBOLIC COPY_ON_ERROR)
  endif()
endforeach()

# Metainfo: the releases come from NEWS, which must name this version.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/NEWS ${_desktop_src}/${VANTREL_APP_ID}.metainfo.xml.in)
set(CPACK_PACKAGE_CONTACT "Vantrel developers <vantrel@users.noreply.github.com>")
vantrel_news_releases(${PROJECT_SOURCE_DIR}/NEWS VANTREL_RELEASES VANTREL_DEBIAN_CHANGELOG "${CPACK_PACKAGE_CONTACT}")
if(NOT VANTREL_RELEASES MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "NEWS has no dated entry \"Version ${PROJECT_VERSION} (...), YYYY-MM-DD\"")
endif()
configure_file(${_desktop_src}/${VANTREL_APP_ID}.metainfo.xml.in
  ${_desktop_out}/${VANTREL_APP_ID}.metainfo.xml @ONLY)
file(CONFIGURE OUTPUT ${_desktop_out}/changelog CONTENT "${VANTREL_DEBIAN_CHANGELOG}")

# Icons in every size a desktop asks for, rendered from the one picture.
set(VANTREL_ICON_SIZES 16 24 32 48 64 128 256)
set(_generated "")
if(UNIX AND NOT APPLE)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(GZIP gzip REQUIRED)
  foreach(size IN LISTS VANTREL_ICON_SIZES)
    set(png ${_desktop_out}/icons/${size}x${size}/${VANTREL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_desktop_out}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
              --output=${png} ${PROJECT_SOURCE_DIR}/data/images/vantrel.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/data/images/vantrel.svg
      COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND _generated ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # Manual pages, compressed without a time stamp so that builds are reproducible.
  foreach(page vantrel.1 vantrel-tool.1)
    set(gz ${_desktop_out}/man/${page}.gz)
    add_custom_command(OUTPUT ${gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_desktop_out}/man
      COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${gz}
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
      COMMENT "Compressing the manual page ${page}")
    list(APPEND _generated ${gz})
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()

  set(changelog ${_desktop_out}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${GZIP} -9 -n -c ${_desktop_out}/changelog > ${changelog}
    DEPENDS ${_desktop_out}/changelog
    COMMENT "Compressing the package's change log")
  list(APPEND _generated ${changelog})
  install(FILES ${changelog} DESTINATION ${VANTREL_DOC_INSTALL_DIR})
endif()
add_custom_target(vantrel_desktop_files ALL DEPENDS ${_generated})

install(TARGETS vantrel vantrel-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantrel-sound LIBRARY DESTINATION ${VANTREL_LIB_INSTALL_DIR})
if(TARGET vantrel-winereg)
  install(FILES ${PROJECT_BINARY_DIR}/vantrel-winereg.exe DESTINATION ${VANTREL_LIB_INSTALL_DIR})
endif()
install(DIRECTORY data/ DESTINATION ${VANTREL_DATA_INSTALL_DIR}
  PATTERN desktop EXCLUDE
  PATTERN screenshots EXCLUDE)
install(FILES ${_desktop_src}/${VANTREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${_desktop_out}/${VANTREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${_desktop_src}/${VANTREL_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
install(FILES data/images/vantrel.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
  RENAME ${VANTREL_APP_ID}.svg)
install(FILES README.md NEWS LICENSE DESTINATION ${VANTREL_DOC_INSTALL_DIR})
install(FILES packaging/copyright DESTINATION ${VANTREL_DOC_INSTALL_DIR})
install(FILES packaging/vantrel.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  RENAME vantrel)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings manager and launcher for the SubSpace game")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel keeps any number of complete configurations of the SubSpace game client\n"
  "as profile files, edits one in a tabbed editor, and transfers it into the\n"
  "game's registry keys and files in one step before it starts the game. It has a\n"
  "tray icon with favourite profiles, a quick launch from the command line, and a\n"
  "chat-log utility. On Linux the game runs under Wine.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vantrel.github.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, and the program loads the X client
# library (to find the game's window) and the desktop's secret store when first
# needed: dpkg-shlibdeps sees none of them. Without the secret store the key stays
# in a file of the user's own; without Qt's own translations its buttons and
# dialogs stay English in a translated program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libxcb1")
# Qt's Wayland platform: the program's own windows on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, libsecret-1-0, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
