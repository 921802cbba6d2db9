// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageService.h"
#include "common/Services.h"
#include "common/ui/DialogService.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

struct RecordedMessage
{
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
    QString title;
};

// Answers message boxes from a queue and records every one shown. With the queue
// empty it answers with the first button of the box (Ok, Yes, Retry, Abort).
class ScriptedMessageService : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;

    void answerNext(MsgResult result) { answers.enqueue(result); }
    QStringList texts() const;

    QQueue<MsgResult> answers;
    QList<RecordedMessage> shown;
};

struct RecordedFileDialog
{
    enum Kind { Open, Save } kind;
    FileDialogRequest request;
};

// Answers the common dialogs from queues; an empty queue means the user cancelled.
class ScriptedDialogService : public DialogService
{
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

    QQueue<std::optional<QString>> files; // answers of open and save, in order
    QQueue<std::optional<QString>> folders;
    QQueue<std::optional<QFont>> fonts;
    QQueue<std::optional<QColor>> colors;

    QList<RecordedFileDialog> fileRequests;
    QStringList folderTitles;
    QStringList fontTitles;
    QList<QFont> fontsOffered; // the font each font dialog was preset to
    QStringList colorTitles;
};

class RecordingSoundService : public SoundService
{
public:
    void playWave(const QString& path) override { played << path; }
    QStringList played;
};

class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QString& address, std::function<void()> failedLater) override
    {
        opened << address;
        if (succeed && failsLater && failedLater)
            failedLater();
        return succeed;
    }
    QStringList opened;
    bool succeed = true;
    bool failsLater = false; // the desktop takes the address, then tells it failed
};

} // namespace vantrel::testing
