#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>

namespace vantrel {

struct AppContext;

// The profile editor window. Its controls carry the object names of the design
// ("txtPilotName", "chkSettings(3)", "mnuFile_Open"); the behaviours of the other
// areas find them by those names (see frmMainWiring.cpp).
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);

    // Fills the window from the game's current settings; hides it under the quiet switch.
    void Load();
    // Asks about unsaved changes, writes the persisted settings and removes the tray
    // icon; false when the user cancelled. Ends the program's run when it goes on.
    bool Unload();

    // The current profile into the controls and back.
    void FillWindow();
    void ReadWindow();

    AppContext& context() { return m_context; }

    // Asked before the window unloads; false cancels (the save prompt).
    std::function<bool()> savePrompt;

signals:
    // After every FillWindow.
    void windowFilled();
    // At the end of Load, before the quiet start hides the window.
    void loaded();
    // While unloading, after the window's settings are written (tray icon removal,
    // favourites).
    void unloading(bool minimised);

private:
    AppContext& m_context;
};

} // namespace vantrel
