#pragma once

#include <QString>

namespace vantrel {

// The program's name as the user sees it in captions and message boxes.
QString ProductTitle();

// "Vantrel v1.61": major, ".", then minor and revision written directly after each other.
QString VersionedTitle();

// The version part alone ("1.61"), as profile files record it.
QString VersionText();

} // namespace vantrel
