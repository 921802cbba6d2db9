// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class frmLogEdit;

// The find dialog of the log window: a small window kept in front that searches
// the shown lines forward and selects the next line containing the text.
class frmLogFind : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogFind(frmLogEdit& owner);
    ~frmLogFind() override;

    QLineEdit* Text1() const { return m_text1; }

public:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeRoomForCaptions();
    // The top right corner of the log window, outer edges on outer edges, and the
    // whole dialog on the log window's screen.
    void placeAtOwnersTopRight();

    frmLogEdit& m_owner;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    bool m_placed = false;
    // Until the window manager has framed the dialog its outer size is not known,
    // and a place taken from its inner size would let the frame stick out.
    bool m_frameAwaited = false;
};

// Searches lstLog from its top line (the line after it when that line is the
// current item) to the end for a line containing the text, without regard to
// letter case; makes it the top line and the current, selected item, or says that
// nothing was found. Remembers the text as the last search.
void FindInLog(frmLogEdit& window, const QString& text);

} // namespace vantrel
