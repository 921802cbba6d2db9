// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Modality.h"

#include <QWidget>

namespace vantrel {

// Decides from the parent alone: window-modal with one, application-modal without.
void MakeModalToOwner(QWidget& dialog)
{
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
}

} // namespace vantrel
