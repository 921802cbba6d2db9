// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/frmRestore.h"

#include "common/ui/Modality.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrel {

// Shows the game's backed-up settings in a list and lets the user pick one to restore or to open.
// The dialog carries out neither itself: it records the choice in m_toRestore or m_toOpen and
// closes as accepted, while Close rejects and records nothing. The list is filled once during
// construction, after the buttons and connections exist, because filling it ends by updating the
// buttons. Both buttons and both handlers rely on chosen() to tell whether a backup is selected.
frmRestore::frmRestore(AppContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(tr("Restore Game Settings"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    MakeModalToOwner(*this);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblBackups"));
    m_label->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstBackups"));
    m_list->setAccessibleName(tr("Backups of the game's settings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({tr("Time"), tr("Replaced by"), tr("Pilot")});
    m_list->header()->setStretchLastSection(true);
    m_label->setBuddy(m_list);

    m_restore = new QPushButton(tr("&Restore"), this);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    m_restore->setToolTip(tr("Transfer these settings into the game; its present settings are backed up first"));
    m_open = new QPushButton(tr("&Open"), this);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_open->setToolTip(tr("Open these settings in the editor like any profile"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_restore);
    buttons->addWidget(m_open);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_restore, &QPushButton::clicked, this, &frmRestore::RestoreChosen);
    connect(m_open, &QPushButton::clicked, this, &frmRestore::OpenChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &frmRestore::choiceChanged);
    fillList();
    // A width hint of 480 gives 560, while a hint of 700 stays 700.
    resize(std::max(sizeHint().width(), 560), 320);
}

void frmRestore::fillList()
{
    // Row i of the list stands for m_backups[i]; chosen() relies on this, so the rows must keep
    // this order and must not be sorted on their own.
    m_backups = ListGameBackups(m_context);
    m_list->clear();
    for (const GameBackup& backup : m_backups) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, backup.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        item->setText(1, backup.replacedBy);
        item->setText(2, backup.pilotName);
        item->setToolTip(1, backup.path);
    }
    // The last column is left out because the header stretches it.
    for (int column = 0; column < 2; ++column)
        m_list->resizeColumnToContents(column);
    m_label->setText(m_backups.empty()
                         ? tr("There are no backups yet. The game's settings are backed up before every transfer.")
                         : tr("The game's settings as they were before each transfer, the newest first:"));
    m_list->setEnabled(!m_backups.empty());
    if (!m_backups.empty())
        choose(0);
    // With no backups nothing gets selected, so this direct call is what disables the buttons.
    choiceChanged();
}

void frmRestore::choose(int index)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(index))
        m_list->setCurrentItem(item);
}

// The pointer goes into m_backups and is invalid once fillList() replaces that vector.
const GameBackup* frmRestore::chosen() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    const int index = item ? m_list->indexOfTopLevelItem(item) : -1;
    // An item can stay current after Ctrl+click deselects it, hence the isSelected() test. Without
    // a current item the index is -1, and the first test returns before item is dereferenced.
    if (index < 0 || static_cast<std::size_t>(index) >= m_backups.size() || !item->isSelected())
        return nullptr;
    return &m_backups[static_cast<std::size_t>(index)];
}

void frmRestore::choiceChanged()
{
    const bool any = chosen() != nullptr;
    m_restore->setEnabled(any);
    m_open->setEnabled(any);
}

void frmRestore::RestoreChosen()
{
    const GameBackup* backup = chosen();
    if (!backup)
        return;
    // Stored before accept(), so the choice is in place when the dialog reports its result.
    m_toRestore = *backup;
    accept();
}

void frmRestore::OpenChosen()
{
    const GameBackup* backup = chosen();
    if (!backup)
        return;
    m_toOpen = backup->path;
    accept();
}

} // namespace vantrel
