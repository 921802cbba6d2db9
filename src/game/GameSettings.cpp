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

QString CouldNotWrite(const QString& path)
{
    return TransferText::tr("WARNING - Could not write the file %1.").arg(path);
}

// A wave recording the game may send to other players: a short sound, nothing else.
constexpr std::size_t kMaxWaveBytes = 16u << 20;

bool WriteGameFile(const QString& path, const QByteArray& bytes)
{
    const std::string systemPath = SystemFilePath(path);
    const std::string_view wanted(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A file that already holds these bytes is left as it is: writing it again would
    // change nothing but cost a flush to the disk at every transfer.
    std::string present;
    if (platform::ReadRegularFile(systemPath, wanted.size(), present) == platform::FileFault::None && present == wanted)
        return true;
    return platform::WriteFileAtomically(systemPath, wanted) == platform::FileFault::None;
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
void CopyWaveFile(AppContext& context, int index, TransferNotes& notes)
{
    const QString source = context.profile.waveFiles.at(static_cast<size_t>(index));
    if (IsNoValue(source))
        return;
    const QString target = GameFilePath(context.gameFolder, QStringLiteral("record%1.wav").arg(index));
    // Either separator may stand in a path ("C:/Games" from a file dialog).
    const auto spelled = [](const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); };
    if (spelled(source).toUpper() == spelled(target).toUpper())
        return;
    const QFileInfo sourceInfo(source);
    const Qt::CaseSensitivity fileNameCase = platform::FileNamesIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (sourceInfo.exists()
        && sourceInfo.canonicalFilePath().compare(QFileInfo(target).canonicalFilePath(), fileNameCase) == 0)
        return; // the game's own file under another spelling
    if (!FileExists(source)) {
        notes.add(TransferText::tr("WARNING - The wave file %1 no longer exists, so it was not copied to %2.")
                      .arg(source, target));
        return;
    }
    // A profile may come from anyone: only a sound is copied where the game may send it.
    std::string read;
    const platform::FileFault fault = platform::ReadRegularFile(SystemFilePath(source), kMaxWaveBytes, read);
    const QString refused = WaveFault(fault, read);
    if (!refused.isEmpty()) {
        notes.add(
            TransferText::tr("WARNING - The wave file %1 was not copied to %2: %3.").arg(source, target, refused));
        return;
    }
    const QByteArray bytes(read.data(), static_cast<qsizetype>(read.size()));
    if (!WriteGameFile(target, bytes))
        notes.add(CouldNotWrite(target));
}

// The ignore list up to its first empty slot, as ignore.txt holds it.
bool WriteIgnoreFileNoting(AppContext& context, TransferNotes& notes)
{
    QByteArray bytes;
    const std::vector<QString>& list = context.profile.ignoreList;
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i].trimmed().isEmpty())
            break;
        bytes += ToCp1252(list[i]) + "\r\n";
    }
    const QString path = GameFilePath(context.gameFolder, QStringLiteral("ignore.txt"));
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
    // True when not one of them exists: under Wine, a prefix in which the game has
    // never run. Its keys are not made for it (the game makes them as it wants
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

RegistryValue QueryValue(AppContext& context, const QString& keyPath, const QString& valueName)
{
    if (!GameStateOf(context).registry)
        return {};
    platform::RegistryStore& store = *GameStateOf(context).registry;
    RegHandle key = 0;
    store.openKey(ToCp1252String(keyPath), platform::kGameKeyAccess, key);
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
    store.closeKey(key);
    return result;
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

void ReadGameSettings(AppContext& context)
{
    SettingsCatalogue& catalogue = context.profile.catalogue;
    if (GameStateOf(context).registry)
        GameStateOf(context).registry->beginBatch(); // one reading of the store for all rows
    for (const Section section : SettingsCatalogue::Sections()) {
        const QString keyPath = GameKeyPath(section);
        for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row) {
            const RegistryValue value = QueryValue(context, keyPath, catalogue.row(section, row).valueName);
            if (const QString* text = std::get_if<QString>(&value))
                catalogue.value(section, row) = *text;
            else if (const qint32* number = std::get_if<qint32>(&value))
                catalogue.value(section, row) = QString::number(*number);
            else
                catalogue.value(section, row).clear();
        }
    }
    if (GameStateOf(context).registry) {
        GameStateOf(context).registry->commitBatch();
        const std::string failed = GameStateOf(context).registry->takeFailedFile();
        if (!failed.empty())
            Warn(context, TransferText::tr("WARNING - Could not read the game's settings from %1.")
                              .arg(QString::fromLocal8Bit(failed.data(), static_cast<qsizetype>(failed.size()))));
    }

    ReadIgnoreFile(context);

    for (int i = 0; i < 2; ++i) {
        const QString wave = IsNoValue(context.gameFolder)
                                 ? QString()
                                 : GameFilePath(context.gameFolder, QStringLiteral("record%1.wav").arg(i));
        context.profile.waveFiles.at(static_cast<size_t>(i)) = FileExists(wave) ? wave : NotSetText();
    }
}

bool WriteIgnoreFile(AppContext& context)
{
    TransferNotes notes;
    const bool written = WriteIgnoreFileNoting(context, notes);
    notes.show(context);
    return written;
}

QString GameNeverRanText()
{
    return TransferText::tr("WARNING - The game has not stored its settings in this Wine prefix yet. "
                            "Start SubSpace once, then transfer again.");
}

void WriteGameSettings(AppContext& context)
{
    TransferNotes notes;
    const SettingsCatalogue& catalogue = context.profile.catalogue;
    if (platform::RegistryStore* store = GameStateOf(context).registry.get()) {
        store->beginBatch();
        std::string failed;
        {
            const OpenGameKeys keys(*store);
            // A store that could not be read holds no keys either: that is said below.
            const bool noKeys = platform::GameRunsUnderWine() && keys.noneExists();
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
        if (failed.empty())
            failed = store->takeFailedFile();
        if (!failed.empty())
            notes.add(TransferText::tr("WARNING - Could not write the game's settings into %1.")
                          .arg(QString::fromLocal8Bit(failed.data(), static_cast<qsizetype>(failed.size()))));
    }

    // Without a game folder there is nowhere to write; the launch that follows says so.
    if (!IsNoValue(context.gameFolder)) {
        WriteIgnoreFileNoting(context, notes);
        CopyWaveFile(context, 0, notes);
        CopyWaveFile(context, 1, notes);
    }
    notes.show(context);
}

} // namespace vantrel
