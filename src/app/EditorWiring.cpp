// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EditorWiring.h"

#include "editor/ui/frmMain.h"

#include <QAction>

#include "common/AppContext.h"

// --- the advanced settings code ----------------------------------------------------
#include "code/ui/CodeDisplay.h"

// --- options dialog, tray icon and favourites ------------------------------------
#include "app/OptionsWiring.h"

// --- help menu, about box ----------------------------------------------------------
#include "auxiliary/ui/HelpMenu.h"

// --- log utility -------------------------------------------------------------------
#include "logutil/ui/frmLogEdit.h"

namespace vantrel {

void WireEditorWindow(frmMain& window, AppContext& context)
{
    // --- the advanced settings code ------------------------------------------------
    AttachCodeDisplay(window, context);

    // --- options dialog, tray icon and favourites ------------------------------
    AttachTrayAndOptions(window, context);

    // --- help menu, about box ----------------------------------------------------
    WireHelpMenu(window, context);

    // --- log utility -------------------------------------------------------------
    QObject::connect(window.controls().mnuLog, &QAction::triggered, &window, [&context] { OpenLogUtility(context); });
}

} // namespace vantrel
