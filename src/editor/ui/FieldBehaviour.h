#pragma once

#include "editor/FieldRules.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QAbstractSlider;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;

namespace vantrel {

struct AppContext;

// The four steps of "Transfer Profile And Run Subspace", each one replaceable so the
// order can be watched; by default the real transfer and launch.
struct TransferSteps
{
    std::function<bool()> savePromptIfModified;
    std::function<void()> readWindow;
    std::function<void(AppContext&)> writeGameSettings;
    std::function<bool(AppContext&)> launchGame;
};

// The behaviour of the editor window's fields between loading and saving: the
// profile-modified flag, drop-down on focus, Show Password, the wave message rows,
// the proxy fields, the zone display and its live preview, the ignore list, the
// spinners' growing steps, the chat name rule and the transfer button.
class FieldBehaviour : public QObject
{
    Q_OBJECT
public:
    FieldBehaviour(QMainWindow& window, AppContext& context, TransferSteps transfer);

    // After FillWindow: the flag ends set, the proxy fields follow their box.
    void windowFilled();

    void TransferAndRun();
    void BrowseWave(int row);
    void PlayWave(int row);
    void AddIgnoreEntry();
    void RemoveIgnoreEntries();

    const SpinnerSteps& spinnerSteps() const { return m_steps; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markModified();
    void connectModifiedFlag();
    void connectDropDowns();
    void connectPassword();
    void connectWaves();
    void connectProxy();
    void connectZone();
    void connectIgnoreList();
    void connectSpinners();
    void connectChatName();
    void connectTransfer();
    void updateProxyAvailability();
    void showZone(int position);

    QMainWindow& m_window;
    AppContext& m_context;
    TransferSteps m_transfer;
    SpinnerSteps m_steps;
    int m_previewPosition = 0;

    QPointer<QComboBox> m_zone;
    QPointer<QLineEdit> m_chatName;
    QPointer<QLineEdit> m_ignoreAdd;
    std::array<QPointer<QLabel>, 2> m_waveLabels;
    std::array<QPointer<QComboBox>, 3> m_dropDowns;
};

// The standard steps of the transfer button for a window: its save prompt and binding,
// then the game's WriteGameSettings and LaunchGame.
TransferSteps StandardTransferSteps(std::function<bool()> savePromptIfModified, std::function<void()> readWindow);

} // namespace vantrel
