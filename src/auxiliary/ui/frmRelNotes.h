// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vantrel {

struct AppContext;

// The release-notes viewer: the program's readme.txt and revision.txt, read-only,
// in a window the user may enlarge but not shrink below its minimum.
class frmRelNotes : public QDialog
{
    Q_OBJECT
public:
    // Placed at the owner's top left corner (the editor window).
    explicit frmRelNotes(AppContext& context, QWidget* owner = nullptr);

    void ShowTextFile(const QString& path);

    static QSize MinimumTrackingSize() { return {721, 506}; }
    static QSize MaximumTrackingSize() { return {9999, 9999}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    AppContext& m_context;
    QPushButton* Command2;
    QPushButton* Command3;
    QPlainTextEdit* txtRelNotes;
    QPushButton* Command1;
};

} // namespace vantrel
