# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DTOOL=<vantrel-tool> -P CheckHeadlessTool.cmake
# Fails when the tool's shared libraries include Qt Widgets or Qt Gui.
execute_process(COMMAND ldd ${TOOL} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd could not read ${TOOL}")
endif()
if(NOT libraries MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd shows no Qt Core in ${TOOL}: the check would prove nothing\n${libraries}")
endif()
if(libraries MATCHES "libQt6(Widgets|Gui)")
  message(FATAL_ERROR "vantrel-tool loads a GUI library:\n${libraries}")
endif()
message(STATUS "vantrel-tool loads no Qt GUI library")
