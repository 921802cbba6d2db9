#include "platform/NativePaths.h"

namespace vantrel::platform {

bool BackslashSeparatesFolders() { return false; }

} // namespace vantrel::platform
