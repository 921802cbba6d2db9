// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "options/Favourites.h"
#include "options/FileLocations.h"

#include <QDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Checks the favourites table and the helpers that locate the game, without any widgets. The path
// and slot rules run from data rows, where a slot ending in _data fills the table for the test of
// the same name. The tests that need settings or files build their own TestContext, so nothing
// carries over from one to the next. The table counts from 0 while stored keys and free-slot
// captions count from 1, so table[1] is Fav2Name and Fav2Path.
class TestFavourites : public QObject
{
    Q_OBJECT
private slots:
    void folderOfChosenFile_data();
    void folderOfChosenFile();
    void freeSlots_data();
    void freeSlots();
    void emptyStoreGivesFreeSlots();
    void storeKeepsEveryEntry();
    void gameExecutableFoundWithoutRegardToCase();
    void browseStartsWhereTheGameIs();
};

void TestFavourites::folderOfChosenFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder on a drive") << QStringLiteral("C:\\Games\\SubSpace\\subspace.exe")
                                       << QStringLiteral("C:\\Games\\SubSpace");
    // The root of a drive comes back without its backslash, "C:", while the Unix root further down
    // keeps its slash, since nothing would be left without it.
    QTest::newRow("root of a drive") << QStringLiteral("C:\\subspace.exe") << QStringLiteral("C:");
    QTest::newRow("wine prefix") << QStringLiteral("/home/pilot/.wine/drive_c/Games/SubSpace/SUBSPACE.EXE")
                                 << QStringLiteral("/home/pilot/.wine/drive_c/Games/SubSpace");
    QTest::newRow("other executable") << QStringLiteral("D:\\SS\\Continuum.exe") << QStringLiteral("D:\\SS");
    QTest::newRow("unix root") << QStringLiteral("/subspace.exe") << QStringLiteral("/");
}

void TestFavourites::folderOfChosenFile()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(FolderOfChosenFile(file), folder);
}

void TestFavourites::freeSlots_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("free");
    // Ordinary names that do not begin with "<", so no slot counts as free and the search answers
    // -1.
    const QStringList none{QStringLiteral("a - b"), QStringLiteral("c - d"), QStringLiteral("e - f"),
                           QStringLiteral("g - h"), QStringLiteral("i - j")};
    QTest::newRow("all used") << none << -1;
    QStringList third = none;
    // Index 2 takes caption number 3. With index 4 free as well, the expected 2 shows that the
    // lowest free index wins.
    third[2] = FreeSlotName(3);
    third[4] = FreeSlotName(5);
    QTest::newRow("lowest free") << third << 2;
    QStringList invalid = none;
    // Only the name decides, since FindFreeSlot is given no paths: a leading "<" makes the slot
    // free although this is not the usual caption.
    invalid[3] = QStringLiteral("<invalid> - Arena");
    QTest::newRow("invalid name counts as free") << invalid << 3;
}

void TestFavourites::freeSlots()
{
    QFETCH(QStringList, names);
    QFETCH(int, free);
    std::array<QString, kFavouriteCount> lines;
    // Each row must supply at least kFavouriteCount names, because at() does not allow an index
    // past the end.
    for (int i = 0; i < kFavouriteCount; ++i)
        lines[static_cast<size_t>(i)] = names.at(i);
    QCOMPARE(FindFreeSlot(lines), free);
}

void TestFavourites::emptyStoreGivesFreeSlots()
{
    TestContext t;
    const FavouritesTable table = ReadFavourites(*t.settings);
    for (int i = 0; i < kFavouriteCount; ++i) {
        QCOMPARE(table[static_cast<size_t>(i)].name, QStringLiteral("<click to add Favourite %1>").arg(i + 1));
        QVERIFY(table[static_cast<size_t>(i)].path.isEmpty());
    }
}

void TestFavourites::storeKeepsEveryEntry()
{
    TestContext t;
    FavouritesTable table = EmptyFavourites();
    table[1] = {QStringLiteral("Pilot - SSCX Zone"), QStringLiteral("C:\\Profiles\\pilot.vpf")};
    // The "&" must come back as it was written; doubling it is a matter for menu captions, not for
    // the store.
    table[3] = {QStringLiteral("Other & Co - Arena"), t.path(QStringLiteral("profiles/other.vpf"))};
    WriteFavourites(*t.settings, table);
    // The values have to be in the file before a second settings object opens it below.
    t.settings->sync();

    PersistedSettings reopened(t.path(QStringLiteral("settings/Vantrel.conf")));
    QCOMPARE(reopened.read(QStringLiteral("Favourites"), QStringLiteral("Fav2Name"), {}), table[1].name);
    QCOMPARE(reopened.read(QStringLiteral("Favourites"), QStringLiteral("Fav2Path"), {}), table[1].path);
    QCOMPARE(reopened.read(QStringLiteral("Favourites"), QStringLiteral("Fav1Name"), {}), FreeSlotName(1));
    // Asks whether the key is there, because reading an empty path would look the same as reading
    // a key that was never written.
    QVERIFY(reopened.contains(QStringLiteral("Favourites"), QStringLiteral("Fav5Path")));
    const FavouritesTable back = ReadFavourites(reopened);
    for (int i = 0; i < kFavouriteCount; ++i) {
        QCOMPARE(back[static_cast<size_t>(i)].name, table[static_cast<size_t>(i)].name);
        QCOMPARE(back[static_cast<size_t>(i)].path, table[static_cast<size_t>(i)].path);
    }
}

void TestFavourites::gameExecutableFoundWithoutRegardToCase()
{
    TestContext t;
    QVERIFY(FindGameExecutable(t.path(QStringLiteral("game"))).isEmpty());
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/SubSpace.EXE")), "MZ"));
    // The answer is the bare file name as spelled on disk, not a full path and not a lower-case
    // form.
    QCOMPARE(FindGameExecutable(t.path(QStringLiteral("game"))), QStringLiteral("SubSpace.EXE"));
    QVERIFY(FindGameExecutable(QStringLiteral("<not set>")).isEmpty());
}

void TestFavourites::browseStartsWhereTheGameIs()
{
    TestContext t;
    // The game beside the program: start there.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("program/SUBSPACE.exe")), "MZ"));
    GameBrowseStart start = GameBrowseStartFor(t.context);
    QCOMPARE(start.folder, t.context.programFolder);
    QCOMPARE(start.fileName, QStringLiteral("SUBSPACE.exe"));

    // With the game gone from the program folder the start falls back, and the proposed name
    // becomes the plain lower-case one.
    QVERIFY(QFile::remove(t.path(QStringLiteral("program/SUBSPACE.exe"))));
    start = GameBrowseStartFor(t.context);
#ifdef Q_OS_WIN
    QCOMPARE(start.folder, t.context.programFolder);
#else
    // Elsewhere the program's data folder never holds the game: the current game folder.
    QCOMPARE(start.folder, t.context.gameFolder);
#endif
    QCOMPARE(start.fileName, QStringLiteral("subspace.exe"));
}

QTEST_GUILESS_MAIN(TestFavourites)
#include "tst_favourites.moc"
