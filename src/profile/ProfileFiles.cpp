// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ProfileFiles.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/Text1252.h"
#include "common/VersionedTitle.h"
#include "platform/DataProtector.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"
#include "profile/clsIniTFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace vantrel {

namespace {

// The messages of the profile files, in the windows' language.
struct ProfileText
{
    Q_DECLARE_TR_FUNCTIONS(ProfileFiles)
};

const QString kVantrelSection = QStringLiteral("VANTREL");
const QString kIgnoreSection = QStringLiteral("IgnoreList");
const QString kWaveKeys[2] = {QStringLiteral("WaveFileF11"), QStringLiteral("WaveFileF12")};
constexpr int kMacroRows = 16;
constexpr int kMaxValueLength = 254;
// Room for the sealed form of a password of the longest value length.
constexpr std::size_t kSealedBufferSize = 1024;

void Tell(AppContext& context, const QString& text)
{
    if (context.messages)
        ShowMessage(*context.messages, text);
}

QString IgnoreKey(int slot) { return QStringLiteral("Ignore") + QString::number(slot); }

// The date and time of a save: the short date, a blank and the time with seconds,
// both as the system writes them.
QString ModifiedText()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // The long time form without its time zone ("t" outside quoted text).
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString timeFormat;
    bool quoted = false;
    for (const QChar c : longFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            timeFormat += c;
    }
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), timeFormat.trimmed());
}

// The password as the current profile holds it: the clear text. A protected one
// that cannot be opened is lost, never handed on.
QString OpenPassword(AppContext& context, const QString& stored, const QString& path)
{
    const std::string text = ToCp1252String(stored.mid(ProtectedPasswordMarker().size()));
    if (context.protector)
        if (const std::optional<std::string> clear = context.protector->unprotect(text))
            return FromCp1252(*clear);
    Tell(context, ProfileText::tr("WARNING - The password stored in the file '%1' could not be opened: it was saved "
                                  "by another user or on another computer.")
                          .arg(path)
                      + u'\r' + ProfileText::tr("Please enter the password again."));
    return QString();
}

// The password as a profile file stores it: protected, never in the clear. An empty
// password stays empty.
QString StoredPassword(AppContext& context, const QString& clear, const QString& path)
{
    if (clear.isEmpty())
        return QString();
    if (context.protector)
        if (const std::optional<std::string> text = context.protector->protect(ToCp1252String(clear)))
            return ProtectedPasswordMarker() + FromCp1252(*text);
    Tell(context,
         ProfileText::tr("WARNING - The password could not be stored protected in the file '%1', so it was not saved.")
             .arg(path));
    return QString();
}

void ReadRows(clsIniTFiles& ini, SettingsCatalogue& catalogue, Section section, const QString& defaultValue)
{
    ini.setSectionName(SettingsCatalogue::SectionName(section));
    for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
        catalogue.value(section, k) = ini.ReadKey(catalogue.row(section, k).valueName, defaultValue);
}

void WriteRows(clsIniTFiles& ini, const SettingsCatalogue& catalogue, Section section)
{
    ini.setSectionName(SettingsCatalogue::SectionName(section));
    for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
        ini.WriteKey(catalogue.row(section, k).valueName, catalogue.value(section, k));
}

} // namespace

QString ProtectedPasswordMarker() { return QStringLiteral("{protected}"); }

bool LoadProfile(AppContext& context, const QString& path)
{
    if (!FileExists(LocalFilePath(path))) {
        Tell(context, ProfileText::tr("ERROR - Could not find profile named '%1'").arg(path));
        return false;
    }
    clsIniTFiles ini(context.programFolder);
    ini.setInitFileName(path);
    ini.beginBatch();
    if (ini.readFault() != platform::FileFault::None && ini.readFault() != platform::FileFault::Missing) {
        Tell(context, ProfileText::tr("ERROR - The file '%1' could not be read: %2.")
                          .arg(path, FileFaultReason(ini.readFault())));
        return false;
    }

    ini.setSectionName(SettingsCatalogue::SectionName(Section::Dialog));
    if (ini.ReadEntireSection().isEmpty()) {
        Tell(context, ProfileText::tr("ERROR - The file '%1' is not a valid VPF file.").arg(path));
        return false;
    }

    ini.setSectionName(kVantrelSection);
    const QString fileVersion = ini.ReadKey(QStringLiteral("Version"), QStringLiteral("0.00"));
    if (NumericValue(VersionText()) > NumericValue(fileVersion))
        Tell(context, ProfileText::tr("WARNING - The file '%1' was created with an earlier version.").arg(path) + u'\r'
                          + ProfileText::tr("It is recommended that you review the settings and re-save the file."));

    CurrentProfile loaded = context.profile;
    SettingsCatalogue& catalogue = loaded.catalogue;
    catalogue.InitCatalogue();

    ReadRows(ini, catalogue, Section::Dialog, QStringLiteral("0"));
    QString& password = catalogue.value(kPlayerPasswordRow);
    if (password.startsWith(ProtectedPasswordMarker())) {
        // The sealed form of a long password is longer than a value may be; it is
        // read whole, and the password it opens to is cut like any other value.
        password = ini.ReadKey(catalogue.row(kPlayerPasswordRow).valueName, QString(), kSealedBufferSize);
        password = OpenPassword(context, password, path).left(kMaxValueLength);
    }
    for (int w = 0; w < 2; ++w)
        loaded.waveFiles[static_cast<size_t>(w)] = ini.ReadKey(kWaveKeys[w], NotSetText());

    ReadRows(ini, catalogue, Section::Messages, QString());
    ReadRows(ini, catalogue, Section::Options, QStringLiteral("0"));
    ReadRows(ini, catalogue, Section::Advanced, QStringLiteral("0"));
    if (NumericValue(catalogue.value(kGammaPercentRow)) == 0)
        catalogue.value(kGammaPercentRow) = QStringLiteral("100");

    // The first missing or empty key ends the list: a save leaves the keys of a
    // longer list it overwrites behind an empty one.
    ini.setSectionName(kIgnoreSection);
    loaded.clearIgnoreList();
    for (int slot = 1;; ++slot) {
        const QString name = ini.ReadKey(IgnoreKey(slot), QString());
        if (name.isEmpty())
            break;
        loaded.ignoreList.push_back(name);
    }

    ReadRows(ini, catalogue, Section::HiddenOptions, QStringLiteral("0"));
    ini.commitBatch();

    context.profile = std::move(loaded);
    return true;
}

bool SaveProfile(AppContext& context, const QString& path)
{
    const CurrentProfile& profile = context.profile;
    const SettingsCatalogue& catalogue = profile.catalogue;
    clsIniTFiles ini(context.programFolder);
    ini.setInitFileName(path);
    ini.beginBatch();

    ini.setSectionName(kVantrelSection);
    ini.WriteKey(QStringLiteral("Version"), VersionText());
    ini.WriteKey(QStringLiteral("Modified"), ModifiedText());

    const Section dialog = Section::Dialog;
    ini.setSectionName(SettingsCatalogue::SectionName(dialog));
    for (int k = 1; k <= SettingsCatalogue::RowCount(dialog); ++k) {
        const QString& value = catalogue.value(dialog, k);
        ini.WriteKey(catalogue.row(dialog, k).valueName,
                     k == kPlayerPasswordRow.number ? StoredPassword(context, value, path) : value);
    }
    for (int w = 0; w < 2; ++w)
        ini.WriteKey(kWaveKeys[w], profile.waveFiles[static_cast<size_t>(w)]);

    WriteRows(ini, catalogue, Section::Messages);
    WriteRows(ini, catalogue, Section::Options);
    WriteRows(ini, catalogue, Section::Advanced);

    ini.setSectionName(kIgnoreSection);
    const int count = profile.ignoreCount();
    for (int slot = 1; slot <= count; ++slot)
        ini.WriteKey(IgnoreKey(slot), profile.ignoreList[static_cast<size_t>(slot)]);
    ini.WriteKey(IgnoreKey(count + 1), QString());

    WriteMacroFile(context, path);

    WriteRows(ini, catalogue, Section::HiddenOptions);
    if (ini.commitBatch())
        return true;
    Tell(context,
         ProfileText::tr("ERROR - The profile file '%1' could not be written. The file was left as it was.").arg(path));
    return false;
}

QString ReadProfileKey(const QString& path, const QString& section, const QString& key)
{
    clsIniTFiles ini;
    ini.setInitFileName(path);
    ini.setSectionName(section);
    return ini.ReadKey(key, QStringLiteral("<invalid>"));
}

QString MacroFilePath(const AppContext& context, const QString& profilePath)
{
    return JoinPath(context.gameFolder, SplitPath(profilePath).baseName + QStringLiteral(".ssm"));
}

bool WriteMacroFile(AppContext& context, const QString& profilePath)
{
    if (IsNoValue(context.gameFolder))
        return false;
    const QString macroPath = MacroFilePath(context, profilePath);
    QByteArray content;
    for (int k = 1; k <= kMacroRows; ++k)
        content += ToCp1252(context.profile.catalogue.value(Section::Messages, k)) + "\r\n";
    if (platform::WriteFileAtomically(SystemFilePath(macroPath),
                                      std::string_view(content.constData(), static_cast<size_t>(content.size())))
        == platform::FileFault::None)
        return true;
    Tell(context, ProfileText::tr("WARNING - The macro file '%1' could not be written.").arg(macroPath));
    return false;
}

} // namespace vantrel
