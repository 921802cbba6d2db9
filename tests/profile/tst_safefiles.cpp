// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"
#include "TestContext.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel::platform;
using namespace vantrel::testing;

// Drives a file writer and a bounded reader through real faults on disk and checks both the
// reported FileFault and what is left in the folder. A test builds its files in a TestContext of
// its own, calls WriteFileAtomically, AtomicFileWriter or ReadRegularFile, then reads the result
// back with separate helpers. The writer is used in the order open, write, commit, and its target
// must keep the old bytes until the commit succeeds. Faults come from guard objects, so their
// scope decides which calls fail and which checks run after the fault has ended.
Q_DECLARE_METATYPE(vantrel::platform::FileFault)

// The program's one file writer and its bounded reads, against the faults a
// disk, a user or a hostile profile can bring.
class TestSafeFiles : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills the table,
    // then the test runs once for each row. Renaming one of a pair means renaming the other.
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writeFailingMidwayKeepsTheOldFile_data();
    void writeFailingMidwayKeepsTheOldFile();
    void linkedTargetIsReplacedThroughTheLink();
    void linkInASharedFolderIsReplaced_data();
    void linkInASharedFolderIsReplaced();
    void newFileIsWrittenWhole();
    void largeFileIsWrittenByteForByte_data();
    void largeFileIsWrittenByteForByte();
    void staleTemporariesAreRemoved();
    void boundedReads_data();
    void boundedReads();
};

namespace {
// Turns a Qt path into the bytes the file system uses, since the code under test takes std::string
// paths.
std::string Std(const QString& path) { return QFile::encodeName(path).toStdString(); }
const QByteArray kOld = "[Dialog]\r\nPlayerName=Old\r\n";
// The writer hands a large file to the disk a MiB at a time while it writes it.
constexpr qsizetype kStep = 1 << 20;

// Bytes that differ from place to place, so that a piece written twice or out of its
// place shows.
QByteArray Pattern(qsizetype size)
{
    // The bytes start out uninitialised, which is fine only because the loop sets each one.
    QByteArray bytes(size, Qt::Uninitialized);
    // Without i / 251 the values would repeat every 253 bytes. With it, offset 0 holds 0 but
    // offset 253 holds 1, and offset 4096 holds 239, so a page copied to the wrong place is
    // noticed.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + i / 251) % 253);
    return bytes;
}

// Writes the content in pieces of that size (all at once for 0).
bool WriteInPieces(AtomicFileWriter& writer, const QByteArray& content, qsizetype piece)
{
    // The step must not be 0 or the loop would not advance, hence at least 1. Empty content skips
    // the loop and returns true without one call to write, so the commit alone has to make the
    // empty file.
    if (piece == 0)
        piece = std::max<qsizetype>(content.size(), 1);
    for (qsizetype at = 0; at < content.size(); at += piece) {
        // The last piece is cut to what is left: a MiB and one byte in pieces of 4096 gives 256
        // full pieces and one of a single byte.
        const QByteArrayView part = QByteArrayView(content).sliced(at, std::min(piece, content.size() - at));
        if (!writer.write(std::string_view(part.data(), static_cast<size_t>(part.size()))))
            return false;
    }
    return true;
}
} // namespace

void TestSafeFiles::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("fault");
    // FileFault can be a column type because it is declared as a metatype above.
    QTest::addColumn<FileFault>("expected");
    QTest::newRow("full disk") << QStringLiteral("full disk") << FileFault::DiskFull;
    // A size limit has to be reported like a full disk. This row does not depend on SmallDisk,
    // which needs root.
    QTest::newRow("file too large for its limit") << QStringLiteral("size limit") << FileFault::DiskFull;
    QTest::newRow("read-only file") << QStringLiteral("read-only file") << FileFault::ReadOnly;
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder") << FileFault::ReadOnly;
    QTest::newRow("a folder in its place") << QStringLiteral("folder") << FileFault::NotRegular;
    QTest::newRow("a pipe in its place") << QStringLiteral("fifo") << FileFault::NotRegular;
}

void TestSafeFiles::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, fault);
    QFETCH(FileFault, expected);
    TestContext t;
    const QString folder = t.path(QStringLiteral("disk"));
    QDir().mkpath(folder);
    // Kept outside the if so that the disk lasts until the final checks have read from it.
    std::optional<SmallDisk> disk;
    if (fault == QLatin1String("full disk")) {
        disk.emplace(folder);
        if (!disk->works())
            QSKIP("a small disk needs root");
    }
    const QString target = folder + QStringLiteral("/profile.vpf");
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(target));
    else if (fault == QLatin1String("fifo"))
        QVERIFY(MakeFifo(target));
    else
        QVERIFY(WriteFileBytes(target, kOld));
    // Filled only after the old file is written, which itself needs room on this disk.
    if (fault == QLatin1String("full disk"))
        QVERIFY(disk->fill());
    // Replacing a file by rename asks for rights on its folder, not on the file, so ReadOnly can
    // be expected here only if the writer heeds the mode of the file itself.
    if (fault == QLatin1String("read-only file"))
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray content(48 * 1024, 'n'); // more than a block, less than the disk
    FileFault got = FileFault::None;
    {
        // The guard lives only in this block. The result is stored in got and compared afterwards,
        // so the checks below run once the guard is gone.
        std::unique_ptr<FailingWrites> failing;
        if (fault == QLatin1String("read-only folder"))
            failing = std::make_unique<FailingWrites>(FailingWrites::ReadOnlyFolder, folder);
        else if (fault == QLatin1String("size limit"))
            failing = std::make_unique<FailingWrites>(FailingWrites::FullDisk, folder);
        if (failing && !failing->works())
            QSKIP("this failure cannot be made here");
        got = WriteFileAtomically(Std(target),
                                  std::string_view(content.constData(), static_cast<size_t>(content.size())));
    }
    QCOMPARE(got, expected);
    // In the folder and pipe rows no old content was written, so there is nothing to compare.
    if (fault != QLatin1String("folder") && fault != QLatin1String("fifo"))
        QCOMPARE(ReadFileBytes(target), kOld);
    QCOMPARE(TemporaryFilesUnder(folder), QStringList());
}

void TestSafeFiles::writeFailingMidwayKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<qint64>("piece");
    // The room is smaller than the 5 MiB the test writes, so each row has to fail. Here 512 KiB of
    // room holds eight pieces of 64 KiB and the ninth fails.
    QTest::newRow("within the first MiB") << qint64(kStep / 2) << qint64(64 * 1024);
    // One byte more than a MiB: the first piece fits whole and the second meets the limit after a
    // single byte.
    QTest::newRow("just after the first MiB") << qint64(kStep + 1) << qint64(kStep);
    // Twelve pieces of 256 KiB make 3 MiB, and the thirteenth runs past the remaining 4099 bytes.
    QTest::newRow("after several MiB") << qint64(3 * kStep + 4099) << qint64(256 * 1024);
    QTest::newRow("after several MiB, in one write") << qint64(3 * kStep + 4099) << qint64(0);
}

void TestSafeFiles::writeFailingMidwayKeepsTheOldFile()
{
    QFETCH(qint64, room);
    QFETCH(qint64, piece);
    TestContext t;
    const QString target = t.path(QStringLiteral("chat.log"));
    // Patterned and longer than two MiB, so that even a partial overwrite with the 'n' bytes would
    // show.
    const QByteArray old = Pattern(2 * kStep + 17);
    QVERIFY(WriteFileBytes(target, old));
    const QByteArray content(5 * kStep, 'n');
    {
        // Declared before the writer and so destroyed after it: the writer has to clean up its
        // temporary file while writes still fail.
        FailingWrites failing(FailingWrites::FullDisk, t.dir.path(), room);
        if (!failing.works())
            QSKIP("this failure cannot be made here");
        AtomicFileWriter writer(Std(target));
        QVERIFY(writer.open());
        // The failure must show in write already, not first at the commit.
        QVERIFY(!WriteInPieces(writer, content, piece));
        // A commit after a failed write must refuse too, or a truncated file would replace the old
        // one. The fault still has to name the first cause afterwards.
        QVERIFY(!writer.commit());
        QCOMPARE(writer.fault(), FileFault::DiskFull);
    }
    QVERIFY(ReadFileBytes(target) == old); // not QCOMPARE: megabytes of bytes in a message
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
}

void TestSafeFiles::linkedTargetIsReplacedThroughTheLink()
{
    TestContext t;
    const QString real = t.path(QStringLiteral("elsewhere/user.reg"));
    QVERIFY(WriteFileBytes(real, kOld));
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    QDir().mkpath(t.path(QStringLiteral("prefix")));
    const QString link = t.path(QStringLiteral("prefix/user.reg"));
    // A relative link is resolved from the folder that holds it, here prefix, so a writer that
    // resolved it from the working directory would miss the real file.
    QVERIFY(QFile::link(QStringLiteral("../elsewhere/user.reg"), link));
    // Without an AtLink argument the link is followed: it stays a link, and the file it points to
    // gets the new content.
    QCOMPARE(WriteFileAtomically(Std(link), "new"), FileFault::None);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadFileBytes(real), QByteArray("new"));
    // The mask drops the 0x0700 bits, which Qt uses for the current user's rights, and keeps
    // owner, group and others. What remains must be read and write for the owner alone.
    QCOMPARE(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::WriteOwner); // kept as it was
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
}

void TestSafeFiles::linkInASharedFolderIsReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << QStringLiteral("symbolic");
    QTest::newRow("symbolic link to a missing file") << QStringLiteral("dangling");
    QTest::newRow("hard link") << QStringLiteral("hard");
    QTest::newRow("set-user file") << QStringLiteral("setuid");
}

// With AtLink::ReplaceLink the name itself gets a new file, and whatever it was linked to must
// stay untouched. Each kind prepares the target differently, but the checks after the write are
// shared.
void TestSafeFiles::linkInASharedFolderIsReplaced()
{
    QFETCH(QString, kind);
    TestContext t;
    const QString own = t.path(QStringLiteral("home/.bashrc"));
    QVERIFY(WriteFileBytes(own, kOld));
    QDir().mkpath(t.path(QStringLiteral("game")));
    const QString target = t.path(QStringLiteral("game/ignore.txt"));
    const QByteArray targetName = QFile::encodeName(target);
    if (kind == QLatin1String("symbolic"))
        QVERIFY(QFile::link(own, target));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(t.path(QStringLiteral("home/missing")), target));
    else if (kind == QLatin1String("hard"))
        QCOMPARE(::link(QFile::encodeName(own).constData(), targetName.constData()), 0);
    else {
        QVERIFY(WriteFileBytes(target, kOld));
        // The mode is set after the content because writing to a file can clear its set-user and
        // set-group bits.
        QCOMPARE(::chmod(targetName.constData(), 06775), 0);
    }
    QCOMPARE(WriteFileAtomically(Std(target), "new", AtLink::ReplaceLink), FileFault::None);
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(ReadFileBytes(target), QByteArray("new"));
    QCOMPARE(ReadFileBytes(own), kOld);
    // Writing through the dangling link would have created this file.
    QVERIFY(!QFile::exists(t.path(QStringLiteral("home/missing"))));
    struct stat info
    {};
    QCOMPARE(::stat(targetName.constData(), &info), 0);
    // A count of 1 shows that the name has a file of its own. In the hard link row it was 2 before
    // the write, shared with .bashrc.
    QCOMPARE(info.st_nlink, nlink_t(1));
    // The mask 07000 covers the set-user, set-group and sticky bits, so 06775 must come out as
    // 0775.
    QCOMPARE(info.st_mode & 07000, mode_t(0));
    if (kind == QLatin1String("setuid"))
        QCOMPARE(info.st_mode & 0777, mode_t(0775)); // the rest of its rights stay
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
}

void TestSafeFiles::newFileIsWrittenWhole()
{
    TestContext t;
    const QString target = t.path(QStringLiteral("log.txt"));
    AtomicFileWriter writer(Std(target));
    QVERIFY(writer.open());
    QVERIFY(writer.write("one "));
    QVERIFY(!QFile::exists(target)); // nothing shows until the commit
    QVERIFY(writer.write("two"));
    QVERIFY(writer.commit());
    QCOMPARE(ReadFileBytes(target), QByteArray("one two"));

    // Dropped before the commit: the old file stays.
    {
        // Leaving the block destroys the writer without a commit, which must discard "three" along
        // with its temporary file.
        AtomicFileWriter dropped(Std(target));
        QVERIFY(dropped.open());
        QVERIFY(dropped.write("three"));
    }
    QCOMPARE(ReadFileBytes(target), QByteArray("one two"));
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
}

void TestSafeFiles::largeFileIsWrittenByteForByte_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("piece");
    // Sizes lie on and around the MiB steps, where an error of one byte in the writer's
    // bookkeeping would show.
    const struct
    {
        const char* name;
        qint64 size;
    } sizes[] = {{"empty", 0},
                 {"one byte", 1},
                 {"a byte short of a MiB", kStep - 1},
                 {"a MiB", kStep},
                 {"a byte over a MiB", kStep + 1},
                 {"a byte short of two MiB", 2 * kStep - 1},
                 {"two MiB", 2 * kStep},
                 {"three MiB and a bit", 3 * kStep + 4099}};
    // Pages end exactly on a MiB, while 65521 does not divide it: sixteen such pieces reach
    // 1048336, so the seventeenth crosses the boundary 240 bytes in.
    const struct
    {
        const char* name;
        qint64 piece;
    } pieces[] = {{"at once", 0}, {"in pages", 4096}, {"in odd pieces", 65521}, {"in MiB and a byte", kStep + 1}};
    // Each size is combined with each way of cutting, 32 rows in all, with names such as "a MiB,
    // in odd pieces".
    for (const auto& size : sizes)
        for (const auto& piece : pieces)
            QTest::addRow("%s, %s", size.name, piece.name) << size.size << piece.piece;
}

void TestSafeFiles::largeFileIsWrittenByteForByte()
{
    QFETCH(qint64, size);
    QFETCH(qint64, piece);
    TestContext t;
    const QString target = t.path(QStringLiteral("chat.log"));
    // The old 26 bytes are there so that the empty row has to prove a real replacement: the file
    // must end with no bytes.
    QVERIFY(WriteFileBytes(target, kOld));
    const QByteArray content = Pattern(size);
    AtomicFileWriter writer(Std(target));
    QVERIFY(writer.open());
    QVERIFY(WriteInPieces(writer, content, piece));
    QVERIFY(writer.commit());
    const QByteArray written = ReadFileBytes(target);
    // The sizes are compared first, so that a short or long file fails with two readable numbers.
    QCOMPARE(written.size(), content.size());
    QVERIFY(written == content);
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
}

void TestSafeFiles::staleTemporariesAreRemoved()
{
    TestContext t;
    const QString target = t.path(QStringLiteral("duel.vpf"));
    QVERIFY(WriteFileBytes(target, kOld));
    const QStringList stale{QStringLiteral("duel.vpf.vantrel-0123456789abcdef.tmp"),
                            QStringLiteral("duel.vpf.00112233445566ff.tmp"), // earlier versions' names
                            QStringLiteral("duel.vpf.vantrel-Ab12Cd")};
    for (const QString& name : stale)
        QVERIFY(WriteFileBytes(t.path(name), "half"));
    // Its name has the same form as the first stale one, so only the lock can tell the writer to
    // leave it.
    const QString held = t.path(QStringLiteral("duel.vpf.vantrel-fedcba9876543210.tmp"));
    QVERIFY(WriteFileBytes(held, "being written"));
    // A backup of the target and a temporary that belongs to another file: neither may be swept up
    // with the target's leftovers.
    const QStringList others{QStringLiteral("duel.vpf.bak"), QStringLiteral("other.vpf.vantrel-0123456789abcdef.tmp")};
    for (const QString& name : others)
        QVERIFY(WriteFileBytes(t.path(name), "keep"));
    // A writer that still runs holds a lock on its file.
    const int fd = open(QFile::encodeName(held).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // A flock lock belongs to the open file description, so it also conflicts with a second open
    // in the same process. That lets the test play the other writer itself.
    QCOMPARE(flock(fd, LOCK_EX), 0);

    QCOMPARE(WriteFileAtomically(Std(target), "new"), FileFault::None);
    // Closing releases the lock, so it must wait until the write, which does the cleaning, is
    // over.
    close(fd);
    for (const QString& name : stale)
        QVERIFY2(!QFile::exists(t.path(name)), qPrintable(name));
    QVERIFY(QFile::exists(held));
    for (const QString& name : others)
        QVERIFY2(QFile::exists(t.path(name)), qPrintable(name));
    QCOMPARE(ReadFileBytes(target), QByteArray("new"));
}

void TestSafeFiles::boundedReads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FileFault>("expected");
    QTest::newRow("regular") << QStringLiteral("regular") << FileFault::None;
    QTest::newRow("through a link") << QStringLiteral("link") << FileFault::None;
    QTest::newRow("missing") << QStringLiteral("missing") << FileFault::Missing;
    QTest::newRow("folder") << QStringLiteral("folder") << FileFault::NotRegular;
    // No one opens the other end of this pipe, so a plain blocking open for reading would hang the
    // test instead of failing it.
    QTest::newRow("pipe") << QStringLiteral("fifo") << FileFault::NotRegular;
    // The device has no end to reach, so it must be refused for its type.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << FileFault::NotRegular;
    QTest::newRow("huge") << QStringLiteral("huge") << FileFault::TooLarge;
    QTest::newRow("unreadable") << QStringLiteral("unreadable") << FileFault::Unreadable;
}

// Prepares one kind of input at the path and reads it with a limit of 16 MiB. The "missing" kind
// matches no branch, so nothing is created for it.
void TestSafeFiles::boundedReads()
{
    QFETCH(QString, kind);
    QFETCH(FileFault, expected);
    TestContext t;
    QString path = t.path(QStringLiteral("input"));
    if (kind == QLatin1String("regular") || kind == QLatin1String("unreadable"))
        QVERIFY(WriteFileBytes(path, kOld));
    else if (kind == QLatin1String("link")) {
        QVERIFY(WriteFileBytes(t.path(QStringLiteral("real")), kOld));
        QVERIFY(QFile::link(t.path(QStringLiteral("real")), path));
    } else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(MakeFifo(path));
    else if (kind == QLatin1String("huge"))
        QVERIFY(MakeSparseFile(path, (16 << 20) + 1, kOld));
    else if (kind.startsWith(u'/'))
        path = kind;
    if (kind == QLatin1String("unreadable")) {
        if (RunningAsRoot())
            QSKIP("permissions do not bind for root");
        // An empty set of permissions takes the read right from the owner as well. Root could read
        // it all the same, hence the skip above.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    // Filled beforehand to show that a failed read empties the output and a successful one
    // replaces it rather than appending.
    std::string bytes = "stale";
    QCOMPARE(ReadRegularFile(Std(path), 16 << 20, bytes), expected);
    QCOMPARE(QByteArray::fromStdString(bytes), expected == FileFault::None ? kOld : QByteArray());
}

// Runs the tests without a GUI application, so no display is needed. The moc include below belongs
// here because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSafeFiles)
#include "tst_safefiles.moc"
