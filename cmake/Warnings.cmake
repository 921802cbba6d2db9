# The stricter warnings: shadowed names, C casts, hidden overloads, missing virtual
# destructors, casts that drop const, and conversions that may lose a value or its
# sign. They cost nothing in code written for them; each area switches them on with
# one call once its files build clean with them.
#
#   vantrel_strict_warnings(<target>...)            every C++ file of the targets
#   vantrel_strict_warnings(FOLDER)                 every target made so far in the
#                                                   current CMakeLists.txt
#   vantrel_strict_warnings(SOURCES <file>... TARGET_DIRECTORY <target>)
#                                                   only these files (an area whose
#                                                   files go into a shared target)
option(VANTREL_STRICT_WARNINGS "Turn on the stricter warnings where the code is ready" ON)

# One flag a line; scripts/test.d/windows-checks reads the same file.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/StrictWarnings.txt VANTREL_STRICT_WARNING_FLAGS)

function(vantrel_strict_warnings)
  if(NOT VANTREL_STRICT_WARNINGS OR MSVC)
    return()
  endif()
  cmake_parse_arguments(W "FOLDER" "TARGET_DIRECTORY" "SOURCES" ${ARGN})
  set(flags "$<$<COMPILE_LANGUAGE:CXX>:${VANTREL_STRICT_WARNING_FLAGS}>")
  if(W_SOURCES)
    set_property(SOURCE ${W_SOURCES} TARGET_DIRECTORY ${W_TARGET_DIRECTORY} APPEND PROPERTY COMPILE_OPTIONS "${flags}")
  endif()
  set(targets ${W_UNPARSED_ARGUMENTS})
  if(W_FOLDER)
    get_property(here DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${here})
  endif()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    target_compile_options(${target} PRIVATE "${flags}")
  endforeach()
endfunction()
