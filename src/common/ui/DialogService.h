// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace vantrel {

// What a file dialog is asked to show. The filter is in the common dialogs' form
// "Description (*.ext)|*.ext|..." or Qt's "Description (*.ext);;..."; the index is
// the filter selected at the start, from 1.
struct FileDialogRequest
{
    QString title;
    QString filter;
    int filterIndex = 1;
    QString startFolder;
    QString proposedName;
    bool overwritePrompt = false;
    bool fileMustExist = false;
};

// The common dialogs behind one seam, so tests can answer them from a script.
// An empty optional means the user cancelled.
class DialogService
{
public:
    virtual ~DialogService() = default;
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& title) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& title) = 0;
};

} // namespace vantrel
