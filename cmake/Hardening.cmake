# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening a distribution builds its packages with, for every target on Linux:
# the C library's checked calls where the compiler optimises (a build without
# optimisation cannot have them), and the symbols all bound, then made read-only,
# when a program or module is loaded.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
