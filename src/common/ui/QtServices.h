// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageService.h"
#include "common/Services.h"
#include "common/ui/DialogService.h"

#include <QPointer>
#include <QSize>

#include <memory>

class QFileDialog;
class QWidget;

namespace vantrel {

// The real message boxes, each owned by the window it is about (DialogOwner).
class QtMessageService : public MessageService
{
public:
    QtMessageService();
    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
};

// The common dialogs, each over the window it was asked from (DialogOwner).
class QtDialogService : public DialogService
{
public:
    QtDialogService();
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;
};

// Wave files through the system's sound: Qt Multimedia on Linux, PlaySound on
// Windows (SoundPlayer*.cpp).
class QtSoundService : public SoundService
{
public:
    QtSoundService();
    ~QtSoundService() override;
    void playWave(const QString& path) override;

private:
    class Player;
    std::unique_ptr<Player> m_player;
};

// Web addresses and the manual through the desktop. Where the desktop's opener
// (xdg-open) is there, it is run and its answer heard: it starts fine and then fails
// when no browser is set up, which QDesktopServices would not notice.
class QtUrlOpener : public UrlOpener
{
public:
    bool open(const QString& address, std::function<void()> failedLater = {}) override;

    // How long the opener's answer counts; one still running then has handed the
    // address to a browser it now waits for, and has done its part.
    int openerPatienceMs = 4000;
};

// Starts the opener program with the target as its one argument and returns at once,
// false when it cannot start. It runs on its own (a plain xdg-open runs the browser
// in the foreground): should it end with an error within the patience, failedLater
// is called then. It is never ended by the program.
bool StartDesktopOpener(const QString& opener, const QString& target, int patienceMs,
                        std::function<void()> failedLater);

// Shows a file dialog made by the caller, modal to its owner and big enough for its
// columns, with the name filter chosen; the chosen path, or nothing when cancelled.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const QString& nameFilter);
QSize FileDialogSize(const QWidget& dialog);

// "Text files (*.txt)|*.txt|All (*.*)|*.*" becomes Qt's "Text files (*.txt);;All (*.*)".
QString QtFilterFromCommonFilter(const QString& filter);

} // namespace vantrel
