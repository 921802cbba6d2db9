#include "platform/NativePaths.h"

namespace vantrel::platform {

bool BackslashSeparatesFolders() { return true; }

} // namespace vantrel::platform
