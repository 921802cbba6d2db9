// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "code/ui/CodeDisplay.h"
#include "code/ui/frmConfig.h"
#include "editor/EditorTables.h"
#include "editor/ui/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Drives the editor window and its code dialog with simulated keys and clicks, and checks that the
// check boxes, the caption of cmdConfigCode and the modified flag agree afterwards. Tests that
// open the dialog by its button go through withDialog, where a timer runs the script while the
// click is still in progress; tests of the dialog alone build a frmConfig on the stack and show
// it. In the expected codes a character adds up five boxes worth 1, 2, 4, 8 and 16, written with
// the digits and the letters without D, N, O and U, so C is 12, H is 16 and Z is 31.
constexpr std::size_t kSkipSplash = 52;

// Found by object name: if the control is renamed in the dialog, findChild returns null and the
// tests that use it break.
QLineEdit* CodeField(frmConfig& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("mskConfigCode")); }
QPushButton* OkButton(frmConfig& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("Command1")); }
QPushButton* CancelButton(frmConfig& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("Command2")); }

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each test and each
// data row. The members above the slots are helpers and are not run by themselves.
class TestCodeDisplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestContext> test;
    // Declared after the context it was built on, so it is also destroyed first if cleanup has not
    // run.
    std::unique_ptr<frmMain> window;
    // A child of the window, not owned here; the pointer is valid only between init and cleanup.
    CodeDisplay* display = nullptr;
    // Counts keyRefused signals of dialogs opened through withDialog; tests that build their own
    // dialog count in a local variable.
    int beeps = 0;

    QString caption() const { return window->controls().cmdConfigCode->text(); }

    // Clicks cmdConfigCode and lets `user` work the dialog once it is up; the script
    // must close it.
    void withDialog(const std::function<void(frmConfig&)>& user)
    {
        // The timer fires while mouseClick below has not yet returned, so the locals captured by
        // reference are still alive then.
        bool seen = false;
        auto* poll = new QTimer(this);
        // The pointer itself is copied into the lambda, and the timer keeps firing until a modal
        // frmConfig is up.
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* dialog = qobject_cast<frmConfig*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the script runs, because a script may process events itself and a
            // live timer would then start it a second time.
            poll->stop();
            // Deleted later, not at once, since this code runs inside the timer's own signal.
            poll->deleteLater();
            seen = true;
            connect(dialog, &frmConfig::keyRefused, this, [this] { ++beeps; });
            user(*dialog);
            // A check that fails in the script returns from the script only and leaves the dialog
            // open. Closing it here lets the click return, so the test ends instead of hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll->start(10);
        // Returns only after the dialog has closed, so a caller can check the outcome straight
        // after withDialog.
        QTest::mouseClick(window->controls().cmdConfigCode, Qt::LeftButton);
        QVERIFY(seen);
    }

    void enterCode(const QString& keys)
    {
        // Takes keys without dashes, since the dialog refuses a dash, and needs all twelve
        // characters for OK to be enabled.
        withDialog([&](frmConfig& dialog) {
            QTest::keyClicks(CodeField(dialog), keys);
            QVERIFY(OkButton(dialog)->isEnabled());
            QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
        });
    }

    // Covers SkipSplash too, which a code cannot clear again.
    void setAll(bool checked)
    {
        for (QCheckBox* box : window->controls().chkAdvanced)
            box->setChecked(checked);
        window->controls().chkSettings[kSoftwareEmulationBox]->setChecked(checked);
    }

private slots:
    void init()
    {
        // The context comes first because the window is built on it.
        test = std::make_unique<TestContext>();
        window = std::make_unique<EditorWindow>(test->context);
        display = window->findChild<CodeDisplay*>();
        QVERIFY(display);
        // Widgets on a page that is not current are hidden and cannot take the focus, which the
        // space bar test needs.
        window->controls().SSTab1->setCurrentIndex(2);
        window->show();
        window->activateWindow();
        // Keyboard focus belongs to the active window, so tests that send keys start only once
        // this one is active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // One test object serves all the tests, so the count must start again for each.
        beeps = 0;
    }
    void cleanup()
    {
        // The reverse of init: the window goes while the context it uses still exists.
        window.reset();
        test.reset();
    }

    // In the names beside the boxes the letter is the place in the code and the number the box
    // within it: number 3 is worth 4, number 4 is worth 8 and number 5 is worth 16. Fonts at A3
    // gives 4 in the first place, and A4 on top of it makes 12, written C. K5 puts 16, written H,
    // in the eleventh place.
    void showsTheCodeOfTheBoxes()
    {
        display->ShowConfigCode();
        QCOMPARE(caption(), QStringLiteral("0000-0000-0000"));
        window->controls().chkAdvanced[0]->setChecked(true); // Fonts, A3
        QCOMPARE(caption(), QStringLiteral("4000-0000-0000"));
        window->controls().chkAdvanced[45]->setChecked(true); // Full Map, K5
        QCOMPARE(caption(), QStringLiteral("4000-0000-00H0"));
        window->controls().chkAdvanced[54]->setChecked(true); // Triple/System Buffer, A4
        QCOMPARE(caption(), QStringLiteral("C000-0000-00H0"));
    }

    // Software Emulation counts 16 in the first character whatever changes it.
    void softwareEmulationChangesTheCode()
    {
        // The box is changed once by code and once by a click, so an update tied to clicks alone
        // would fail the first comparison.
        display->ShowConfigCode();
        window->controls().chkSettings[kSoftwareEmulationBox]->setChecked(true);
        QCOMPARE(caption(), QStringLiteral("H000-0000-0000"));
        QTest::mouseClick(window->controls().chkSettings[kSoftwareEmulationBox], Qt::LeftButton);
        QCOMPARE(caption(), QStringLiteral("0000-0000-0000"));
    }

    void spaceBarUpdatesTheCodeAtOnce()
    {
        display->ShowConfigCode();
        test->context.modified = false;
        QCheckBox* fonts = window->controls().chkAdvanced[0];
        fonts->setFocus();
        // A key click is a press and a release, and the box toggles on the release; the caption is
        // compared with no wait in between.
        QTest::keyClick(fonts, Qt::Key_Space);
        QVERIFY(fonts->isChecked());
        QCOMPARE(caption(), QStringLiteral("4000-0000-0000"));
        QVERIFY(test->context.modified);
        QTest::keyClick(fonts, Qt::Key_Space);
        QCOMPARE(caption(), QStringLiteral("0000-0000-0000"));
    }

    void mouseClickUpdatesTheCode()
    {
        display->ShowConfigCode();
        test->context.modified = false;
        // H1 is the lowest box of the eighth place, so it counts 1 there.
        QTest::mouseClick(window->controls().chkAdvanced[51], Qt::LeftButton); // Ticked Name, H1
        QCOMPARE(caption(), QStringLiteral("0000-0001-0000"));
        QVERIFY(test->context.modified);
    }

    void skipSplashMarksButLeavesTheCode()
    {
        // This caption does not match the boxes, which would give all zeros. Had the click worked
        // the code out again, the text would change and the last check would catch it.
        window->controls().cmdConfigCode->setText(QStringLiteral("4000-000G-0ZW0"));
        test->context.modified = false;
        QTest::mouseClick(window->controls().chkAdvanced[kSkipSplash], Qt::LeftButton);
        QVERIFY(window->controls().chkAdvanced[kSkipSplash]->isChecked());
        QVERIFY(test->context.modified);
        QCOMPARE(caption(), QStringLiteral("4000-000G-0ZW0"));
    }

    void theDialog()
    {
        // Away from the middle of the screen, so that the dialog's place shows whom it
        // belongs to.
        window->move(window->screen()->availableGeometry().topLeft() + QPoint(20, 20));
        // Shown without running a modal loop, so the test can go on and inspect it directly.
        frmConfig dialog(window.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Advanced Settings Code"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Enter advanced settings code:"));
        QCOMPARE(OkButton(dialog)->text(), QStringLiteral("OK"));
        QCOMPARE(CancelButton(dialog)->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog.codeText(), QStringLiteral("____-____-____"));
        QVERIFY(!OkButton(dialog)->isEnabled());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Over its owner, as a small dialog of a desktop program opens, and with no
        // minimise or maximise button.
        const QRect owner = window->frameGeometry();
        // One pixel of slack, because halving an odd and an even size rounds differently.
        QVERIFY(qAbs(dialog.frameGeometry().center().x() - owner.center().x()) <= 1);
        QVERIFY(qAbs(dialog.frameGeometry().center().y() - owner.center().y()) <= 1);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // A window manager's title bar shows the whole caption: the dialog leaves room
    // for it in a bold title font beside the window's icon and its three buttons.
    void captionFitsTheTitleBar()
    {
        frmConfig dialog(window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QFont title = QApplication::font();
        title.setBold(true);
        const QFontMetrics metrics(title);
        // Allows four squares, one for the icon and three for buttons, each as wide as the font
        // height plus 8. With a height of 16 that is 4 * 24 = 96 pixels beside the caption.
        const int iconAndButtons = 4 * (metrics.height() + 8);
        QVERIFY2(dialog.width() >= metrics.horizontalAdvance(dialog.windowTitle()) + iconAndButtons,
                 qPrintable(QString::number(dialog.width())));
        QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    }

    // Each row gives the keys typed, the field's text afterwards and how many keyRefused signals
    // they cause. A refused key uses up no place, so "1d2" leaves 12 in the first two. A
    // thirteenth character is dropped without a signal, unlike a character outside the alphabet.
    void keyFilter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refusals");
        QTest::newRow("a is A") << QStringLiteral("a") << QStringLiteral("A___-____-____") << 0;
        QTest::newRow("digits and letters") << QStringLiteral("40zw") << QStringLiteral("40ZW-____-____") << 0;
        QTest::newRow("d") << QStringLiteral("d") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("n") << QStringLiteral("n") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("o") << QStringLiteral("o") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("u") << QStringLiteral("u") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("upper D N O U") << QStringLiteral("DNOU") << QStringLiteral("____-____-____") << 4;
        QTest::newRow("colon") << QStringLiteral(":") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("exclamation") << QStringLiteral("!") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("____-____-____") << 1;
        // The dashes belong to the field and typing passes over them, so a typed one is refused
        // like any other wrong key.
        QTest::newRow("dash") << QStringLiteral("-") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("prompt character") << QStringLiteral("_") << QStringLiteral("____-____-____") << 1;
        QTest::newRow("refused between accepted") << QStringLiteral("1d2") << QStringLiteral("12__-____-____") << 1;
        QTest::newRow("twelve z") << QString(12, u'z') << QStringLiteral("ZZZZ-ZZZZ-ZZZZ") << 0;
        QTest::newRow("a thirteenth is not taken") << QString(13, u'z') << QStringLiteral("ZZZZ-ZZZZ-ZZZZ") << 0;
    }
    void keyFilter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, refusals);
        frmConfig dialog(window.get());
        int heard = 0;
        QObject::connect(&dialog, &frmConfig::keyRefused, &dialog, [&] { ++heard; });
        dialog.show();
        QTest::keyClicks(CodeField(dialog), keys);
        QCOMPARE(dialog.codeText(), shown);
        QCOMPARE(heard, refusals);
    }

    // A letter outside the code's ASCII alphabet, as a keyboard layout sends it.
    void accentedLetterIsRefused()
    {
        frmConfig dialog(window.get());
        int heard = 0;
        QObject::connect(&dialog, &frmConfig::keyRefused, &dialog, [&] { ++heard; });
        dialog.show();
        // Built by hand so that the event carries both the key and its text, and sent directly so
        // that it is handled before the checks.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
        QApplication::sendEvent(CodeField(dialog), &press);
        QCOMPARE(dialog.codeText(), QStringLiteral("____-____-____"));
        QCOMPARE(heard, 1);
    }

    void backspaceIsRefused()
    {
        frmConfig dialog(window.get());
        int heard = 0;
        QObject::connect(&dialog, &frmConfig::keyRefused, &dialog, [&] { ++heard; });
        dialog.show();
        QTest::keyClicks(CodeField(dialog), QStringLiteral("12"));
        // Counts as one refusal and erases nothing; the Delete key, by contrast, does empty a
        // place.
        QTest::keyClick(CodeField(dialog), Qt::Key_Backspace);
        QCOMPARE(dialog.codeText(), QStringLiteral("12__-____-____"));
        QCOMPARE(heard, 1);
    }

    void pastedTextOutsideTheCodeIsTakenBack()
    {
        frmConfig dialog(window.get());
        int heard = 0;
        QObject::connect(&dialog, &frmConfig::keyRefused, &dialog, [&] { ++heard; });
        dialog.show();
        QTest::keyClicks(CodeField(dialog), QStringLiteral("12"));
        // Neither d nor o is in the alphabet. The paste is undone as a whole and signals once, not
        // once for each of its four characters.
        QApplication::clipboard()->setText(QStringLiteral("dodo"));
        QTest::keyClick(CodeField(dialog), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog.codeText(), QStringLiteral("12__-____-____"));
        QCOMPARE(heard, 1);
        // A paste of accepted letters goes in after the 12 and is turned into capitals like typed
        // keys, with no further signal.
        QApplication::clipboard()->setText(QStringLiteral("zw"));
        QTest::keyClick(CodeField(dialog), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog.codeText(), QStringLiteral("12ZW-____-____"));
        QCOMPARE(heard, 1);
    }

    void okWaitsForAllTwelvePlaces()
    {
        frmConfig dialog(window.get());
        dialog.show();
        QTest::keyClicks(CodeField(dialog), QString(11, u'1'));
        QVERIFY(!OkButton(dialog)->isEnabled());
        QTest::keyClick(CodeField(dialog), '1');
        QVERIFY(OkButton(dialog)->isEnabled());
        // Emptying a place after the code was complete must turn OK off again, so its state
        // follows each edit and not just the count of keys typed.
        QTest::keyClick(CodeField(dialog), Qt::Key_Home);
        QTest::keyClick(CodeField(dialog), Qt::Key_Delete);
        QVERIFY(!OkButton(dialog)->isEnabled());
    }

    // Twelve z: every coded box checked, SkipSplash as it was, "0" in the twelfth place.
    void allZChecksEveryCodedBox()
    {
        display->ShowConfigCode();
        test->context.modified = false;
        // The 54 coded boxes of chkAdvanced and Software Emulation make 55, which is eleven
        // characters of five. The twelfth has no box behind it, so the z typed there comes back as
        // 0 when the caption is worked out from the boxes.
        enterCode(QString(12, u'z'));
        for (std::size_t index = 0; index < window->controls().chkAdvanced.size(); ++index)
            QCOMPARE(window->controls().chkAdvanced[index]->isChecked(), index != kSkipSplash);
        QVERIFY(window->controls().chkSettings[kSoftwareEmulationBox]->isChecked());
        QCOMPARE(caption(), QStringLiteral("ZZZZ-ZZZZ-ZZZ0"));
        QVERIFY(test->context.modified);
        QCOMPARE(beeps, 0);
    }

    void codeClearsWhatItDoesNotSet()
    {
        setAll(true);
        display->ShowConfigCode();
        // Read by place: 4 sets one box, G (15) four, Z five and W (28 = 16 + 8 + 4) three,
        // thirteen in all. The Q in the twelfth place sets none, and the caption shows 0 there.
        // SkipSplash was ticked by setAll and no code reaches it, which makes the fourteen names
        // expected.
        enterCode(QStringLiteral("4000000G0ZWQ"));
        QStringList set;
        for (std::size_t index = 0; index < window->controls().chkAdvanced.size(); ++index)
            if (window->controls().chkAdvanced[index]->isChecked())
                set << AdvancedTagValueName(QString::fromLatin1(kAdvancedBoxes[index].tag));
        // Both lists are sorted because the order of the boxes is not the order of the names
        // below.
        set.sort();
        QStringList expected{
            QStringLiteral("SkipSplash"),          QStringLiteral("SystemFont"),    QStringLiteral("SystemSpectate"),
            QStringLiteral("SystemStatusDisplay"), QStringLiteral("SystemLEDFont"), QStringLiteral("SystemEnergyFont"),
            QStringLiteral("SystemMessages"),      QStringLiteral("SystemRadar"),   QStringLiteral("SystemWeapons"),
            QStringLiteral("SystemStatus"),        QStringLiteral("SystemPopups"),  QStringLiteral("SystemStatBox"),
            QStringLiteral("SystemBanners"),       QStringLiteral("SystemMap")};
        expected.sort();
        QCOMPARE(set, expected);
        QVERIFY(!window->controls().chkSettings[kSoftwareEmulationBox]->isChecked());
        QCOMPARE(caption(), QStringLiteral("4000-000G-0ZW0"));
    }

    void enteringTheShownCodeChangesNothing()
    {
        window->controls().chkAdvanced[0]->setChecked(true);
        window->controls().chkAdvanced[45]->setChecked(true);
        window->controls().chkSettings[kSoftwareEmulationBox]->setChecked(true);
        window->controls().chkAdvanced[kSkipSplash]->setChecked(true);
        display->ShowConfigCode();
        const QString shown = caption();
        // Software Emulation and Fonts share the first place: 16 + 4 = 20, written L. SkipSplash
        // adds nothing.
        QCOMPARE(shown, QStringLiteral("L000-0000-00H0"));
        test->context.modified = false;
        enterCode(QString(shown).remove(u'-'));
        QVERIFY(!test->context.modified);
        QCOMPARE(caption(), shown);
        QVERIFY(window->controls().chkAdvanced[kSkipSplash]->isChecked());
        // and a marked profile stays marked
        test->context.modified = true;
        // Entering the same code neither sets the flag nor clears it, so earlier unsaved changes
        // are not forgotten.
        enterCode(QString(shown).remove(u'-'));
        QVERIFY(test->context.modified);
    }

    void cancelChangesNothing()
    {
        // The text differs from what the unticked boxes would give, so even a mere refresh of the
        // caption would show up.
        window->controls().cmdConfigCode->setText(QStringLiteral("4000-000G-0ZW0"));
        test->context.modified = false;
        // The code is complete, so OK would have been possible: only the way out of the dialog,
        // first the button and then Escape, decides that nothing is applied.
        withDialog([](frmConfig& dialog) {
            QTest::keyClicks(CodeField(dialog), QString(12, u'z'));
            QTest::mouseClick(CancelButton(dialog), Qt::LeftButton);
        });
        withDialog([](frmConfig& dialog) {
            QTest::keyClicks(CodeField(dialog), QString(12, u'z'));
            QTest::keyClick(CodeField(dialog), Qt::Key_Escape);
        });
        for (const QCheckBox* box : window->controls().chkAdvanced)
            QVERIFY(!box->isChecked());
        QVERIFY(!window->controls().chkSettings[kSoftwareEmulationBox]->isChecked());
        QCOMPARE(caption(), QStringLiteral("4000-000G-0ZW0"));
        QVERIFY(!test->context.modified);
    }

    void dialogStartsEmptyEachTime()
    {
        // A first code is confirmed so that a dialog which kept its text would show it the second
        // time.
        enterCode(QString(12, u'1'));
        withDialog([this](frmConfig& dialog) {
            QCOMPARE(dialog.codeText(), QStringLiteral("____-____-____"));
            QVERIFY(dialog.isModal());
            QCOMPARE(dialog.parentWidget(), static_cast<QWidget*>(window.get()));
            QTest::mouseClick(CancelButton(dialog), Qt::LeftButton);
        });
    }

    void enterKeyConfirms()
    {
        withDialog([](frmConfig& dialog) {
            // Only the first place is filled, with h for 16, which is Software Emulation alone.
            QTest::keyClicks(CodeField(dialog), QStringLiteral("h00000000000"));
            QTest::keyClick(CodeField(dialog), Qt::Key_Return);
        });
        QVERIFY(window->controls().chkSettings[kSoftwareEmulationBox]->isChecked());
        QCOMPARE(caption(), QStringLiteral("H000-0000-0000"));
    }

    // A click on the editor while the dialog is open makes the window manager activate
    // the editor, which takes no input then: the keyboard goes back to the dialog.
    void activatingTheEditorKeepsTheKeyboardInTheDialog()
    {
        withDialog([this](frmConfig& dialog) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
            window->activateWindow();
            // Without this the dialog could still count as active from before, and the wait below
            // would pass at once without testing anything.
            QCoreApplication::processEvents(); // the activation arrives
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
            QVERIFY(QApplication::focusWidget());
            // Sent to whatever holds the focus, not to the code field by name, since a direct send
            // would reach the field even if the focus had been lost.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("34"));
            QCOMPARE(dialog.codeText(), QStringLiteral("1234-____-____"));
            QTest::mouseClick(CancelButton(dialog), Qt::LeftButton);
        });
    }

    void refusedCodeChangesNothing()
    {
        window->controls().cmdConfigCode->setText(QStringLiteral("0000-0000-0000"));
        test->context.modified = false;
        // The first eleven places are valid, but the open twelfth makes the whole code refused: no
        // box may be set from the part that could be read.
        QVERIFY(!display->ApplyConfigCode(QStringLiteral("ZZZZ-ZZZZ-ZZZ_")));
        for (const QCheckBox* box : window->controls().chkAdvanced)
            QVERIFY(!box->isChecked());
        QCOMPARE(caption(), QStringLiteral("0000-0000-0000"));
        QVERIFY(!test->context.modified);
    }
};

// Supplies the QApplication that widgets need; a guiless main would not do here.
QTEST_MAIN(TestCodeDisplay)
#include "tst_codedisplay.moc"
