#pragma once

#include <QObject>

#include <functional>

class QMainWindow;

namespace vantrel {

// Shows the help text of the highlighted menu item of the window in its status text,
// and empties it for menu titles, items without help and when the menu closes.
class MenuHelpDisplay : public QObject
{
    Q_OBJECT
public:
    MenuHelpDisplay(QMainWindow& window, std::function<void(const QString&)> setStatusText);

protected:
    // Qt's own status tips would overwrite the status text; the help replaces them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_setStatusText;
};

} // namespace vantrel
