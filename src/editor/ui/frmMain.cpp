// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/frmMain.h"

#include "auxiliary/HelpLinks.h"
#include "common/AppContext.h"
#include "common/PersistedSettings.h"
#include "common/RecentFiles.h"
#include "common/ui/Artwork.h"
#include "common/ui/RecentFilesMenu.h"
#include "common/ui/ScreenFit.h"
#include "common/ui/StartUpMeasures.h"
#include "common/ui/Twips.h"
#include "common/ui/WindowFrame.h"
#include "editor/EditorTables.h"
#include "editor/FileCommandRules.h"
#include "editor/ui/FieldBehaviour.h"
#include "editor/ui/FileCommands.h"
#include "editor/ui/MacroEditing.h"
#include "editor/ui/MenuHelpDisplay.h"
#include "editor/ui/ReadZoneList.h"
#include "editor/ui/WindowBinding.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "game/LaunchRequest.h"
#include "profile/PathHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

namespace vantrel {

namespace {

// The window's outer size of the design, in twips.
constexpr int kDesignWidth = 8748;
constexpr int kDesignHeight = 6456;
constexpr int kDefaultPosition = 1000;

const QString kSettings = QStringLiteral("Settings");
const QString kLocations = QStringLiteral("File Locations");

// A stored coordinate in twips; one that is not a whole number counts as missing.
int StoredPosition(const PersistedSettings& settings, const QString& key)
{
    bool ok = false;
    const int value = settings.read(kSettings, key, QString::number(kDefaultPosition)).trimmed().toInt(&ok);
    return ok ? value : kDefaultPosition;
}

// The window is reachable when a good part of its title bar lies on some screen.
bool TitleBarOnAScreen(const QRect& frame)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), 24));
    const int needed = std::min(100, frame.width());
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = titleBar.intersected(screen->availableGeometry());
        if (shared.width() >= needed && shared.height() >= 8)
            return true;
    }
    return false;
}

} // namespace

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon(m_context));
    // This window and every other one of the program open whole on their screens.
    KeepWindowsWholeOnScreen();
    // The design's controls are laid out for an 8 point font.
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);
    BuildControls();
    m_pageSizes = std::make_unique<PageSizeKeeper>(*m_controls.SSTab1);
    m_controls.imgIcon->setPixmap(windowIcon().pixmap(32, 32));
    AttachOwnBehaviours();
    FollowLaunches();
}

frmMain::~frmMain() = default;

void frmMain::AttachOwnBehaviours()
{
    m_files = std::make_unique<FileCommands>(*this, m_context);
    m_fields = std::make_unique<FieldBehaviour>(*this, m_context, *m_files);
    connect(m_fields.get(), &FieldBehaviour::transferRequested, this, &frmMain::transferRequested);
    m_macros = std::make_unique<MacroEditing>(*this);
    m_menuHelp = std::make_unique<MenuHelpDisplay>(*this);
}

void frmMain::FollowLaunches()
{
    // The Run button's request goes to the game area, which refuses it while a launch
    // waits and tells the windows how it goes. The backup of the game's settings is
    // named after the file the window shows.
    connect(this, &frmMain::transferRequested, this,
            [this] { TransferAndLaunch(m_context, {.profileName = m_currentFileName}); });
    const LaunchHost& launches = LaunchHostOf(m_context);
    connect(&launches, &LaunchHost::editorToHide, this, [this] {
        m_hidForLaunch = isVisible() && !isMinimized();
        HideToTray();
    });
    // Only a window this launch took off the screen comes back when its game ends early.
    connect(&launches, &LaunchHost::editorToRestore, this, [this] {
        if (m_hidForLaunch)
            RestoreMainWindow();
        m_hidForLaunch = false;
    });
    connect(&launches, &LaunchHost::refused, this, &frmMain::setStatusText);
    connect(&launches, &LaunchHost::finished, this, [this] { m_hidForLaunch = false; });
    // A transfer through Wine takes a moment: the click shows at once, and the window
    // goes on meanwhile (its waits handle the events).
    connect(&launches, &LaunchHost::working, this, [this](const QString& text) {
        if (!m_workingText.isEmpty())
            return;
        m_workingText = text;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        setStatusText(text);
    });
    connect(&launches, &LaunchHost::workDone, this, [this] {
        if (m_workingText.isEmpty())
            return;
        QApplication::restoreOverrideCursor();
        if (statusText() == m_workingText)
            setStatusText(QString());
        m_workingText.clear();
    });
}

bool frmMain::Load()
{
    // The manual the Help menu opens; nothing before the editor's load looks for it.
    m_context.helpFilePath = HelpFilePath(m_context.programFolder);
    PlaceWindow();
    m_recentFiles = ReadRecentFiles(*m_context.settings, QStringLiteral("MRU"));
    RefreshRecentMenu();
    emit loadingFavourites();
    // The hidden pages answer for their sizes as they did in the last run; they are
    // measured once the window is drawn.
    m_pageSizes->answerKept();
    ApplyDesignSize();
    setCurrentFileName(CurrentSettingsName());
    ShowFixedLists();
    m_controls.SSTab1->setCurrentIndex(0);
    if (!ReadZoneList(*this)) {
        // Nothing the user typed is in the window yet: no save prompt on the way out.
        m_context.modified = false;
        Unload();
        return false;
    }
    // The game's own settings are what the window shows first.
    ReadGameSettings(m_context);
    FillWindow();
    // The message hooks and the tray icon belong to the behaviours attached in
    // the wiring of the application (app/EditorWiring.cpp).
    emit loaded();
    if (m_context.quiet)
        hide();
    return true;
}

void frmMain::ShowFixedLists()
{
    m_controls.PopupList->addItems(MacroVariables());
    m_controls.cmbShipType->clear();
    m_controls.cmbShipType->addItems(ShipTypeEntries());
    m_controls.cmbShipType->setCurrentIndex(0);
    m_controls.cmbResolution->clear();
    m_controls.cmbResolution->addItems(ResolutionEntries());
    m_controls.cmbResolution->setCurrentIndex(0);
}

bool frmMain::Unload()
{
    if (m_unloading)
        return true;
    // A launch that still waits for the game's window would keep the program going
    // unseen until its wait ends: it stops waiting, and its box goes, before the
    // question about unsaved changes.
    EndLaunchWait(m_context);
    if (!m_files->SavePromptIfModified())
        return false;
    // A minimised window has no position worth keeping; then nothing is written.
    const bool minimised = isMinimized();
    if (!minimised)
        WriteWindowSettings();
    emit unloading(minimised);
    m_unloading = true;
    close();
    QApplication::quit();
    return true;
}

void frmMain::WriteWindowSettings()
{
    PersistedSettings& settings = *m_context.settings;
    // Where the user did not move the window, the place goes back as it was stored:
    // also where the window manager or the program moved it to be seen whole.
    const std::optional<QPoint> opened = OpenedPlace(*this);
    const bool userMoved = opened && pos() != *opened;
    const QPoint place = userMoved || !opened ? pos() : TwipsPoint(m_restoredPlace.x(), m_restoredPlace.y(), this);
    settings.write(kSettings, QStringLiteral("MainLeft"),
                   QString::number(TwipsToStore(place.x(), m_restoredPlace.x(), this)));
    settings.write(kSettings, QStringLiteral("MainTop"),
                   QString::number(TwipsToStore(place.y(), m_restoredPlace.y(), this)));
    settings.write(kLocations, QStringLiteral("SubSpace"), m_context.gameFolder);
    settings.write(kLocations, QStringLiteral("VPF Files"), m_context.profilesFolder);
    WriteRecentFiles(settings, QStringLiteral("MRU"), m_recentFiles);
}

void frmMain::FillWindow()
{
    vantrel::FillWindow(m_controls, m_context);
    m_fields->windowFilled();
    // Filling counts as an edit; whoever needs a clean window clears the flag after.
    m_context.modified = true;
    emit windowFilled();
}

void frmMain::ReadWindow() { vantrel::ReadWindow(m_controls, m_context); }

void frmMain::setStatusText(const QString& text) { m_controls.statusPanel->setText(text); }

QString frmMain::statusText() const { return m_controls.statusPanel->text(); }

void frmMain::setCurrentFileName(const QString& name)
{
    m_currentFileName = name;
    setWindowTitle(EditorCaption(name));
}

void frmMain::RefreshRecentMenu()
{
    vantrel::RefreshRecentMenu({m_controls.mnuFileMRU, m_controls.mnuFileBarMRU}, m_recentFiles);
}

void frmMain::HideToTray()
{
    // The tray knows whether it can bring the window back.
    if (isSignalConnected(QMetaMethod::fromSignal(&frmMain::hideRequested))) {
        emit hideRequested();
        return;
    }
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void frmMain::RestoreMainWindow()
{
    if (isMinimized())
        showNormal();
    else if (isHidden())
        show();
    raise();
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    // The close box only hides the window; the program goes on behind the tray icon.
    event->ignore();
    HideToTray();
}

void frmMain::PlaceWindow()
{
    m_restoredPlace = QPoint(StoredPosition(*m_context.settings, QStringLiteral("MainLeft")),
                             StoredPosition(*m_context.settings, QStringLiteral("MainTop")));
    const QPoint stored = TwipsPoint(m_restoredPlace.x(), m_restoredPlace.y(), this);
    const QSize size = TwipsSize(kDesignWidth, kDesignHeight, this);
    QPoint place = stored;
    if (!TitleBarOnAScreen(QRect(stored, size))) {
        // Stored on a screen that is gone: open on the primary screen instead, as near
        // its top left corner as a first start would.
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            const QRect area = primary->availableGeometry();
            const QPoint offset = TwipsPoint(kDefaultPosition, kDefaultPosition, this);
            place = QPoint(std::max(area.left(), std::min(area.left() + offset.x(), area.right() - size.width())),
                           std::max(area.top(), std::min(area.top() + offset.y(), area.bottom() - size.height())));
        }
    }
    move(place);
}

void frmMain::ApplyDesignSize()
{
    // The design gives the outer size; the frame is known once the window manager has
    // framed the window, until then the whole size goes to the window's inside.
    m_frameAllowance = FrameAllowance(*this);
    QSize inside = InsideSizeFor(*this, TwipsSize(kDesignWidth, kDesignHeight, this));
    // Larger fonts than the design's must not clip the controls.
    inside = inside.expandedTo(minimumSizeHint());
    setFixedSize(inside);
    m_sized = true;
}

void frmMain::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (m_pageSizesMeasured)
        return;
    m_pageSizesMeasured = true;
    // Right after the first drawing: measuring every page is what the start left out.
    QTimer::singleShot(0, this, [this] {
        if (m_pageSizes->measureAndKeep() && m_sized)
            ApplyDesignSize();
    });
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (m_sized && isVisible() && FrameAllowance(*this) != m_frameAllowance)
        ApplyDesignSize();
}

} // namespace vantrel
