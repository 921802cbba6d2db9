#include "auxiliary/ui/frmSplash.h"

namespace vantrel {

frmSplash::frmSplash(AppContext&, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
}

} // namespace vantrel
