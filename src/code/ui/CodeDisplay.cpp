// SPDX-License-Identifier: GPL-3.0-or-later
#include "code/ui/CodeDisplay.h"

#include "code/ui/frmConfig.h"
#include "common/AppContext.h"
#include "editor/EditorTables.h"
#include "editor/ui/frmMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace vantrel {

namespace {

// The code position of a chkAdvanced member from the first two characters of its
// Tag ("A3:SystemFont"); -1 for the member without one ("xx:SkipSplash").
int TagPosition(const QCheckBox& box) { return CodePositionIndex(box.property("Tag").toString().left(2)); }

} // namespace

CodeDisplay::CodeDisplay(frmMain& window, AppContext& context)
    : QObject(&window)
    , m_window(window)
    , m_context(context)
{
    const frmMainControls& c = window.controls();
    for (QCheckBox* box : c.chkAdvanced) {
        const int position = TagPosition(*box);
        if (position >= 0) {
            m_boxes[static_cast<size_t>(position)] = box;
            m_advancedCoded.push_back({box, position});
        }
        // A change of state by the user (mouse or keyboard) or by an entered code;
        // an unchanged box sends nothing, so it leaves the flag as it was.
        connect(box, &QAbstractButton::toggled, this, [this, position] { advancedBoxToggled(position); });
    }
    const int emulatorPosition = CodedFlagIndex(QStringLiteral("Emulator"));
    QCheckBox* emulation = c.chkSettings[kSoftwareEmulationBox];
    m_boxes[static_cast<size_t>(emulatorPosition)] = emulation;
    connect(emulation, &QAbstractButton::toggled, this, &CodeDisplay::emulationToggled);
    connect(c.cmdConfigCode, &QAbstractButton::clicked, this, &CodeDisplay::EnterConfigCode);
    showCode(c.cmdConfigCode->text());
}

ConfigFlags CodeDisplay::boxFlags() const
{
    ConfigFlags flags{};
    for (int position = 0; position < kCodedFlagCount; ++position) {
        const QCheckBox* box = m_boxes[static_cast<size_t>(position)];
        flags[static_cast<size_t>(position)] = box && box->checkState() == Qt::Checked;
    }
    return flags;
}

void CodeDisplay::ShowConfigCode() { showCode(EncodeConfigCode(boxFlags())); }

void CodeDisplay::showCode(const QString& code)
{
    const frmMainControls& c = m_window.controls();
    c.cmdConfigCode->setText(code);
    c.cmdConfigCode->setAccessibleName(c.Label16->text().trimmed() + u' ' + code);
}

void CodeDisplay::EnterConfigCode()
{
    frmConfig dialog(&m_window);
    if (dialog.exec() == QDialog::Accepted)
        ApplyConfigCode(dialog.codeText());
}

bool CodeDisplay::ApplyConfigCode(const QString& code)
{
    const std::optional<ConfigFlags> flags = DecodeConfigCode(code);
    if (!flags)
        return false;
    m_applying = true;
    for (const auto& [box, position] : m_advancedCoded)
        box->setChecked((*flags)[static_cast<size_t>(position)]);
    const int emulatorPosition = CodedFlagIndex(QStringLiteral("Emulator"));
    if (QCheckBox* emulation = m_boxes[static_cast<size_t>(emulatorPosition)])
        emulation->setChecked((*flags)[static_cast<size_t>(emulatorPosition)]);
    m_applying = false;
    showCode(code.left(13) + u'0');
    return true;
}

void CodeDisplay::advancedBoxToggled(int position)
{
    m_context.modified = true;
    if (position >= 0 && !m_applying)
        ShowConfigCode();
}

// Software Emulation changes the code whatever changed it: the user, a loaded profile
// or an entered code.
void CodeDisplay::emulationToggled()
{
    m_context.modified = true;
    if (!m_applying)
        ShowConfigCode();
}

CodeDisplay* AttachCodeDisplay(frmMain& window, AppContext& context)
{
    auto* display = new CodeDisplay(window, context);
    QObject::connect(&window, &frmMain::windowFilled, display, &CodeDisplay::ShowConfigCode);
    return display;
}

} // namespace vantrel
