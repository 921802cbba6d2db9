// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedServices.h"

namespace vantrel::testing {

namespace {
// Replaces message boxes and common dialogs with answers queued by the test, recording each call
// before answering it. The dialogs draw through next, where a queued nullopt and an empty queue
// both mean cancel, so a cancel can be scripted between two answers. Open and save share the files
// queue, so their answers must be queued in the order of the calls.
template <typename T>
std::optional<T> next(QQueue<std::optional<T>>& queue)
{
    if (queue.isEmpty())
        return std::nullopt;
    return queue.dequeue();
}
} // namespace

MsgResult ScriptedMessageService::show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    shown.append({text, icon, buttons, title});
    // The emptiness check must come first, as dequeue needs a non-empty queue.
    return answers.isEmpty() ? FirstButton(buttons) : answers.dequeue();
}

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    for (const RecordedMessage& m : shown)
        out << m.text;
    return out;
}

std::optional<QString> ScriptedDialogService::openFile(const FileDialogRequest& request)
{
    fileRequests.append({RecordedFileDialog::Open, request});
    return next(files);
}

std::optional<QString> ScriptedDialogService::saveFile(const FileDialogRequest& request)
{
    fileRequests.append({RecordedFileDialog::Save, request});
    return next(files);
}

// Only the title is recorded; the start folder is ignored.
std::optional<QString> ScriptedDialogService::chooseFolder(const QString& title, const QString&)
{
    folderTitles << title;
    return next(folders);
}

std::optional<QFont> ScriptedDialogService::chooseFont(const QFont& initial, const QString& title)
{
    fontTitles << title;
    fontsOffered << initial;
    return next(fonts);
}

std::optional<QColor> ScriptedDialogService::chooseColor(const QColor&, const QString& title)
{
    colorTitles << title;
    return next(colors);
}

} // namespace vantrel::testing
