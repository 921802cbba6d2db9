// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ui/frmOptions.h"

#include "common/AppContext.h"
#include "common/Catalogue.h"
#include "common/MessageService.h"
#include "common/ProgramFolders.h"
#include "common/ui/DialogService.h"
#include "common/ui/Modality.h"
#include "common/ui/ScreenFit.h"
#include "editor/ui/frmMain.h"
#include "options/FileLocations.h"
#include "options/GameFolderSearch.h"
#include "options/OptionsState.h"
#include "options/ui/TrayIcon.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantrel {

namespace {

// Where a line of the favourites keeps the name as stored.
constexpr int kNameRole = Qt::UserRole;

// Push buttons in a dialog are auto-default from the start, and one with the focus would then take
// Enter for itself. Switching that off here leaves Enter to OK, the one button made default.
QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Only builds the controls. The fields and the favourites list stay empty until Load is called,
// which has to happen before the dialog is shown.
frmOptions::frmOptions(AppContext& context, QWidget* owner)
    : QDialog(owner, kSmallDialogFrame)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    MakeModalToOwner(*this);
    BuildControls();
}

// Called once, from the constructor. The order of the addTab calls fixes the page indexes that
// SelectPage relies on: File Locations is 0 and Favourites is 1.
void frmOptions::BuildControls()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setAccessibleName(tr("Options"));

    // Page 1: where the game and the profiles are.
    auto* locations = new QWidget(m_tabs);
    auto* label1 = new QLabel(tr("Location of   Subspace.exe :"), locations);
    label1->setObjectName(QStringLiteral("Label1"));
    m_txtSubLoc = new QLineEdit(locations);
    m_txtSubLoc->setObjectName(QStringLiteral("txtSubLoc"));
    // The folder can only come from Load, the search or the Browse button, so Apply never meets a
    // half-typed path.
    m_txtSubLoc->setReadOnly(true);
    auto* browseGame = NamedButton(QStringLiteral("cmdBrowse(0)"), tr("Browse..."), locations);
    // Says that the folder above was found on this computer, not chosen by the user.
    m_lblFound = new QLabel(tr("found automatically"), locations);
    m_lblFound->setObjectName(QStringLiteral("lblFound"));
    QFont note = m_lblFound->font();
    note.setItalic(true);
    m_lblFound->setFont(note);
    m_lblFound->hide();
    auto* label2 = new QLabel(tr("Default location of VPF files :"), locations);
    label2->setObjectName(QStringLiteral("Label2"));
    m_txtVPFLoc = new QLineEdit(locations);
    m_txtVPFLoc->setObjectName(QStringLiteral("txtVPFLoc"));
    auto* browseProfiles = NamedButton(QStringLiteral("cmdBrowse(1)"), tr("Browse..."), locations);
    // Screen readers name the fields by their labels, and tell the two Browse buttons apart.
    label1->setBuddy(m_txtSubLoc);
    label2->setBuddy(m_txtVPFLoc);
    browseGame->setAccessibleName(tr("Browse for the location of Subspace.exe"));
    browseProfiles->setAccessibleName(tr("Browse for the default location of VPF files"));

    auto* grid = new QGridLayout(locations);
    grid->addWidget(label1, 0, 0, 1, 2);
    grid->addWidget(m_txtSubLoc, 1, 0);
    grid->addWidget(browseGame, 1, 1);
    grid->addWidget(m_lblFound, 2, 0, 1, 2);
    // Shares the cell with the "found automatically" note. A hidden label takes no room in a
    // layout, so the spacer keeps a gap of at least 12 pixels between the two folders.
    grid->addItem(new QSpacerItem(0, 12), 2, 0);
    grid->addWidget(label2, 3, 0, 1, 2);
    grid->addWidget(m_txtVPFLoc, 4, 0);
    grid->addWidget(browseProfiles, 4, 1);
    // The empty row 5 takes all spare height, which keeps the fields together at the top of the
    // page.
    grid->setRowStretch(5, 1);
    m_tabs->addTab(locations, tr("File Locations"));

    // Page 2: the five favourites of the tray menu.
    auto* favourites = new QWidget(m_tabs);
    m_lstFavourites = new QListWidget(favourites);
    m_lstFavourites->setObjectName(QStringLiteral("lstFavourites"));
    m_lstFavourites->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstFavourites->setAccessibleName(tr("Favourite profiles"));
    auto* add = NamedButton(QStringLiteral("cmdAddFav"), tr("Add"), favourites);
    auto* remove = NamedButton(QStringLiteral("cmdRemoveFav"), tr("Remove"), favourites);
    // "Clear All" stands on the page but has no action of its own.
    auto* clear = NamedButton(QStringLiteral("cmdClearFav"), tr("Clear All"), favourites);
    auto* favouriteButtons = new QVBoxLayout;
    favouriteButtons->addWidget(add);
    favouriteButtons->addWidget(remove);
    favouriteButtons->addWidget(clear);
    favouriteButtons->addStretch(1);
    auto* favouritesLayout = new QHBoxLayout(favourites);
    favouritesLayout->addWidget(m_lstFavourites, 1);
    favouritesLayout->addLayout(favouriteButtons);
    m_tabs->addTab(favourites, tr("Favourites"));

    auto* ok = NamedButton(QStringLiteral("cmdOK"), tr("OK"), this);
    ok->setDefault(true);
    auto* cancel = NamedButton(QStringLiteral("cmdCancel"), tr("Cancel"), this);
    auto* apply = NamedButton(QStringLiteral("cmdApply"), tr("Apply"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // Five lines always fit without a scroll bar.
    const int rowHeight = m_lstFavourites->sizeHintForRow(0) > 0 ? m_lstFavourites->sizeHintForRow(0)
                                                                 : m_lstFavourites->fontMetrics().height() + 2;
    // The list is still empty here, so sizeHintForRow gives -1 and the font decides: a font height
    // of 16 gives rows of 18, and six of them make 108 plus the frame above and below. The sixth
    // row is spare room.
    m_lstFavourites->setFixedHeight(rowHeight * (kFavouriteCount + 1) + 2 * m_lstFavourites->frameWidth());
    setMinimumWidth(460);

    connect(browseGame, &QPushButton::clicked, this, &frmOptions::BrowseGameFolder);
    connect(browseProfiles, &QPushButton::clicked, this, &frmOptions::BrowseProfilesFolder);
    connect(add, &QPushButton::clicked, this, &frmOptions::AddFavourite);
    connect(remove, &QPushButton::clicked, this, &frmOptions::RemoveFavourites);
    connect(apply, &QPushButton::clicked, this, &frmOptions::Apply);
    // Apply comes first, so the context already holds the new values when exec returns to the
    // caller.
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the context's state into the dialog. From here on the edits live only in the controls,
// the two browsed flags and m_paths, and Apply alone carries them back, which is why Cancel needs
// no undo.
void frmOptions::Load()
{
    adjustSize();

    // Read back only once browsed for or found: until then it shows the folder as set.
    m_txtSubLoc->setText(ShownValue(m_context.gameFolder));
    m_txtVPFLoc->setText(m_context.profilesFolder);
    m_gameFolderBrowsed = false;
    m_profilesFolderBrowsed = false;
    // Has to follow the lines above: it may replace the text of the game folder field and set
    // m_gameFolderBrowsed again, and both would be lost if the defaults came after it.
    ProposeFoundGameFolder();
    SelectPage(FileLocationsPage);

    // Without this a second Load would append five more lines to the list.
    m_lstFavourites->clear();
    for (int i = 0; i < kFavouriteCount; ++i) {
        const Favourite& favourite = FavouritesOf(m_context)[static_cast<size_t>(i)];
        // The line is added empty because setListedName looks up an existing item. A favourite's
        // name is kept in the list item and its path in m_paths, under the same index.
        m_lstFavourites->addItem(QString());
        setListedName(i, favourite.name);
        m_paths[static_cast<size_t>(i)] = favourite.path;
    }
}

void frmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base class, whose own show handling may also position the dialog.
    CentreOverOwner(*this);
}

void frmOptions::SelectPage(Page page) { m_tabs->setCurrentIndex(page); }

// With no game folder set, a folder of subspace.exe found on this computer is shown
// and taken by OK or Apply as if browsed for; Cancel leaves the folder unset.
void frmOptions::ProposeFoundGameFolder()
{
    // Hidden before the early returns, so a note from an earlier Load does not stay beside a
    // folder that was set since.
    m_lblFound->hide();
    if (!IsNoValue(m_context.gameFolder))
        return;
    // The search runs while the dialog is being loaded and holds it up until it ends, so it is
    // made only when no folder is set.
    const QString found = FindGameFolderOfThisUser();
    if (found.isEmpty())
        return;
    m_txtSubLoc->setText(found);
    m_gameFolderBrowsed = true;
    m_lblFound->show();
}

void frmOptions::BrowseGameFolder()
{
    if (!m_context.dialogs)
        return;
    const GameBrowseStart start = GameBrowseStartFor(m_context);
    FileDialogRequest request;
    request.title = tr("Locate Subspace.EXE");
    request.filter = tr("EXE Files (*.exe)|*.exe");
    request.filterIndex = 1;
    request.proposedName = start.fileName;
    request.startFolder = start.folder;
    request.fileMustExist = true;
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    // A cancelled dialog leaves the field, the flag and the note as they were.
    if (!chosen || chosen->isEmpty())
        return;
    // Any executable will do; only its folder is kept.
    m_txtSubLoc->setText(FolderOfChosenFile(*chosen));
    m_gameFolderBrowsed = true;
    m_lblFound->hide();
}

void frmOptions::BrowseProfilesFolder()
{
    if (!m_context.dialogs)
        return;
    // A folder chooser gives the folder itself, so an empty folder can be chosen too.
    const std::optional<QString> chosen =
        m_context.dialogs->chooseFolder(tr("Default VPF File Location"), m_txtVPFLoc->text());
    if (!chosen || chosen->isEmpty())
        return;
    m_txtVPFLoc->setText(WithoutTrailingSeparator(*chosen));
    m_profilesFolderBrowsed = true;
}

// Gives the names as stored, not as displayed. The displayed text of a free slot may be
// translated, and taking it would put that translation into the settings and defeat the test for a
// free slot.
std::array<QString, kFavouriteCount> frmOptions::ListedNames() const
{
    std::array<QString, kFavouriteCount> names;
    for (int i = 0; i < kFavouriteCount && i < m_lstFavourites->count(); ++i)
        names[static_cast<size_t>(i)] = m_lstFavourites->item(i)->data(kNameRole).toString();
    return names;
}

// A line shows the favourite's name in the windows' language and keeps it as stored.
void frmOptions::setListedName(int line, const QString& name)
{
    QListWidgetItem* item = m_lstFavourites->item(line);
    item->setText(ShownFavouriteName(name, line + 1));
    item->setData(kNameRole, name);
}

void frmOptions::AddFavourite()
{
    // Checked before the file dialog opens, so that nobody picks a file there is no room for.
    if (FindFreeSlot(ListedNames()) < 0) {
        if (m_context.messages)
            ShowMessage(*m_context.messages, tr("No room to add more. Remove one first."));
        return;
    }
    if (!m_context.dialogs)
        return;
    FileDialogRequest request;
    request.title = tr("Add Favourite VPF File");
    request.filter = tr("VPF Files|*.vpf");
    request.filterIndex = 1;
    request.proposedName = QStringLiteral("*.vpf");
    request.startFolder = m_context.profilesFolder;
    request.fileMustExist = true;
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    // The lowest free slot is filled: with favourites 1 and 3 in use this gives index 1, which is
    // Favourite 2. The test below keeps -1 from being used as an index.
    const int slot = FindFreeSlot(ListedNames());
    if (slot < 0)
        return;
    // The name is taken from the profile once, at this moment. Later changes to the pilot name or
    // arena in the file do not alter it.
    setListedName(slot, FavouriteDisplayName(*chosen));
    m_paths[static_cast<size_t>(slot)] = *chosen;
}

void frmOptions::RemoveFavourites()
{
    for (int i = m_lstFavourites->count() - 1; i >= 0; --i) {
        QListWidgetItem* item = m_lstFavourites->item(i);
        if (!item->isSelected() || i >= kFavouriteCount)
            continue;
        setListedName(i, FreeSlotName(i + 1));
        m_paths[static_cast<size_t>(i)].clear();
    }
}

// Changes only the state in memory; the settings store is not written here. The dialog can stay
// open afterwards, and applying again simply copies the current values once more.
void frmOptions::Apply()
{
    // The field was filled through ShownValue, whose text need not equal the stored value, so it
    // is copied back only after a folder was found or chosen.
    if (m_gameFolderBrowsed)
        m_context.gameFolder = m_txtSubLoc->text();
    if (m_profilesFolderBrowsed)
        m_context.profilesFolder = m_txtVPFLoc->text();
    const std::array<QString, kFavouriteCount> names = ListedNames();
    for (int i = 0; i < kFavouriteCount; ++i) {
        Favourite& favourite = FavouritesOf(m_context)[static_cast<size_t>(i)];
        favourite.name = names[static_cast<size_t>(i)];
        favourite.path = m_paths[static_cast<size_t>(i)];
    }
    // Emitted after the loop because the signal carries no data: the receiver reads the favourites
    // from the context and would otherwise show old captions.
    emit favouritesApplied();
}

// Blocks until the dialog closes. The tray menu's captions are refreshed on each Apply, while the
// dialog may still be open, and the connection ends with the dialog.
void ShowOptionsDialog(frmMain& editor, AppContext& context, frmOptions::Page page)
{
    frmOptions dialog(context, &editor);
    QObject::connect(&dialog, &frmOptions::favouritesApplied, &dialog,
                     [&editor, &context] { RefreshTrayFavourites(editor.controls(), FavouritesOf(context)); });
    dialog.Load();
    // Comes after Load, which itself selects the File Locations page and would undo an earlier
    // choice.
    dialog.SelectPage(page);
    dialog.exec();
}

} // namespace vantrel
