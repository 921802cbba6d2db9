// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageService.h"
#include "common/Services.h"
#include "common/ui/DialogService.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace vantrel {

// The real message boxes, owned by whatever window is active.
class QtMessageService : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
};

class QtDialogService : public DialogService
{
public:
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

class QtUrlOpener : public UrlOpener
{
public:
    bool open(const QString& address) override;
};

// "Text files (*.txt)|*.txt|All (*.*)|*.*" becomes Qt's "Text files (*.txt);;All (*.*)".
QString QtFilterFromCommonFilter(const QString& filter);

} // namespace vantrel
