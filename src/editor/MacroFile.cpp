#include "editor/MacroFile.h"

#include "common/Text1252.h"
#include "profile/Catalogue.h"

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
    QStringList lines;
    while (lines.size() < kMacroLines && !file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << FromCp1252(line);
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    // Macro entries are rows 1 to 16 of the Messages section, Shift-F1 first.
    for (int n = 1; n <= lines.size(); ++n)
        profile.catalogue.value(Section::Messages, n) = lines.at(n - 1);
    return true;
}

} // namespace vantrel
