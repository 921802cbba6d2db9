// SPDX-License-Identifier: GPL-3.0-or-later
#include "code/ConfigCode.h"
#include "common/Catalogue.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vantrel;

namespace {

// Tests the conversion between 55 flags and the dashed code text, with no window involved. FlagsOf
// and NamesOf turn name lists into flags and back, so the tables can speak of settings and not of
// bit numbers. Encoding is checked against fixed codes first; the decode table then encodes its
// results again and compares text, which rests on the encoder being right. The remaining tests tie
// the coded names to the settings catalogue and read flags from its values.
ConfigFlags FlagsOf(const QStringList& names)
{
    ConfigFlags flags{};
    for (const QString& name : names) {
        const int index = CodedFlagIndex(name);
        // A misspelt name in a table stops the run instead of quietly testing a smaller set.
        if (index < 0)
            qFatal("unknown coded name");
        flags[static_cast<size_t>(index)] = true;
    }
    return flags;
}

QStringList NamesOf(const ConfigFlags& flags)
{
    QStringList names;
    for (int index = 0; index < kCodedFlagCount; ++index)
        if (flags[static_cast<size_t>(index)])
            names << CodedValueName(index);
    // Sorted by name, so callers must sort their expected list as well before comparing.
    names.sort();
    return names;
}

ConfigFlags AllSet()
{
    // Left without initial values because fill writes every element right after.
    ConfigFlags flags;
    flags.fill(true);
    return flags;
}

} // namespace

class TestConfigCode : public QObject
{
    Q_OBJECT
private slots:
    void positionsCoverEveryPlaceOnce()
    {
        // D, N, O and U are missing, which leaves 32 characters, one for each value of five flags.
        QCOMPARE(ConfigCodeAlphabet(), QStringLiteral("0123456789ABCEFGHIJKLMPQRSTVWXYZ"));
        QSet<QString> names;
        for (int index = 0; index < kCodedFlagCount; ++index) {
            // Going from index to name and back must end at the same index, for positions and for
            // value names alike.
            QCOMPARE(CodePositionIndex(CodePositionName(index)), index);
            QCOMPARE(CodedFlagIndex(CodedValueName(index)), index);
            names.insert(CodedValueName(index));
        }
        // A set drops duplicates, so a full count proves that no two positions share a name.
        QCOMPARE(names.size(), kCodedFlagCount);
        QCOMPARE(CodePositionName(0), QStringLiteral("A1"));
        // Five positions for each letter from A to K: 10 * 5 + 4 = 54. The position letters do
        // include D, unlike the characters of the code.
        QCOMPARE(CodePositionName(54), QStringLiteral("K5"));
        QCOMPARE(CodedValueName(CodePositionIndex(QStringLiteral("A5"))), QStringLiteral("Emulator"));
        QCOMPARE(CodedValueName(CodePositionIndex(QStringLiteral("G5"))), QStringLiteral("SystemSSShield"));
        QCOMPARE(CodedValueName(CodePositionIndex(QStringLiteral("K1"))), QStringLiteral("AvoidPageFlipping"));
        // L1 and A6 lie just past the last letter and the last digit; the next two check case and
        // plain nonsense.
        QCOMPARE(CodePositionIndex(QStringLiteral("L1")), -1);
        QCOMPARE(CodePositionIndex(QStringLiteral("A6")), -1);
        QCOMPARE(CodePositionIndex(QStringLiteral("a1")), -1);
        QCOMPARE(CodePositionIndex(QStringLiteral("xx")), -1);
        QCOMPARE(CodedFlagIndex(QStringLiteral("SkipSplash")), -1);
        QCOMPARE(CodedFlagIndex(QStringLiteral("GammaPercent")), -1);
        QCOMPARE(CodedFlagIndex(QStringLiteral("systemfont")), -1);
    }

    // Every coded name but Emulator is an Advanced row; the two uncoded Advanced rows
    // are SkipSplash and GammaPercent.
    void positionsMatchTheCatalogue()
    {
        SettingsCatalogue catalogue;
        catalogue.InitCatalogue();
        int advanced = 0;
        for (int index = 0; index < kCodedFlagCount; ++index) {
            const QString name = CodedValueName(index);
            if (name == QLatin1String("Emulator"))
                QVERIFY(catalogue.findRow(Section::Options, name) != 0);
            else if (catalogue.findRow(Section::Advanced, name) != 0)
                ++advanced;
        }
        // All 55 coded names but Emulator. With SkipSplash and GammaPercent this makes the 56 rows
        // checked next, so a new Advanced row fails here until its place is settled.
        QCOMPARE(advanced, 54);
        QCOMPARE(SettingsCatalogue::RowCount(Section::Advanced), 56);
    }

    void encode_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("code");
        QTest::newRow("none") << QStringList() << QStringLiteral("0000-0000-0000");
        QTest::newRow("SystemFont") << QStringList{QStringLiteral("SystemFont")} << QStringLiteral("4000-0000-0000");
        // The fifth flag is worth 16. Skipping D moves the later letters down by one, so 16 is H
        // and not G.
        QTest::newRow("Emulator") << QStringList{QStringLiteral("Emulator")} << QStringLiteral("H000-0000-0000");
        QTest::newRow("SystemBullets") << QStringList{QStringLiteral("SystemBullets")}
                                       << QStringLiteral("1000-0000-0000");
        // 1 + 2 + 4 + 8 = 15, the highest value without the fifth flag, written G.
        QTest::newRow("group A but Emulator")
            << QStringList{QStringLiteral("SystemBullets"), QStringLiteral("SystemTiles"), QStringLiteral("SystemFont"),
                           QStringLiteral("TripleBuffer")}
            << QStringLiteral("G000-0000-0000");
        // B1, B3 and B4 are worth 1 + 4 + 8 = 13, in the second character.
        QTest::newRow("value 13 is E, D is skipped")
            << QStringList{QStringLiteral("SystemExhaust"), QStringLiteral("SystemBombs"),
                           QStringLiteral("SystemTrails")}
            << QStringLiteral("0E00-0000-0000");
        QTest::newRow("K5 in the eleventh place")
            << QStringList{QStringLiteral("SystemMap")} << QStringLiteral("0000-0000-00H0");
        QTest::newRow("the design caption") << QStringList{
            QStringLiteral("SystemFont"),    QStringLiteral("SystemSpectate"),   QStringLiteral("SystemStatusDisplay"),
            QStringLiteral("SystemLEDFont"), QStringLiteral("SystemEnergyFont"), QStringLiteral("SystemMessages"),
            QStringLiteral("SystemRadar"),   QStringLiteral("SystemWeapons"),    QStringLiteral("SystemStatus"),
            QStringLiteral("SystemPopups"),  QStringLiteral("SystemStatBox"),    QStringLiteral("SystemBanners"),
            QStringLiteral("SystemMap")} << QStringLiteral("4000-000G-0ZW0");
    }
    void encode()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, code);
        QCOMPARE(EncodeConfigCode(FlagsOf(names)), code);
    }

    // Eleven Zs for 55 flags; the twelfth character stays 0 as there is no flag left for it.
    void encodeAllSet() { QCOMPARE(EncodeConfigCode(AllSet()), QStringLiteral("ZZZZ-ZZZZ-ZZZ0")); }

    void decode_data()
    {
        // The sameAs column holds the normal form: upper case, dashes in place and a final 0.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sameAs");
        QTest::newRow("design caption") << QStringLiteral("4000-000G-0ZW0") << QStringLiteral("4000-000G-0ZW0");
        QTest::newRow("without dashes") << QStringLiteral("4000000G0ZW0") << QStringLiteral("4000-000G-0ZW0");
        // Dashes are skipped wherever they stand. What remains is 4, six zeros, G, 0, Z and W,
        // which is eleven characters, and the missing twelfth counts as 0.
        QTest::newRow("dashes anywhere") << QStringLiteral("-4-000000G0ZW") << QStringLiteral("4000-000G-0ZW0");
        QTest::newRow("lower case") << QStringLiteral("zzzz-zzzz-zzzz") << QStringLiteral("ZZZZ-ZZZZ-ZZZ0");
        QTest::newRow("twelfth ignored") << QStringLiteral("4000-000G-0ZWZ") << QStringLiteral("4000-000G-0ZW0");
        QTest::newRow("short text pads with 0") << QStringLiteral("4") << QStringLiteral("4000-0000-0000");
        QTest::newRow("empty text") << QString() << QStringLiteral("0000-0000-0000");
        // Only the first 14 characters are read: what follows cannot change or refuse it.
        QTest::newRow("beyond 14 ignored") << QStringLiteral("0000-0000-0000ZZ_!") << QStringLiteral("0000-0000-0000");
        // Thirteen dashes use up thirteen of the 14 characters read. Z is the fourteenth, so it is
        // still read and becomes the first place.
        QTest::newRow("dashes use up places") << QStringLiteral("-------------Z") << QStringLiteral("Z000-0000-0000");
        // One dash more pushes the Z out of the part that is read, leaving no characters and so no
        // flags.
        QTest::newRow("dashes then nothing") << QStringLiteral("--------------Z") << QStringLiteral("0000-0000-0000");
    }
    void decode()
    {
        QFETCH(QString, code);
        QFETCH(QString, sameAs);
        const auto flags = DecodeConfigCode(code);
        // The result is empty for a refused code, so it is checked before it is dereferenced.
        QVERIFY(flags);
        QCOMPARE(EncodeConfigCode(*flags), sameAs);
    }

    void decodeDesignCaptionSetsThirteenFlags()
    {
        // 4 sets A3, G sets H1 to H4, Z sets J1 to J5 and W, which is 28 = 4 + 8 + 16, sets K3 to
        // K5.
        const auto flags = DecodeConfigCode(QStringLiteral("4000-000G-0ZW0"));
        QVERIFY(flags);
        QStringList expected{
            QStringLiteral("SystemFont"),    QStringLiteral("SystemSpectate"),   QStringLiteral("SystemStatusDisplay"),
            QStringLiteral("SystemLEDFont"), QStringLiteral("SystemEnergyFont"), QStringLiteral("SystemMessages"),
            QStringLiteral("SystemRadar"),   QStringLiteral("SystemWeapons"),    QStringLiteral("SystemStatus"),
            QStringLiteral("SystemPopups"),  QStringLiteral("SystemStatBox"),    QStringLiteral("SystemBanners"),
            QStringLiteral("SystemMap")};
        expected.sort();
        QCOMPARE(NamesOf(*flags), expected);
    }

    void decodeAllZ()
    {
        const auto flags = DecodeConfigCode(QStringLiteral("zzzz-zzzz-zzzz"));
        QVERIFY(flags);
        // Compared as flags, since the encoded text alone would not show a wrong flag if encoder
        // and decoder shared a mistake.
        QCOMPARE(*flags, AllSet());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("prompt in place 1") << QStringLiteral("_000-0000-0000");
        // The twelfth place carries no flag, but a character outside the alphabet is refused there
        // too.
        QTest::newRow("prompt in place 12") << QStringLiteral("0000-0000-000_");
        QTest::newRow("D") << QStringLiteral("D000-0000-0000");
        QTest::newRow("n") << QStringLiteral("0000-n000-0000");
        QTest::newRow("O") << QStringLiteral("0000-0000-O000");
        // Short text is padded with zeros, yet what is there must still be valid.
        QTest::newRow("u") << QStringLiteral("000u");
        // A blank is not a separator; only dashes are skipped.
        QTest::newRow("blank") << QStringLiteral("4000 000G 0ZW0");
        QTest::newRow("colon") << QStringLiteral("40:0");
        QTest::newRow("exclamation") << QStringLiteral("!");
        QTest::newRow("non-latin letter") << QStringLiteral("\u00c9000-0000-0000");
    }
    void refused()
    {
        QFETCH(QString, code);
        QVERIFY(!DecodeConfigCode(code));
    }

    void randomRoundTrip()
    {
        // The fixed seed gives the same 5000 sets on each run, so a failure can be repeated.
        QRandomGenerator random(20261218);
        for (int pass = 0; pass < 5000; ++pass) {
            ConfigFlags flags;
            const quint64 bits = random.generate64();
            // Takes the low 55 of the 64 random bits, one for each flag; the others are not used.
            for (int index = 0; index < kCodedFlagCount; ++index)
                flags[static_cast<size_t>(index)] = (bits >> index) & 1;
            const QString code = EncodeConfigCode(flags);
            // Twelve characters and two dashes, the dashes at offsets 4 and 9.
            QCOMPARE(code.size(), 14);
            QCOMPARE(code.mid(4, 1), QStringLiteral("-"));
            QCOMPARE(code.mid(9, 1), QStringLiteral("-"));
            QCOMPARE(code.right(1), QStringLiteral("0"));
            const auto back = DecodeConfigCode(code);
            QVERIFY(back);
            QCOMPARE(*back, flags);
            // Codes must survive a change to lower case, as decoding accepts both.
            const auto lower = DecodeConfigCode(code.toLower());
            QVERIFY(lower);
            QCOMPARE(*lower, flags);
        }
    }

    void profileFlagsReadValuesByName()
    {
        SettingsCatalogue catalogue;
        catalogue.InitCatalogue();
        // Sets each row to 0 so that catalogue defaults cannot add flags. Rows count from 1, hence
        // the loop's bounds.
        for (const Section section : SettingsCatalogue::Sections())
            for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row)
                catalogue.value(section, row) = QStringLiteral("0");
        catalogue.value(Section::Advanced, catalogue.findRow(Section::Advanced, QStringLiteral("SystemFont"))) =
            QStringLiteral("1");
        // A value counts as set by the number it starts with: the leading blank and the trailing
        // letter do not matter, and 7 is as good as 1.
        catalogue.value(Section::Advanced, catalogue.findRow(Section::Advanced, QStringLiteral("SystemMap"))) =
            QStringLiteral(" 7x");
        catalogue.value(Section::Options, catalogue.findRow(Section::Options, QStringLiteral("Emulator"))) =
            QStringLiteral("1");
        // Outside the code: neither shows.
        catalogue.value(Section::Advanced, catalogue.findRow(Section::Advanced, QStringLiteral("SkipSplash"))) =
            QStringLiteral("1");
        catalogue.value(Section::Advanced, catalogue.findRow(Section::Advanced, QStringLiteral("GammaPercent"))) =
            QStringLiteral("125");
        // 4 for SystemFont and 16 for Emulator make L, and SystemMap makes the H in the eleventh
        // place.
        QCOMPARE(EncodeConfigCode(ProfileConfigFlags(catalogue)), QStringLiteral("L000-0000-00H0"));
    }
};

// Nothing here needs a GUI, so the test gets by with a QCoreApplication.
QTEST_GUILESS_MAIN(TestConfigCode)
#include "tst_configcode.moc"
