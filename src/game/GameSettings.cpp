// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameSettings.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/Text1252.h"
#include "game/GameFiles.h"
#include "game/GameState.h"
#include "game/ZoneList.h"
#include "platform/Bytes.h"
#include "platform/NativePaths.h"
#include "platform/RegistryStore.h"
#include "platform/SafeFiles.h"
#include "platform/WinePrefix.h"
#include "profile/PathHelpers.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <array>
#include <cmath>

namespace vantrel {

namespace {

// The warnings of a transfer, in the windows' language.
struct TransferText
{
    Q_DECLARE_TR_FUNCTIONS(GameSettings)
};

using platform::RegHandle;

void Warn(AppContext& context, const QString& text)
{
    if (context.messages)
        ShowMessage(*context.messages, text);
}

// What a transfer could not do, told once at its end: one message, however many
// files failed.
class TransferNotes
{
public:
    void add(const QString& warning) { m_notes << warning; }
    // Each warning keeps its own words; several make one message, a blank line apart.
    void show(AppContext& context) const
    {
        if (!m_notes.isEmpty())
            Warn(context, m_notes.join(QStringLiteral("\n\n")));
    }

private:
    QStringList m_notes;
};

QString SystemText(const std::string& text)
{
    // Paths come back from the platform layer as UTF-8 on every system.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString CouldNotWrite(const QString& path)
{
    return TransferText::tr("WARNING - Could not write the file %1.").arg(path);
}

// A wave recording the game may send to other players: a short sound, nothing else.
constexpr std::size_t kMaxWaveBytes = 16u << 20;

// A file of the game folder, which other players may be able to write into: a link
// there is replaced by a file of the folder, never followed out of it.
bool WriteGameFile(const QString& path, const QByteArray& bytes)
{
    const std::string systemPath = SystemFilePath(path);
    const std::string_view wanted(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A file that already holds these bytes is left as it is: writing it again would
    // change nothing but cost a flush to the disk at every transfer.
    std::string present;
    if (!QFileInfo(path).isSymLink()
        && platform::ReadRegularFile(systemPath, wanted.size(), present) == platform::FileFault::None
        && present == wanted)
        return true;
    return platform::WriteFileAtomically(systemPath, wanted, platform::AtLink::ReplaceLink)
           == platform::FileFault::None;
}

// Why the bytes read for a wave file may not be copied; empty when they may.
QString WaveFault(platform::FileFault fault, const std::string& bytes)
{
    if (fault == platform::FileFault::TooLarge)
        return TransferText::tr("it is larger than 16 MiB");
    if (fault != platform::FileFault::None)
        return FileFaultReason(fault);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return TransferText::tr("it is not a RIFF/WAVE sound file");
    return QString();
}

// Profile wave file `index` to the game's record<index>.wav.
void CopyWaveFile(const CurrentProfile& profile, const QString& gameFolder, int index, TransferNotes& notes)
{
    const std::optional<WaveCopy> copy = PlanWaveCopy(profile, gameFolder, index);
    if (!copy)
        return;
    if (!copy->refusal.isEmpty())
        notes.add(copy->refusal);
    else if (!WriteGameFile(copy->target, copy->bytes))
        notes.add(CouldNotWrite(copy->target));
}

// The ignore list up to its first empty slot, as ignore.txt holds it.
bool WriteIgnoreFileNoting(const CurrentProfile& profile, const QString& gameFolder, TransferNotes& notes)
{
    QByteArray bytes;
    const std::vector<QString>& list = profile.ignoreList;
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i].trimmed().isEmpty())
            break;
        bytes += ToCp1252(list[i]) + "\r\n";
    }
    const QString path = GameFilePath(gameFolder, QStringLiteral("ignore.txt"));
    if (WriteGameFile(path, bytes))
        return true;
    notes.add(CouldNotWrite(path));
    return false;
}

// The game's keys, each opened once for all its values.
class OpenGameKeys
{
public:
    explicit OpenGameKeys(platform::RegistryStore& store)
        : m_store(store)
    {
        for (const Section section : SettingsCatalogue::Sections()) {
            const std::size_t k = static_cast<std::size_t>(section);
            m_opened[k] = store.openKey(ToCp1252String(GameKeyPath(section)), platform::kGameKeyAccess, m_keys[k]);
        }
    }
    ~OpenGameKeys()
    {
        for (const RegHandle key : m_keys)
            m_store.closeKey(key);
    }
    OpenGameKeys(const OpenGameKeys&) = delete;
    OpenGameKeys& operator=(const OpenGameKeys&) = delete;

    RegHandle key(Section section) const { return m_keys[static_cast<std::size_t>(section)]; }
    bool exists(Section section) const { return m_opened[static_cast<std::size_t>(section)] == platform::kRegSuccess; }
    // True when not one of them exists: the game has never run for this Windows
    // user, or in this Wine prefix. Its keys are not made for it (the game makes them as it wants
    // them); the transfer can only say so.
    bool noneExists() const
    {
        for (const long opened : m_opened)
            if (opened != platform::kRegFileNotFound)
                return false;
        return true;
    }

private:
    platform::RegistryStore& m_store;
    std::array<RegHandle, kSectionCount> m_keys{};
    std::array<long, kSectionCount> m_opened{};
};

} // namespace

QString GameKeyPath(Section section)
{
    return QStringLiteral("Software\\Virgin\\SubSpace\\") + SettingsCatalogue::SectionName(section);
}

std::optional<WaveCopy> PlanWaveCopy(const CurrentProfile& profile, const QString& gameFolder, int index)
{
    WaveCopy copy;
    copy.source = profile.waveFiles.at(static_cast<size_t>(index));
    if (IsNoValue(copy.source) || IsNoValue(gameFolder))
        return std::nullopt;
    copy.target = GameFilePath(gameFolder, QStringLiteral("record%1.wav").arg(index));
    // Either separator may stand in a path ("C:/Games" from a file dialog).
    const auto spelled = [](const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); };
    if (spelled(copy.source).toUpper() == spelled(copy.target).toUpper())
        return std::nullopt;
    const QFileInfo sourceInfo(copy.source);
    const Qt::CaseSensitivity fileNameCase = platform::FileNamesIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The game's own file under another spelling. Only names that are both known
    // compare: a pipe or a deleted file has none, and neither has a target not made yet.
    const QString sourceName = sourceInfo.exists() ? sourceInfo.canonicalFilePath() : QString();
    const QString targetName = QFileInfo(copy.target).canonicalFilePath();
    if (!sourceName.isEmpty() && !targetName.isEmpty() && sourceName.compare(targetName, fileNameCase) == 0)
        return std::nullopt;
    if (!FileExists(copy.source)) {
        copy.refusal = TransferText::tr("WARNING - The wave file %1 no longer exists, so it was not copied to %2.")
                           .arg(copy.source, copy.target);
        return copy;
    }
    // A profile may come from anyone: only a sound is copied where the game may send it.
    std::string read;
    const platform::FileFault fault = platform::ReadRegularFile(SystemFilePath(copy.source), kMaxWaveBytes, read);
    const QString refused = WaveFault(fault, read);
    if (!refused.isEmpty()) {
        copy.refusal = TransferText::tr("WARNING - The wave file %1 was not copied to %2: %3.")
                           .arg(copy.source, copy.target, refused);
        return copy;
    }
    copy.bytes = QByteArray(read.data(), static_cast<qsizetype>(read.size()));
    return copy;
}

namespace {

// One value of a key already open.
RegistryValue QueryOpenKeyValue(platform::RegistryStore& store, RegHandle key, const QString& valueName)
{
    RegistryValue result;
    const std::string name = ToCp1252String(valueName);
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (store.queryValue(key, name, &type, nullptr, &size) == platform::kRegSuccess) {
        std::string data;
        if (type == platform::kRegSz) {
            if (store.queryValue(key, name, &type, &data, &size) == platform::kRegSuccess) {
                // The text ends at its NUL; a string stored without one (size 0) is empty.
                const size_t nul = data.find('\0');
                result = FromCp1252(nul == std::string::npos ? data : data.substr(0, nul));
            }
        } else if (type == platform::kRegDword) {
            size = 4;
            if (store.queryValue(key, name, &type, &data, &size) == platform::kRegSuccess && data.size() == 4) {
                result = static_cast<qint32>(platform::DwordFromBytes(data));
            }
        }
    }
    return result;
}

} // namespace

RegistryValue QueryValue(AppContext& context, const QString& keyPath, const QString& valueName)
{
    if (!GameStateOf(context).registry)
        return {};
    platform::RegistryStore& store = *GameStateOf(context).registry;
    RegHandle key = 0;
    store.openKey(ToCp1252String(keyPath), platform::kGameKeyAccess, key);
    const RegistryValue result = QueryOpenKeyValue(store, key, valueName);
    store.closeKey(key);
    return result;
}

QString RegistryText(const RegistryValue& value)
{
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    if (const qint32* number = std::get_if<qint32>(&value))
        return QString::number(*number);
    return QString();
}

quint32 RegistryDword(const QString& text)
{
    const double value = NumericValue(text);
    constexpr double lowest = -2147483648.0;
    constexpr double highest = 4294967295.0;
    const double held = std::clamp(value, lowest, highest);
    const long long rounded =
        std::clamp(RoundHalfEven(held), static_cast<long long>(lowest), static_cast<long long>(highest));
    return static_cast<quint32>(rounded & 0xFFFFFFFFLL);
}

namespace {

// One value into a key already open: text (type "1") or number (type "4").
long SetOpenKeyValue(platform::RegistryStore& store, RegHandle key, const QString& valueName, const QString& value,
                     const QString& type)
{
    const std::string name = ToCp1252String(valueName);
    if (type == QLatin1String("1")) {
        std::string data = ToCp1252String(value);
        data.push_back('\0');
        return store.setValue(key, name, platform::kRegSz, data);
    }
    if (type == QLatin1String("4"))
        return store.setValue(key, name, platform::kRegDword, platform::DwordBytes(RegistryDword(value)));
    return platform::kRegInvalidParameter;
}

} // namespace

long SetKeyValue(AppContext& context, const QString& keyPath, const QString& valueName, const QString& value,
                 const QString& type)
{
    if (!GameStateOf(context).registry)
        return platform::kRegInvalidHandle;
    platform::RegistryStore& store = *GameStateOf(context).registry;
    RegHandle key = 0;
    store.openKey(ToCp1252String(keyPath), platform::kGameKeyAccess, key);
    const long result = SetOpenKeyValue(store, key, valueName, value, type);
    store.closeKey(key);
    return result;
}

GameSettingsNow ReadGameSettingsNow(AppContext& context)
{
    GameSettingsNow now;
    SettingsCatalogue& catalogue = now.profile.catalogue;
    catalogue.InitCatalogue();
    for (const Section section : SettingsCatalogue::Sections())
        now.values[static_cast<std::size_t>(section)].resize(
            static_cast<std::size_t>(SettingsCatalogue::RowCount(section)));
    if (platform::RegistryStore* store = GameStateOf(context).registry.get()) {
        store->beginBatch(); // one reading of the store for all rows
        {
            const OpenGameKeys keys(*store);
            for (const Section section : SettingsCatalogue::Sections()) {
                const std::size_t k = static_cast<std::size_t>(section);
                now.keyExists[k] = keys.exists(section);
                for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row) {
                    RegistryValue& value = now.values[k][static_cast<std::size_t>(row - 1)];
                    value = QueryOpenKeyValue(*store, keys.key(section), catalogue.row(section, row).valueName);
                    catalogue.value(section, row) = RegistryText(value);
                }
            }
        }
        store->commitBatch();
        now.wineTimedOut = store->takeWineTimedOut();
        now.unreadFile = SystemText(store->takeFailedFile());
    }

    now.profile.ignoreList = ReadGameIgnoreList(context.gameFolder);
    for (int i = 0; i < 2; ++i) {
        const QString wave = IsNoValue(context.gameFolder)
                                 ? QString()
                                 : GameFilePath(context.gameFolder, QStringLiteral("record%1.wav").arg(i));
        now.profile.waveFiles.at(static_cast<size_t>(i)) = FileExists(wave) ? wave : NotSetText();
    }
    return now;
}

QString GameSettingsUnreadText(const GameSettingsNow& now)
{
    if (now.wineTimedOut)
        return WineDidNotAnswerText(now.unreadFile, false);
    return TransferText::tr("WARNING - Could not read the game's settings from %1.").arg(now.unreadFile);
}

void ReadGameSettings(AppContext& context)
{
    GameSettingsNow now = ReadGameSettingsNow(context);
    if (now.unread())
        Warn(context, GameSettingsUnreadText(now));
    context.profile = std::move(now.profile);
}

bool WriteIgnoreFile(AppContext& context)
{
    TransferNotes notes;
    const bool written = WriteIgnoreFileNoting(context.profile, context.gameFolder, notes);
    notes.show(context);
    return written;
}

QString WineDidNotAnswerText(const QString& file, bool writing)
{
    const QString seconds = QString::number(platform::kWineTimeLimitMs / 1000);
    const QString what =
        writing ? TransferText::tr("WARNING - Wine did not answer within %1 seconds, so the game's settings "
                                   "were not written into %2.")
                : TransferText::tr("WARNING - Wine did not answer within %1 seconds, so the game's settings "
                                   "could not be read from %2.");
    return what.arg(seconds, file) + u' '
           + TransferText::tr("A Wine program may be hanging: end it (\"wineserver -k\" "
                              "ends every Wine program of the prefix) and try again.");
}

QString GameNeverRanText()
{
    if (platform::GameRunsUnderWine())
        return TransferText::tr("WARNING - The game has not stored its settings in this Wine prefix yet. "
                                "Start SubSpace once, then transfer again.");
    return TransferText::tr("WARNING - The game has not stored its settings for this Windows user yet. "
                            "Start SubSpace once, then transfer again.");
}

bool GameNeverRanHere(AppContext& context)
{
    platform::RegistryStore* store = GameStateOf(context).registry.get();
    if (!store)
        return false;
    store->beginBatch();
    bool none = false;
    {
        const OpenGameKeys keys(*store);
        none = keys.noneExists();
    }
    store->commitBatch();
    // A store that could not be read holds no keys either: its reading said so.
    return none && store->takeFailedFile().empty();
}

void WriteGameSettings(AppContext& context)
{
    // Copies: what goes to the game is the profile and the game folder as they are now.
    const CurrentProfile profile = context.profile;
    const QString gameFolder = context.gameFolder;
    WriteGameSettings(context, profile, gameFolder, {});
}

bool WriteGameSettings(AppContext& context, const CurrentProfile& profile, const QString& gameFolder,
                       const std::function<bool()>& beforeWriting)
{
    platform::RegistryStore* store = GameStateOf(context).registry.get();
    // What goes first reads the game's settings within the transfer's batch: the store
    // is read once (through a running wineserver, one Wine program).
    if (store)
        store->beginBatch();
    if (beforeWriting && !beforeWriting()) {
        if (store)
            store->commitBatch(); // nothing changed, nothing written
        return false;
    }
    TransferNotes notes;
    const SettingsCatalogue& catalogue = profile.catalogue;
    if (store) {
        std::string failed;
        {
            const OpenGameKeys keys(*store);
            // A store that could not be read holds no keys either: that is said below.
            const bool noKeys = keys.noneExists();
            failed = store->takeFailedFile();
            if (noKeys && failed.empty())
                notes.add(GameNeverRanText());
            for (const Section section : SettingsCatalogue::Sections()) {
                for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row) {
                    const CatalogueRow& r = catalogue.row(section, row);
                    SetOpenKeyValue(*store, keys.key(section), r.valueName, r.value, r.type);
                }
            }
        }
        store->commitBatch();
        const bool silent = store->takeWineTimedOut();
        if (failed.empty())
            failed = store->takeFailedFile();
        if (silent)
            notes.add(WineDidNotAnswerText(SystemText(failed), true));
        else if (!failed.empty())
            notes.add(
                TransferText::tr("WARNING - Could not write the game's settings into %1.").arg(SystemText(failed)));
    }

    // Without a game folder there is nowhere to write; the launch that follows says so.
    if (!IsNoValue(gameFolder)) {
        WriteIgnoreFileNoting(profile, gameFolder, notes);
        CopyWaveFile(profile, gameFolder, 0, notes);
        CopyWaveFile(profile, gameFolder, 1, notes);
    }
    notes.show(context);
    return true;
}

} // namespace vantrel
