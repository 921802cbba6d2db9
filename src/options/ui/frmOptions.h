// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/Favourites.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vantrel {

struct AppContext;
class frmMain;

// The options dialog: the two file locations and the five favourites. It works on a
// copy; Apply and OK put the copy into the context, Cancel drops what was not applied.
// Made afresh for every opening, shown modally with the editor window as owner.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    enum Page { FileLocationsPage = 0, FavouritesPage = 1 };

    frmOptions(AppContext& context, QWidget* owner);

    // Fills the dialog from the context; shows the first page. It opens over its owner.
    void Load();
    void SelectPage(Page page);

    void BrowseGameFolder();
    void BrowseProfilesFolder();
    void AddFavourite();
    void RemoveFavourites();
    void Apply();

signals:
    // After Apply and OK have changed the favourites (the tray menu's captions).
    void favouritesApplied();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ProposeFoundGameFolder();
    std::array<QString, kFavouriteCount> ListedNames() const;
    void setListedName(int line, const QString& name);

    AppContext& m_context;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_txtSubLoc = nullptr;
    QLabel* m_lblFound = nullptr;
    QLineEdit* m_txtVPFLoc = nullptr;
    QListWidget* m_lstFavourites = nullptr;

    std::array<QString, kFavouriteCount> m_paths; // the working copy beside the list's names
    bool m_gameFolderBrowsed = false;
    bool m_profilesFolderBrowsed = false;
};

// Opens a fresh options dialog on the page, modal and owned by the editor window;
// Apply and OK refresh the editor's tray menu. Returns when the dialog has closed.
void ShowOptionsDialog(frmMain& editor, AppContext& context, frmOptions::Page page);

} // namespace vantrel
