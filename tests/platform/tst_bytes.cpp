// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Bytes.h"

#include <QTest>

using namespace vantrel::platform;

// Checks the conversions between values and little-endian byte strings, for 32-bit numbers and for
// UTF-16 text, in both directions. Qt Test runs a slot once for each row built by the slot of the
// same name with _data added. Both string types are declared as metatypes because the tables carry
// them as columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::u16string)

class TestBytes : public QObject
{
    Q_OBJECT

private slots:
    void dword_data();
    void dword();
    void shortDwordIsZero();
    void utf16_data();
    void utf16();
    void oddByteIsDropped();
};

void TestBytes::dword_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("zero") << 0u << std::string(4, '\0');
    QTest::newRow("lowest byte first") << 0x01020304u << std::string("\x04\x03\x02\x01", 4);
    QTest::newRow("all ones") << 0xFFFFFFFFu << std::string("\xff\xff\xff\xff", 4);
    // The length is passed because a string built from the bare literal would end at its first
    // NUL, here at once.
    QTest::newRow("high bit") << 0x80000000u << std::string("\x00\x00\x00\x80", 4);
}

void TestBytes::dword()
{
    QFETCH(uint, value);
    QFETCH(std::string, bytes);
    QCOMPARE(DwordBytes(value), bytes);
    QCOMPARE(DwordFromBytes(bytes), value);
    QCOMPARE(DwordFromBytes(bytes + "extra"), value);
}

void TestBytes::shortDwordIsZero()
{
    // Too short a string gives 0 and not the partial number 0x00030201.
    QCOMPARE(DwordFromBytes(std::string("\x01\x02\x03", 3)), 0u);
    QCOMPARE(DwordFromBytes({}), 0u);
}

void TestBytes::utf16_data()
{
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("empty") << std::u16string() << std::string();
    QTest::newRow("ascii") << std::u16string(u"Ab") << std::string("A\0b\0", 4);
    QTest::newRow("euro sign") << std::u16string(u"\u20ac") << std::string("\xac\x20", 2);
    // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00, each stored low byte first.
    QTest::newRow("surrogate pair") << std::u16string(u"\U0001F600") << std::string("\x3d\xd8\x00\xde", 4);
}

void TestBytes::utf16()
{
    QFETCH(std::u16string, text);
    QFETCH(std::string, bytes);
    QCOMPARE(Utf16LeBytes(text), bytes);
    // With true, one zero UTF-16 unit (two bytes) follows the text, even an empty one.
    QCOMPARE(Utf16LeBytes(text, true), bytes + std::string(2, '\0'));
    QCOMPARE(Utf16FromLeBytes(bytes), text);
}

void TestBytes::oddByteIsDropped() { QCOMPARE(Utf16FromLeBytes(std::string("a\0b", 3)), std::u16string(u"a")); }

QTEST_GUILESS_MAIN(TestBytes)
#include "tst_bytes.moc"
