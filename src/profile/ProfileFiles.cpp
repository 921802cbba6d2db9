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
// A file of the program's own (a backup) holds a password only where it can be
// stored protected; this key of its [VANTREL] section is "1" when it was left out.
const QString kPasswordLeftOutKey = QStringLiteral("PasswordLeftOut");
constexpr int kMacroRows = 16;
// Room for the sealed form of a password of the longest value length.
constexpr std::size_t kSealedBufferSize = 1024;

// Without a message service the text is dropped, so callers must still signal failure through
// their return value.
void Tell(AppContext& context, const QString& text)
{
    if (context.messages)
        ShowMessage(*context.messages, text);
}

// Slots count from 1, so slot 3 is "Ignore3". Load and save both build their key names here.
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
    // Each quote mark flips the state and is itself kept, so only a "t" outside quotes is dropped.
    // "HH:mm:ss t" becomes "HH:mm:ss " and loses its trailing blank in the trim below.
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
std::optional<QString> OpenPassword(AppContext& context, const QString& stored)
{
    const std::string text = ToCp1252String(stored.mid(ProtectedPasswordMarker().size()));
    if (context.protector)
        if (const std::optional<std::string> clear = context.protector->unprotect(text))
            return FromCp1252(*clear);
    return std::nullopt;
}

// The password as a profile file stores it: protected, never in the clear. An empty
// password stays empty; nothing when it cannot be protected.
std::optional<QString> StoredPassword(AppContext& context, const QString& clear)
{
    if (clear.isEmpty())
        return QString();
    if (context.protector)
        if (const std::optional<std::string> text = context.protector->protect(ToCp1252String(clear)))
            return ProtectedPasswordMarker() + FromCp1252(*text);
    return std::nullopt;
}

// Fills rows 1 to RowCount from the keys their catalogue rows name, with the default for a missing
// key. The section stays selected in ini afterwards, and LoadProfile relies on that for its
// further reads from the Dialog section.
void ReadRows(clsIniTFiles& ini, SettingsCatalogue& catalogue, Section section, const QString& defaultValue)
{
    ini.setSectionName(SettingsCatalogue::SectionName(section));
    for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
        catalogue.value(section, k) = ini.ReadKey(catalogue.row(section, k).valueName, defaultValue);
}

// The counterpart of ReadRows, with the same key names and row order. Within a batch it changes
// only the parsed document, and the file follows at commitBatch().
void WriteRows(clsIniTFiles& ini, const SettingsCatalogue& catalogue, Section section)
{
    ini.setSectionName(SettingsCatalogue::SectionName(section));
    for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
        ini.WriteKey(catalogue.row(section, k).valueName, catalogue.value(section, k));
}

} // namespace

QString ProtectedPasswordMarker() { return QStringLiteral("{protected}"); }

QString HiddenPasswordText() { return QStringLiteral("********"); }

namespace {

// What a read of a profile file tells: its errors stop it, its warnings do not.
// Shown to the user by LoadProfile; kept for the caller by ReadProfileFile.
struct ProfileReading
{
    AppContext& context;
    bool tell;
    QString error;
    bool passwordKnown = true;

    void fail(const QString& text)
    {
        error = text;
        if (tell)
            Tell(context, text);
    }
    void warn(const QString& text)
    {
        if (tell)
            Tell(context, text);
    }
};

// Reads the file into `loaded`; false after an error (the profile is then unchanged).
bool ReadProfileInto(ProfileReading& reading, const QString& path, CurrentProfile& loaded)
{
    AppContext& context = reading.context;
    if (!FileExists(LocalFilePath(path))) {
        reading.fail(ProfileText::tr("ERROR - Could not find profile named '%1'").arg(path));
        return false;
    }
    clsIniTFiles ini(context.programFolder);
    ini.setInitFileName(path);
    ini.beginBatch();
    if (ini.readFault() != platform::FileFault::None && ini.readFault() != platform::FileFault::Missing) {
        reading.fail(ProfileText::tr("ERROR - The file '%1' could not be read: %2.")
                         .arg(path, FileFaultReason(ini.readFault())));
        return false;
    }

    ini.setSectionName(SettingsCatalogue::SectionName(Section::Dialog));
    if (ini.ReadEntireSection().isEmpty()) {
        reading.fail(ProfileText::tr("ERROR - The file '%1' is not a valid VPF file.").arg(path));
        return false;
    }

    ini.setSectionName(kVantrelSection);
    const QString fileVersion = ini.ReadKey(QStringLiteral("Version"), QStringLiteral("0.00"));
    if (NumericValue(VersionText()) > NumericValue(fileVersion))
        reading.warn(ProfileText::tr("WARNING - The file '%1' was created with an earlier version.").arg(path) + u'\r'
                     + ProfileText::tr("It is recommended that you review the settings and re-save the file."));
    reading.passwordKnown = ini.ReadKey(kPasswordLeftOutKey, QString()).isEmpty();

    SettingsCatalogue& catalogue = loaded.catalogue;
    catalogue.InitCatalogue();

    ReadRows(ini, catalogue, Section::Dialog, QStringLiteral("0"));
    QString& password = catalogue.value(kPlayerPasswordRow);
    if (password.startsWith(ProtectedPasswordMarker())) {
        // The sealed form of a long password is longer than a value may be; it is
        // read whole, and the password it opens to is cut like any other value.
        password = ini.ReadKey(catalogue.row(kPlayerPasswordRow).valueName, QString(), kSealedBufferSize);
        const std::optional<QString> opened = OpenPassword(context, password);
        password = opened.value_or(QString()).left(kMaxProfileValueLength);
        if (!opened) {
            reading.passwordKnown = false;
            reading.warn(ProfileText::tr("WARNING - The password stored in the file '%1' could not be opened: it was "
                                         "saved by another user or on another computer.")
                             .arg(path)
                         + u'\r' + ProfileText::tr("Please enter the password again."));
        }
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
    return true;
}

// Writes the profile's sections into the file's batch as a save writes them. False
// when a password could not be stored protected and was left out.
bool WriteProfileKeys(AppContext& context, const CurrentProfile& profile, clsIniTFiles& ini)
{
    const SettingsCatalogue& catalogue = profile.catalogue;
    ini.setSectionName(kVantrelSection);
    ini.WriteKey(QStringLiteral("Version"), VersionText());
    ini.WriteKey(QStringLiteral("Modified"), ModifiedText());

    bool passwordKept = true;
    const Section dialog = Section::Dialog;
    ini.setSectionName(SettingsCatalogue::SectionName(dialog));
    for (int k = 1; k <= SettingsCatalogue::RowCount(dialog); ++k) {
        QString value = catalogue.value(dialog, k);
        if (k == kPlayerPasswordRow.number) {
            const std::optional<QString> stored = StoredPassword(context, value);
            passwordKept = stored.has_value();
            value = stored.value_or(QString());
        }
        ini.WriteKey(catalogue.row(dialog, k).valueName, value);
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

    WriteRows(ini, catalogue, Section::HiddenOptions);
    return passwordKept;
}

} // namespace

bool LoadProfile(AppContext& context, const QString& path)
{
    ProfileReading reading{.context = context, .tell = true, .error = {}, .passwordKnown = true};
    CurrentProfile loaded = context.profile;
    if (!ReadProfileInto(reading, path, loaded))
        return false;
    context.profile = std::move(loaded);
    return true;
}

std::optional<CurrentProfile> ReadProfileFile(AppContext& context, const QString& path, QString* error,
                                              bool* passwordKnown)
{
    ProfileReading reading{.context = context, .tell = false, .error = {}, .passwordKnown = true};
    CurrentProfile loaded;
    const bool read = ReadProfileInto(reading, path, loaded);
    if (error)
        *error = reading.error;
    if (passwordKnown)
        *passwordKnown = reading.passwordKnown;
    if (!read)
        return std::nullopt;
    return loaded;
}

bool SaveProfile(AppContext& context, const QString& path)
{
    clsIniTFiles ini(context.programFolder);
    ini.setInitFileName(path);
    ini.beginBatch();
    if (!WriteProfileKeys(context, context.profile, ini))
        Tell(context, ProfileText::tr(
                          "WARNING - The password could not be stored protected in the file '%1', so it was not saved.")
                          .arg(path));
    if (!ini.commitBatch()) {
        Tell(context,
             ProfileText::tr("ERROR - The profile file '%1' could not be written. The file was left as it was.")
                 .arg(path));
        return false;
    }
    // Only a profile that was saved has its macros written into the game folder: the
    // macro file is named by the profile alone and would replace another profile's.
    WriteMacroFile(context, path);
    return true;
}

platform::FileFault WriteProfileFile(AppContext& context, const CurrentProfile& profile, const QString& path)
{
    clsIniTFiles ini(context.programFolder);
    ini.setInitFileName(path);
    ini.beginBatch();
    const bool passwordKept = WriteProfileKeys(context, profile, ini);
    ini.setSectionName(kVantrelSection);
    ini.WriteKey(kPasswordLeftOutKey, passwordKept ? QString() : QStringLiteral("1"));
    ini.commitBatch();
    return ini.writeFault();
}

QString ReadProfileKey(const QString& path, const QString& section, const QString& key)
{
    // A single read needs no batch. No program folder is given, so a path too short to be used
    // leads to the INI file in the executable's folder.
    clsIniTFiles ini;
    ini.setInitFileName(path);
    ini.setSectionName(section);
    return ini.ReadKey(key, QStringLiteral("<invalid>"));
}

QString MacroFilePath(const AppContext& context, const QString& profilePath)
{
    // The base name ends at the first dot, so "duel.old.vpf" and "duel.vpf" share the macro file
    // "duel.ssm".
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
    // The game folder may be shared with other players: a link there is replaced, not followed.
    if (platform::WriteFileAtomically(SystemFilePath(macroPath),
                                      std::string_view(content.constData(), static_cast<size_t>(content.size())),
                                      platform::AtLink::ReplaceLink)
        == platform::FileFault::None)
        return true;
    Tell(context, ProfileText::tr("WARNING - The macro file '%1' could not be written.").arg(macroPath));
    return false;
}

} // namespace vantrel
