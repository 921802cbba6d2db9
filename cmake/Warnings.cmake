# SPDX-License-Identifier: GPL-3.0-or-later
# The stricter warnings, on for every C++ file of every target: shadowed names, C
# casts, hidden overloads, missing virtual destructors, casts that drop const, and
# conversions that may lose a value or its sign. A conversion that is meant is
# spelled out with static_cast.
option(VANTREL_STRICT_WARNINGS "Turn on the stricter warnings" ON)

# One flag a line; scripts/test.d/windows-checks reads the same file.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/StrictWarnings.txt VANTREL_STRICT_WARNING_FLAGS)

if(VANTREL_STRICT_WARNINGS AND NOT MSVC)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${VANTREL_STRICT_WARNING_FLAGS}>")
endif()
