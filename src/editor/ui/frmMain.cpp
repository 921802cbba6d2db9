#include "editor/ui/frmMain.h"

#include "common/AppContext.h"
#include "common/VersionedTitle.h"

namespace vantrel {

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
}

void frmMain::Load()
{
    setWindowTitle(VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    resize(583, 430);
    if (m_context.quiet)
        hide();
}

} // namespace vantrel
