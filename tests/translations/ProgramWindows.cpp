// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "app/EditorWindow.h"
#include "auxiliary/ui/frmAbout.h"
#include "auxiliary/ui/frmRelNotes.h"
#include "auxiliary/ui/frmSplash.h"
#include "code/ui/frmConfig.h"
#include "common/Catalogue.h"
#include "common/VersionedTitle.h"
#include "common/ui/QtServices.h"
#include "common/ui/TextFit.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/frmCompare.h"
#include "editor/ui/frmRestore.h"
#include "game/GameSettings.h"
#include "game/TransferPreview.h"
#include "game/ui/frmRunBox.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/CaptionFrame.h"
#include "logutil/ui/frmLogEdit.h"
#include "logutil/ui/frmLogFind.h"
#include "options/ui/frmOptions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace vantrel::testing {

namespace {

using Visitor = std::function<void(const QString& name, QWidget& window)>;

// Two full entries, each with a name, address, port and a description line, and between them a
// line without commas that has a description of its own, so the windows meet a list that is not
// well formed throughout.
const QByteArray kZoneList = "SSCX Chaos,66.36.247.83,7000\r\n-Chaos zone, the oldest of them all\r\n"
                             "broken line\r\n-x\r\nTrench Wars,10.0.0.5,5000\r\n-Basing\r\n";
// Lines of differing shape and first column, ended by CR LF as in the zone list, for the log
// window to read.
const QByteArray kChatLog = "  Ann> hello all\r\nP Ben> psst\r\n  Welcome to the zone\r\nT cid> go go\r\n"
                            "  V(3) killed by: Ann\r\nC 2:Ben> channel two\r\n";

// Leaves the window open; the caller closes or destroys it. A window that is never exposed gives a
// warning and is still visited.
void Show(QWidget& window, const QString& name, const Visitor& visit)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("%s was never exposed", qPrintable(name));
    // Delivers what showing the window has posted, such as layout requests, because the visitor
    // may measure the controls.
    QCoreApplication::processEvents();
    visit(name, window);
}

// Hands over the same window once for each tab, as "editor-tab0", "editor-tab1" and so on.
// Controls on the other pages are hidden then, and the text checks pass over hidden controls, so
// one visit would not cover them.
void ShowEditorTabs(EditorWindow& editor, const Visitor& visit)
{
    QTabWidget& tabs = *editor.controls().SSTab1;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        Show(editor, QStringLiteral("editor-tab%1").arg(tab), visit);
    }
    tabs.setCurrentIndex(0);
}

// A message box as the program shows one, handed to the visitor while it waits for
// its answer, then closed.
void ShowMessageBox(const QString& name, const QString& text, MsgIcon icon, MsgButtons buttons, const Visitor& visit)
{
    // Queued before show() below, which does not return until the box is answered; the box's own
    // event loop runs the timer. Name and visitor are captured by value.
    QTimer::singleShot(0, qApp, [name, visit] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            Show(*box, name, visit);
            // Ends the wait in show(), so the next box can be opened.
            box->close();
        }
    });
    QtMessageService().show(text, icon, buttons, ProductTitle());
}

void ShowMessageBoxes(const Visitor& visit)
{
    // Context and source text must match the program's own letter for letter. translate() returns
    // the English source when it finds no entry, and the box would then be checked in the wrong
    // language.
    ShowMessageBox(QStringLiteral("message-save-prompt"),
                   QCoreApplication::translate("vantrel::FileCommands", "Save changes to %1")
                       .arg(QStringLiteral("C:\\Games\\SubSpace\\duel.vpf")),
                   MsgIcon::Exclamation, MsgButtons::YesNoCancel, visit);
    ShowMessageBox(
        QStringLiteral("message-zone-list"),
        QCoreApplication::translate(
            "ReadZoneList", "Cannot find FAVORITE.LST, make sure the location of the subspace.exe is set correctly."),
        MsgIcon::Question, MsgButtons::OkCancel, visit);
    ShowMessageBox(QStringLiteral("message-error"),
                   QCoreApplication::translate("ProfileFiles", "ERROR - The file '%1' is not a valid VPF file.")
                       .arg(QStringLiteral("/home/pilot/chat.log")),
                   MsgIcon::Critical, MsgButtons::Ok, visit);
}

void AddText(QStringList& texts, const QString& text)
{
    // Blank texts are dropped, others are added untrimmed, and repeats are kept.
    if (!text.trimmed().isEmpty())
        texts << text;
}

// Goes down into submenus by calling itself. Separators without a text add nothing, since AddText
// drops it.
void AddActions(QStringList& texts, const QList<QAction*>& actions)
{
    for (const QAction* action : actions) {
        AddText(texts, action->text());
        if (action->menu()) {
            AddText(texts, action->menu()->title());
            AddActions(texts, action->menu()->actions());
        }
    }
}

void AddAccessibleNames(QStringList& texts, QAccessibleInterface* face, int depth)
{
    // An object may have no accessible interface, which ends that branch. The limits of depth here
    // and of 400 children below keep the walk finite on a very large or circular tree.
    if (!face || depth > 40)
        return;
    AddText(texts, face->text(QAccessible::Name));
    AddText(texts, face->text(QAccessible::Description));
    for (int i = 0; i < face->childCount() && i < 400; ++i)
        AddAccessibleNames(texts, face->child(i), depth + 1);
}

// Texts cut short on purpose: a path elided in its middle, a zone's description in the
// room it has, the status bar's panels.
bool MayBeCut(const QLabel& label)
{
    // With the Ignored policy a layout disregards the label's size hint and may make it narrower
    // than its text.
    if (qobject_cast<const PathLabel*>(&label) || label.sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return true;
    // Looks at all ancestors, not just the parent, because a panel's label may sit inside another
    // widget of the status bar.
    for (const QWidget* p = label.parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QStatusBar*>(p))
            return true;
    return false;
}

QString SizeText(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

QString Clip(const QWidget& w, const QString& text, const QSize& needed)
{
    // A control without an object name is reported by its class name, so that the line still
    // points somewhere.
    return (w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName())
           + QStringLiteral(" \"") + text + QStringLiteral("\": needs ") + SizeText(needed) + QStringLiteral(", has ")
           + SizeText(w.size());
}

void CheckLabel(const QLabel& label, QStringList& clipped)
{
    if (label.text().isEmpty() || MayBeCut(label))
        return;
    // Both values are the pixels missing, so they are added to the present size for the report: a
    // label 96 wide and 24 short needs 120.
    const int wider = WidthShortOfText(label);
    const int taller = HeightShortOfText(label);
    if (wider > 0 || taller > 0)
        clipped << Clip(label, label.text(), label.size() + QSize(wider, taller));
}

// The design's check and option buttons are as high as their text, a little less
// than their size hint: only their width counts, and the text's own height.
void CheckButton(const QAbstractButton& button, QStringList& clipped)
{
    const int wider = WidthShortOfText(button);
    // A button 17 high with a font height of 15 gives 0; one 14 high gives 1.
    const int taller = std::max(0, button.fontMetrics().height() - button.height());
    if (wider > 0 || taller > 0)
        clipped << Clip(button, button.text(), button.size() + QSize(wider, taller));
}

void CheckTitle(const QWidget& frame, const QString& title, QStringList& clipped)
{
    // The "&" marks a shortcut letter and takes no room when drawn, so it is not measured. A title
    // 100 pixels wide needs 116. The height is for the report; the width alone decides.
    const QSize needed(frame.fontMetrics().horizontalAdvance(QString(title).remove(u'&')) + 16,
                       frame.fontMetrics().height());
    if (!title.isEmpty() && needed.width() > frame.width())
        clipped << Clip(frame, title, needed);
}

void CheckTabs(const QTabBar& bar, QStringList& clipped)
{
    // As the tab bar measures a tab: its text and the style's room on either side.
    const int room = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        // The tab's own height is used, so the report can differ in width only.
        const QSize needed(bar.fontMetrics().horizontalAdvance(ReadCaption(bar.tabText(i))) + room,
                           bar.tabRect(i).height());
        if (needed.width() > bar.tabRect(i).width())
            clipped << Clip(bar, bar.tabText(i), needed);
    }
}

// Two texts of one parent drawn over each other.
void CheckOverlaps(const QList<QWidget*>& widgets, QStringList& clipped)
{
    // Gives an empty string for other kinds of widget, which the loops below then pass over.
    const auto text = [](const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        return QString();
    };
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        const QWidget* a = widgets.at(i);
        if (!a->isVisible() || text(a).isEmpty())
            continue;
        // Starts after i, so a pair is reported once and a widget is not compared with itself.
        for (qsizetype k = i + 1; k < widgets.size(); ++k) {
            // Geometry is relative to the parent, so it can be compared between siblings only.
            // Touching is no overlap: with one label at x 0 and 50 wide, a neighbour in the same
            // row at 50 passes and one at 48 is reported.
            const QWidget* b = widgets.at(k);
            if (b->isVisible() && b->parentWidget() == a->parentWidget() && !text(b).isEmpty()
                && a->geometry().intersects(b->geometry()))
                clipped << QStringLiteral("\"") + text(a) + QStringLiteral("\" and \"") + text(b)
                               + QStringLiteral("\" overlap");
        }
    }
}

} // namespace

void ShowEveryWindow(TestContext& t, const Visitor& visit)
{
    // In place before the first window is made, so the list is there for whichever window reads
    // it.
    WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList);
    EditorWindow editor(t.context);
    // Nothing is visited in this case. A caller that only collects complaints would see none, so
    // it has to check that the visitor was called.
    if (!editor.Load()) {
        qWarning("the editor did not load");
        return;
    }
    SettingsCatalogue& catalogue = t.context.profile.catalogue;
    catalogue.value(kPlayerNameRow) = QStringLiteral("Starfighter");
    catalogue.value(kServerArenaRow) = QStringLiteral("SSCX Chaos");
    t.context.profile.waveFiles[0] = t.path(QStringLiteral("sounds/hello.wav"));
    // The first entry is empty and the names follow from index 1.
    t.context.profile.ignoreList = {QString(), QStringLiteral("bob"), QStringLiteral("Alice")};
    // Comes after the changes to the profile, so that the controls show them when the tabs are
    // visited.
    editor.FillWindow();
    ShowEditorTabs(editor, visit);

    {
        // The dialogs here live on the stack with the editor as parent. The closing brace destroys
        // them first and takes them off the editor's children, so the editor does not delete them
        // again, and they are gone before the next window is shown.
        frmOptions options(t.context, &editor);
        options.Load();
        options.SelectPage(frmOptions::FileLocationsPage);
        Show(options, QStringLiteral("options-locations"), visit);
        options.SelectPage(frmOptions::FavouritesPage);
        Show(options, QStringLiteral("options-favourites"), visit);
    }

    OpenLogUtility(t.context);
    // If the log window is not there or is of another class, neither it nor the find dialog is
    // visited, and no warning is given.
    if (auto* log = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data())) {
        const QString path = t.path(QStringLiteral("game/chat.log"));
        WriteFileBytes(path, kChatLog);
        // Read before the window is shown, so that the visitor meets it with lines in it.
        log->OpenLogFile(path);
        Show(*log, QStringLiteral("log"), visit);
        // Built on the log window, so it is shown before that one is closed.
        frmLogFind find(*log);
        Show(find, QStringLiteral("log-find"), visit);
        log->close();
    }

    {
        frmRestore restore(t.context, &editor);
        Show(restore, QStringLiteral("restore"), visit);
    }
    {
        // Filled by hand, without running a transfer: one change and one warning give the dialog
        // both kinds of line to show.
        TransferPreview preview;
        preview.changes << QStringLiteral("Dialog\\PlayerName: Rookie -> Starfighter");
        preview.warnings << GameNeverRanText();
        frmCompare compare(preview, &editor);
        Show(compare, QStringLiteral("compare"), visit);
    }
    {
        frmConfig code(&editor);
        Show(code, QStringLiteral("code"), visit);
    }
    {
        frmAbout about(t.context, &editor);
        Show(about, QStringLiteral("about"), visit);
        // Changes the box that is already open, so the same window is visited a second time under
        // another name.
        about.RevealCookie();
        Show(about, QStringLiteral("about-cookie"), visit);
    }
    {
        frmRelNotes notes(t.context, &editor);
        Show(notes, QStringLiteral("release-notes"), visit);
    }
    {
        frmSplash splash(t.context);
        Show(splash, QStringLiteral("splash"), visit);
    }
    {
        frmRunBox box(t.context);
        box.Load();
        Show(box, QStringLiteral("launch-box"), visit);
    }
    ShowMessageBoxes(visit);
}

QStringList ShownTexts(QWidget& window)
{
    QStringList texts;
    AddText(texts, window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren() goes through all levels but leaves out the window itself, whose tool tip and
    // accessible name count too.
    widgets.prepend(&window);
    for (const QWidget* w : widgets) {
        // Menus are read although hidden, since a pop-up is not visible until it is opened.
        if (!w->isVisible() && !qobject_cast<const QMenu*>(w))
            continue;
        AddText(texts, w->toolTip());
        AddText(texts, w->accessibleName());
        // The order of the casts matters: a PathLabel is a QLabel too, and the next branch would
        // add the raw value in place of the form shown.
        if (const auto* path = qobject_cast<const PathLabel*>(w))
            AddText(texts, ShownValue(path->text())); // it holds the value, and shows it so
        else if (const auto* label = qobject_cast<const QLabel*>(w))
            AddText(texts, label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            AddText(texts, button->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            AddText(texts, group->title());
        else if (const auto* frame = qobject_cast<const CaptionFrame*>(w))
            AddText(texts, frame->title());
        else if (const auto* bar = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                AddText(texts, bar->tabText(i));
        else if (const auto* menu = qobject_cast<const QMenu*>(w))
            AddActions(texts, menu->actions());
        else if (const auto* menuBar = qobject_cast<const QMenuBar*>(w))
            AddActions(texts, menuBar->actions());
    }
    // Names that equal a caption come in a second time; the list is not made unique.
    AddAccessibleNames(texts, QAccessible::queryAccessibleInterface(&window), 0);
    return texts;
}

// Measures the window as it stands, so it must be shown and laid out first, as Show does before a
// visit. An empty list means that no check found a text too large or overlapping.
QStringList ClippedTexts(QWidget& window)
{
    QStringList clipped;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // Given the whole list, hidden widgets included, because it checks visibility for both widgets
    // of a pair itself.
    CheckOverlaps(widgets, clipped);
    for (const QWidget* w : widgets) {
        // A hidden control may not have been laid out yet, and its size would then say nothing
        // about its text.
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            CheckLabel(*label, clipped);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            CheckButton(*button, clipped);
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            CheckTitle(*group, group->title(), clipped);
        else if (const auto* frame = qobject_cast<const CaptionFrame*>(w))
            CheckTitle(*frame, frame->title(), clipped);
        else if (const auto* bar = qobject_cast<const QTabBar*>(w))
            CheckTabs(*bar, clipped);
    }
    return clipped;
}

} // namespace vantrel::testing
