// SPDX-License-Identifier: GPL-3.0-or-later
// Linked with the whole of one area's library and nothing but what it names: see
// the link checks in CMakeLists.txt.
extern "C" int vantrel_linkcheck() { return 0; }
