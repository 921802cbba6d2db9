// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own accent colours read at 4.5:1 or better under a light and a dark
// desktop palette.
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "auxiliary/ui/frmAbout.h"
#include "common/ui/PaletteColours.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Checks that accent colours stay legible by building real windows under two application palettes
// and measuring what their widgets actually use. The first two tests pin down the contrast formula
// and the colour adjustment on plain colours. The last runs once per palette: it sets the palette
// for the whole application, builds the editor window and the about box, reads text and background
// back from each widget's own palette, then restores the earlier palette.
Q_DECLARE_METATYPE(QPalette)

namespace {

// Taken from the style, not from QApplication::palette(), so a palette set by another row cannot
// leak in.
QPalette LightPalette() { return QApplication::style()->standardPalette(); }

// A dark desktop that, like many, leaves the link colour at its light default.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(0x20, 0x21, 0x24), text(0xe8, 0xea, 0xed), base(0x30, 0x31, 0x34);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, base);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x40, 0x43));
    p.setColor(QPalette::ToolTipText, text);
    // Pure blue on the 20 21 24 window is only about 1.9:1 by the WCAG formula, so a link drawn in
    // the plain link colour would fail the dark row.
    p.setColor(QPalette::Link, QColor(0, 0, 0xff));
    return p;
}

double Contrast(const QWidget* w, QPalette::ColorRole text, QPalette::ColorRole background)
{
    return ContrastRatio(w->palette().color(text), w->palette().color(background));
}

} // namespace

class TestPaletteColours : public QObject
{
    Q_OBJECT
private slots:
    void contrastRatio();
    void readableColourKeepsWhatReads();
    void accents_data();
    void accents();
};

void TestPaletteColours::contrastRatio()
{
    // (1 + 0.05) / (0 + 0.05) = 21; scaling by 100 and rounding avoids an exact floating-point
    // comparison.
    QCOMPARE(qRound(ContrastRatio(Qt::black, Qt::white) * 100), 2100);
    QCOMPARE(ContrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
    // The red of the Hidden tab's warning on a dark window: about 1.6:1.
    QVERIFY(ContrastRatio(QColor(0xA0, 0, 0), QColor(0x20, 0x21, 0x24)) < 2.0);
}

void TestPaletteColours::readableColourKeepsWhatReads()
{
    const QColor red(0xA0, 0, 0);
    // A0 00 00 on white is about 8.4:1, already above 4.5, so the colour must come back unchanged.
    QCOMPARE(ReadableColour(red, Qt::white), red);
    const QColor onDark = ReadableColour(red, QColor(0x20, 0x21, 0x24));
    QVERIFY(ContrastRatio(onDark, QColor(0x20, 0x21, 0x24)) >= 4.5);
    // Still a red: lighter, not another hue.
    QVERIFY(onDark.red() > onDark.green() && onDark.red() > onDark.blue());
}

void TestPaletteColours::accents_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << LightPalette();
    QTest::newRow("dark") << DarkPalette();
}

void TestPaletteColours::accents()
{
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    {
        // The inner block destroys the box and the window before the context they were given, and
        // all of them before the palette is restored.
        TestContext t;
        QVERIFY(
            WriteFileBytes(t.context.gameFolder + QStringLiteral("/favorite.lst"), "Duel,127.0.0.1,5000\r\n-1v1\r\n"));
        EditorWindow window(t.context);
        QVERIFY(window.Load());
        const QLabel* warning = window.controls().Label14;
        QVERIFY(warning);
        QVERIFY2(Contrast(warning, QPalette::WindowText, QPalette::Window) >= 4.5, "Hidden tab warning");
        // The macro variable lists: blue on the tool-tip colour.
        int lists = 0;
        for (const QListWidget* list : window.findChildren<QListWidget*>()) {
            // The variable lists are recognised by their background alone. In the dark row the
            // tool-tip colour 3c 40 43 differs from the ordinary base 30 31 34, so plain lists are
            // skipped.
            if (list->palette().color(QPalette::Base) != palette.color(QPalette::ToolTipBase))
                continue;
            ++lists;
            QVERIFY2(Contrast(list, QPalette::Text, QPalette::Base) >= 4.5, qPrintable(list->objectName()));
        }
        // Without this the loop could match no list and pass having checked nothing.
        QVERIFY(lists >= 1);

        frmAbout box(t.context);
        const auto* link = box.findChild<QLabel*>(QStringLiteral("lblURL"));
        const auto* disclaimer = box.findChild<QLabel*>(QStringLiteral("lblDisclaimer"));
        QVERIFY(link && disclaimer);
        QVERIFY2(Contrast(link, QPalette::WindowText, QPalette::Window) >= 4.5, "link");
        QVERIFY2(Contrast(disclaimer, QPalette::WindowText, QPalette::Window) >= 4.5, "disclaimer");
        QVERIFY(disclaimer->text().contains(QStringLiteral("GNU General Public License")));
    }
    QApplication::setPalette(before);
}

QTEST_MAIN(TestPaletteColours)
#include "tst_palettecolours.moc"
