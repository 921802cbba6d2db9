// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/frmLogEdit.h"

#include "common/AppContext.h"
#include "common/PersistedSettings.h"
#include "common/RecentFiles.h"
#include "common/VersionedTitle.h"
#include "common/ui/DialogService.h"
#include "common/ui/Twips.h"
#include "common/ui/WindowFrame.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/LogFileCommands.h"
#include "logutil/ui/LogFilterLists.h"
#include "logutil/ui/LogFollowing.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/LogMenuHelpDisplay.h"
#include "logutil/ui/LogProgressFrame.h"
#include "logutil/ui/frmLogFind.h"
#include "profile/PathHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace vantrel {

namespace {

// Red is in the lowest byte, then green, then blue: 255 is pure red, and 1971210 is red 10, green
// 20, blue 30. Higher bits are dropped, so the caller checks the range.
QColor ColorFromValue(long long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The inverse of ColorFromValue(): 10 + 256 * 20 + 65536 * 30 = 1971210. Transparency is not kept.
long long ValueFromColor(const QColor& color) { return color.red() + 256LL * color.green() + 65536LL * color.blue(); }

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A key of the window's "Settings", or the fallback when it is missing.
QString ReadSetting(const PersistedSettings* store, const char* key, const QString& fallback)
{
    // A null store is allowed, so the window also opens without settings, on the fallbacks.
    return store ? store->read(QStringLiteral("Settings"), QLatin1String(key), fallback) : fallback;
}

// The fallback travels as text too and is parsed like a stored value, so both take the same path.
long long ReadNumber(const PersistedSettings* store, const char* key, long long fallback)
{
    return static_cast<long long>(NumericValue(ReadSetting(store, key, QString::number(fallback))));
}

} // namespace

// The order matters. The progress frame just keeps a reference to the controls, so it can be made
// before they are; the helpers made after BuildMenus() use the controls and menus, and
// LoadSettings() uses those helpers. Only then is the window ready to be shown.
frmLogEdit::frmLogEdit(AppContext& context, LogEdit& module, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_module(module)
    , m_progress(std::make_unique<LogProgressFrame>(m_controls))
    , m_sizeKeeper(new OuterSizeKeeper(*this))
{
    setObjectName(QStringLiteral("frmLogEdit"));
    // Closing deletes the window, so closeEvent() has to clear the module's pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_model = new LogLinesModel(this);
    // After a reset the row numbers mean other lines, so the last found row is forgotten.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_module.lastFoundRow = -1; });
    BuildControls();
    BuildMenus();
    m_files = std::make_unique<LogFileCommands>(*this, context, module);
    m_filter = std::make_unique<LogFilterLists>(*this, module);
    m_following = std::make_unique<LogFollowing>(*this, module);
    m_menuHelp = std::make_unique<LogMenuHelpDisplay>(*this);
    ConnectOwnCommands();
    m_filter->BuildTypeMask(); // every box checked: the mask starts anew with each window
    // After the helpers, since it refreshes the recent files menu through m_files.
    LoadSettings();
    setWindowTitle(VersionedTitle());
    // Settings are written when the window unloads, also when the program ends
    // with the window open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
}

// Defined here, where the helper classes held by unique_ptr are complete and can be deleted.
frmLogEdit::~frmLogEdit() = default;

// Connects the commands the window carries out itself. Both Font items, in the menu and in the
// pop-up, end in the same method.
void frmLogEdit::ConnectOwnCommands()
{
    const frmLogEditControls& c = m_controls;
    connect(c.mnuOptions_Font, &QAction::triggered, this, [this] { ChangeLogFont(); });
    connect(c.mnuOptions_Color_Foreground, &QAction::triggered, this, [this] { ChangeLogColor(0); });
    connect(c.mnuOptions_Color_Background, &QAction::triggered, this, [this] { ChangeLogColor(1); });
    connect(c.mnuSearch_Find, &QAction::triggered, this, [this] { ShowFindDialog(); });
    connect(c.mnuSearch_FindNext, &QAction::triggered, this, [this] { FindNext(); });
    connect(c.mnuLogEditPopup_Font, &QAction::triggered, this, [this] { ChangeLogFont(); });
}

bool frmLogEdit::OpenLogFile(const QString& path) { return m_files->OpenLogFile(path); }

void frmLogEdit::mnuFile_SaveAs() { m_files->mnuFile_SaveAs(); }

// The window keeps ownership; the pointer is good as long as the window lives.
LogProgressSink* frmLogEdit::progress() { return m_progress.get(); }

void frmLogEdit::setPanelText(int panel, const QString& text)
{
    // A number other than 1 or 2 means the third panel.
    QLabel* label = panel == 1   ? m_controls.StatusBar1_Panel1
                    : panel == 2 ? m_controls.StatusBar1_Panel2
                                 : m_controls.StatusBar1_Panel3;
    label->setText(text);
    if (panel == 3)
        label->setVisible(!text.isEmpty()); // no empty panel frame beside the line count
}

void frmLogEdit::setLogColors(const QColor& fore, const QColor& back)
{
    // A changed copy of the present palette, so the list's other colours stay as they are.
    QPalette palette = m_controls.lstLog->palette();
    palette.setColor(QPalette::Text, fore);
    palette.setColor(QPalette::Base, back);
    m_controls.lstLog->setPalette(palette);
}

void frmLogEdit::LoadSettings()
{
    LoadPlaceAndSize();
    LoadFontAndColors();
    PersistedSettings* store = m_context.settings;
    // Without a store the list is emptied, and the menu is still refreshed to match.
    m_module.mru = store ? ReadRecentFiles(*store, QStringLiteral("LogMRU")) : RecentFileList{};
    m_files->RefreshLogMRUMenu();
}

void frmLogEdit::LoadPlaceAndSize()
{
    const PersistedSettings* store = m_context.settings;
    // Stored in twips, not pixels. The restored values are kept as members because WriteSettings()
    // compares with them when it stores the place again.
    m_restoredPlace = QPoint(int(ReadNumber(store, "LogEditLeft", 1000)), int(ReadNumber(store, "LogEditTop", 1000)));
    // A place on a screen that is gone would leave the window out of reach.
    if (!QGuiApplication::screenAt(TwipsPoint(m_restoredPlace.x(), m_restoredPlace.y(), this) + QPoint(16, 16)))
        m_restoredPlace = QPoint(1000, 1000);
    const int height = int(ReadNumber(store, "LogEditHeight", kLogEditDesignOuterHeight));
    const int width = int(ReadNumber(store, "LogEditWidth", kLogEditDesignOuterWidth));
    // A stored width or height of zero or less would give an unusable window, so each falls back
    // to the design size on its own.
    m_restoredSize =
        QSize(width > 0 ? width : kLogEditDesignOuterWidth, height > 0 ? height : kLogEditDesignOuterHeight);
    // Place and size in pixels are also kept for showEvent(), which applies them again once the
    // frame is there.
    m_position = TwipsPoint(m_restoredPlace.x(), m_restoredPlace.y(), this);
    move(m_position);
    m_outerSize = TwipsSize(m_restoredSize.width(), m_restoredSize.height(), this);
    applyOuterSize();
}

void frmLogEdit::LoadFontAndColors()
{
    const PersistedSettings* store = m_context.settings;
    const auto flag = [store](const char* key, bool fallback) {
        // Letter case does not count, but any text other than "True" is taken as false.
        return ReadSetting(store, key, BoolText(fallback)).compare(u"True", Qt::CaseInsensitive) == 0;
    };
    // Starts from the list's present font, so a missing key leaves that attribute unchanged.
    QFont logFont = m_controls.lstLog->font();
    logFont.setFamily(ReadSetting(store, "LogEditFontName", logFont.family()));
    const double size = NumericValue(ReadSetting(store, "LogEditFontSize", QString::number(logFont.pointSizeF())));
    // Zero, a negative number or text without a number is no point size; the font then keeps its
    // own.
    if (size > 0)
        logFont.setPointSizeF(size);
    logFont.setBold(flag("LogEditFontBold", logFont.bold()));
    logFont.setItalic(flag("LogEditFontItalic", logFont.italic()));
    m_controls.lstLog->setFont(logFont);
    const QPalette palette = m_controls.lstLog->palette();
    const auto color = [store](const char* key, const QColor& fallback) {
        const long long value = ReadNumber(store, key, ValueFromColor(fallback));
        // A colour takes 24 bits. A value outside 0 to 16777215, such as -1, gives the present
        // colour rather than its cut-off bytes.
        return value >= 0 && value <= 0xFFFFFF ? ColorFromValue(value) : fallback;
    };
    setLogColors(color("LogEditForeColor", palette.color(QPalette::Text)),
                 color("LogEditBackColor", palette.color(QPalette::Base)));
}

void frmLogEdit::applyOuterSize() { m_sizeKeeper->setOuterSize(m_outerSize); }

void frmLogEdit::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show restores the place; showing the window again leaves it where the user
    // put it.
    if (m_outerSizeApplied)
        return;
    m_outerSizeApplied = true;
    // The frame of a window is known only once it is on the screen; the stored place
    // and size are those of the frame.
    QTimer::singleShot(0, this, [this] {
        if (pos() != m_position)
            move(m_position);
        if (frameGeometry().size() != m_outerSize)
            applyOuterSize();
    });
}

void frmLogEdit::WriteSettings()
{
    PersistedSettings* store = m_context.settings;
    if (!store)
        return;
    const auto write = [store](const QString& key, const QString& value) {
        store->write(QStringLiteral("Settings"), key, value);
    };
    // The place and the outer size, frame included, as they were restored while the
    // user left them.
    const QRect outer = frameGeometry();
    // Takes the restored value in twips along with the pixels, so that an unmoved window can store
    // what it read instead of a newly rounded number.
    const auto twips = [this](int pixels, int restored) {
        return QString::number(TwipsToStore(pixels, restored, this));
    };
    write(QStringLiteral("LogEditLeft"), twips(pos().x(), m_restoredPlace.x()));
    write(QStringLiteral("LogEditTop"), twips(pos().y(), m_restoredPlace.y()));
    write(QStringLiteral("LogEditHeight"), twips(outer.height(), m_restoredSize.height()));
    write(QStringLiteral("LogEditWidth"), twips(outer.width(), m_restoredSize.width()));
    // Font and colours are read back from the list itself, which holds them; there is no second
    // copy to keep in step.
    const QFont logFont = m_controls.lstLog->font();
    write(QStringLiteral("LogEditFontName"), logFont.family());
    write(QStringLiteral("LogEditFontSize"), QString::number(logFont.pointSizeF()));
    write(QStringLiteral("LogEditFontBold"), BoolText(logFont.bold()));
    write(QStringLiteral("LogEditFontItalic"), BoolText(logFont.italic()));
    const QPalette palette = m_controls.lstLog->palette();
    write(QStringLiteral("LogEditForeColor"), QString::number(ValueFromColor(palette.color(QPalette::Text))));
    write(QStringLiteral("LogEditBackColor"), QString::number(ValueFromColor(palette.color(QPalette::Base))));
    WriteRecentFiles(*store, QStringLiteral("LogMRU"), m_module.mru);
    // Written out now, as this may run while the program is ending.
    store->sync();
}

void frmLogEdit::closeEvent(QCloseEvent* event)
{
    // While work is running the window refuses to close: events are also handled during that work,
    // and closing would delete the window under it.
    if (m_busy) {
        event->ignore();
        return;
    }
    // A minimized window writes none of its settings, so the stored ones stay, font, colours and
    // recent files included.
    if (!isMinimized())
        WriteSettings();
    if (m_find)
        m_find->close();
    m_following->WindowUnloading();
    // Unloaded: the next Log Utility command makes a new window, even before this
    // one is deleted.
    if (m_module.window == this)
        m_module.window = nullptr;
    event->accept();
}

bool frmLogEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The controls follow the central widget's size. Returning false lets the widget handle the
    // resize as well.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        if (!isMinimized())
            ArrangeControls();
        return false;
    }
    // Mouse-down on lstLog gives it the focus; the right button shows its pop-up,
    // which acts on the lines already selected.
    if (event->type() == QEvent::MouseButtonPress && watched == m_controls.lstLog->viewport()) {
        m_controls.lstLog->setFocus(Qt::MouseFocusReason);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_controls.mnuLogEditPopup->popup(mouse->globalPosition().toPoint());
            // Swallowed, so the list does not see the right button and leaves the selection alone.
            // Other buttons go on to the list, which selects as usual.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmLogEdit::ChangeLogFont()
{
    if (!m_context.dialogs)
        return;
    LogListView& list = *m_controls.lstLog;
    // The dialog offers the font the list is drawn in: where the stored family is
    // missing, the one that stands in for it.
    QFont drawn = list.font();
    // Changes just the copy handed to the dialog, not the list's font.
    drawn.setFamily(QFontInfo(drawn).family());
    const std::optional<QFont> chosen = m_context.dialogs->chooseFont(drawn, tr("Font"));
    // No font chosen: the list stays as it is.
    if (!chosen)
        return;
    // Only family, size, bold and italic are taken over; the font's other attributes stay those of
    // the list.
    QFont logFont = list.font();
    logFont.setFamily(chosen->family());
    if (chosen->pointSizeF() > 0)
        logFont.setPointSizeF(chosen->pointSizeF());
    logFont.setBold(chosen->bold());
    logFont.setItalic(chosen->italic());
    list.setFont(logFont);
    list.doItemsLayout(); // every row takes the new height
    ArrangeControls();
}

void frmLogEdit::ChangeLogColor(int which)
{
    if (!m_context.dialogs)
        return;
    const QPalette palette = m_controls.lstLog->palette();
    // 0 means the text colour, anything else the background. The colour not chosen is passed back
    // unchanged below, as setLogColors() sets both.
    const QColor current = palette.color(which == 0 ? QPalette::Text : QPalette::Base);
    const std::optional<QColor> chosen = m_context.dialogs->chooseColor(current, tr("Color"));
    if (!chosen)
        return;
    if (which == 0)
        setLogColors(*chosen, palette.color(QPalette::Base));
    else
        setLogColors(palette.color(QPalette::Text), *chosen);
}

void frmLogEdit::ShowFindDialog()
{
    // Made when first asked for, then shown again for as long as it exists.
    if (!m_find)
        m_find = new frmLogFind(*this);
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

void frmLogEdit::FindNext()
{
    // Nothing searched for yet: the find dialog asks for the text.
    if (m_module.lastSearchText.isEmpty())
        ShowFindDialog();
    else
        FindInLog(*this, m_module.lastSearchText);
}

void OpenLogUtility(AppContext& context)
{
    // The module is made once and kept in the context, so it outlives the windows that show it.
    if (!LogEditOf(context))
        LogEditOf(context) = std::make_shared<LogEdit>();
    LogEdit& module = *LogEditOf(context);
    // Each call starts with an empty log and no search text, also when the window is already open.
    module.EmptyStoredLog();
    module.findOpen = false;
    module.lastSearchText.clear();
    // Null after the window was closed, since closeEvent() clears it; a new one is then made
    // below.
    auto* window = qobject_cast<frmLogEdit*>(module.window.data());
    if (window) {
        window->following().LogEmptied(); // nothing is left to follow
    } else {
        window = new frmLogEdit(context, module);
        module.window = window;
    }
    // Takes away only the minimized state, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vantrel
