# SPDX-License-Identifier: GPL-3.0-or-later
# vantrel_add_test(<name> LABEL unit|gui|e2e SOURCES ... [LIBS ...])
# One QtTest executable per area. Unit and GUI tests run on the offscreen platform;
# end-to-end tests run against the X server that scripts/test starts (DISPLAY).
# Every test runs in English (the C locale) unless it asks for another language.
function(vantrel_add_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  # A build may ask for some kinds only (the Windows build runs its unit tests under Wine).
  if(VANTREL_TEST_LABELS AND NOT T_LABEL IN_LIST VANTREL_TEST_LABELS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test vantrel_testsupport ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    VANTREL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    VANTREL_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    VANTREL_BINARY="$<TARGET_FILE:vantrel>"
    VANTREL_TOOL_BINARY="$<TARGET_FILE:vantrel-tool>"
    VANTREL_STANDIN_GAME="$<TARGET_FILE:vantrel-standin-game>")
  add_test(NAME ${name} COMMAND ${name})
  if(T_LABEL STREQUAL "e2e")
    set(env "QT_QPA_PLATFORM=xcb")
  else()
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # English, whatever the desktop of the machine speaks: a test that wants another
  # language sets it (LC_ALL empty, LANG and LANGUAGE its own) after these.
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${env};QT_LOGGING_RULES=qt.qpa.*=false;LANGUAGE=;LC_ALL=C.UTF-8")
  if(T_LABEL STREQUAL "e2e")
    # One X server, one system tray, windows found by title: end-to-end tests take turns.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_server)
  endif()
endfunction()
