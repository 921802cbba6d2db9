// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/Favourites.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

class QMenu;

namespace vantrel {

struct AppContext;
class frmMain;
struct frmMainControls;

// Whether the desktop offers a tray to put the icon in. The desktop is asked by
// default; window tests give the controller one that answers as they need.
class TrayAvailability
{
public:
    virtual ~TrayAvailability() = default;
    virtual bool available() const;
};

// The editor window's tray icon with its pop-up menu (open, the five favourites,
// exit), and the rule for hiding the editor: behind the icon where a tray shows it,
// minimised where none does, so the window can always be got back.
class TrayIconController : public QObject
{
    Q_OBJECT
public:
    TrayIconController(frmMain& window, AppContext& context);
    ~TrayIconController() override;

    enum class Notify { Add, Delete };
    // Adds the icon (trying again for a while when no tray is there yet) or removes it.
    void TrayIconNotify(Notify code);

    // The menu's Exit: unloads the editor window, closing any dialog open first.
    void ExitFromTray();
    // Hides the editor window behind the icon; minimises it when no tray shows the icon.
    void HideEditorWindow();
    // True while an icon is in a tray from which the window can be brought back.
    bool TrayUsable() const;

    // The favourite items of the menu, from favourite 1 (index 0) to 5.
    void ChooseFavourite(int index);
    void RefreshTrayFavourites();

    QSystemTrayIcon& icon() { return m_icon; }
    QMenu* menu() const { return m_menu; }

    // Who answers whether there is a tray; it must outlive the controller.
    void setTrayAvailability(const TrayAvailability& tray) { m_tray = &tray; }

    // How long to keep looking for a tray that was not there when the icon was added.
    static constexpr int kRetryIntervalMs = 2000;
    static constexpr int kRetryCount = 90;
    // How long a notification of the icon stays.
    static constexpr int kNoticeMs = 8000;

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void RetryAdd();
    // Where no tray shows the icon, the favourites are in the editor's menu bar.
    void ShowFavouritesWhereNeeded();
    // A refused launch is told in a notification of the icon, or in a message where
    // no tray shows the icon, and in the tip until the waiting launch is over.
    void ShowLaunchRefused(const QString& text);
    void RestoreTip();
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool trayAvailable() const { return m_tray->available(); }

    frmMain& m_window;
    AppContext& m_context;
    TrayAvailability m_desktopTray;
    const TrayAvailability* m_tray = &m_desktopTray;
    QMenu* m_menu = nullptr; // the editor window's mnuPUTrayIcon
    QSystemTrayIcon m_icon;
    QTimer m_retry;
    int m_retriesLeft = 0;
    bool m_wanted = false; // between the add and the delete
    bool m_tipChanged = false;
    QString m_tipBefore;
};

// Sets the captions of mnuPUTrayIcon_Fav(0) to (4) to the favourites' display names.
void RefreshTrayFavourites(const frmMainControls& editor, const FavouritesTable& favourites);

} // namespace vantrel
