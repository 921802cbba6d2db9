// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QListWidget;

namespace vantrel {

struct TransferPreview;

// "Compare With Game": what a transfer of the editor's fields would change in the
// game, one change a line as vantrel-tool transfer --dry-run prints them, with what
// the transfer would warn about above them.
class frmCompare : public QDialog
{
    Q_OBJECT
public:
    frmCompare(const TransferPreview& preview, QWidget* owner);

    // The lines of the list.
    QStringList changes() const;

private:
    QListWidget* m_list = nullptr;
};

} // namespace vantrel
