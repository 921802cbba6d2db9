// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "editor/EditorTables.h"
#include "editor/ui/MacroEditing.h"
#include "editor/ui/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Drives the main window with simulated keys and clicks to check the list of variables that opens
// when "%" is typed into a macro box. The "%" goes into the box, the focus moves to the list,
// further letters build a prefix that picks a variable, and Enter, a blank or a click puts it into
// the box with a blank behind it. Escape, Backspace or a lost focus closes the list and leaves
// just the "%". init() and cleanup() give each test and each data row a fresh window. Other tests
// cover where the list opens, the copy button and the length limit of a box.
class TestMacroEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestContext> test;
    // Built on the context that test holds, so it is declared after test and destroyed before it.
    std::unique_ptr<frmMain> window;
    // Borrowed from window: init() sets it anew for each test, and it is valid only until
    // cleanup() destroys that window.
    MacroEditing* editing = nullptr;

    QListWidget* list() const { return window->controls().PopupList; }
    // An empty string stands for "no current item", so a comparison fails with a message instead
    // of reading through a null pointer.
    QString selected() const { return list()->currentItem() ? list()->currentItem()->text() : QString(); }

    // Focuses the box with its caret at `caret` and types "%" into it.
    void typePercent(QLineEdit* box, int caret)
    {
        box->setFocus();
        box->setCursorPosition(caret);
        QTest::keyClick(box, '%');
    }

    // Window coordinates make the place of the list comparable with that of a box, whatever
    // parents the two have.
    QPoint listInWindow() const { return list()->mapTo(window.get(), QPoint(0, 0)); }

private slots:
    void init()
    {
        test = std::make_unique<TestContext>();
        QVERIFY(WriteFileBytes(test->path(QStringLiteral("game/favorite.lst")), "SSCX Chaos,66.36.247.83,7000\r\n"));
        window = std::make_unique<frmMain>(test->context);
        QVERIFY(window->Load());
        editing = &window->macroEditing();
        // The txtShift boxes are on this tab. Tests that use the txtRShift boxes switch to tab 5
        // first, since a box on a hidden tab cannot hold the focus.
        window->controls().SSTab1->setCurrentIndex(4);
        window->show();
        window->activateWindow();
        // hasFocus() is true only inside the active window, so the focus checks in the tests
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        test.reset();
    }

    void listIsSortedAndStartsAtArea()
    {
        QCOMPARE(list()->count(), 17);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("%area"));
        QCOMPARE(list()->item(16)->text(), QStringLiteral("%tickname"));
        QVERIFY(!list()->isVisible());
    }

    // "%" goes to the end of the text wherever the caret stood, and the list opens
    // beside the caret: 18 pixels right of it, 5 below the box's top.
    void percentInTheMiddleAppendsAtTheEnd()
    {
        QLineEdit* box = window->controls().txtShift[0];
        box->setText(QStringLiteral("hello world"));
        box->setFocus();
        box->setCursorPosition(5);
        // Taken before the key is sent: afterwards the caret is behind the new "%", while the list
        // is placed by where the caret stood.
        const int caretX = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        QTest::keyClick(box, '%');
        QCOMPARE(box->text(), QStringLiteral("hello world%"));
        QVERIFY(list()->isVisible());
        QVERIFY(list()->hasFocus());
        QCOMPARE(selected(), QStringLiteral("%area"));
        QCOMPARE(editing->typedPrefix(), QStringLiteral("%"));
        const QPoint boxCorner = box->mapTo(window.get(), QPoint(0, 0));
        QCOMPARE(listInWindow(), QPoint(boxCorner.x() + caretX + 18, boxCorner.y() + 5));
        // 1078 x 2134 twips at 96 dpi, widened where the font would cut a variable short.
        QCOMPARE(list()->height(), 142);
        QVERIFY(list()->width() >= 72);
        // The viewport leaves out the frame and the scroll bar, so this proves that each name can
        // be read in full, not merely that the list is wide enough.
        for (int row = 0; row < list()->count(); ++row)
            QVERIFY(list()->fontMetrics().horizontalAdvance(list()->item(row)->text()) < list()->viewport()->width());
    }

    void listFollowsTheCaret()
    {
        QLineEdit* box = window->controls().txtShift[1];
        box->setText(QStringLiteral("hello world"));
        typePercent(box, 0);
        const int atStart = listInWindow().x();
        QTest::keyClick(list(), Qt::Key_Escape);
        // Escape left the first "%" in the box, so the text is set again to have the same start
        // for both measurements.
        box->setText(QStringLiteral("hello world"));
        typePercent(box, 5);
        const int afterHello = listInWindow().x();
        // The corner of the box and the fixed 18 pixels are in both positions and cancel out,
        // which leaves the width of the text before the caret.
        QCOMPARE(afterHello - atStart, box->fontMetrics().horizontalAdvance(QStringLiteral("hello")));
    }

    void prefixes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("finalKey");
        QTest::addColumn<QString>("text");
        QTest::newRow("s, Enter") << QStringLiteral("s") << QStringLiteral("%selfname") << int(Qt::Key_Return)
                                  << QStringLiteral("say %selfname ");
        // "%red" is also the beginning of "%redbounty"; the shorter name is the one chosen until a
        // "b" rules it out, as the next row shows.
        QTest::newRow("red") << QStringLiteral("red") << QStringLiteral("%red") << int(Qt::Key_Return)
                             << QStringLiteral("say %red ");
        QTest::newRow("redb, blank") << QStringLiteral("redb") << QStringLiteral("%redbounty") << int(Qt::Key_Space)
                                     << QStringLiteral("say %redbounty ");
        QTest::newRow("k") << QStringLiteral("k") << QStringLiteral("%killed") << int(Qt::Key_Enter)
                           << QStringLiteral("say %killed ");
        QTest::newRow("f") << QStringLiteral("f") << QStringLiteral("%flags") << int(Qt::Key_Return)
                           << QStringLiteral("say %flags ");
        QTest::newRow("upper case") << QStringLiteral("TI") << QStringLiteral("%tickname") << int(Qt::Key_Return)
                                    << QStringLiteral("say %tickname ");
        // No variable begins with "%sx", so the "x" changes nothing and the choice made by the "s"
        // stands.
        QTest::newRow("a prefix of none keeps the selection")
            << QStringLiteral("sx") << QStringLiteral("%selfname") << int(Qt::Key_Return)
            << QStringLiteral("say %selfname ");
        QTest::newRow("nothing typed") << QString() << QStringLiteral("%area") << int(Qt::Key_Space)
                                       << QStringLiteral("say %area ");
        // The "s" went to the list and not to the box, so giving up leaves no trace of it in the
        // text.
        QTest::newRow("Escape keeps the percent")
            << QStringLiteral("s") << QStringLiteral("%selfname") << int(Qt::Key_Escape) << QStringLiteral("say %");
        QTest::newRow("Backspace keeps the percent")
            << QStringLiteral("s") << QStringLiteral("%selfname") << int(Qt::Key_Backspace) << QStringLiteral("say %");
    }
    void prefixes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selection);
        QFETCH(int, finalKey);
        QFETCH(QString, text);
        QLineEdit* box = window->controls().txtRShift[2];
        window->controls().SSTab1->setCurrentIndex(5);
        box->setText(QStringLiteral("say "));
        // The caret stands at 1, yet the "%" lands behind "say ". The chosen name then completes
        // that "%" and does not bring a second one: "say %" becomes "say %selfname ".
        typePercent(box, 1);
        QTest::keyClicks(list(), typed);
        QCOMPARE(selected(), selection);
        QTest::keyClick(list(), Qt::Key(finalKey));
        QCOMPARE(box->text(), text);
        QVERIFY(!list()->isVisible());
        QVERIFY(box->hasFocus());
        QCOMPARE(box->cursorPosition(), text.size());
    }

    void typedVariableScrollsToTheTop()
    {
        typePercent(window->controls().txtShift[0], 0);
        QTest::keyClick(list(), 'f');
        QCOMPARE(selected(), QStringLiteral("%flags"));
        // indexAt() counts from the corner of the viewport, so row 4 at (2, 2) means that
        // "%flags", the fifth entry, is the first row shown and not just somewhere in view.
        QCOMPARE(list()->indexAt(QPoint(2, 2)).row(), 4);
    }

    // The list opens at its top with its scroll bar there too, the first time as every
    // time after, whatever the last choice scrolled it to.
    void listOpensAtItsTopEachTime()
    {
        QLineEdit* box = window->controls().txtShift[0];
        typePercent(box, 0);
        QScrollBar* bar = list()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 0);
        QCOMPARE(list()->indexAt(QPoint(2, 2)).row(), 0);
        // Comparing pictures as well as bar->value() also catches a scroll bar or a selection that
        // is drawn differently at the second opening.
        const QImage first = list()->grab().toImage();
        QTest::keyClick(list(), 't'); // %tickname, the last one
        QVERIFY(bar->value() > 0);
        QTest::keyClick(list(), Qt::Key_Escape);
        typePercent(box, 0);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(list()->grab().toImage(), first);
    }

    void arrowsMoveTheSelection()
    {
        QLineEdit* box = window->controls().txtShift[0];
        box->clear();
        typePercent(box, 0);
        QTest::keyClick(list(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_Down);
        // Two steps down from "%area" pass "%bounty" and reach "%coord". Enter then takes the row
        // reached by the arrows, although the typed prefix is still a bare "%".
        QCOMPARE(selected(), QStringLiteral("%coord"));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("%coord "));
    }

    void longPrefixStartsAgain()
    {
        typePercent(window->controls().txtShift[0], 0);
        QTest::keyClick(list(), 's');
        QCOMPARE(selected(), QStringLiteral("%selfname"));
        // The "%", the "s" and 98 times "x" make 100 characters, the longest prefix that is kept.
        // None of the "x" matches, so the selection stays where the "s" put it.
        QTest::keyClicks(list(), QString(98, u'x'));
        QCOMPARE(editing->typedPrefix().size(), 100);
        QCOMPARE(selected(), QStringLiteral("%selfname"));
        QTest::keyClick(list(), 'x'); // the 101st character: back to "%"
        // The character that goes over the limit is dropped with the rest: the prefix is "%" and
        // not "%x".
        QCOMPARE(editing->typedPrefix(), QStringLiteral("%"));
        QCOMPARE(selected(), QStringLiteral("%area"));
    }

    void prefixStartsAgainEachTime()
    {
        QLineEdit* box = window->controls().txtShift[0];
        typePercent(box, 0);
        QTest::keyClick(list(), 's');
        QTest::keyClick(list(), Qt::Key_Escape);
        typePercent(box, 0);
        QCOMPARE(editing->typedPrefix(), QStringLiteral("%"));
        QCOMPARE(selected(), QStringLiteral("%area"));
        // Had the "s" of the first opening been kept, the prefix would now be "%sb", which matches
        // nothing, and "%bounty" would not be selected.
        QTest::keyClick(list(), 'b');
        QCOMPARE(selected(), QStringLiteral("%bounty"));
    }

    void mouseReleaseInserts()
    {
        QLineEdit* box = window->controls().txtShift[3];
        box->setText(QStringLiteral("gg"));
        typePercent(box, 2);
        // value(0) gives a null pointer when nothing is found, so the check below reports a
        // missing entry instead of crashing.
        QListWidgetItem* item = list()->findItems(QStringLiteral("%coord"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        // Item rectangles are in viewport coordinates and the viewport is what receives the mouse,
        // so the click goes there and not to the list itself.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        QCOMPARE(box->text(), QStringLiteral("gg%coord "));
        QVERIFY(!list()->isVisible());
        QVERIFY(box->hasFocus());
    }

    void losingTheFocusHidesTheList()
    {
        QLineEdit* box = window->controls().txtShift[3];
        box->setText(QStringLiteral("gg"));
        typePercent(box, 2);
        window->controls().txtShift[4]->setFocus(Qt::MouseFocusReason);
        QVERIFY(!list()->isVisible());
        QCOMPARE(box->text(), QStringLiteral("gg%"));
    }

    // A click on something that takes no focus ends the choice too: another tab, a
    // label, an empty part of the window. The keyboard leaves the list, and a later
    // Enter puts nothing into a macro box.
    void clickOutsideHidesTheList_data()
    {
        QTest::addColumn<QString>("where");
        // False only for the tab row: the click there hides the page with the box on it, so the
        // focus cannot go back to the box.
        QTest::addColumn<bool>("boxKeepsFocus");
        QTest::newRow("another tab") << QStringLiteral("tab") << false;
        QTest::newRow("a label") << QStringLiteral("label") << true;
        QTest::newRow("an empty part of the tab") << QStringLiteral("page") << true;
        QTest::newRow("the status bar") << QStringLiteral("status") << true;
    }
    void clickOutsideHidesTheList()
    {
        QFETCH(QString, where);
        QFETCH(bool, boxKeepsFocus);
        const frmMainControls& c = window->controls();
        QLineEdit* box = c.txtShift[2];
        box->setText(QStringLiteral("gg"));
        typePercent(box, 2);
        QVERIFY(list()->isVisible());

        if (where == QLatin1String("tab")) {
            QTabBar* tabs = c.SSTab1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
            QCOMPARE(c.SSTab1->currentIndex(), 5);
        } else if (where == QLatin1String("label")) {
            QTest::mouseClick(c.Label1[0], Qt::LeftButton, {}, QPoint(2, 2));
        } else if (where == QLatin1String("page")) {
            QWidget* page = c.SSTab1->currentWidget();
            // Proves that no child widget lies under the point, so that the click really reaches
            // the bare page.
            QCOMPARE(page->childAt(page->width() - 3, page->height() - 3), nullptr);
            QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 3, page->height() - 3));
        } else {
            QTest::mouseClick(c.statusPanel, Qt::LeftButton, {}, QPoint(2, 2));
        }

        QVERIFY(!list()->isVisible());
        QVERIFY(!list()->hasFocus());
        QCOMPARE(box->hasFocus(), boxKeepsFocus);
        QCOMPARE(box->text(), QStringLiteral("gg%"));
        // After a change of tab there may be no focus widget at all; the keys then go to the
        // window.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), Qt::Key_Return);
        QTest::keyClick(focused ? focused : window.get(), Qt::Key_Space);
        // Enter adds nothing to a line edit and the blank is typed as usual, so a box with the
        // focus ends as "gg% ". A choice still open would have put in "area " instead.
        QCOMPARE(box->text(), boxKeepsFocus ? QStringLiteral("gg% ") : QStringLiteral("gg%"));
    }

    // A list whose tab is left by the keyboard goes with it.
    void anotherTabHidesTheList()
    {
        const frmMainControls& c = window->controls();
        QLineEdit* box = c.txtShift[2];
        typePercent(box, 0);
        c.SSTab1->setCurrentIndex(6);
        QVERIFY(!list()->isVisible());
        QVERIFY(!list()->hasFocus());
        QVERIFY(!box->hasFocus());
        // Sent straight to the hidden list, to show that it no longer holds a choice that Enter
        // could complete.
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("%"));
    }

    // Opening a menu ends the choice; when the menu closes the macro box has the
    // keyboard again.
    void menuGivesTheFocusBackToTheBox()
    {
        const frmMainControls& c = window->controls();
        QLineEdit* box = c.txtShift[2];
        typePercent(box, 0);
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(c.mnuFile->menuAction()).center());
        // Menus open and close through the event loop, so these states are waited for and not read
        // at once.
        QTRY_VERIFY(c.mnuFile->isVisible());
        QVERIFY(!list()->isVisible());
        QTest::keyClick(c.mnuFile, Qt::Key_Escape);
        QTRY_VERIFY(!c.mnuFile->isVisible());
        // Closing the menu can leave the keyboard with the menu bar; a second Escape is then
        // needed to release it.
        if (bar->hasFocus())
            QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, 'x');
        QCOMPARE(box->text(), QStringLiteral("%x"));
    }

    // The same with the menu opened from the keyboard while the list has it.
    void keyboardMenuGivesTheFocusBackToTheBox()
    {
        const frmMainControls& c = window->controls();
        QLineEdit* box = c.txtShift[2];
        typePercent(box, 0);
        QTest::keyClick(list(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(c.mnuFile->isVisible());
        QVERIFY(!list()->isVisible());
        QTest::keyClick(c.mnuFile, Qt::Key_Escape);
        QTRY_VERIFY(!c.mnuFile->isVisible());
        QMenuBar* bar = window->menuBar();
        if (bar->hasFocus())
            QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(box->hasFocus());
        // Sent to whichever widget has the focus, so the "y" in the box shows where a user's next
        // key would really go.
        QTest::keyClick(QApplication::focusWidget(), 'y');
        QCOMPARE(box->text(), QStringLiteral("%y"));
    }

    // Near the right edge the list stays 10 pixels inside the window.
    void nearTheRightEdge()
    {
        QLineEdit* box = window->controls().txtShift[0];
        box->setText(QString(60, u'w'));
        // Sixty wide letters push the caret so far right that the usual place, 18 pixels beside
        // it, would take the list past the edge.
        typePercent(box, 60);
        QCOMPARE(listInWindow().x(), window->width() - list()->width() - 10);
        QCOMPARE(listInWindow().y(), box->mapTo(window.get(), QPoint(0, 0)).y() + 5);
    }

    // Near the bottom it opens upwards from the same point. The design leaves room
    // for the list below the last box; a window cut shorter brings its edge close.
    void nearTheBottom()
    {
        QLineEdit* box = window->controls().txtShift[7];
        // How far the list would reach below the window if it opened downwards; zero or less means
        // that it fits with that much to spare.
        const int room = box->mapTo(window.get(), QPoint(0, 0)).y() + 5 + list()->height() - window->height();
        // Puts the lower edge of the window 20 pixels above the end of the list. With a height of
        // 600 and room at -30 the list would end at 570, and the window becomes 550 high.
        if (room <= 0)
            window->setFixedHeight(window->height() + room - 20);
        box->setText(QStringLiteral("x"));
        typePercent(box, 0);
        const QPoint boxCorner = box->mapTo(window.get(), QPoint(0, 0));
        // Measured again after the resize, because the test means nothing unless the list really
        // lacks the room below.
        QVERIFY(boxCorner.y() + 5 + list()->height() > window->height());
        QCOMPARE(listInWindow().y(), boxCorner.y() + 5 - list()->height());
        QVERIFY(listInWindow().y() >= 0);
    }

    void copyFromShiftOverwritesEveryBox()
    {
        for (std::size_t k = 0; k < window->controls().txtShift.size(); ++k) {
            // Boxes 0, 3 and 6 stay empty, so the test also shows that an empty macro replaces the
            // old text and is not skipped.
            window->controls().txtShift[k]->setText(k % 3 == 0 ? QString() : QStringLiteral("shift %1").arg(k));
            window->controls().txtRShift[k]->setText(QStringLiteral("old r-shift %1").arg(k));
        }
        window->controls().SSTab1->setCurrentIndex(5);
        QTest::mouseClick(window->controls().Command4, Qt::LeftButton);
        for (std::size_t k = 0; k < window->controls().txtRShift.size(); ++k)
            QCOMPARE(window->controls().txtRShift[k]->text(),
                     k % 3 == 0 ? QString() : QStringLiteral("shift %1").arg(k));
        QCOMPARE(window->controls().txtShift[1]->text(), QStringLiteral("shift 1"));
    }

    // A long macro copied shows its beginning, as one typed does before the box scrolls.
    void copyFromShiftShowsTheStart()
    {
        // 6 + 200 + 4 = 210 characters: far wider than the box, yet below its limit of 254, so
        // nothing is cut off.
        const QString longMacro = QStringLiteral("start ") + QString(200, u'x') + QStringLiteral(" end");
        window->controls().txtShift[3]->setText(longMacro);
        window->controls().SSTab1->setCurrentIndex(5);
        QTest::mouseClick(window->controls().Command4, Qt::LeftButton);
        QLineEdit* copied = window->controls().txtRShift[3];
        QCOMPARE(copied->text(), longMacro);
        QCOMPARE(copied->cursorPosition(), 0);
        // The caret position alone does not tell what is shown; a caret drawn in the left half
        // means that the box is not scrolled to the end.
        QVERIFY(copied->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < copied->width() / 2);
    }

    // A macro box holds what a profile keeps of a macro, so a full one takes no "%", and
    // a variable that would not fit whole is not put in cut short.
    void fullBoxTakesNoVariable()
    {
        QLineEdit* box = window->controls().txtShift[2];
        QCOMPARE(box->maxLength(), 254);
        box->setText(QString(254, u'x'));
        typePercent(box, 254);
        QCOMPARE(box->text(), QString(254, u'x'));
        QVERIFY(!list()->isVisible());

        // With the "%" the box holds 248 characters. "redbounty" and its blank need 10 more, which
        // makes 258 and is over 254, so the text stays at the "%".
        box->setText(QString(247, u'x'));
        typePercent(box, 0);
        QVERIFY(list()->isVisible());
        QTest::keyClicks(list(), QStringLiteral("redb"));
        QCOMPARE(selected(), QStringLiteral("%redbounty"));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(box->text(), QString(247, u'x') + u'%');
        QVERIFY(!list()->isVisible());
        QVERIFY(box->hasFocus());

        // The earlier "%" is still there, so this is the second: 247 + 2 + 5 for "area " comes to
        // exactly 254.
        typePercent(box, 0);
        QTest::keyClick(list(), Qt::Key_Return); // "%area" and its blank just fit
        QCOMPARE(box->text(), QString(247, u'x') + QStringLiteral("%%area "));
        QCOMPARE(box->text().size(), 254);
    }

    // Only the 16 macro boxes offer the list.
    void otherBoxesTypePercent()
    {
        // The tab page owns this box, so it goes when cleanup() destroys the window. A child added
        // to a page already built stays hidden until show() is called.
        auto* other = new QLineEdit(window->controls().SSTab1->widget(0));
        window->controls().SSTab1->setCurrentIndex(0);
        other->show();
        other->setFocus();
        QTest::keyClicks(other, QStringLiteral("50%"));
        QCOMPARE(other->text(), QStringLiteral("50%"));
        QVERIFY(!list()->isVisible());
    }
};

// Widgets need a full QApplication, hence this macro and not the one without a GUI.
QTEST_MAIN(TestMacroEditing)
#include "tst_macroediting.moc"
