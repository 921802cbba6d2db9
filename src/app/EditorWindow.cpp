// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EditorWindow.h"

#include "app/EditorWiring.h"

namespace vantrel {

// The frmMain base is built first, because the wiring connects to its controls.
EditorWindow::EditorWindow(AppContext& context, QWidget* parent)
    : frmMain(context, parent)
{
    WireEditorWindow(*this, context);
}

} // namespace vantrel
