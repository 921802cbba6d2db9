// SPDX-License-Identifier: GPL-3.0-or-later
#include "code/ui/frmConfig.h"

#include "code/ConfigCode.h"
#include "common/ui/Modality.h"
#include "common/ui/ScreenFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

namespace {

constexpr QChar kPrompt = u'_';

bool IsCodeSymbol(QChar character) { return ConfigCodeAlphabet().contains(character); }

} // namespace

frmConfig::frmConfig(QWidget* owner)
    : QDialog(owner, kSmallDialogFrame)
{
    connect(this, &frmConfig::keyRefused, this, [] { QApplication::beep(); });
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(tr("Advanced Settings Code"));
    MakeModalToOwner(*this);

    auto* label = new QLabel(tr("Enter advanced settings code:"), this);
    label->setObjectName(QStringLiteral("Label1"));

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("mskConfigCode"));
    // Twelve places in three blocks of four; ">" shows every letter in upper case.
    m_field->setInputMask(QStringLiteral(">NNNN-NNNN-NNNN;_"));
    m_field->setText(QString());
    m_field->setCursorPosition(0);
    m_field->setDragEnabled(false);
    m_field->setMinimumWidth(m_field->fontMetrics().horizontalAdvance(QStringLiteral("WWWW-WWWW-WWWW")) + 16);
    m_field->installEventFilter(this);
    m_lastAccepted = m_field->displayText();
    label->setBuddy(m_field);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A dialog this small would have its caption cut short in the title bar.
    const QMargins margins = layout->contentsMargins();
    label->setMinimumWidth(CaptionWidth(*this) - margins.left() - margins.right());

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_field, &QLineEdit::textChanged, this, &frmConfig::fieldChanged);
    fieldChanged();
}

QString frmConfig::codeText() const { return m_field->displayText(); }

bool frmConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Every typed character must be a symbol of the code (a lower-case letter counts as
// its upper-case letter); anything else, Backspace and the blank included, is
// discarded with one beep. Keys that type nothing (arrows, Delete, Tab) and the
// dialog's Enter and Escape keep their usual meaning.
bool frmConfig::filterKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    case Qt::Key_Backspace: emit keyRefused(); return true;
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || (text.size() == 1 && text[0] == QChar(0x7f)))
        return false;
    if (text.size() == 1 && IsCodeSymbol(text[0].toUpper()))
        return false;
    emit keyRefused();
    return true;
}

// Pasted or dropped text does not pass the key filter: a change that brings in a
// character outside the code is taken back. OK waits for all twelve places.
void frmConfig::fieldChanged()
{
    const QString shown = m_field->displayText();
    for (const QChar character : shown) {
        if (character != u'-' && character != kPrompt && !IsCodeSymbol(character)) {
            const QSignalBlocker blocker(m_field);
            m_field->setText(m_lastAccepted);
            // On at the first place still to be typed, as before the refused change.
            const qsizetype unfilled = m_lastAccepted.indexOf(kPrompt);
            m_field->setCursorPosition(unfilled >= 0 ? int(unfilled) : int(m_lastAccepted.size()));
            emit keyRefused();
            break;
        }
    }
    m_lastAccepted = m_field->displayText();
    m_ok->setEnabled(m_field->hasAcceptableInput());
}

void frmConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOverOwner(*this);
}

} // namespace vantrel
