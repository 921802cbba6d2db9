// SPDX-License-Identifier: GPL-3.0-or-later
// A profile load on any file: never a crash, and a profile that loads saves and
// loads back to the same values.
#include "TestDataProtector.h"
#include "common/AppContext.h"
#include "common/MessageService.h"
#include "profile/ProfileFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

using namespace vantrel;

namespace {

// Answers each message with Ok at once, whichever buttons it offers, so a load or save that wants
// to warn cannot stop the run waiting for a user.
class SilentMessages : public MessageService
{
public:
    MsgResult show(const QString&, MsgIcon, MsgButtons, const QString&) override { return MsgResult::Ok; }
};

// The target's two files live in memory where the system has a folder for that
// (tmpfs): on a disk, the save of every input waits for its two flushes, which took
// most of the time of a run.
QString TemporaryFile(const char* name)
{
    const QString folder =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return folder + QStringLiteral("/vantrel-fuzz-%1-").arg(QCoreApplication::applicationPid())
           + QString::fromLatin1(name);
}

// Flattens a profile in a fixed order, so two equal lists mean equal profiles. The ignore list has
// no fixed length and therefore goes last, after the catalogue rows (counted from 1) and the two
// wave files.
QStringList Values(const CurrentProfile& p)
{
    QStringList values;
    for (Section section : SettingsCatalogue::Sections())
        for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
            values << p.catalogue.value(section, k);
    values << p.waveFiles[0] << p.waveFiles[1];
    for (const QString& name : p.ignoreList)
        values << name;
    return values;
}

// Values in enclosing quotes lose one pair at every load, as on Windows.
bool Quoted(const QStringList& values)
{
    // The size test keeps a lone quote mark from counting as its own closing partner.
    for (const QString& v : values)
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentMessages messages;
    static const QString input = TemporaryFile("in.vpf");
    static const QString copy = TemporaryFile("copy.vpf");
    // The static initialiser registers the handler once per process, not once per input. Both
    // paths are constructed before it, so at exit it runs before they are destroyed.
    static const bool cleanUp = std::atexit([] {
                                    QFile::remove(input);
                                    QFile::remove(copy);
                                })
                                == 0;
    (void)cleanUp;
    {
        // The inner scope closes the file, and so flushes it, before LoadProfile opens it by name.
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // A new context for each input, so that no value of an earlier one can affect the result.
    AppContext context;
    context.messages = &messages;
    context.protector = std::make_shared<platform::TestDataProtector>();
    context.profile.catalogue.InitCatalogue();
    // Refusing the input is a valid outcome; only a profile that loaded has to survive the round
    // trip.
    if (LoadProfile(context, input)) {
        const QStringList loaded = Values(context.profile);
        // Without this, a save that wrote nothing could go unnoticed, because the copy of an
        // earlier input would be loaded instead.
        QFile::remove(copy);
        SaveProfile(context, copy);
        // Emptied so that a catalogue value the second load fails to set shows up as a difference.
        context.profile.catalogue.clearValues();
        if (!LoadProfile(context, copy))
            std::abort();
        // One quoted value exempts the whole profile from the comparison, but its copy must still
        // have loaded.
        if (!Quoted(loaded) && Values(context.profile) != loaded)
            std::abort();
    }
    return 0;
}
