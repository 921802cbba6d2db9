// SPDX-License-Identifier: GPL-3.0-or-later
// The macro aids and the code display on the real editor window.
#include "Control.h"
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "code/ConfigCode.h"
#include "code/ui/frmConfig.h"
#include "editor/ui/frmMainControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vantrel;
using namespace vantrel::testing;

// Checks the macro boxes, PopupList and the configuration code on an editor window that has been
// loaded from a profile. Settings are written into the catalogue with setProfileFlag, FillWindow
// carries them to the controls and ReadWindow carries the controls back, so a test must call these
// in that order to see a change. The controls are found by object name for each use. The window is
// built anew for every test on its own TestContext, which must outlive it.
class TestCodeEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestContext> test;
    // Declared after the context, so that it is destroyed before it.
    std::unique_ptr<frmMain> window;

    QCheckBox* advanced(int i) const { return Control<QCheckBox>(*window, QStringLiteral("chkAdvanced(%1)").arg(i)); }
    QCheckBox* emulation() const { return Control<QCheckBox>(*window, QStringLiteral("chkSettings(17)")); }
    QPushButton* codeButton() const { return Control<QPushButton>(*window, QStringLiteral("cmdConfigCode")); }
    QListWidget* list() const { return Control<QListWidget>(*window, QStringLiteral("PopupList")); }
    QLineEdit* shift(int k) const { return Control<QLineEdit>(*window, QStringLiteral("txtShift(%1)").arg(k)); }
    QLineEdit* rshift(int k) const { return Control<QLineEdit>(*window, QStringLiteral("txtRShift(%1)").arg(k)); }
    QTabWidget* tabs() const { return Control<QTabWidget>(*window, QStringLiteral("SSTab1")); }
    // Maps the widget's top left corner into window coordinates, so that widgets with different
    // parents can be compared.
    QPoint inWindow(QWidget* widget) const { return widget->mapTo(window.get(), QPoint(0, 0)); }

    // Looks in the Advanced section first and then in Options, because the coded values are spread
    // over both. Rows count from 1 here: 0 means the name was not found. Only the catalogue
    // changes; the window shows it after FillWindow.
    void setProfileFlag(const QString& name, const QString& value)
    {
        SettingsCatalogue& catalogue = test->context.profile.catalogue;
        Section section = Section::Advanced;
        int row = catalogue.findRow(section, name);
        if (row == 0) {
            section = Section::Options;
            row = catalogue.findRow(section, name);
        }
        QVERIFY(row != 0);
        catalogue.value(section, row) = value;
    }

    void enterCode(const QString& keys)
    {
        // The click on the button does not return while the dialog is open, so the timer set up
        // first does the typing, and these locals are still alive when it fires.
        bool seen = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* dialog = qobject_cast<frmConfig*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            seen = true;
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(window.get()));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("mskConfigCode")), keys);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            // Still open means that OK did not accept the code; it is closed here so that the
            // click can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll->start(10);
        QTest::mouseClick(codeButton(), Qt::LeftButton);
        QVERIFY(seen);
    }

private slots:
    void init()
    {
        test = std::make_unique<TestContext>();
        QFile zones(test->path(QStringLiteral("game/favorite.lst")));
        QVERIFY(zones.open(QIODevice::WriteOnly));
        zones.write("Duel Zone,127.0.0.1,5000\r\n-1v1 arena\r\n");
        // Closed before the window is built, so that the whole file is on disk when the window
        // loads.
        zones.close();
        window = std::make_unique<EditorWindow>(test->context);
        window->Load();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        test.reset();
    }

    void fillingTheWindowShowsTheProfilesCode()
    {
        // Clears every coded value first, so that the expected code does not depend on what the
        // profile held.
        for (int i = 0; i < kCodedFlagCount; ++i)
            setProfileFlag(CodedValueName(i), QStringLiteral("0"));
        setProfileFlag(QStringLiteral("SystemFont"), QStringLiteral("1"));
        setProfileFlag(QStringLiteral("Emulator"), QStringLiteral("1"));
        setProfileFlag(QStringLiteral("SystemMap"), QStringLiteral("1"));
        // Set to show that it leaves no trace in the code: L is 16 + 4 for Emulator and
        // SystemFont, and the H comes from SystemMap alone.
        setProfileFlag(QStringLiteral("SkipSplash"), QStringLiteral("1"));
        window->FillWindow();
        QCOMPARE(codeButton()->text(), QStringLiteral("L000-0000-00H0"));
        // The same code worked out from the catalogue, without the controls, must agree with the
        // caption.
        QCOMPARE(codeButton()->text(), EncodeConfigCode(ProfileConfigFlags(test->context.profile.catalogue)));
    }

    void spaceBarOnACodedBox()
    {
        for (int i = 0; i < kCodedFlagCount; ++i)
            setProfileFlag(CodedValueName(i), QStringLiteral("0"));
        window->FillWindow();
        test->context.modified = false;
        // The box has to be on the current page to take the focus and so the key.
        tabs()->setCurrentIndex(2);
        QCheckBox* fonts = advanced(0);
        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Space);
        QCOMPARE(codeButton()->text(), QStringLiteral("4000-0000-0000"));
        QVERIFY(test->context.modified);
        // Adds 16 to the 4 already in the first place, and 20 is written L.
        QTest::mouseClick(emulation(), Qt::LeftButton);
        QCOMPARE(codeButton()->text(), QStringLiteral("L000-0000-0000"));
    }

    void allZThroughTheDialog()
    {
        tabs()->setCurrentIndex(2);
        // Its value comes from the loaded profile, so it is remembered instead of assumed.
        const bool skipSplash = advanced(52)->isChecked();
        test->context.modified = false;
        enterCode(QString(12, u'z'));
        for (int i = 0; i < 55; ++i)
            if (i != 52)
                QVERIFY(advanced(i)->isChecked());
        QCOMPARE(advanced(52)->isChecked(), skipSplash);
        QVERIFY(emulation()->isChecked());
        QCOMPARE(codeButton()->text(), QStringLiteral("ZZZZ-ZZZZ-ZZZ0"));
        QVERIFY(test->context.modified);
        // and the profile takes the boxes as they now are
        window->ReadWindow();
        QCOMPARE(EncodeConfigCode(ProfileConfigFlags(test->context.profile.catalogue)),
                 QStringLiteral("ZZZZ-ZZZZ-ZZZ0"));
    }

    void enteringTheShownCode()
    {
        setProfileFlag(QStringLiteral("SystemFont"), QStringLiteral("1"));
        window->FillWindow();
        const QString shown = codeButton()->text();
        test->context.modified = false;
        // The dashes are taken out because the dialog refuses them. The other flags keep their
        // loaded values, so the code is read from the button and not written out here.
        enterCode(QString(shown).remove(u'-'));
        QVERIFY(!test->context.modified);
        QCOMPARE(codeButton()->text(), shown);
    }

    void variableIntoAMacro()
    {
        tabs()->setCurrentIndex(4);
        QLineEdit* box = shift(2);
        box->setText(QStringLiteral("hi"));
        box->setFocus();
        // The cursor stands before the text, yet the variable is expected after it: the insertion
        // goes to the end of the box, not to the cursor.
        box->setCursorPosition(0);
        test->context.modified = false;
        QTest::keyClick(box, '%');
        QVERIFY(list()->isVisible());
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("%area"));
        // Typing in the list moves the selection to the entry that begins this way, and Return
        // puts it into the box with a blank after it.
        QTest::keyClicks(list(), QStringLiteral("redb"));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("hi%redbounty "));
        QVERIFY(box->hasFocus());
        QVERIFY(!list()->isVisible());
        QVERIFY(test->context.modified);
    }

    // Wherever a macro box stands, the list opens inside the window.
    void listStaysInsideTheWindow()
    {
        for (int set = 0; set < 2; ++set) {
            tabs()->setCurrentIndex(4 + set);
            for (int k = 0; k < 8; ++k) {
                QLineEdit* box = set == 0 ? shift(k) : rshift(k);
                box->setText(QString(200, u'w'));
                box->setFocus();
                QTest::keyClick(box, '%');
                QVERIFY(list()->isVisible());
                const QRect placed(inWindow(list()), list()->size());
                // QRect::right() is left + width - 1, so one is added to get the true edge, which
                // lies 10 pixels inside the window.
                QCOMPARE(placed.right() + 1, window->width() - 10);
                QVERIFY(placed.top() >= 0);
                QVERIFY(placed.bottom() < window->height());
                const int below = inWindow(box).y() + 5;
                // The list opens 5 pixels below the top of the box, or ends there if it would not
                // fit. In a window 500 high, a list of 200 for a box at 350 would reach 555, so
                // its top is 155 instead of 355.
                QCOMPARE(placed.top(), below + list()->height() > window->height() ? below - list()->height() : below);
                QTest::keyClick(list(), Qt::Key_Escape);
                // Escape closes the list but leaves the typed % in the box.
                QVERIFY(box->text().endsWith(u'%'));
            }
        }
    }

    void copyFromShift()
    {
        for (int k = 0; k < 8; ++k) {
            // The fourth box is left empty to check that an empty macro also replaces the old text
            // on the other side.
            shift(k)->setText(k == 3 ? QString() : QStringLiteral("macro %1").arg(k));
            rshift(k)->setText(QStringLiteral("old %1").arg(k));
        }
        tabs()->setCurrentIndex(5);
        test->context.modified = false;
        QTest::mouseClick(Control<QPushButton>(*window, QStringLiteral("Command4")), Qt::LeftButton);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(rshift(k)->text(), k == 3 ? QString() : QStringLiteral("macro %1").arg(k));
        QVERIFY(test->context.modified);
    }
};

QTEST_MAIN(TestCodeEditor)
#include "tst_codeeditor.moc"
