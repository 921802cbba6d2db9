#include "editor/ui/frmMain.h"

#include "common/AppContext.h"
#include "common/VersionedTitle.h"
#include "editor/ui/frmMainWiring.h"

#include <QApplication>

namespace vantrel {

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    WireFrmMain(*this, m_context);
}

void frmMain::Load()
{
    setWindowTitle(VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    resize(583, 430);
    emit loaded();
    if (m_context.quiet)
        hide();
}

bool frmMain::Unload()
{
    if (savePrompt && !savePrompt())
        return false;
    emit unloading(isMinimized());
    QApplication::quit();
    return true;
}

void frmMain::FillWindow() { emit windowFilled(); }

void frmMain::ReadWindow() {}

} // namespace vantrel
