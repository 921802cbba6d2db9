// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/BindingRules.h"

#include <array>

class QRadioButton;

namespace vantrel {

struct AppContext;
struct frmMainControls;

// The current profile into the editor's controls, every control in the binding's
// order. Values outside what the controls can show leave them at their first entry
// or empty; nothing here checks or reports a value.
void FillWindow(const frmMainControls& controls, AppContext& context);

// The editor's controls into the current profile, in the same order.
void ReadWindow(const frmMainControls& controls, AppContext& context);

// Index (0 to 2) of the selected button of a group of three, looking at them in
// turn; 0 when none is selected.
int SelectedOptionIndex(const std::array<QRadioButton*, 3>& group);

} // namespace vantrel
