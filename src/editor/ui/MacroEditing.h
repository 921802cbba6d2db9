// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QListWidget;

namespace vantrel {

class frmMain;

// The aids of the 16 macro boxes: typing "%" offers the variable list PopupList
// next to the caret, and "Copy from Shift" copies the Shift set over the R-Shift set.
class MacroEditing : public QObject
{
    Q_OBJECT
public:
    explicit MacroEditing(frmMain& window);

    // Appends "%" to the focused macro box and opens the list beside its caret.
    void ShowVariablePopup(QLineEdit& box);
    // The eight Shift macros over the eight R-Shift macros, empty ones included.
    void CopyFromShift();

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
    bool pressedOutsideList(QObject* watched) const;
    void dismissList();
    void returnFocus();

    // Watches the whole program's mouse presses while the list is shown.
    class PressWatcher : public QObject
    {
    public:
        explicit PressWatcher(MacroEditing& editing)
            : m_editing(editing)
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        MacroEditing& m_editing;
    };

    frmMain& m_window;
    QListWidget& m_list;
    PressWatcher m_pressWatcher;
    // Held from the start: while the list is being destroyed its viewport still
    // sends events, and asking the half-destroyed list for it is undefined.
    QPointer<QWidget> m_viewport;
    QPointer<QLineEdit> m_activeBox;
    QString m_prefix;
};

} // namespace vantrel
