#include "code/ui/CodeDisplay.h"

#include "code/ui/frmConfig.h"
#include "common/AppContext.h"
#include "editor/ui/frmMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMainWindow>

namespace vantrel {

namespace {

constexpr int kAdvancedBoxCount = 55;

QString IndexedName(const char* array, int index)
{
    return QLatin1String(array) + u'(' + QString::number(index) + u')';
}

// The code position of a chkAdvanced member from the first two characters of its
// Tag ("A3:SystemFont"); -1 for the member without one ("xx:SkipSplash").
int TagPosition(const QCheckBox& box)
{
    return CodePositionIndex(box.property("Tag").toString().left(2));
}

} // namespace

CodeDisplay::CodeDisplay(QMainWindow& window, AppContext& context, QAbstractButton& button)
    : QObject(&window)
    , m_window(window)
    , m_context(context)
    , m_button(button)
{
    for (int index = 0; index < kAdvancedBoxCount; ++index) {
        auto* box = window.findChild<QCheckBox*>(IndexedName("chkAdvanced", index));
        if (!box)
            continue;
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
    if (auto* emulation = window.findChild<QCheckBox*>(IndexedName("chkSettings", 17))) {
        m_boxes[static_cast<size_t>(emulatorPosition)] = emulation;
        connect(emulation, &QAbstractButton::toggled, this, &CodeDisplay::emulationToggled);
    }
    connect(&button, &QAbstractButton::clicked, this, &CodeDisplay::EnterConfigCode);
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

void CodeDisplay::ShowConfigCode() { m_button.setText(EncodeConfigCode(boxFlags())); }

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
    m_button.setText(code.left(13) + u'0');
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

CodeDisplay* AttachCodeDisplay(QMainWindow& window, AppContext& context)
{
    auto* button = window.findChild<QAbstractButton*>(QStringLiteral("cmdConfigCode"));
    if (!button)
        return nullptr;
    return new CodeDisplay(window, context, *button);
}

CodeDisplay* AttachCodeDisplay(frmMain& window, AppContext& context)
{
    CodeDisplay* display = AttachCodeDisplay(static_cast<QMainWindow&>(window), context);
    if (display)
        QObject::connect(&window, &frmMain::windowFilled, display, &CodeDisplay::ShowConfigCode);
    return display;
}

} // namespace vantrel
