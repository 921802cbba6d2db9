// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameBackups.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/NativePaths.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"
#include "profile/ProfileFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <optional>

namespace vantrel {

namespace {

// The time at the start of a backup's name; file names take no ":".
const QString kNameTimeFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");
constexpr qsizetype kNameTimeLength = 19;
const QString kBefore = QStringLiteral(" before ");
const QString kProfileSuffix = QStringLiteral(".vpf");
// The longest name of what replaced the settings that a backup's name carries.
constexpr qsizetype kMaxNamePart = 64;
// Wave copies without their profile file are a backup being written, or one that
// was cut short; the latter go once they are this old.
constexpr qint64 kOrphanAgeSeconds = 600;
// As large as a wave file a transfer copies.
constexpr std::size_t kMaxWaveBytes = 16u << 20;

void Tell(AppContext& context, const QString& text)
{
    if (context.messages)
        ShowMessage(*context.messages, text);
}

// Why a backup could not be made, in the windows' language.
struct BackupText
{
    Q_DECLARE_TR_FUNCTIONS(GameBackups)
};

QString WaveCopySuffix(int index) { return QStringLiteral(".record%1.wav").arg(index); }

// What stands for what replaced the settings in a file name: the profile's name
// without its folder and extension ("duel" of ".../duel.vpf", "current SS settings"
// of "<current SS settings>"), without the characters file systems refuse.
QString NamePart(const QString& replacedBy)
{
    QString part;
    for (const QChar c : SplitPath(replacedBy).baseName)
        if (c.unicode() >= 0x20 && !QStringLiteral("<>:\"/\\|?*").contains(c))
            part += c;
    part = part.simplified().left(kMaxNamePart);
    while (part.endsWith(u'.') || part.endsWith(u' '))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("profile") : part;
}

// What the name of a backup without its extension tells
// ("2027-01-04 10-31-07 before duel", "2027-01-04 10-31-07-2 before duel").
struct BackupName
{
    QString time;       // as the name writes it: in the order of the times
    int copy = 1;       // the n after the time of a backup made in a second that had one already
    QString replacedBy; // "duel"
};

// The number the digits at [from, to) of the text write; -1 when one is no digit.
int DigitsValue(QStringView text, qsizetype from, qsizetype to)
{
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// Nothing for a name that is no backup's. Read by hand, as every transfer lists the
// folder: a date parser or a regular expression would cost more than the rest.
std::optional<BackupName> ParseStem(const QString& stem)
{
    const QStringView s(stem);
    if (s.size() < kNameTimeLength || s.contains(u'.') || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u'-'
        || s[16] != u'-')
        return std::nullopt;
    if (!QDate::isValid(DigitsValue(s, 0, 4), DigitsValue(s, 5, 7), DigitsValue(s, 8, 10))
        || !QTime::isValid(DigitsValue(s, 11, 13), DigitsValue(s, 14, 16), DigitsValue(s, 17, 19)))
        return std::nullopt;
    BackupName name;
    name.time = stem.left(kNameTimeLength);
    qsizetype at = kNameTimeLength;
    if (at < s.size() && s[at] == u'-') {
        qsizetype end = at + 1;
        while (end < s.size() && end - at <= 6 && s[end] >= u'0' && s[end] <= u'9')
            ++end;
        name.copy = DigitsValue(s, at + 1, end);
        if (end == at + 1 || name.copy < 1)
            return std::nullopt;
        at = end;
    }
    if (!s.mid(at).startsWith(kBefore) || s.size() == at + kBefore.size())
        return std::nullopt;
    name.replacedBy = stem.mid(at + kBefore.size());
    return name;
}

// The part of a file's name that all files of one backup share.
QString StemOf(const QString& fileName) { return fileName.left(fileName.indexOf(u'.')); }

struct ListedBackup
{
    QString path; // native separators
    BackupName name;
};

// The backups of the folder, the newest first: by the time in their names, then (of
// one second) by their numbers.
std::vector<ListedBackup> BackupsAmong(const QString& folder, const QStringList& fileNames)
{
    std::vector<ListedBackup> listed;
    const QDir dir(folder);
    for (const QString& fileName : fileNames) {
        if (!fileName.endsWith(kProfileSuffix))
            continue;
        std::optional<BackupName> name = ParseStem(fileName.chopped(kProfileSuffix.size()));
        if (name)
            listed.push_back({QDir::toNativeSeparators(dir.filePath(fileName)), std::move(*name)});
    }
    std::sort(listed.begin(), listed.end(), [](const ListedBackup& a, const ListedBackup& b) {
        if (a.name.time != b.name.time)
            return a.name.time > b.name.time;
        if (a.name.copy != b.name.copy)
            return a.name.copy > b.name.copy;
        return a.path > b.path;
    });
    return listed;
}

// Without a name filter: QDir would make a regular expression of it.
std::vector<ListedBackup> BackupsIn(const QString& folder)
{
    return BackupsAmong(folder, QDir(folder).entryList(QDir::Files));
}

std::optional<QByteArray> ReadWave(const QString& path, platform::FileFault* fault = nullptr)
{
    std::string bytes;
    const platform::FileFault read = platform::ReadRegularFile(SystemFilePath(path), kMaxWaveBytes, bytes);
    if (fault)
        *fault = read;
    if (read != platform::FileFault::None)
        return std::nullopt;
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A backup as a profile, its gamma as the game had it (a profile's load makes a
// gamma of 0 read as 100).
std::optional<CurrentProfile> ReadBackup(AppContext& context, const QString& path, QString* error, bool* passwordKnown)
{
    std::optional<CurrentProfile> kept = ReadProfileFile(context, path, error, passwordKnown);
    // Only a gamma read as 100 may have been another in the file.
    if (!kept || kept->catalogue.value(kGammaPercentRow) != QLatin1String("100"))
        return kept;
    const QString gamma = ReadProfileKey(path, SettingsCatalogue::SectionName(Section::Advanced),
                                         kept->catalogue.row(kGammaPercentRow).valueName);
    if (gamma != QLatin1String("<invalid>"))
        kept->catalogue.value(kGammaPercentRow) = gamma;
    return kept;
}

// The ignored names as a transfer writes them: up to the first empty slot.
std::vector<QString> IgnoredNames(const std::vector<QString>& list)
{
    std::vector<QString> names;
    for (std::size_t slot = 1; slot < list.size() && !list[slot].trimmed().isEmpty(); ++slot)
        names.push_back(list[slot]);
    return names;
}

bool SameWave(const QString& game, const QString& kept)
{
    if (IsNoValue(game) || IsNoValue(kept))
        return IsNoValue(game) == IsNoValue(kept);
    const std::optional<QByteArray> a = ReadWave(game);
    const std::optional<QByteArray> b = ReadWave(kept);
    return a && b && *a == *b;
}

// Whether the backup holds exactly these settings of the game.
bool HoldsTheSame(AppContext& context, const QString& backupPath, const CurrentProfile& game)
{
    bool passwordKnown = false;
    const std::optional<CurrentProfile> kept = ReadBackup(context, backupPath, nullptr, &passwordKnown);
    if (!kept || !passwordKnown)
        return false;
    for (const Section section : SettingsCatalogue::Sections())
        for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row)
            if (kept->catalogue.value(section, row) != game.catalogue.value(section, row))
                return false;
    if (IgnoredNames(kept->ignoreList) != IgnoredNames(game.ignoreList))
        return false;
    for (std::size_t i = 0; i < game.waveFiles.size(); ++i)
        if (!SameWave(game.waveFiles[i], kept->waveFiles[i]))
            return false;
    return true;
}

// The name of a new backup, without its extension: one that no file of the folder
// has, numbered above every backup of the same second so that it lists as the newest.
QString NewStem(const QString& folder, const std::vector<ListedBackup>& listed, const QString& replacedBy)
{
    const QString time = QDateTime::currentDateTime().toString(kNameTimeFormat);
    int copy = 1;
    for (const ListedBackup& backup : listed)
        if (backup.name.time == time)
            copy = std::max(copy, backup.name.copy + 1);
    const QDir dir(folder);
    QString stem;
    do {
        stem = (copy > 1 ? time + QStringLiteral("-%1").arg(copy) : time) + kBefore + NamePart(replacedBy);
        ++copy;
    } while (dir.exists(stem + kProfileSuffix) || dir.exists(stem + WaveCopySuffix(0))
             || dir.exists(stem + WaveCopySuffix(1)));
    return stem;
}

// Removes every backup beyond the newest kKeptBackups with its wave copies, wave
// copies whose backup was cut short, and temporary files that killed writers left.
// fileNames and listed: the folder's files and backups before the newest backup
// (newStem) was written; what another run writes meanwhile is its own to keep.
void RemoveOldBackups(const QString& folder, const QStringList& fileNames, const std::vector<ListedBackup>& listed,
                      const QString& newStem)
{
    QSet<QString> kept{newStem};
    QSet<QString> known; // a backup another run wrote since the listing is its to keep
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QString stem = StemOf(QFileInfo(listed[i].path).fileName());
        (i + 1 < static_cast<std::size_t>(kKeptBackups) ? kept : known).insert(stem);
    }

    const QDir dir(folder);
    std::map<QString, QStringList> groups;
    for (const QString& fileName : fileNames)
        if (ParseStem(StemOf(fileName)))
            groups[StemOf(fileName)] << fileName;
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [stem, files] : groups) {
        const QStringList members{stem + kProfileSuffix, stem + WaveCopySuffix(0), stem + WaveCopySuffix(1)};
        QStringList own;
        for (const QString& file : files) {
            if (platform::IsTemporaryFileName(file.toStdString())) {
                // Only those of writers that no longer run go.
                for (const QString& member : members)
                    platform::RemoveStaleTemporaries(SystemFilePath(dir.filePath(member)));
            } else {
                own << file;
            }
        }
        const bool complete = own.contains(members.first());
        if (kept.contains(stem) || (complete && !known.contains(stem)))
            continue;
        if (!complete && std::any_of(own.begin(), own.end(), [&](const QString& file) {
                return QFileInfo(dir.filePath(file)).lastModified().secsTo(now) <= kOrphanAgeSeconds;
            }))
            continue;
        // The profile file first: once it is gone the backup is no longer listed.
        for (const QString& member : members)
            QFile::remove(dir.filePath(member));
    }
}

// What could not be backed up, said once (the whole message): nothing is
// transferred after it.
bool Refuse(AppContext& context, const QString& text)
{
    Tell(context, text);
    return false;
}

bool RefuseWriting(AppContext& context, const QString& path, platform::FileFault fault)
{
    return Refuse(context, BackupText::tr("ERROR - The game's settings could not be backed up to '%1': %2. Nothing "
                                          "was transferred.")
                               .arg(path, FileFaultReason(fault)));
}

// Writes the backup: the wave copies first, then the profile file that names them,
// so that a backup is listed only once it is whole.
bool WriteBackup(AppContext& context, const QString& folder, const QString& stem, CurrentProfile game)
{
    if (!QDir().mkpath(folder))
        return Refuse(context, BackupText::tr("ERROR - The game's settings could not be backed up: the folder '%1' "
                                              "could not be made. Nothing was transferred.")
                                   .arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);
    QStringList written;
    const auto undo = [&written] {
        for (const QString& path : written)
            QFile::remove(path);
    };
    for (int i = 0; i < 2; ++i) {
        QString& wave = game.waveFiles[static_cast<std::size_t>(i)];
        if (IsNoValue(wave))
            continue;
        platform::FileFault fault = platform::FileFault::None;
        const std::optional<QByteArray> bytes = ReadWave(wave, &fault);
        if (!bytes) {
            if (fault == platform::FileFault::Missing) { // gone since it was seen
                wave = NotSetText();
                continue;
            }
            undo();
            return Refuse(context, BackupText::tr("ERROR - The game's settings could not be backed up: the file '%1' "
                                                  "could not be read: %2. Nothing was transferred.")
                                       .arg(wave, FileFaultReason(fault)));
        }
        const QString copy = QDir::toNativeSeparators(dir.filePath(stem + WaveCopySuffix(i)));
        fault = platform::WriteFileAtomically(
            SystemFilePath(copy), std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        if (fault != platform::FileFault::None) {
            undo();
            return RefuseWriting(context, copy, fault);
        }
        written << copy;
        wave = copy;
    }
    const QString profile = QDir::toNativeSeparators(dir.filePath(stem + kProfileSuffix));
    const platform::FileFault fault = WriteProfileFile(context, game, profile);
    if (fault != platform::FileFault::None) {
        undo();
        return RefuseWriting(context, profile, fault);
    }
    return true;
}

} // namespace

QString GameBackupsFolder(const AppContext& context)
{
    const QString chosen = GameStateOf(context).backupsFolder;
    if (!chosen.isEmpty())
        return chosen;
    // $XDG_DATA_HOME or ~/.local/share; the local application data on Windows.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    return QDir::toNativeSeparators(data + u'/' + ProductTitle() + u'/'
                                    + QString::fromLatin1(platform::BackupsFolderName()));
}

std::vector<GameBackup> ListGameBackups(const AppContext& context)
{
    const QString folder = GameBackupsFolder(context);
    std::vector<GameBackup> backups;
    if (folder.isEmpty())
        return backups;
    for (const ListedBackup& listed : BackupsIn(QDir::fromNativeSeparators(folder))) {
        GameBackup backup;
        backup.path = listed.path;
        backup.time = QDateTime::fromString(listed.name.time, kNameTimeFormat);
        backup.replacedBy = listed.name.replacedBy;
        const QString pilot =
            ReadProfileKey(backup.path, SettingsCatalogue::SectionName(Section::Dialog), QStringLiteral("PlayerName"));
        backup.pilotName = pilot == QLatin1String("<invalid>") ? QString() : pilot;
        backups.push_back(std::move(backup));
    }
    return backups;
}

bool BackUpGameSettings(AppContext& context, const QString& replacedBy)
{
    const QString folder = QDir::fromNativeSeparators(GameBackupsFolder(context));
    if (folder.isEmpty())
        return Refuse(context, BackupText::tr("ERROR - The game's settings could not be backed up: there is no "
                                              "folder for the user's data. Nothing was transferred."));
    // Settings that cannot be read cannot be kept: a transfer would replace them
    // without a way back (through a running wineserver it may well write them).
    GameSettingsNow now = ReadGameSettingsNow(context);
    if (now.wineTimedOut)
        return Refuse(context, BackupText::tr("ERROR - The game's settings could not be backed up: Wine did not "
                                              "answer while they were read from %1. Nothing was transferred.")
                                   .arg(now.unreadFile));
    if (now.unread())
        return Refuse(context, BackupText::tr("ERROR - The game's settings could not be backed up: they could not "
                                              "be read from %1. Nothing was transferred.")
                                   .arg(now.unreadFile));
    // The folder is listed once for all that follows, leftovers of killed writers too.
    const QStringList fileNames = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const std::vector<ListedBackup> listed = BackupsAmong(folder, fileNames);
    if (!listed.empty() && HoldsTheSame(context, listed.front().path, now.profile))
        return true;
    const QString stem = NewStem(folder, listed, replacedBy);
    if (!WriteBackup(context, folder, stem, std::move(now.profile)))
        return false;
    RemoveOldBackups(folder, fileNames, listed, stem);
    return true;
}

bool LoadGameBackup(AppContext& context, const QString& path)
{
    QString error;
    bool passwordKnown = true;
    std::optional<CurrentProfile> kept = ReadBackup(context, path, &error, &passwordKnown);
    if (!kept) {
        Tell(context, error);
        return false;
    }
    if (!passwordKnown)
        kept->catalogue.value(kPlayerPasswordRow) = RegistryText(
            QueryValue(context, GameKeyPath(Section::Dialog), kept->catalogue.row(kPlayerPasswordRow).valueName));
    context.profile = std::move(*kept);
    return true;
}

LaunchOutcome RestoreGameBackup(AppContext& context, const GameBackup& backup)
{
    return TransferAndLaunch(context,
                             {.profilePath = backup.path,
                              .profileName = QStringLiteral("backup of ") + backup.time.toString(kNameTimeFormat),
                              .restoresBackup = true,
                              .launch = false});
}

} // namespace vantrel
