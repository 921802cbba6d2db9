// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for tests that drive the real editor window by its controls' design names.
#include "Control.h"
#include "TestContext.h"
#include "editor/FileCommandRules.h"
#include "editor/ui/ReadZoneList.h"
#include "editor/ui/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QObject>

namespace vantrel::testing {

// The text of macro box n, from 1: Shift-F1 .. Shift-F8, then R-Shift-F1 .. R-Shift-F8.
inline QString MacroBox(const frmMain& window, int n)
{
    const frmMainControls& c = window.controls();
    const auto k = static_cast<std::size_t>(n <= 8 ? n - 1 : n - 9);
    return (n <= 8 ? c.txtShift[k] : c.txtRShift[k])->text();
}

// The window as loading leaves it, without the files loading reads: the fixed lists
// and the context's zones shown, the current profile filled in, nothing modified.
inline void ShowAsLoaded(frmMain& window)
{
    window.setCurrentFileName(CurrentSettingsName());
    window.ShowFixedLists();
    ShowZoneList(window);
    window.FillWindow();
    window.context().modified = false;
}

// Counts the window's FillWindow calls.
struct FillCounter
{
    explicit FillCounter(frmMain& window)
    {
        QObject::connect(&window, &frmMain::windowFilled, &window, [this] { ++fills; });
    }
    int fills = 0;
};

} // namespace vantrel::testing
