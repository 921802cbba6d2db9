// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a keyboard user can reach has a name a screen reader can say, and no
// two of them in one window have the same name.
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "auxiliary/ui/frmAbout.h"
#include "auxiliary/ui/frmRelNotes.h"
#include "code/ui/frmConfig.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/frmCompare.h"
#include "editor/ui/frmRestore.h"
#include "game/TransferPreview.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/frmLogEdit.h"
#include "logutil/ui/frmLogFind.h"
#include "options/ui/frmOptions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// The parts of a composite control (a combo box's line edit, a tab widget's tabs,
// each named by its caption) speak through it.
bool IsPartOfAnother(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent
           && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
               || qobject_cast<const QTabWidget*>(parent));
}

QString Describe(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' '
           + (w->objectName().isEmpty() ? QStringLiteral("(no object name)") : w->objectName());
}

// The name a screen reader says for the control: its own accessible name, the
// label whose buddy it is, a button's caption or what a label that shows a value
// shows. A field's current text (a combo box says its entry) is no name.
QString SpokenName(QWidget& window, QWidget* w)
{
    if (!w->accessibleName().trimmed().isEmpty())
        return w->accessibleName().trimmed();
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == w && !label->text().trimmed().isEmpty())
            return label->text().remove(u'&').trimmed();
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name).trimmed() : QString();
    }
    return {};
}

// The titled group a control stands in: a screen reader says it with the control.
QString GroupOf(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(p); group && !group->title().isEmpty())
            return group->title() + QStringLiteral(": ");
    return {};
}

// The focusable controls of the window that have no accessible name, and those
// whose name another focusable control of the window has too.
QStringList Problems(QWidget& window)
{
    QStringList problems;
    QMap<QString, QStringList> byName;
    int checked = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || IsPartOfAnother(w) || w->window() != &window)
            continue;
        ++checked;
        const QString name = SpokenName(window, w);
        if (name.isEmpty())
            problems << QStringLiteral("no name: ") + Describe(w);
        else
            byName[(GroupOf(w) + name).toCaseFolded()] << Describe(w);
    }
    if (checked == 0)
        problems << QStringLiteral("no focusable control found at all");
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            problems << QStringLiteral("same name \"") + it.key() + QStringLiteral("\": ")
                            + it.value().join(QStringLiteral(", "));
    return problems;
}

// What a screen reader is told of one object of a window.
struct Spoken
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QString value;
    QObject* object = nullptr;
};

QString Describe(const Spoken& spoken)
{
    const QString object = spoken.object ? QString::fromLatin1(spoken.object->metaObject()->className()) + u' '
                                               + spoken.object->objectName()
                                         : QStringLiteral("(no object)");
    return object + QStringLiteral(" role ") + QString::number(int(spoken.role)) + QStringLiteral(" name \"")
           + spoken.name + QStringLiteral("\"");
}

// The window's accessibility tree as a screen reader walks it: every object that is
// shown, from the window down.
void Walk(QAccessibleInterface* face, QList<Spoken>& out, int depth = 0)
{
    if (!face || !face->isValid() || depth > 64 || face->state().invisible)
        return;
    Spoken spoken{face->role(), face->text(QAccessible::Name).trimmed(), face->text(QAccessible::Description),
                  face->text(QAccessible::Value), face->object()};
    if (QAccessibleValueInterface* value = face->valueInterface())
        spoken.value = value->currentValue().toString();
    out << spoken;
    for (int i = 0; i < face->childCount(); ++i)
        Walk(face->child(i), out, depth + 1);
}

QList<Spoken> TreeOf(QWidget& window)
{
    QList<Spoken> tree;
    Walk(QAccessible::queryAccessibleInterface(&window), tree);
    return tree;
}

// The controls a user works, as opposed to what only shows or holds them.
bool Interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu: return true;
    default: return false;
    }
}

// A name a screen reader reads as words: letters or digits in it, and none of the
// signs it would read one by one ("less", "dash dash dash", "greater").
bool ReadsAsWords(const QString& name)
{
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return false;
    static const QRegularExpression signs(QStringLiteral("[<>=|~^*_&\\[\\]{}]|--"));
    return !name.contains(signs);
}

QStringList TreeProblems(QWidget& window)
{
    QStringList problems;
    const QList<Spoken> tree = TreeOf(window);
    int interactive = 0;
    for (const Spoken& spoken : tree) {
        if (!Interactive(spoken.role))
            continue;
        ++interactive;
        if (spoken.name.isEmpty())
            problems << QStringLiteral("no name: ") + Describe(spoken);
        else if (!ReadsAsWords(spoken.name))
            problems << QStringLiteral("not read as words: ") + Describe(spoken);
    }
    if (interactive == 0)
        problems << QStringLiteral("no control in the tree at all");
    return problems;
}

const Spoken* FindSpoken(const QList<Spoken>& tree, const QObject* object)
{
    for (const Spoken& spoken : tree)
        if (spoken.object == object)
            return &spoken;
    return nullptr;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void editorWindow();
    void optionsDialog();
    void aboutBox();
    void releaseNotes();
    void codeDialog();
    void logWindowAndFind();
    void editorTreeOnEveryTab();
    void valuesAreReadWithWhatTheyAre();
    void optionsTreeOnBothPages();
    void logWindowTree();
    void restoreAndCompareDialogs();
};

// Lists the problems found, then fails the test function when there were any.
#define VERIFY_NO_PROBLEMS(found, what)                                                                                \
    do {                                                                                                               \
        const QStringList listed = (found);                                                                            \
        for (const QString& problem : listed)                                                                          \
            qWarning("%s", qPrintable(problem));                                                                       \
        QVERIFY2(listed.isEmpty(), what " (listed above)");                                                            \
    } while (false)

#define VERIFY_TREE(window) VERIFY_NO_PROBLEMS(TreeProblems(window), "controls a screen reader cannot name")
#define VERIFY_NAMED(window) VERIFY_NO_PROBLEMS(Problems(window), "controls without a name of their own")

void TestAccessibleNames::editorWindow()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.context.gameFolder + QStringLiteral("/favorite.lst"), "Duel,127.0.0.1,5000\r\n-1v1\r\n"));
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    VERIFY_NAMED(window);
}

void TestAccessibleNames::optionsDialog()
{
    TestContext t;
    frmOptions dialog(t.context, nullptr);
    VERIFY_NAMED(dialog);
}

void TestAccessibleNames::aboutBox()
{
    TestContext t;
    frmAbout box(t.context);
    VERIFY_NAMED(box);
}

void TestAccessibleNames::releaseNotes()
{
    TestContext t;
    frmRelNotes viewer(t.context);
    VERIFY_NAMED(viewer);
}

void TestAccessibleNames::codeDialog()
{
    frmConfig dialog(nullptr);
    VERIFY_NAMED(dialog);
}

void TestAccessibleNames::logWindowAndFind()
{
    TestContext t;
    OpenLogUtility(t.context);
    auto* window = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data());
    QVERIFY(window);
    VERIFY_NAMED(*window);
    frmLogFind find(*window);
    VERIFY_NAMED(find);
}

// A screen reader's walk of each of the seven tabs finds every control with a name
// that says what it is.
void TestAccessibleNames::editorTreeOnEveryTab()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.context.gameFolder + QStringLiteral("/favorite.lst"), "Duel,127.0.0.1,5000\r\n-1v1\r\n"));
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabWidget* tabs = window.controls().SSTab1;
    QStringList problems;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        for (const QString& problem : TreeProblems(window))
            problems << tabs->tabText(page) + QStringLiteral(": ") + problem;
    }
    VERIFY_NO_PROBLEMS(problems, "controls a screen reader cannot name");
}

// A control that shows a value says what it is and what the value is: the zone's
// description is read as its text, the code button as the code, each spinner as its
// field with the field's number.
void TestAccessibleNames::valuesAreReadWithWhatTheyAre()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.context.gameFolder + QStringLiteral("/favorite.lst"),
                           "Duel,127.0.0.1,5000\r\n-One on one\r\n"));
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const frmMainControls& c = window.controls();

    QList<Spoken> tree = TreeOf(window);
    const Spoken* zone = FindSpoken(tree, c.lblZoneDesc);
    QVERIFY(zone);
    QCOMPARE(zone->name, QStringLiteral("One on one"));
    QVERIFY(!zone->description.isEmpty());

    for (QPushButton* button : {c.Command1, c.Command2}) {
        c.SSTab1->setCurrentIndex(6);
        tree = TreeOf(window);
        const Spoken* spoken = FindSpoken(tree, button);
        QVERIFY(spoken);
        QVERIFY2(ReadsAsWords(spoken->name), qPrintable(spoken->name));
        QVERIFY2(spoken->name.contains(QStringLiteral("ignore"), Qt::CaseInsensitive), qPrintable(spoken->name));
    }

    c.SSTab1->setCurrentIndex(2);
    c.chkAdvanced[0]->click();
    tree = TreeOf(window);
    const Spoken* code = FindSpoken(tree, c.cmdConfigCode);
    QVERIFY(code);
    QVERIFY2(code->name.contains(QStringLiteral("Config Code")), qPrintable(code->name));
    QVERIFY2(code->name.contains(c.cmdConfigCode->text()), qPrintable(code->name));

    const QLineEdit* fields[] = {c.txtMsgLines, c.txtBounty, c.txtMusicVolume, c.txtMsgNameLen, c.txtGamma};
    const QString names[] = {QStringLiteral("Message Lines"), QStringLiteral("Target Bounty"),
                             QStringLiteral("Music Volume"), QStringLiteral("Message Name Length"),
                             QStringLiteral("Gamma Correction Percentage")};
    for (std::size_t i = 0; i < c.UpDown.size(); ++i) {
        c.SSTab1->setCurrentIndex(i < 4 ? 1 : 2);
        const_cast<QLineEdit*>(fields[i])->setText(QStringLiteral("7"));
        tree = TreeOf(window);
        const Spoken* spinner = FindSpoken(tree, c.UpDown[i]);
        QVERIFY(spinner);
        QCOMPARE(spinner->role, QAccessible::SpinBox);
        QCOMPARE(spinner->name, names[i]);
        QCOMPARE(spinner->value, QStringLiteral("7"));
        const Spoken* field = FindSpoken(tree, fields[i]);
        QVERIFY(field);
        QVERIFY2(field->name.startsWith(names[i]), qPrintable(field->name));
    }
}

void TestAccessibleNames::optionsTreeOnBothPages()
{
    TestContext t;
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const frmOptions::Page page : {frmOptions::FileLocationsPage, frmOptions::FavouritesPage}) {
        dialog.SelectPage(page);
        VERIFY_TREE(dialog);
    }
}

// The log window's player lists and its group of message types are named, and the
// boxes of the group are read within it.
void TestAccessibleNames::logWindowTree()
{
    TestContext t;
    OpenLogUtility(t.context);
    auto* window = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VERIFY_TREE(*window);
    const QList<Spoken> tree = TreeOf(*window);
    for (const char* name : {"lstInclude", "lstExclude"}) {
        const Spoken* list = FindSpoken(tree, window->findChild<QWidget*>(QLatin1String(name)));
        QVERIFY(list);
        QVERIFY2(list->name.contains(QStringLiteral("players"), Qt::CaseInsensitive), qPrintable(list->name));
    }
    QWidget* frame = window->findChild<QWidget*>(QStringLiteral("Frame1"));
    const Spoken* group = FindSpoken(tree, frame);
    QVERIFY(group);
    QCOMPARE(group->role, QAccessible::Grouping);
    QCOMPARE(group->name, QStringLiteral("Include Message Types"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(frame->findChild<QCheckBox*>());
    QVERIFY(box && box->parent());
    QCOMPARE(box->parent()->object(), frame);
}

// The lists of the Restore and Compare dialogs are named by what they list.
void TestAccessibleNames::restoreAndCompareDialogs()
{
    TestContext t;
    frmRestore restore(t.context, nullptr);
    restore.show();
    QVERIFY(QTest::qWaitForWindowExposed(&restore));
    VERIFY_NAMED(restore);
    VERIFY_TREE(restore);
    TransferPreview preview;
    preview.changes << QStringLiteral("Dialog\\PlayerName: Old -> New");
    frmCompare compare(preview, nullptr);
    compare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&compare));
    VERIFY_NAMED(compare);
    VERIFY_TREE(compare);
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
