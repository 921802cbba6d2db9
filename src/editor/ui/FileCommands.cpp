// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/FileCommands.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/RecentFiles.h"
#include "common/VersionedTitle.h"
#include "common/ui/DialogService.h"
#include "editor/FileCommandRules.h"
#include "editor/MacroFile.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/frmCompare.h"
#include "editor/ui/frmMain.h"
#include "editor/ui/frmRestore.h"
#include "game/GameSettings.h"
#include "game/TransferPreview.h"
#include "profile/ProfileFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vantrel {

namespace {

QString ProfileFilter()
{
    return FileCommands::tr("All Files (*.*)|*.*|VPF Files (*.vpf)|*.vpf|Text Files (*.txt)|*.txt");
}

QString MacroFilter()
{
    return FileCommands::tr("All Files (*.*)|*.*|Subspace Macro Files (*.ssm)|*.ssm|Text Files (*.txt)|*.txt");
}

// Tab pages count from 0, so this is the fifth page of SSTab1.
constexpr int kMacroShiftTab = 4;

// The file a message names: its path, or the name of no file as the caption shows it.
QString ShownFileName(const QString& currentFileName)
{
    return IsNoValue(currentFileName) ? CaptionFilePart(currentFileName) : currentFileName;
}

// A folder that is not set gives the dialog no starting folder rather than a bogus one.
QString StartFolder(const QString& folder) { return IsNoValue(folder) ? QString() : folder; }

} // namespace

FileCommands::FileCommands(frmMain& window, AppContext& context)
    : m_window(window)
    , m_context(context)
{
    setObjectName(QStringLiteral("FileCommands"));
    connectControls();
}

void FileCommands::connectControls()
{
    const frmMainControls& c = m_window.controls();
    connect(c.mnuFile_New, &QAction::triggered, this, &FileCommands::FileNew);
    connect(c.mnuFile_Open, &QAction::triggered, this, &FileCommands::FileOpen);
    connect(c.mnuFile_Save, &QAction::triggered, this, &FileCommands::FileSave);
    connect(c.mnuFile_SaveAs, &QAction::triggered, this, [this] { SaveProfileAs(); });
    connect(c.mnuFile_Import, &QAction::triggered, this, &FileCommands::FileImport);
    connect(c.mnuFile_Restore, &QAction::triggered, this, &FileCommands::FileRestore);
    connect(c.mnuFile_Compare, &QAction::triggered, this, &FileCommands::FileCompare);
    connect(c.mnuFile_Print, &QAction::triggered, this, &FileCommands::FilePrint);
    for (int i = 0; i < kRecentFileCount; ++i)
        connect(c.mnuFileMRU[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    // Close hides the window the way its close box does; Exit unloads it.
    connect(c.mnuFile_Close, &QAction::triggered, this, [this] { m_window.HideToTray(); });
    connect(c.mnuFile_Exit, &QAction::triggered, this, [this] { m_window.Unload(); });
    for (QPushButton* import : c.Command5)
        connect(import, &QAbstractButton::clicked, this, &FileCommands::FileImport);
}

bool FileCommands::SavePrompt()
{
    const MsgResult answer =
        m_context.messages
            ? ShowMessage(*m_context.messages, tr("Save changes to %1").arg(ShownFileName(m_window.currentFileName())),
                          MsgIcon::Exclamation, MsgButtons::YesNoCancel, tr("Save Changes?"))
            : MsgResult::Cancel;
    switch (answer) {
    case MsgResult::Yes:
        // Always through Save As, even when the profile already has a file.
        if (!SaveProfileAs())
            return false;
        m_context.modified = false;
        return true;
    case MsgResult::No: m_context.modified = false; return true;
    default: return false;
    }
}

bool FileCommands::SavePromptIfModified() { return !m_context.modified || SavePrompt(); }

bool FileCommands::SaveProfileAs()
{
    if (!m_context.dialogs)
        return false;
    FileDialogRequest request;
    request.title = tr("Save As");
    request.filter = ProfileFilter();
    request.filterIndex = 2;
    request.startFolder = StartFolder(m_context.profilesFolder);
    request.proposedName = ProposedSaveAsName(m_window.currentFileName());
    request.overwritePrompt = true;
    const std::optional<QString> chosen = m_context.dialogs->saveFile(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    // A file that could not be written is not reported as saved: the window keeps its
    // name and its unsaved changes, and a save prompt that asked counts as cancelled.
    if (!saveWindowTo(path))
        return false;
    m_window.setCurrentFileName(path);
    AddRecentFile(path);
    m_window.setStatusText(tr("File has been saved"));
    m_context.modified = false;
    return true;
}

bool FileCommands::saveWindowTo(const QString& path)
{
    m_window.ReadWindow();
    if (SaveProfile(m_context, path))
        return true;
    // The error has been told; the status bar must not go on saying the last save
    // worked.
    m_window.setStatusText(QString());
    return false;
}

void FileCommands::FileNew()
{
    if (!SavePromptIfModified())
        return;
    m_window.setCurrentFileName(UntitledName());
    NewProfile();
}

void FileCommands::NewProfile()
{
    ClearForNewProfile(m_context.profile);
    m_window.FillWindow();
}

void FileCommands::FileOpen()
{
    if (!SavePromptIfModified())
        return;
    OpenProfile();
}

void FileCommands::OpenProfile()
{
    if (!m_context.dialogs)
        return;
    FileDialogRequest request;
    request.title = tr("Open");
    request.filter = ProfileFilter();
    request.filterIndex = 2;
    request.startFolder = StartFolder(m_context.profilesFolder);
    request.fileMustExist = true;
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    if (!LoadProfile(m_context, *chosen)) {
        m_window.setStatusText(tr("ERROR loading file"));
        return;
    }
    showLoadedFile(*chosen);
}

void FileCommands::OpenRecentFile(int index)
{
    // Indexes out of range are ignored; the valid ones run from 0 to kRecentFileCount - 1, like
    // the items of mnuFileMRU.
    if (index < 0 || index >= kRecentFileCount)
        return;
    // A copy: opening the file reorders the list the entry lives in.
    const QString path = m_window.recentFiles()[static_cast<std::size_t>(index)];
    OpenProfileFile(path);
}

void FileCommands::OpenProfileFile(const QString& path)
{
    if (!SavePromptIfModified())
        return;
    if (!LoadProfile(m_context, path)) {
        m_window.setStatusText(tr("ERROR loading file"));
        return;
    }
    showLoadedFile(path);
}

void FileCommands::showLoadedFile(const QString& path)
{
    m_window.setCurrentFileName(path);
    AddRecentFile(path);
    m_window.FillWindow();
    m_window.setStatusText(tr("File has been loaded"));
    m_context.modified = false;
}

void FileCommands::FileSave()
{
    const QString name = m_window.currentFileName();
    if (IsNoValue(name)) {
        SaveProfileAs();
        return;
    }
    if (!saveWindowTo(name))
        return;
    m_window.setStatusText(tr("File has been saved"));
    m_context.modified = false;
}

void FileCommands::FileImport()
{
    if (!m_context.dialogs)
        return;
    FileDialogRequest request;
    request.title = tr("Import Subspace Macro File");
    request.filter = MacroFilter();
    request.filterIndex = 2;
    request.startFolder = StartFolder(m_context.gameFolder);
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    // The dialog accepts names of files that do not exist; such a name changes nothing.
    if (!ReadMacroFile(m_context.profile, *chosen)) {
        if (m_context.messages)
            ShowMessage(*m_context.messages,
                        tr("ERROR - The macro file \"%1\" does not exist or cannot be read.").arg(*chosen));
        return;
    }
    ShowMacros();
    m_window.controls().SSTab1->setCurrentIndex(kMacroShiftTab);
    m_window.setStatusText(tr("Macro file has been imported"));
}

void FileCommands::FileRestore()
{
    frmRestore dialog(m_context, &m_window);
    dialog.exec();
    const std::optional<GameBackup> backup = dialog.chosenToRestore();
    // A restore that could not go on has said why.
    if (backup && RestoreGameBackup(m_context, *backup) == LaunchOutcome::Transferred) {
        // A window that shows the game's settings, unchanged, shows them as they are now.
        if (m_window.currentFileName() == CurrentSettingsName() && !m_context.modified) {
            ReadGameSettings(m_context);
            m_window.FillWindow();
            m_context.modified = false;
        }
        m_window.setStatusText(tr("The game's settings have been restored"));
    }
    if (const std::optional<QString> path = dialog.chosenToOpen())
        OpenProfileFile(*path);
}

void FileCommands::FileCompare()
{
    // The fields as a transfer takes them, the current profile left as it was.
    const CurrentProfile kept = m_context.profile;
    m_window.ReadWindow();
    const TransferPreview preview = PreviewTransfer(m_context, false);
    m_context.profile = kept;
    frmCompare dialog(preview, &m_window);
    dialog.exec();
}

void FileCommands::FilePrint()
{
    ShowMessage(*m_context.messages, tr("Function unavailable in this version."), MsgIcon::Information, MsgButtons::Ok,
                ProductTitle());
}

void FileCommands::ShowMacros()
{
    const frmMainControls& c = m_window.controls();
    const SettingsCatalogue& catalogue = m_context.profile.catalogue;
    // Messages 1 to 8 are the Shift set, 9 to 16 the R-Shift set.
    const std::size_t perSet = c.txtShift.size();
    for (std::size_t k = 0; k < perSet; ++k) {
        ShowFromItsStart(*c.txtShift[k], catalogue.value(Section::Messages, static_cast<int>(k + 1)));
        ShowFromItsStart(*c.txtRShift[k], catalogue.value(Section::Messages, static_cast<int>(perSet + k + 1)));
    }
}

void FileCommands::AddRecentFile(const QString& path)
{
    // Qualified because the member of the same name hides the free function.
    vantrel::AddRecentFile(m_window.recentFiles(), path);
    m_window.RefreshRecentMenu();
}

} // namespace vantrel
