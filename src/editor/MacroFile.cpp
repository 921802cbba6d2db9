#include "editor/MacroFile.h"

#include "game/GameFiles.h"
#include "common/Catalogue.h"

#include <QFile>

namespace vantrel {

namespace {

constexpr int kMacroLines = 16;

} // namespace

bool ReadMacroFile(CurrentProfile& profile, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const QStringList lines = SplitTextLines(bytes).mid(0, kMacroLines);
    // Macro entries are rows 1 to 16 of the Messages section, Shift-F1 first.
    for (int n = 1; n <= lines.size(); ++n)
        profile.catalogue.value(Section::Messages, n) = lines.at(n - 1);
    return true;
}

} // namespace vantrel
