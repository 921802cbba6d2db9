// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/QtServices.h"

#include "common/ui/Modality.h"
#include "platform/DesktopOpener.h"

#include <QApplication>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace vantrel {

namespace {

// Puts Qt's message boxes, its file, folder, font and colour dialogs and the desktop's opener
// behind the program's service interfaces. Boxes and dialogs ask DialogOwner for their window at
// the moment of the call and block the caller until the user answers. The file and folder requests
// differ only in their set-up and meet in RunFileDialog, which settles filter, modality, columns
// and size before showing. Opening an address does not wait for the outcome: a failure shows in
// the return value or, with an opener program, may come later through a callback.
QMessageBox::Icon ToQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Cancel has no case of its own: it and any value not listed here come out as Cancel.
MsgResult FromQt(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default: return MsgResult::Cancel;
    }
}

QString StartPath(const FileDialogRequest& request)
{
    if (request.proposedName.isEmpty())
        return request.startFolder;
    if (request.startFolder.isEmpty())
        return request.proposedName;
    // Folder "/home/u" and name "a.txt" give "/home/u/a.txt", which the dialog splits into its
    // folder and the proposed name. An absolute name comes back unchanged, so the folder then has
    // no say.
    return QDir(request.startFolder).filePath(request.proposedName);
}

QString SelectedFilter(const QString& qtFilter, int index)
{
    const QStringList parts = qtFilter.split(QStringLiteral(";;"));
    // The index counts from 1: with "Text (*.txt);;All (*.*)" 2 picks "All (*.*)", while 0 or 3
    // gives an empty string and RunFileDialog leaves the dialog's own choice.
    if (index >= 1 && index <= parts.size())
        return parts.at(index - 1);
    return {};
}

} // namespace

// Only activations after this call are remembered, so following starts with the service and not
// with its first box.
QtMessageService::QtMessageService() { WatchActiveWindows(); }

QtDialogService::QtDialogService() { WatchActiveWindows(); }

MsgResult QtMessageService::show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    QMessageBox box(ToQtIcon(icon), title, text, ToQtButtons(buttons), DialogOwner());
    // Must come before exec, which keeps a modality already set but would otherwise block the
    // whole application.
    MakeModalToOwner(box);
    return FromQt(box.exec());
}

QString QtFilterFromCommonFilter(const QString& filter)
{
    // Text without a bar is taken to be in Qt's form already.
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Descriptions and patterns come in pairs; a last description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(u';', u' ');
        // Qt reads the patterns from the brackets, separated by spaces: "Text|*.txt;*.log" becomes
        // "Text (*.txt *.log)". A description with a bracket is taken as naming its patterns
        // already.
        if (!description.contains(u'('))
            description += QStringLiteral(" (") + patterns + u')';
        out << description;
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogService::openFile(const FileDialogRequest& request)
{
    // The dialog and SelectedFilter get the same converted text, since a name filter is selected
    // by its string.
    const QString filter = QtFilterFromCommonFilter(request.filter);
    QFileDialog dialog(DialogOwner(), request.title, StartPath(request), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, SelectedFilter(filter, request.filterIndex));
}

std::optional<QString> QtDialogService::saveFile(const FileDialogRequest& request)
{
    const QString filter = QtFilterFromCommonFilter(request.filter);
    QFileDialog dialog(DialogOwner(), request.title, StartPath(request), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt asks before overwriting unless told not to, hence the inverted flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    return RunFileDialog(dialog, SelectedFilter(filter, request.filterIndex));
}

std::optional<QString> QtDialogService::chooseFolder(const QString& title, const QString& startFolder)
{
    QFileDialog dialog(DialogOwner(), title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return RunFileDialog(dialog, {});
}

// Room for the columns of the detailed view (name, size, type, date), within the
// screen the dialog opens on.
QSize FileDialogSize(const QWidget& dialog)
{
    const QFontMetrics metrics(dialog.font());
    QSize wanted(metrics.averageCharWidth() * 100, metrics.height() * 30);
    wanted = wanted.expandedTo(dialog.sizeHint());
    const QWidget* owner = dialog.parentWidget();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Applied last, so the screen wins over both the font's measure and the size hint. An area of
    // 1920 by 1080 allows 1728 by 972; multiplying before dividing matters, as 9 / 10 alone is 0
    // in whole numbers.
    if (screen)
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    return wanted;
}

// The detailed view's size, kind and date take the room their texts need as the
// folder is read; the name has the rest.
void ShowColumnsWhole(QFileDialog& dialog)
{
    auto* detail = dialog.findChild<QTreeView*>();
    if (!detail)
        return; // the system's own dialog
    QHeaderView* header = detail->header();
    // Otherwise the last column would stretch as well and take spare room from the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

std::optional<QString> RunFileDialog(QFileDialog& dialog, const QString& nameFilter)
{
    if (!nameFilter.isEmpty())
        dialog.selectNameFilter(nameFilter);
    MakeModalToOwner(dialog);
    ShowColumnsWhole(dialog);
    dialog.resize(FileDialogSize(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Unlike at(0), value(0) gives an empty string for an empty list, which the next check turns
    // into no choice.
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return std::nullopt;
    // Qt's paths use forward slashes; on Windows callers get backslashes.
    return QDir::toNativeSeparators(path);
}

std::optional<QFont> QtDialogService::chooseFont(const QFont& initial, const QString& title)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, DialogOwner(), title);
    // On cancel getFont still returns a usable font, the initial one, so only the flag tells the
    // two apart.
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> QtDialogService::chooseColor(const QColor& initial, const QString& title)
{
    const QColor color = QColorDialog::getColor(initial, DialogOwner(), title);
    // An invalid colour is how getColor reports a cancel.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

bool QtUrlOpener::open(const QString& address, std::function<void()> failedLater)
{
    // An existing file comes first, so a plain path is not read as a web address; anything else
    // may be incomplete, such as a host name without a scheme.
    const QUrl url = QFileInfo(address).exists() ? QUrl::fromLocalFile(address) : QUrl::fromUserInput(address);
    const std::string openerName = platform::DesktopOpenerProgram();
    const QString opener =
        openerName.empty() ? QString() : QStandardPaths::findExecutable(QString::fromStdString(openerName));
    if (!opener.isEmpty())
        return StartDesktopOpener(opener, url.toString(QUrl::FullyEncoded), openerPatienceMs, std::move(failedLater));
    // Reached when no opener is named or it is not found. failedLater is not used here: the
    // returned value is the whole answer.
    return QDesktopServices::openUrl(url);
}

bool StartDesktopOpener(const QString& opener, const QString& target, int patienceMs, std::function<void()> failedLater)
{
    // Not owned by anything: an opener that outlives the program (it waits for the
    // browser it started) must not be ended with it. It goes when it has finished.
    auto* process = new QProcess;
    // The opener's output goes straight to the program's own, so none of it piles up unread in the
    // QProcess.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {target});
    // Nothing is connected yet, so a failed start is reported by the return value alone and
    // failedLater is not called.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // Counted from the successful start. With 4000 ms, an error exit after 1 second calls
    // failedLater; one after 5 seconds is ignored.
    const QDeadlineTimer patience(patienceMs);
    QObject::connect(process, &QProcess::finished, process,
                     [process, patience, failedLater = std::move(failedLater)](int code, QProcess::ExitStatus status) {
                         const bool failed = status != QProcess::NormalExit || code != 0;
                         // An empty failedLater is allowed, and calling it unchecked would throw.
                         if (failed && !patience.hasExpired() && failedLater)
                             failedLater();
                         // Deleted later because this runs inside the process's own signal. It is
                         // needed after success and failure alike, as nothing else owns the
                         // object.
                         process->deleteLater();
                     });
    return true;
}

} // namespace vantrel
