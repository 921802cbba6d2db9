// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StandardStreams.h"

namespace vantrel::platform {

void WriteStandardStreamsAsBytes() {}

} // namespace vantrel::platform
