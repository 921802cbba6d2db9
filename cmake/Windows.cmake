# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (mingw-w64, against the Qt that scripts/build-windows builds).
# That Qt has no Svg and no Multimedia module: the pictures are rendered to PNG on
# the build host and sounds go through the system's PlaySound. The registry,
# DPAPI and FindWindow take the place of the Wine prefix, libsodium, libsecret
# and xcb, so none of those is looked for.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Test)

# Unicode Win32 headers; nothing older than Windows 7.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# GCC 12 reports impossible overlaps in its own std::string code when optimising
# (GCC bug 105329); the Linux build keeps the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
