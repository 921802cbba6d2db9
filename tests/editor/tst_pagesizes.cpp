// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's hidden tab pages answer for their sizes as they did in the last run,
// until the window is drawn: the window must come out exactly as when every page is
// measured, and wrong kept sizes must not outlast the start that finds them.
#include "TestContext.h"
#include "VersionTexts.h"
#include "app/EditorWindow.h"
#include "common/ProgramFolders.h"
#include "common/ui/StartUpMeasures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

QString CacheFile() { return CacheFolder() + QStringLiteral("/editor-page-sizes.txt"); }

QList<TabPage*> Pages(const QTabWidget& tabs)
{
    QList<TabPage*> pages;
    for (int i = 0; i < tabs.count(); ++i)
        pages.append(dynamic_cast<TabPage*>(tabs.widget(i)));
    return pages;
}

// A loaded editor of its own, with a zone list.
struct Editor
{
    Editor()
    {
        QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")),
                               "SSCX Chaos,66.36.247.83,7000\r\n-The oldest zone\r\n"));
        QVERIFY(window.Load());
    }

    // Shown, drawn and measured again.
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<TabPage*> pages = Pages(*window.controls().SSTab1);
        QTRY_VERIFY(std::none_of(pages.begin(), pages.end(), [](TabPage* p) { return p->keptSizes().has_value(); }));
        QTest::qWait(20);
    }

    // A picture of every tab.
    QList<QImage> tabs()
    {
        QList<QImage> pictures;
        QTabWidget& tabs = *window.controls().SSTab1;
        for (int i = 0; i < tabs.count(); ++i) {
            tabs.setCurrentIndex(i);
            QTest::qWait(20);
            pictures.append(window.grab().toImage());
        }
        tabs.setCurrentIndex(0);
        return pictures;
    }

    TestContext t;
    EditorWindow window{t.context};
};

} // namespace

class TestPageSizes : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(CacheFile()); }

    void keptTextReadsBack()
    {
        KeptPageSizes pages;
        pages[QStringLiteral("tabOptions")] = {QSize(573, 290), QSize(570, 288), false, {{573, -1}}};
        pages[QStringLiteral("tabHidden")] = {QSize(491, 174), QSize(365, 122), true, {{573, 161}, {400, 230}}};
        pages[QStringLiteral("tabEmpty")] = {QSize(0, 0), QSize(0, 0), false, {}};
        const QString key = QStringLiteral("6.4.2|") + VersionText() + QStringLiteral("|xcb|fusion|Sans Serif,9");
        const QByteArray text = WritePageSizes(key, pages);
        QCOMPARE(ReadPageSizes(text, key), std::optional<KeptPageSizes>(pages));
        QCOMPARE(ReadPageSizes(text, key + QStringLiteral("|96")), std::nullopt);
        QCOMPARE(ReadPageSizes(WritePageSizes(key, {}), key), std::optional<KeptPageSizes>(KeptPageSizes{}));
    }

    void brokenTextIsNotRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray page = "page tabHidden\nhint 491 174\nminimum 365 122\nheight-for-width 1\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray("key\npage tabHidden\nhint 491 174\n");
        QTest::newRow("size not a number") << QByteArray("key\npage tabHidden\nhint 491 x\nminimum 365 122\n"
                                                         "height-for-width 1\n");
        QTest::newRow("sizes swapped") << QByteArray("key\npage tabHidden\nminimum 365 122\nhint 491 174\n"
                                                     "height-for-width 1\n");
        QTest::newRow("no page name") << QByteArray("key\npage \nhint 1 1\nminimum 1 1\nheight-for-width 0\n");
        QTest::newRow("height-for-width neither") << QByteArray("key\npage a\nhint 1 1\nminimum 1 1\n"
                                                                "height-for-width 2\n");
        QTest::newRow("a page twice") << QByteArray("key\n") + page + page;
        QTest::newRow("stray line") << QByteArray("key\n") + page + "width 3 4\n";
        QByteArray many = QByteArray("key\n") + page;
        for (int i = 0; i < 17; ++i)
            many += "height " + QByteArray::number(i) + " 10\n";
        QTest::newRow("too many heights") << many;
    }

    void brokenTextIsNotRead()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(ReadPageSizes(text, QStringLiteral("key")), std::nullopt);
    }

    void keptSizesLayTheWindowOutAsMeasuredOnes()
    {
        QList<QImage> measured;
        QSize measuredSize;
        {
            Editor first;
            for (TabPage* page : Pages(*first.window.controls().SSTab1))
                QVERIFY(!page->keptSizes());
            first.show();
            measuredSize = first.window.size();
            measured = first.tabs();
        }
        QVERIFY(QFileInfo::exists(CacheFile()));
        const QDateTime written = QFileInfo(CacheFile()).lastModified();

        Editor second;
        const QList<TabPage*> pages = Pages(*second.window.controls().SSTab1);
        // Every page but the one in front answers with its kept sizes.
        QVERIFY(!pages.front()->keptSizes());
        for (qsizetype i = 1; i < pages.size(); ++i)
            QVERIFY2(pages[i]->keptSizes().has_value(), qPrintable(pages[i]->objectName()));
        QCOMPARE(second.window.size(), measuredSize);
        second.show();
        QCOMPARE(second.window.size(), measuredSize);
        const QList<QImage> kept = second.tabs();
        QCOMPARE(kept.size(), measured.size());
        for (qsizetype i = 0; i < kept.size(); ++i)
            QVERIFY2(kept[i] == measured[i], qPrintable(QStringLiteral("tab %1 differs").arg(i)));
        // The sizes held: nothing was written again.
        QCOMPARE(QFileInfo(CacheFile()).lastModified(), written);
    }

    void wrongKeptSizesLastOneStart()
    {
        QSize measuredSize;
        QSize measuredLeast;
        {
            Editor first;
            first.show();
            measuredSize = first.window.size();
            measuredLeast = first.window.minimumSizeHint();
        }
        // The Options page kept as far larger than it is.
        QFile file(CacheFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        const qsizetype at = text.indexOf("page tabOptions\n");
        QVERIFY(at > 0);
        const qsizetype minimum = text.indexOf("minimum ", at);
        text.replace(minimum, text.indexOf('\n', minimum) - minimum, "minimum 1500 900");
        QVERIFY(WriteFileBytes(CacheFile(), text));

        Editor wrong;
        QVERIFY(wrong.window.width() >= 1500);
        wrong.show();
        // Measured once drawn: the window takes its own size again (worked out anew, with
        // its frame known by then), and keeps it.
        QTRY_COMPARE(wrong.window.minimumSizeHint(), measuredLeast);
        QCOMPARE(wrong.window.width(), measuredSize.width());
        QVERIFY(wrong.window.height() <= measuredSize.height());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("minimum 1500 900"));
    }

    // The macro boxes lay out their text in their own font only once their page shows:
    // where the text goes is then what a box given that font at once puts it.
    void macroBoxesDrawInTheirFontOnceShown()
    {
        Editor editor;
        editor.show();
        const frmMainControls& c = editor.window.controls();
        QLineEdit* box = c.txtShift[0];
        QVERIFY(box->font().fixedPitch());
        QVERIFY(!box->isVisible());
        box->setText(QStringLiteral("Well played, WWW"));
        box->end(false);
        c.SSTab1->setCurrentWidget(box->parentWidget());
        QTRY_VERIFY(box->isVisible());
        QLineEdit alike(box->text());
        alike.setFont(box->font());
        alike.resize(box->size());
        alike.end(false);
        alike.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alike));
        auto cursor = [](const QLineEdit& edit) { return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
        QCOMPARE(cursor(*box), cursor(alike));
        // Another font than the one the page was built with: the test means something.
        QFont built = box->font();
        built.setFamily(editor.window.font().family());
        built.setPointSizeF(editor.window.font().pointSizeF());
        alike.setFont(built);
        QVERIFY(cursor(*box) != cursor(alike));
    }

    // The one call gives the font whenever it comes: a box that its page's layout has
    // already measured is measured again for its new font, before the page shows.
    void fontWhenShownResizesABoxAlreadyLaidOut()
    {
        QTabWidget tabs;
        tabs.addTab(new TabPage, QStringLiteral("Front"));
        QFont large = tabs.font();
        large.setPointSizeF(large.pointSizeF() * 2);
        QList<QLineEdit*> boxes;
        for (const QString& name : {QStringLiteral("Held"), QStringLiteral("Given")}) {
            auto* page = new TabPage;
            auto* layout = new QVBoxLayout(page);
            boxes << new QLineEdit(page);
            layout->addWidget(boxes.back());
            tabs.addTab(page, name);
        }
        auto* held = static_cast<TabPage*>(tabs.widget(1));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        const QSize before = held->minimumSizeHint();
        held->setFontWhenShown(*boxes[0], large);
        boxes[1]->setFont(large);
        QVERIFY(held->minimumSizeHint() != before);
        QCOMPARE(held->minimumSizeHint(), tabs.widget(2)->minimumSizeHint());
        QCOMPARE(held->sizeHint(), tabs.widget(2)->sizeHint());
    }
};

QTEST_MAIN(TestPageSizes)
#include "tst_pagesizes.moc"
