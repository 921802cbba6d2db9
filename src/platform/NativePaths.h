#pragma once

namespace vantrel::platform {

// True where "\" separates the folders of a path (Windows); elsewhere a "\" in a
// path stored by the game or by Windows users stands for "/".
bool BackslashSeparatesFolders();

} // namespace vantrel::platform
