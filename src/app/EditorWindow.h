// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/ui/frmMain.h"

namespace vantrel {

// The editor window as the program shows it: frmMain with the file commands, field
// behaviour, code display, options and tray, help and log utility attached.
class EditorWindow : public frmMain
{
    Q_OBJECT
public:
    explicit EditorWindow(AppContext& context, QWidget* parent = nullptr);
};

} // namespace vantrel
