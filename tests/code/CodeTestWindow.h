#pragma once

#include <QMainWindow>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vantrel::testing {

// A stand-in for the editor window with the controls the macro aids and the code
// display find by name: the seven tabs, the 16 macro boxes, PopupList, Command4,
// cmdConfigCode, chkAdvanced(0..54) with their Tags and chkSettings(17).
class CodeTestWindow : public QMainWindow
{
public:
    CodeTestWindow();

    QLineEdit* shift(int k) const;
    QLineEdit* rshift(int k) const;
    QCheckBox* advanced(int index) const;
    QCheckBox* emulation() const;
    QListWidget* popupList() const;
    QPushButton* configCode() const;
    QPushButton* copyFromShift() const;
    QTabWidget* tabs() const;
};

// The value name of each chkAdvanced member, by index.
QString AdvancedValueName(int index);

} // namespace vantrel::testing
