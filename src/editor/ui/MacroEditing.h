#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QKeyEvent;
class QListWidget;
class QMainWindow;

namespace vantrel {

// The aids of the 16 macro boxes: typing "%" offers the variable list PopupList
// next to the caret, and "Copy from Shift" copies the Shift set over the R-Shift set.
class MacroEditing : public QObject
{
    Q_OBJECT
public:
    MacroEditing(QMainWindow& window, QListWidget& list);

    // Appends "%" to the focused macro box and opens the list beside its caret.
    void ShowVariablePopup(QLineEdit& box);
    // The eight Shift macros over the eight R-Shift macros, empty ones included.
    void CopyFromShift();

    QLineEdit* activeMacroBox() const { return m_activeBox; }
    QString typedPrefix() const { return m_prefix; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitListSize();
    void listGotFocus();
    bool listKeyPressed(QKeyEvent* event);
    void addToPrefix(const QString& text);
    void insertSelectedVariable();
    void closeList();

    QMainWindow& m_window;
    QListWidget& m_list;
    // Held from the start: while the list is being destroyed its viewport still
    // sends events, and asking the half-destroyed list for it is undefined.
    QPointer<QWidget> m_viewport;
    std::array<QLineEdit*, 8> m_shift{};
    std::array<QLineEdit*, 8> m_rshift{};
    QPointer<QLineEdit> m_activeBox;
    QString m_prefix;
};

// Finds txtShift(0..7), txtRShift(0..7), PopupList and Command4 by name and attaches
// the macro aids; null when the window has no PopupList.
MacroEditing* AttachMacroEditing(QMainWindow& window);

} // namespace vantrel
