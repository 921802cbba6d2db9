#include "editor/ui/FieldBehaviour.h"

#include "common/AppContext.h"
#include "game/GameState.h"
#include "common/Services.h"
#include "common/ui/DialogService.h"
#include "editor/ui/EditorControls.h"
#include "game/GameSettings.h"
#include "game/GameLaunch.h"
#include "profile/PathHelpers.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace vantrel {

namespace {

// Every control whose change is a change of the profile, apart from the wave labels
// (which change only through Browse).
QStringList TextBoxesThatModify()
{
    QStringList names{QStringLiteral("txtPilotName"), QStringLiteral("txtPassword"), QStringLiteral("txtChatName"),
                      QStringLiteral("txtMsgLines"),  QStringLiteral("txtBounty"),   QStringLiteral("txtMusicVolume"),
                      QStringLiteral("txtMsgNameLen"), QStringLiteral("txtGamma")};
    for (int i = 0; i < 8; ++i)
        names << IndexedName("txtShift", i) << IndexedName("txtRShift", i);
    for (int i = 0; i < 4; ++i)
        names << IndexedName("mskProxyAddress", i);
    return names;
}

QStringList CheckBoxesThatModify()
{
    QStringList names{QStringLiteral("chkShowFrameRate"), QStringLiteral("chkForce60"),
                      QStringLiteral("chkFlickSysMem"), QStringLiteral("chkUseProxy")};
    for (int i = 0; i < 27; ++i)
        names << IndexedName("chkSettings", i);
    for (int i = 0; i < 55; ++i)
        names << IndexedName("chkAdvanced", i);
    return names;
}

QStringList OptionButtonsThatModify()
{
    QStringList names;
    for (const char* group : {"optWeapon", "optStatus", "optEnergy", "optRadar", "optFont", "optSound"})
        for (int i = 0; i < 3; ++i)
            names << IndexedName(group, i);
    return names;
}

const char* const kDropDowns[] = {"cmbResolution", "cmbShipType", "cmbZone"};

// Focus from the keyboard or the program opens the list; a mouse press opens it by
// itself, and focus coming back from the open list or another window must not.
bool OpensDropDown(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

TransferSteps StandardTransferSteps(std::function<bool()> savePromptIfModified, std::function<void()> readWindow)
{
    TransferSteps steps;
    steps.savePromptIfModified = std::move(savePromptIfModified);
    steps.readWindow = std::move(readWindow);
    steps.writeGameSettings = [](AppContext& context) { WriteGameSettings(context); };
    steps.launchGame = [](AppContext& context) { return LaunchGame(context, false); };
    return steps;
}

FieldBehaviour::FieldBehaviour(QMainWindow& window, AppContext& context, TransferSteps transfer)
    : QObject(&window)
    , m_window(window)
    , m_context(context)
    , m_transfer(std::move(transfer))
{
    setObjectName(QStringLiteral("FieldBehaviour"));
    connectModifiedFlag();
    connectDropDowns();
    connectPassword();
    connectWaves();
    connectProxy();
    connectZone();
    connectIgnoreList();
    connectSpinners();
    connectChatName();
    connectTransfer();
}

void FieldBehaviour::markModified() { m_context.modified = true; }

void FieldBehaviour::windowFilled()
{
    updateProxyAvailability();
    markModified();
}

void FieldBehaviour::connectModifiedFlag()
{
    for (const QString& name : TextBoxesThatModify()) {
        if (auto* line = FindControl<QLineEdit>(m_window, name))
            connect(line, &QLineEdit::textChanged, this, &FieldBehaviour::markModified);
        else if (auto* plain = FindControl<QPlainTextEdit>(m_window, name))
            connect(plain, &QPlainTextEdit::textChanged, this, &FieldBehaviour::markModified);
    }
    for (const QString& name : CheckBoxesThatModify()) {
        if (auto* box = FindControl<QCheckBox>(m_window, name))
            connect(box, &QCheckBox::stateChanged, this, &FieldBehaviour::markModified);
    }
    // Clicking the option button that is already selected counts as well.
    for (const QString& name : OptionButtonsThatModify()) {
        if (auto* option = FindControl<QAbstractButton>(m_window, name)) {
            connect(option, &QAbstractButton::clicked, this, &FieldBehaviour::markModified);
            connect(option, &QAbstractButton::toggled, this, [this](bool on) {
                if (on)
                    markModified();
            });
        }
    }
    for (const char* name : kDropDowns) {
        if (auto* combo = FindControl<QComboBox>(m_window, name))
            connect(combo, &QComboBox::currentIndexChanged, this, &FieldBehaviour::markModified);
    }
}

void FieldBehaviour::connectDropDowns()
{
    for (std::size_t i = 0; i < m_dropDowns.size(); ++i) {
        m_dropDowns[i] = FindControl<QComboBox>(m_window, kDropDowns[i]);
        if (m_dropDowns[i])
            m_dropDowns[i]->installEventFilter(this);
    }
}

void FieldBehaviour::connectPassword()
{
    auto* show = FindControl<QAbstractButton>(m_window, "Check1");
    auto* password = FindControl<QLineEdit>(m_window, "txtPassword");
    if (!show || !password)
        return;
    connect(show, &QAbstractButton::toggled, password, [password](bool clear) {
        password->setEchoMode(clear ? QLineEdit::Normal : QLineEdit::Password);
        password->update();
    });
}

void FieldBehaviour::connectWaves()
{
    for (int row = 0; row < 2; ++row) {
        m_waveLabels[static_cast<std::size_t>(row)] = FindControl<QLabel>(m_window, IndexedName("lblWaveFileName", row));
        if (QLabel* label = m_waveLabels[static_cast<std::size_t>(row)])
            label->installEventFilter(this);
        if (auto* browse = FindControl<QAbstractButton>(m_window, IndexedName("cmdWaveBrowse", row)))
            connect(browse, &QAbstractButton::clicked, this, [this, row] { BrowseWave(row); });
        if (auto* play = FindControl<QAbstractButton>(m_window, IndexedName("cmdWavePlay", row)))
            connect(play, &QAbstractButton::clicked, this, [this, row] { PlayWave(row); });
    }
}

void FieldBehaviour::BrowseWave(int row)
{
    QLabel* own = m_waveLabels.at(static_cast<std::size_t>(row));
    QLabel* other = m_waveLabels.at(static_cast<std::size_t>(1 - row));
    if (!own || !m_context.dialogs)
        return;
    const QString gameFolder = IsNoValue(m_context.gameFolder) ? QString() : m_context.gameFolder;
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("WAV Files (*.wav)|*.wav");
    request.filterIndex = 1;
    request.startFolder = WaveBrowseStartFolder(own->text(), other ? other->text() : NotSetText(), gameFolder);
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    own->setText(*chosen);
    markModified();
}

void FieldBehaviour::PlayWave(int row)
{
    QLabel* label = m_waveLabels.at(static_cast<std::size_t>(row));
    if (!label || !m_context.sound)
        return;
    // A row without a file, or a file gone since, plays nothing and says nothing.
    const QString path = label->text();
    if (IsNoValue(path) || !FileExists(path))
        return;
    m_context.sound->playWave(path);
}

void FieldBehaviour::connectProxy()
{
    if (auto* box = FindControl<QCheckBox>(m_window, "chkUseProxy"))
        connect(box, &QCheckBox::stateChanged, this, &FieldBehaviour::updateProxyAvailability);
    updateProxyAvailability();
}

void FieldBehaviour::updateProxyAvailability()
{
    auto* box = FindControl<QCheckBox>(m_window, "chkUseProxy");
    if (!box)
        return;
    const bool available = box->checkState() != Qt::Unchecked;
    for (int i = 0; i < 4; ++i) {
        if (auto* field = FindControl<QWidget>(m_window, IndexedName("mskProxyAddress", i)))
            field->setEnabled(available);
    }
}

void FieldBehaviour::connectZone()
{
    m_zone = FindControl<QComboBox>(m_window, "cmbZone");
    if (!m_zone)
        return;
    connect(m_zone, &QComboBox::currentIndexChanged, this, [this](int position) { showZone(position); });
    // While the list is open, the entry under the cursor is previewed.
    connect(m_zone, &QComboBox::highlighted, this, [this](int position) {
        if (position == m_previewPosition)
            return;
        showZone(position);
        m_previewPosition = position;
    });
}

void FieldBehaviour::showZone(int position)
{
    const std::size_t row = position >= 0 ? static_cast<std::size_t>(position) + 1 : 0;
    const Zone none;
    const Zone& zone = row < GameStateOf(m_context).zones.size() ? GameStateOf(m_context).zones[row] : none;
    if (auto* ip = FindControl<QLabel>(m_window, "lblServerIP"))
        ip->setText(zone.address);
    if (auto* port = FindControl<QLabel>(m_window, "lblServerPort"))
        port->setText(zone.port);
    if (auto* description = FindControl<QLabel>(m_window, "lblZoneDesc"))
        description->setText(zone.description);
}

void FieldBehaviour::connectIgnoreList()
{
    if (auto* add = FindControl<QAbstractButton>(m_window, "Command1"))
        connect(add, &QAbstractButton::clicked, this, &FieldBehaviour::AddIgnoreEntry);
    if (auto* remove = FindControl<QAbstractButton>(m_window, "Command2"))
        connect(remove, &QAbstractButton::clicked, this, &FieldBehaviour::RemoveIgnoreEntries);
    m_ignoreAdd = FindControl<QLineEdit>(m_window, "txtIgnoreAdd");
    if (m_ignoreAdd)
        m_ignoreAdd->installEventFilter(this);
}

void FieldBehaviour::AddIgnoreEntry()
{
    auto* list = FindControl<QListWidget>(m_window, "lstIgnoreList");
    if (!m_ignoreAdd || !list)
        return;
    const QString name = TrimBlanks(m_ignoreAdd->text());
    if (name.isEmpty())
        return;
    // Sorted without regard to letter case; a name equal to others goes after them.
    int position = 0;
    while (position < list->count() && list->item(position)->text().compare(name, Qt::CaseInsensitive) <= 0)
        ++position;
    list->insertItem(position, name);
    m_ignoreAdd->clear();
}

void FieldBehaviour::RemoveIgnoreEntries()
{
    auto* list = FindControl<QListWidget>(m_window, "lstIgnoreList");
    if (!list)
        return;
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->isSelected())
            delete list->takeItem(i);
    }
}

void FieldBehaviour::connectSpinners()
{
    for (int i = 0; i < kSpinnerCount; ++i) {
        auto* spinner = FindControl<QAbstractSlider>(m_window, IndexedName("UpDown", i));
        if (!spinner)
            continue;
        spinner->setSingleStep(1);
        const auto restart = [this, spinner, i] {
            m_steps.pressedOrReleased(i);
            spinner->setSingleStep(m_steps.step(i));
        };
        connect(spinner, &QAbstractSlider::sliderPressed, this, restart);
        connect(spinner, &QAbstractSlider::sliderReleased, this, restart);
        connect(spinner, &QAbstractSlider::valueChanged, this,
                [this, spinner, i] { spinner->setSingleStep(m_steps.valueChanged(i)); });
    }
}

void FieldBehaviour::connectChatName()
{
    m_chatName = FindControl<QLineEdit>(m_window, "txtChatName");
    if (m_chatName)
        m_chatName->installEventFilter(this);
}

void FieldBehaviour::connectTransfer()
{
    if (auto* button = FindControl<QAbstractButton>(m_window, "Command3"))
        connect(button, &QAbstractButton::clicked, this, &FieldBehaviour::TransferAndRun);
}

void FieldBehaviour::TransferAndRun()
{
    if (m_transfer.savePromptIfModified && !m_transfer.savePromptIfModified())
        return;
    if (m_transfer.readWindow)
        m_transfer.readWindow();
    if (m_transfer.writeGameSettings)
        m_transfer.writeGameSettings(m_context);
    if (m_transfer.launchGame)
        m_transfer.launchGame(m_context);
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        for (const QPointer<QComboBox>& combo : m_dropDowns) {
            if (combo && watched == combo && OpensDropDown(static_cast<QFocusEvent*>(event)->reason())) {
                // Opened once the focus has settled, and only if it stayed.
                QMetaObject::invokeMethod(
                    combo,
                    [combo] {
                        if (combo && combo->hasFocus() && !combo->view()->isVisible())
                            combo->showPopup();
                    },
                    Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::FocusOut:
        if (m_chatName && watched == m_chatName) {
            const QString normalised = NormaliseChatName(m_chatName->text());
            if (normalised != m_chatName->text())
                m_chatName->setText(normalised);
            m_chatName->update();
        }
        break;
    case QEvent::KeyPress:
        if (m_ignoreAdd && watched == m_ignoreAdd) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                AddIgnoreEntry();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        for (int row = 0; row < 2; ++row) {
            QLabel* label = m_waveLabels.at(static_cast<std::size_t>(row));
            if (label && watched == label && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                BrowseWave(row);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
