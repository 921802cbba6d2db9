// SPDX-License-Identifier: GPL-3.0-or-later
// The font families the windows ask for by name keep their kind where they are
// missing: monospaced text stays monospaced, sans serif text never turns serif.
#include "common/ui/ProgramFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace vantrel;

class TestProgramFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namedFamilyKeepsItsKind_data();
    void namedFamilyKeepsItsKind();
};

void TestProgramFonts::initTestCase() { UseFontFallbacks(); }

void TestProgramFonts::namedFamilyKeepsItsKind_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("monospace");
    for (const NamedFontFamily& named : NamedFontFamilies())
        QTest::newRow(qPrintable(named.family)) << named.family << (named.kind == FontKind::Monospace);
}

void TestProgramFonts::namedFamilyKeepsItsKind()
{
    QFETCH(QString, family);
    QFETCH(bool, monospace);
    NamedFontFamily named{family, monospace ? FontKind::Monospace : FontKind::SansSerif};
    const QFontInfo drawn{QFont(family, 10)};
    // The family itself where the system has it, else one of its kind. (A family
    // that two foundries make is told with the foundry's name: "Nimbus Sans [urw]".)
    QStringList ofItsKind = FontFallbacks(named);
    ofItsKind << family;
    const QString drawnFamily = drawn.family().section(QStringLiteral(" ["), 0, 0);
    QVERIFY2(ofItsKind.contains(drawnFamily, Qt::CaseInsensitive),
             qPrintable(family + QStringLiteral(" is drawn in ") + drawn.family()));
    if (monospace)
        QVERIFY2(drawn.fixedPitch(), qPrintable(drawn.family()));
}

int main(int argc, char** argv)
{
#ifdef Q_OS_WIN
    // The system's own font database: the offscreen platform has no fonts there.
    qputenv("QT_QPA_PLATFORM", "windows");
#endif
    QGuiApplication app(argc, argv);
    TestProgramFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programfonts.moc"
