// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/frmCompare.h"

#include "common/ui/Modality.h"
#include "game/TransferPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

// Builds the whole dialog from a finished preview: optional warnings, a sentence that depends on
// whether there are changes, the list and a Close button. The preview is not kept, so the list
// widget is what changes() later reads the lines back from.
frmCompare::frmCompare(const TransferPreview& preview, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("Compare With Game"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    MakeModalToOwner(*this);

    auto* layout = new QVBoxLayout(this);
    // Without warnings the label is not created at all, so a search for lblWarnings finds nothing.
    if (!preview.warnings.isEmpty()) {
        auto* warnings = new QLabel(preview.warnings.join(u'\n'), this);
        warnings->setObjectName(QStringLiteral("lblWarnings"));
        warnings->setWordWrap(true);
        layout->addWidget(warnings);
    }
    auto* label = new QLabel(preview.changes.isEmpty()
                                 ? tr("A transfer of this profile would change nothing in the game.")
                                 : tr("A transfer of this profile would change these settings of the game:"),
                             this);
    label->setObjectName(QStringLiteral("lblCompare"));
    label->setWordWrap(true);
    layout->addWidget(label);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstChanges"));
    m_list->setAccessibleName(tr("Changes a transfer would make"));
    m_list->addItems(preview.changes);
    // The list exists even with no changes, because changes() uses m_list unconditionally; hidden,
    // it takes no room in the layout.
    m_list->setVisible(!preview.changes.isEmpty());
    label->setBuddy(m_list);
    layout->addWidget(m_list, 1);

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // A hint 420 wide opens at 560, while one of 700 stays 700. The height is 360 with changes to
    // list, otherwise just what the contents ask for.
    resize(std::max(sizeHint().width(), 560), preview.changes.isEmpty() ? sizeHint().height() : 360);
}

QStringList frmCompare::changes() const
{
    // Stays empty when the preview had no changes.
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    return lines;
}

} // namespace vantrel
