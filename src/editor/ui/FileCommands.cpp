#include "editor/ui/FileCommands.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/ui/DialogService.h"
#include "editor/FileCommandRules.h"
#include "editor/MacroFile.h"
#include "editor/RecentFiles.h"
#include "editor/ui/EditorControls.h"
#include "editor/ui/EditorWindowPort.h"
#include "profile/ProfileFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QTabWidget>

namespace vantrel {

namespace {

const QString kProfileFilter =
    QStringLiteral("All Files (*.*)|*.*|VPF Files (*.vpf)|*.vpf|Text Files (*.txt)|*.txt");
const QString kMacroFilter =
    QStringLiteral("All Files (*.*)|*.*|Subspace Macro Files (*.ssm)|*.ssm|Text Files (*.txt)|*.txt");

constexpr int kMacroShiftTab = 4;

// A folder that is not set gives the dialog no starting folder rather than a bogus one.
QString StartFolder(const QString& folder) { return IsNoValue(folder) ? QString() : folder; }

} // namespace

FileCommands::FileCommands(std::unique_ptr<EditorWindowPort> port, AppContext& context, QObject* parent)
    : QObject(parent)
    , m_port(std::move(port))
    , m_context(context)
{
    setObjectName(QStringLiteral("FileCommands"));
    connectControls();
}

FileCommands::~FileCommands() = default;

void FileCommands::connectControls()
{
    QMainWindow& window = m_port->window();
    const auto onAction = [this, &window](const char* name, auto slot) {
        if (QAction* action = FindControl<QAction>(window, name))
            connect(action, &QAction::triggered, this, slot);
    };
    onAction("mnuFile_New", &FileCommands::FileNew);
    onAction("mnuFile_Open", &FileCommands::FileOpen);
    onAction("mnuFile_Save", &FileCommands::FileSave);
    onAction("mnuFile_SaveAs", [this] { SaveProfileAs(); });
    onAction("mnuFile_Import", &FileCommands::FileImport);
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (QAction* action = FindControl<QAction>(window, IndexedName("mnuFileMRU", i)))
            connect(action, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    }
    for (int i = 0; i < 2; ++i) {
        if (auto* button = FindControl<QAbstractButton>(window, IndexedName("Command5", i)))
            connect(button, &QAbstractButton::clicked, this, &FileCommands::FileImport);
    }
}

bool FileCommands::SavePrompt()
{
    const MsgResult answer = m_context.messages
        ? ShowMessage(*m_context.messages, QStringLiteral("Save changes to ") + m_port->currentFileName(),
                      MsgIcon::Exclamation, MsgButtons::YesNoCancel, QStringLiteral("Save Changes?"))
        : MsgResult::Cancel;
    switch (answer) {
    case MsgResult::Yes:
        // Always through Save As, even when the profile already has a file.
        if (!SaveProfileAs())
            return false;
        m_context.modified = false;
        return true;
    case MsgResult::No:
        m_context.modified = false;
        return true;
    default:
        return false;
    }
}

bool FileCommands::SavePromptIfModified() { return !m_context.modified || SavePrompt(); }

bool FileCommands::SaveProfileAs()
{
    if (!m_context.dialogs)
        return false;
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = kProfileFilter;
    request.filterIndex = 2;
    request.startFolder = StartFolder(m_context.profilesFolder);
    request.proposedName = ProposedSaveAsName(m_port->currentFileName());
    request.overwritePrompt = true;
    const std::optional<QString> chosen = m_context.dialogs->saveFile(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    m_port->ReadWindow();
    // A file that could not be written is not reported as saved: the window keeps its
    // name and its unsaved changes, and a save prompt that asked counts as cancelled.
    if (!SaveProfile(m_context, path))
        return false;
    m_port->setCurrentFileName(path);
    AddRecentFile(path);
    m_port->setStatusText(QStringLiteral("File has been saved"));
    m_context.modified = false;
    return true;
}

void FileCommands::FileNew()
{
    if (!SavePromptIfModified())
        return;
    m_port->setCurrentFileName(UntitledName());
    NewProfile();
}

void FileCommands::NewProfile()
{
    ClearForNewProfile(m_context.profile);
    m_port->FillWindow();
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
    request.title = QStringLiteral("Open");
    request.filter = kProfileFilter;
    request.filterIndex = 2;
    request.startFolder = StartFolder(m_context.profilesFolder);
    request.fileMustExist = true;
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    if (!LoadProfile(m_context, *chosen)) {
        m_port->setStatusText(QStringLiteral("ERROR loading file"));
        return;
    }
    showLoadedFile(*chosen);
}

void FileCommands::OpenRecentFile(int index)
{
    if (index < 0 || index >= kRecentFileCount)
        return;
    // A copy: opening the file reorders the list the entry lives in.
    const QString path = m_port->recentFiles()[static_cast<std::size_t>(index)];
    OpenProfileFile(path);
}

void FileCommands::OpenProfileFile(const QString& path)
{
    if (!SavePromptIfModified())
        return;
    if (!LoadProfile(m_context, path)) {
        m_port->setStatusText(QStringLiteral("ERROR loading file"));
        return;
    }
    showLoadedFile(path);
}

void FileCommands::showLoadedFile(const QString& path)
{
    m_port->setCurrentFileName(path);
    AddRecentFile(path);
    m_port->FillWindow();
    m_port->setStatusText(QStringLiteral("File has been loaded"));
    m_context.modified = false;
}

void FileCommands::FileSave()
{
    const QString name = m_port->currentFileName();
    if (IsNoValue(name)) {
        SaveProfileAs();
        return;
    }
    m_port->ReadWindow();
    if (!SaveProfile(m_context, name))
        return;
    m_port->setStatusText(QStringLiteral("File has been saved"));
    m_context.modified = false;
}

void FileCommands::FileImport()
{
    if (!m_context.dialogs)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Import Subspace Macro File");
    request.filter = kMacroFilter;
    request.filterIndex = 2;
    request.startFolder = StartFolder(m_context.gameFolder);
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    // The dialog accepts names of files that do not exist; such a name changes nothing.
    if (!ReadMacroFile(m_context.profile, *chosen)) {
        if (m_context.messages)
            ShowMessage(*m_context.messages,
                        QStringLiteral("ERROR - The macro file \"") + *chosen +
                            QStringLiteral("\" does not exist or cannot be read."));
        return;
    }
    ShowMacros();
    if (auto* tabs = FindControl<QTabWidget>(m_port->window(), "SSTab1"))
        tabs->setCurrentIndex(kMacroShiftTab);
    m_port->setStatusText(QStringLiteral("Macro file has been imported"));
}

void FileCommands::ShowMacros()
{
    QMainWindow& window = m_port->window();
    const SettingsCatalogue& catalogue = m_context.profile.catalogue;
    for (int n = 1; n <= 16; ++n) {
        const QString name = n <= 8 ? IndexedName("txtShift", n - 1) : IndexedName("txtRShift", n - 9);
        if (auto* box = FindControl<QWidget>(window, name))
            SetControlText(box, catalogue.value(Section::Messages, n));
    }
}

void FileCommands::AddRecentFile(const QString& path)
{
    vantrel::AddRecentFile(m_port->recentFiles(), path);
    m_port->RefreshRecentMenu();
}

} // namespace vantrel
