# SPDX-License-Identifier: GPL-3.0-or-later
# vantrel.exe and vantrel-tool.exe with everything they need beside them in the
# build folder, so that the build folder itself runs (under Wine too); the same
# files make the installer and the portable .zip (cmake --install).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(vantrel_win_dir ${CMAKE_BINARY_DIR})
set(vantrel_win_images ${vantrel_win_dir}/images)
set(vantrel_win_generated ${CMAKE_BINARY_DIR}/generated/windows)

# --- pictures: the SVG artwork rendered to PNG, the program icon as .ico ---------
set(vantrel_pictures)
foreach(picture about cookie splash vantrel)
  set(png ${vantrel_win_images}/${picture}.png)
  # Twice the largest size a window shows them at, so they stay sharp when scaled.
  set(width 512)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrel_win_images}
    COMMAND ${RSVG_CONVERT} --keep-aspect-ratio --width ${width} -o ${png} ${CMAKE_SOURCE_DIR}/data/images/${picture}.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/images/${picture}.svg
    COMMENT "Rendering ${picture}.svg")
  list(APPEND vantrel_pictures ${png})
endforeach()

set(vantrel_icon_sizes 16 24 32 48 64 256)
set(vantrel_icon_pngs)
foreach(size ${vantrel_icon_sizes})
  set(png ${vantrel_win_generated}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrel_win_generated}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} -o ${png} ${CMAKE_SOURCE_DIR}/data/images/vantrel.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/images/vantrel.svg)
  list(APPEND vantrel_icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${vantrel_win_generated}/vantrel.ico
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/windows/make-ico.py ${vantrel_win_generated}/vantrel.ico ${vantrel_icon_pngs}
  DEPENDS ${vantrel_icon_pngs} ${CMAKE_SOURCE_DIR}/cmake/windows/make-ico.py
  COMMENT "Making vantrel.ico")

# --- the Windows resource: icon, version information and manifest -----------------
set(VANTREL_ICON_FILE ${vantrel_win_generated}/vantrel.ico)
foreach(program vantrel vantrel-tool)
  set(VANTREL_MANIFEST_NAME ${program})
  if(program STREQUAL "vantrel")
    set(VANTREL_MANIFEST_DESCRIPTION "Vantrel - settings manager and launcher for SubSpace")
  else()
    set(VANTREL_MANIFEST_DESCRIPTION "Vantrel command-line tool")
  endif()
  set(VANTREL_MANIFEST_FILE ${vantrel_win_generated}/${program}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.manifest.in ${VANTREL_MANIFEST_FILE} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/${program}.rc.in ${vantrel_win_generated}/${program}.rc @ONLY)
endforeach()
# The icon is made here, vantrel-tool is defined in src/tool: both executables wait
# for it, and their resources are compiled again when it changes.
add_custom_target(vantrel-windows-icon DEPENDS ${vantrel_win_generated}/vantrel.ico)
set_source_files_properties(${vantrel_win_generated}/vantrel.rc
  TARGET_DIRECTORY vantrel vantrel-tool
  PROPERTIES OBJECT_DEPENDS "${vantrel_win_generated}/vantrel.ico;${vantrel_win_generated}/vantrel.manifest")
set_source_files_properties(${vantrel_win_generated}/vantrel-tool.rc
  TARGET_DIRECTORY vantrel vantrel-tool
  PROPERTIES OBJECT_DEPENDS "${vantrel_win_generated}/vantrel.ico;${vantrel_win_generated}/vantrel-tool.manifest")
target_sources(vantrel PRIVATE ${vantrel_win_generated}/vantrel.rc)
target_sources(vantrel-tool PRIVATE ${vantrel_win_generated}/vantrel-tool.rc)
add_dependencies(vantrel vantrel-windows-icon)
add_dependencies(vantrel-tool vantrel-windows-icon)
# The editor is a window program: no console window opens with it.
set_target_properties(vantrel PROPERTIES WIN32_EXECUTABLE ON)

# --- the runtime beside the executables ---------------------------------------------
# Qt's libraries and the plugins it loads from the program's folder (no Network: the
# second copy finds the first through the system's windows).
set(vantrel_qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets)
set(vantrel_qt_plugins
  platforms Qt6::QWindowsIntegrationPlugin
  styles Qt6::QWindowsVistaStylePlugin
  imageformats Qt6::QICOPlugin
  imageformats Qt6::QJpegPlugin
  imageformats Qt6::QGifPlugin)

# The compiler's own runtime (posix threads flavour).
set(vantrel_mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    find_file(path_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32 NO_DEFAULT_PATH
      PATH_SUFFIXES 12-posix 13-posix 14-posix)
    set(path ${path_${dll}})
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${dll} of the mingw-w64 runtime not found")
  endif()
  list(APPEND vantrel_mingw_runtime ${path})
endforeach()
set(VANTREL_WINDOWS_RUNTIME_DIRS "")
foreach(path ${vantrel_mingw_runtime})
  get_filename_component(dir ${path} DIRECTORY)
  list(APPEND VANTREL_WINDOWS_RUNTIME_DIRS ${dir})
endforeach()
list(APPEND VANTREL_WINDOWS_RUNTIME_DIRS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
list(REMOVE_DUPLICATES VANTREL_WINDOWS_RUNTIME_DIRS)

set(copy_commands)
foreach(lib ${vantrel_qt_libraries})
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${lib}> ${vantrel_win_dir})
  install(FILES $<TARGET_FILE:${lib}> DESTINATION .)
endforeach()
while(vantrel_qt_plugins)
  list(POP_FRONT vantrel_qt_plugins type plugin)
  list(APPEND copy_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrel_win_dir}/${type}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${vantrel_win_dir}/${type})
  install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${type})
endwhile()
foreach(dll ${vantrel_mingw_runtime})
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${vantrel_win_dir})
  install(FILES ${dll} DESTINATION .)
endforeach()

# The data files (help, readme, revision, sounds) sit beside the executable; the
# desktop integration (entry, AppStream metadata, MIME type), the README's
# screenshot and the SVG originals are Linux's.
file(GLOB_RECURSE vantrel_data_files RELATIVE ${CMAKE_SOURCE_DIR}/data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER vantrel_data_files EXCLUDE REGEX "(^desktop/|^screenshots/|\\.svg$)")
foreach(file ${vantrel_data_files})
  get_filename_component(dir ${file} DIRECTORY)
  list(APPEND copy_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrel_win_dir}/${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${file} ${vantrel_win_dir}/${file})
  install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION ./${dir})
endforeach()

add_custom_target(vantrel-windows-runtime ALL ${copy_commands}
  DEPENDS ${vantrel_pictures}
  COMMENT "Placing Qt, the mingw-w64 runtime and the data files beside vantrel.exe"
  VERBATIM)
add_dependencies(vantrel vantrel-windows-runtime)

install(TARGETS vantrel vantrel-tool RUNTIME DESTINATION .)
install(FILES ${vantrel_pictures} DESTINATION images)
install(FILES ${vantrel_win_generated}/vantrel.ico DESTINATION .)

# --- the licences -----------------------------------------------------------------
# Vantrel's own (the GPL) beside the program, and the notices of what comes with it:
# Qt (LGPL 3, with the parts it bundles) and the compiler's runtime, as Debian's
# packages of them state them (the Qt for Windows is built from the same Debian
# source as the Qt of this machine). Text files with CR LF, as Windows shows them.
function(vantrel_windows_text out)
  set(text "")
  foreach(part ${ARGN})
    file(READ ${part} content)
    if(text)
      string(APPEND text "\n\n")
    endif()
    string(APPEND text "${content}")
  endforeach()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${out} "${text}")
endfunction()

# The Debian package that holds a file of this machine, and its copyright notice.
function(vantrel_copyright_of file out)
  get_filename_component(real ${file} REALPATH)
  execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  set(copyright /usr/share/doc/${owner}/copyright)
  if(failed OR NOT EXISTS ${copyright})
    message(FATAL_ERROR "no copyright notice of the package that holds ${file}")
  endif()
  set(${out} ${copyright} PARENT_SCOPE)
endfunction()

set(vantrel_licenses ${vantrel_win_generated}/licenses)
set(vantrel_runtime_copyrights)
foreach(dll ${vantrel_mingw_runtime})
  vantrel_copyright_of(${dll} copyright)
  list(APPEND vantrel_runtime_copyrights ${copyright})
endforeach()
list(REMOVE_DUPLICATES vantrel_runtime_copyrights)
# (Files of this machine, not of the Windows system the build is for.)
find_file(VANTREL_QT_COPYRIGHT copyright PATHS /usr/share/doc/libqt6core6 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
find_file(VANTREL_LGPL3 LGPL-3 PATHS /usr/share/common-licenses NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
execute_process(COMMAND dpkg-query -W -f=\${source:Version} libqt6core6
  OUTPUT_VARIABLE VANTREL_QT_SOURCE_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/licenses-readme.txt ${vantrel_licenses}/README.in @ONLY)
vantrel_windows_text(${vantrel_licenses}/README.txt ${vantrel_licenses}/README.in)
vantrel_windows_text(${vantrel_licenses}/LICENSE.txt ${CMAKE_SOURCE_DIR}/LICENSE)
vantrel_windows_text(${vantrel_licenses}/Qt.txt ${VANTREL_QT_COPYRIGHT})
vantrel_windows_text(${vantrel_licenses}/LGPL-3.txt ${VANTREL_LGPL3})
vantrel_windows_text(${vantrel_licenses}/mingw-w64-runtime.txt ${vantrel_runtime_copyrights})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/cmake/windows/licenses-readme.txt)
install(FILES ${vantrel_licenses}/LICENSE.txt DESTINATION .)
install(FILES ${vantrel_licenses}/README.txt ${vantrel_licenses}/Qt.txt ${vantrel_licenses}/LGPL-3.txt
              ${vantrel_licenses}/mingw-w64-runtime.txt
        DESTINATION licenses)
