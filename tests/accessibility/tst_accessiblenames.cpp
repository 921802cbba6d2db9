// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a keyboard user can reach has a name a screen reader can say, and no
// two of them in one window have the same name.
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "auxiliary/ui/frmAbout.h"
#include "auxiliary/ui/frmRelNotes.h"
#include "code/ui/frmConfig.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/frmLogEdit.h"
#include "logutil/ui/frmLogFind.h"
#include "options/ui/frmOptions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QTabWidget>
#include <QTest>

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
// label whose buddy it is, or a button's caption. A field's current text (a combo
// box says its entry) is no name.
QString SpokenName(QWidget& window, QWidget* w)
{
    if (!w->accessibleName().trimmed().isEmpty())
        return w->accessibleName().trimmed();
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == w && !label->text().trimmed().isEmpty())
            return label->text().remove(u'&').trimmed();
    if (qobject_cast<QAbstractButton*>(w)) {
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
};

#define VERIFY_NAMED(window)                                                                                           \
    do {                                                                                                               \
        const QStringList problems = Problems(window);                                                                 \
        for (const QString& problem : problems)                                                                        \
            qWarning("%s", qPrintable(problem));                                                                       \
        QVERIFY2(problems.isEmpty(), "controls without a name of their own (listed above)");                           \
    } while (false)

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

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
