// SPDX-License-Identifier: GPL-3.0-or-later
// The editor with the keyboard alone: Tab and Shift+Tab reach every field of every
// tab and never need Escape; a tab switch never opens a list.
#include "Control.h"
#include "EditorKeyboard.h"
#include "TestContext.h"
#include "app/EditorWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// Where Tab stops for a field: a group of option buttons is one stop (the arrow keys
// move within it), any other field its own.
QWidget* Stop(QWidget* field)
{
    auto* option = qobject_cast<QRadioButton*>(field);
    return option && option->autoExclusive() ? option->parentWidget() : field;
}

// The stops of the page a keyboard user can reach: fields shown, available and
// taking the focus from Tab.
QSet<QWidget*> TabStops(QWidget& page)
{
    QSet<QWidget*> stops;
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << Stop(w);
    return stops;
}

// The field that has the keyboard: the drop-down itself while its list is open.
QWidget* FocusedField(QWidget& window)
{
    if (QComboBox* open = OpenDropDown(window))
        return open;
    return QApplication::focusWidget();
}

void Settle()
{
    // The list that opens on focus opens once the focus has settled.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestContext> test;
    std::unique_ptr<EditorWindow> window;

    QTabWidget* tabs() const { return window->controls().SSTab1; }

private slots:
    void init()
    {
        test = std::make_unique<TestContext>();
        QVERIFY(WriteTwoZones(*test));
        window = std::make_unique<EditorWindow>(test->context);
        QVERIFY(window->Load());
        // The proxy fields take input, so that the walk reaches them too.
        window->controls().chkUseProxy->setChecked(true);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        test.reset();
    }

    void walk_data();
    void walk();
    void switchingTabsFromTheKeyboardOpensNoList();
};

void TestKeyboardWalk::walk_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backwards");
    for (int page = 0; page < 7; ++page) {
        const QByteArray name = QByteArray::number(page);
        QTest::newRow(("tab " + name + ", Tab").constData()) << page << false;
        QTest::newRow(("tab " + name + ", Shift+Tab").constData()) << page << true;
    }
}

// From the tab bar, with the page chosen by the arrow keys, Tab (or Shift+Tab) goes
// round every field of the page and the button below back to the tab bar. A list
// that opened on the way is left with the next Tab; Escape is never pressed.
void TestKeyboardWalk::walk()
{
    QFETCH(int, page);
    QFETCH(bool, backwards);
    QTabBar* bar = tabs()->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    QVERIFY(bar->hasFocus());
    while (bar->currentIndex() != page)
        QTest::keyClick(bar, Qt::Key_Right);
    Settle();
    QVERIFY(!OpenDropDown(*window));

    QSet<QWidget*> wanted = TabStops(*tabs()->widget(page));
    wanted << window->controls().Command3;
    QSet<QWidget*> reached;
    QStringList path;
    for (int press = 0; press < 200; ++press) {
        QWidget* keyboard = QApplication::focusWidget();
        QVERIFY(keyboard);
        if (backwards)
            QTest::keyClick(keyboard, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(keyboard, Qt::Key_Tab);
        Settle();
        QWidget* field = FocusedField(*window);
        path << Name(field);
        if (field == bar)
            break;
        QVERIFY2(field && !reached.contains(Stop(field)),
                 qPrintable(QStringLiteral("the keyboard is stuck: ") + path.join(QStringLiteral(", "))));
        reached << Stop(field);
    }
    QCOMPARE(FocusedField(*window), static_cast<QWidget*>(bar));
    QStringList missed;
    for (QWidget* w : wanted)
        if (!reached.contains(w))
            missed << Name(w);
    // The page's fields come first, then the button below the tabs.
    QCOMPARE(path.at(backwards ? 0 : path.size() - 2), QStringLiteral("Command3"));
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not reached: ") + missed.join(QStringLiteral(", "))
                                          + QStringLiteral("; the walk: ") + path.join(QStringLiteral(", "))));
    QVERIFY(!OpenDropDown(*window));
    QCOMPARE(bar->currentIndex(), page);
}

// Ctrl+Tab goes round the tabs from a field; each page gives its last field the
// keyboard back, and no drop-down opens by itself on the way.
void TestKeyboardWalk::switchingTabsFromTheKeyboardOpensNoList()
{
    QComboBox* zone = window->controls().cmbZone;
    zone->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(zone->hasFocus());
    for (int step = 1; step <= tabs()->count(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        Settle();
        QCOMPARE(tabs()->currentIndex(), step % tabs()->count());
        QVERIFY2(!OpenDropDown(*window), qPrintable(tabs()->tabText(tabs()->currentIndex())));
    }
    QVERIFY(zone->hasFocus());
}

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboardwalk.moc"
