# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DTOOL=<vantrel-tool> -P CheckHeadlessTool.cmake
# Fails when the tool's shared libraries include a Qt module beyond Core, the
# desktop's secret store (loaded only when a password is sealed or opened) or the X
# client library (loaded only when a launch looks for the game's window).
execute_process(COMMAND ldd ${TOOL} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd could not read ${TOOL}")
endif()
if(NOT libraries MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd shows no Qt Core in ${TOOL}: the check would prove nothing\n${libraries}")
endif()
if(libraries MATCHES "libQt6(Widgets|Gui|Svg|Network|DBus|OpenGL|Multimedia|XcbQpa)")
  message(FATAL_ERROR "vantrel-tool loads a Qt library beyond Core:\n${libraries}")
endif()
if(libraries MATCHES "lib(secret-1|gio-2.0|gobject-2.0|xcb)")
  message(FATAL_ERROR "vantrel-tool loads the secret store's or the X client's libraries at start:\n${libraries}")
endif()
message(STATUS "vantrel-tool loads Qt Core alone, and no secret store")
