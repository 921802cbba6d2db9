// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/FieldBehaviour.h"

#include "common/AppContext.h"
#include "common/NameOrder.h"
#include "common/Services.h"
#include "common/ui/DialogService.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/FileCommands.h"
#include "editor/ui/frmMain.h"
#include "game/GameLaunch.h"
#include "game/GameState.h"
#include "game/ZoneList.h"
#include "profile/PathHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace vantrel {

namespace {

// The user moving into the field with the keyboard opens the list (a mouse press opens
// it by itself). The focus coming back from the open list or another window, or the
// window giving a page's last field the focus again when its tab is shown, does not.
bool OpensDropDown(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool IsTabKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Ctrl+Tab and Ctrl+Shift+Tab, which go to the next or the previous tab.
bool IsTabSwitchKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && (key.modifiers() & Qt::ControlModifier);
}

// Delete, with nothing held but the keypad's modifier.
bool IsDeleteKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Delete && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

FieldBehaviour::FieldBehaviour(frmMain& window, AppContext& context, FileCommands& files)
    : m_window(window)
    , m_context(context)
    , m_files(files)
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

const frmMainControls& FieldBehaviour::controls() const { return m_window.controls(); }

// The flag lives in the shared context: handlers here set it, and FileCommands clears it after a
// save, a load or a No to the save prompt.
void FieldBehaviour::markModified() { m_context.modified = true; }

void FieldBehaviour::windowFilled()
{
    // Done explicitly because stateChanged stays silent when filling leaves the box as it was. The
    // flag ends set as well, so a load has to clear it after filling, as
    // FileCommands::showLoadedFile does.
    updateProxyAvailability();
    markModified();
}

// Every control whose change is a change of the profile, apart from the wave labels
// (which change only through Browse).
void FieldBehaviour::connectModifiedFlag()
{
    const frmMainControls& c = controls();
    std::vector<QLineEdit*> texts{c.txtPilotName, c.txtPassword,    c.txtChatName,   c.txtMsgLines,
                                  c.txtBounty,    c.txtMusicVolume, c.txtMsgNameLen, c.txtGamma};
    texts.insert(texts.end(), c.txtShift.begin(), c.txtShift.end());
    texts.insert(texts.end(), c.txtRShift.begin(), c.txtRShift.end());
    texts.insert(texts.end(), c.mskProxyAddress.begin(), c.mskProxyAddress.end());
    // textChanged also fires for setText(), unlike textEdited, so filling the boxes from a profile
    // with other texts sets the flag too. A new profile field has to join these lists, or the save
    // prompt would not notice its edits.
    for (QLineEdit* line : texts)
        connect(line, &QLineEdit::textChanged, this, &FieldBehaviour::markModified);

    std::vector<QCheckBox*> boxes{c.chkShowFrameRate, c.chkForce60, c.chkFlickSysMem, c.chkUseProxy};
    boxes.insert(boxes.end(), c.chkSettings.begin(), c.chkSettings.end());
    boxes.insert(boxes.end(), c.chkAdvanced.begin(), c.chkAdvanced.end());
    for (QCheckBox* box : boxes)
        connect(box, &QCheckBox::stateChanged, this, &FieldBehaviour::markModified);

    // Clicking the option button that is already selected counts as well.
    for (const std::array<QRadioButton*, 3>* group : OptionGroups(c)) {
        for (QRadioButton* option : *group) {
            connect(option, &QAbstractButton::clicked, this, &FieldBehaviour::markModified);
            // clicked misses a selection made by setChecked(), which toggled reports. Switching
            // options toggles two buttons, and the test on the new state leaves out the one going
            // off.
            connect(option, &QAbstractButton::toggled, this, [this](bool on) {
                if (on)
                    markModified();
            });
        }
    }
    for (QComboBox* combo : {c.cmbResolution, c.cmbShipType, c.cmbZone})
        connect(combo, &QComboBox::currentIndexChanged, this, &FieldBehaviour::markModified);
}

void FieldBehaviour::connectDropDowns()
{
    const frmMainControls& c = controls();
    for (QComboBox* combo : {c.cmbResolution, c.cmbShipType, c.cmbZone}) {
        combo->installEventFilter(this);
        // The open list has the keyboard; it hears of Tab before the list does.
        combo->view()->installEventFilter(this);
    }
}

bool FieldBehaviour::isDropDown(const QObject* watched) const
{
    const frmMainControls& c = controls();
    return watched == c.cmbResolution || watched == c.cmbShipType || watched == c.cmbZone;
}

QComboBox* FieldBehaviour::dropDownOfList(const QObject* watched) const
{
    const frmMainControls& c = controls();
    for (QComboBox* combo : {c.cmbResolution, c.cmbShipType, c.cmbZone})
        if (watched == combo->view())
            return combo;
    return nullptr;
}

// As a drop-down list of Windows does: Tab and Shift+Tab take the entry the open list
// highlights, close it and go on to the next or the previous field, so that a list
// opened on focus never holds the keyboard.
void FieldBehaviour::leaveOpenList(QComboBox& combo, const QKeyEvent& key)
{
    const QModelIndex highlighted = combo.view()->currentIndex();
    if (highlighted.isValid() && highlighted.flags().testFlag(Qt::ItemIsEnabled))
        combo.setCurrentIndex(highlighted.row());
    combo.hidePopup();
    // The box itself passes the key on along the window's tab order.
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(&combo, &again);
}

void FieldBehaviour::connectPassword()
{
    QLineEdit* password = controls().txtPassword;
    connect(controls().Check1, &QAbstractButton::toggled, password, [password](bool clear) {
        password->setEchoMode(clear ? QLineEdit::Normal : QLineEdit::Password);
        password->update();
    });
}

void FieldBehaviour::connectWaves()
{
    const frmMainControls& c = controls();
    for (int row = 0; row < 2; ++row) {
        const auto at = static_cast<std::size_t>(row);
        c.lblWaveFileName[at]->installEventFilter(this);
        connect(c.cmdWaveBrowse[at], &QAbstractButton::clicked, this, [this, row] { BrowseWave(row); });
        connect(c.cmdWavePlay[at], &QAbstractButton::clicked, this, [this, row] { PlayWave(row); });
    }
}

void FieldBehaviour::BrowseWave(int row)
{
    PathLabel* own = controls().lblWaveFileName.at(static_cast<std::size_t>(row));
    QLabel* other = controls().lblWaveFileName.at(static_cast<std::size_t>(1 - row));
    if (!m_context.dialogs)
        return;
    const QString gameFolder = IsNoValue(m_context.gameFolder) ? QString() : m_context.gameFolder;
    FileDialogRequest request;
    request.title = tr("Open");
    request.filter = tr("WAV Files (*.wav)|*.wav");
    request.filterIndex = 1;
    request.startFolder = WaveBrowseStartFolder(own->text(), other->text(), gameFolder);
    const std::optional<QString> chosen = m_context.dialogs->openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    own->setPath(*chosen);
    markModified();
}

void FieldBehaviour::PlayWave(int row)
{
    QLabel* label = controls().lblWaveFileName.at(static_cast<std::size_t>(row));
    if (!m_context.sound)
        return;
    // A row without a file, or a file gone since, plays nothing and says nothing.
    const QString path = label->text();
    if (IsNoValue(path) || !FileExists(path))
        return;
    m_context.sound->playWave(path);
}

void FieldBehaviour::connectProxy()
{
    connect(controls().chkUseProxy, &QCheckBox::stateChanged, this, &FieldBehaviour::updateProxyAvailability);
    updateProxyAvailability();
}

void FieldBehaviour::updateProxyAvailability()
{
    // A partially checked box counts as on. Disabling the fields leaves their text alone, so it is
    // there again when the box is ticked later.
    const bool available = controls().chkUseProxy->checkState() != Qt::Unchecked;
    for (QLineEdit* field : controls().mskProxyAddress)
        field->setEnabled(available);
}

void FieldBehaviour::connectZone()
{
    QComboBox* zone = controls().cmbZone;
    connect(zone, &QComboBox::currentIndexChanged, this, [this](int position) { showZone(position); });
    // While the list is open, the entry under the cursor is previewed.
    connect(zone, &QComboBox::highlighted, this, [this](int position) {
        if (position == m_previewPosition)
            return;
        showZone(position);
        m_previewPosition = position;
    });
    // A list closed without a choice (Escape, a click outside) leaves the combo on its
    // zone: the labels follow it back from the last previewed entry.
    m_zonePopup = zone->view()->window();
    // The view sits in a popup window of its own; that window's Hide event tells eventFilter that
    // the list has closed, whichever way it was closed.
    m_zonePopup->installEventFilter(this);
}

// Runs when the list closes. With entry 2 chosen and entry 5 previewed, the labels return to 2.
// Resetting m_previewPosition to 2 matters as well: otherwise pointing at 5 after reopening would
// look like a repeat and show nothing.
void FieldBehaviour::showChosenZone()
{
    const int chosen = controls().cmbZone->currentIndex();
    showZone(chosen);
    m_previewPosition = chosen;
}

void FieldBehaviour::showZone(int position)
{
    const std::size_t row = position >= 0 ? static_cast<std::size_t>(position) + 1 : 0;
    const Zone none;
    const Zone zone = ShownZone(row < GameStateOf(m_context).zones.size() ? GameStateOf(m_context).zones[row] : none);
    const frmMainControls& c = controls();
    c.lblServerIP->setText(zone.address);
    c.lblServerPort->setText(zone.port);
    c.lblZoneDesc->setText(zone.description);
}

void FieldBehaviour::connectIgnoreList()
{
    const frmMainControls& c = controls();
    connect(c.Command1, &QAbstractButton::clicked, this, &FieldBehaviour::AddIgnoreEntry);
    connect(c.Command2, &QAbstractButton::clicked, this, &FieldBehaviour::RemoveIgnoreEntries);
    c.txtIgnoreAdd->installEventFilter(this);
    c.lstIgnoreList->installEventFilter(this);
}

void FieldBehaviour::AddIgnoreEntry()
{
    QListWidget* list = controls().lstIgnoreList;
    QLineEdit* entry = controls().txtIgnoreAdd;
    const QString name = TrimBlanks(entry->text());
    if (name.isEmpty())
        return;
    // In the order of names; a name equal to others goes after them.
    int position = 0;
    while (position < list->count() && CompareNames(list->item(position)->text(), name) <= 0)
        ++position;
    list->insertItem(position, name);
    entry->clear();
    // The profile keeps its ignore list: an edit left unsaved is asked about at Exit.
    markModified();
}

void FieldBehaviour::RemoveIgnoreEntries()
{
    QListWidget* list = controls().lstIgnoreList;
    bool removed = false;
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->isSelected()) {
            delete list->takeItem(i);
            removed = true;
        }
    }
    if (removed)
        markModified();
}

void FieldBehaviour::connectSpinners()
{
    static_assert(std::tuple_size_v<decltype(frmMainControls::UpDown)> == kSpinnerCount);
    for (int i = 0; i < kSpinnerCount; ++i) {
        QAbstractSlider* spinner = controls().UpDown[static_cast<std::size_t>(i)];
        spinner->setSingleStep(1);
        // Runs on press and on release. UpDown emits sliderPressed before its first step, so that
        // step already uses the size set here.
        const auto restart = [this, spinner, i] {
            m_steps.pressedOrReleased(i);
            spinner->setSingleStep(m_steps.step(i));
        };
        connect(spinner, &QAbstractSlider::sliderPressed, this, restart);
        connect(spinner, &QAbstractSlider::sliderReleased, this, restart);
        // The step size returned here applies from the next step on, as the current one has
        // already been taken. UpDown blocks its signals while reading the box, so a typed number
        // does not count as a step.
        connect(spinner, &QAbstractSlider::valueChanged, this,
                [this, spinner, i] { spinner->setSingleStep(m_steps.valueChanged(i)); });
    }
}

void FieldBehaviour::connectChatName() { controls().txtChatName->installEventFilter(this); }

void FieldBehaviour::connectTransfer()
{
    connect(controls().Command3, &QAbstractButton::clicked, this, &FieldBehaviour::TransferAndRun);
}

void FieldBehaviour::TransferAndRun()
{
    // While a launch or a transfer is on its way the request is refused at once, before
    // any save prompt: a prompt then would hold the running transfer up behind it.
    if (RefuseLaunchWhileBusy(m_context))
        return;
    if (!m_files.SavePromptIfModified())
        return;
    m_window.ReadWindow();
    emit transferRequested();
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    // Only the watched control itself is touched here: the window may be on its way
    // out while its last events arrive.
    switch (event->type()) {
    case QEvent::Hide:
        if (watched == m_zonePopup)
            showChosenZone();
        break;
    case QEvent::FocusIn:
        if (isDropDown(watched) && OpensDropDown(static_cast<QFocusEvent*>(event)->reason())) {
            // Opened once the focus has settled, and only if it stayed.
            const QPointer<QComboBox> combo = static_cast<QComboBox*>(watched);
            QMetaObject::invokeMethod(
                combo,
                [combo] {
                    if (combo && combo->hasFocus() && !combo->view()->isVisible())
                        combo->showPopup();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::FocusOut:
        if (watched == controls().txtChatName) {
            QLineEdit* chatName = controls().txtChatName;
            const QString normalised = NormaliseChatName(chatName->text());
            if (normalised != chatName->text())
                chatName->setText(normalised);
            chatName->update();
        }
        break;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == controls().txtIgnoreAdd && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
            AddIgnoreEntry();
            return true;
        }
        // Delete in the list does what Remove does.
        if (watched == controls().lstIgnoreList && IsDeleteKey(key)) {
            RemoveIgnoreEntries();
            return true;
        }
        if (QComboBox* combo = dropDownOfList(watched); combo && IsTabKey(key)) {
            leaveOpenList(*combo, key);
            return true;
        }
        // A drop-down would take Ctrl+Tab as a letter to look for among its entries;
        // from it, as from any other field, the key goes to the tabs.
        if (isDropDown(watched) && IsTabSwitchKey(key)) {
            QCoreApplication::sendEvent(controls().SSTab1, event);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        for (int row = 0; row < 2; ++row) {
            if (watched == controls().lblWaveFileName[static_cast<std::size_t>(row)]
                && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                BrowseWave(row);
                return true;
            }
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
