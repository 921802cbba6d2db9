#pragma once

#include <QMainWindow>

namespace vantrel {

struct AppContext;

// The profile editor window.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);

    // Fills the window from the game's current settings; hides it under the quiet switch.
    void Load();

private:
    AppContext& m_context;
};

} // namespace vantrel
