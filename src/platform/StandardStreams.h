// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel::platform {

// From now on standard output and standard error carry the bytes written to them as
// they are. A saved log already ends its lines with CR LF, which the Windows C
// runtime's text mode would turn into CR CR LF; elsewhere they always do.
void WriteStandardStreamsAsBytes();

} // namespace vantrel::platform
