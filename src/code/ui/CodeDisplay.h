// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "code/ConfigCode.h"

#include <QObject>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class QCheckBox;

namespace vantrel {

struct AppContext;
class frmMain;

// Keeps the caption of cmdConfigCode in step with the coded boxes of the Advanced
// tab (the chkAdvanced members with a code position and Software Emulation), marks
// the profile modified when one of them changes, and opens frmConfig from the button.
class CodeDisplay : public QObject
{
    Q_OBJECT
public:
    CodeDisplay(frmMain& window, AppContext& context);

    // The code of the boxes as they now stand, onto the button.
    void ShowConfigCode();
    // Opens the code entry dialog over the window; a confirmed code sets the boxes.
    void EnterConfigCode();
    // Sets every coded box from the code (the chkAdvanced members in index order, the
    // Software Emulation box last) and shows the code's first 13 characters and "0".
    // False, and nothing changed, when the code is refused.
    bool ApplyConfigCode(const QString& code);

    ConfigFlags boxFlags() const;

private:
    // The code as the button's caption; a screen reader reads it after the label's
    // "Config Code:".
    void showCode(const QString& code);
    void advancedBoxToggled(int position);
    void emulationToggled();

    frmMain& m_window;
    AppContext& m_context;
    // The box of each code position; every position has one once the window is complete.
    std::array<QCheckBox*, kCodedFlagCount> m_boxes{};
    // The chkAdvanced members with a code position, in index order.
    std::vector<std::pair<QCheckBox*, int>> m_advancedCoded;
    bool m_applying = false;
};

// Attaches the code display to cmdConfigCode, chkAdvanced(0..54) and chkSettings(17)
// of the editor window, with the code computed afresh after every FillWindow.
CodeDisplay* AttachCodeDisplay(frmMain& window, AppContext& context);

} // namespace vantrel
