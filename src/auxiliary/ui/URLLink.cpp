// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/URLLink.h"

#include "auxiliary/HelpLinks.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "common/ui/PaletteColours.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace vantrel {

// Shows an underlined label that acts as a link. The label receives the mouse, so its events are
// filtered here and a left press becomes a click, which listeners may cancel or redirect before
// the address is opened. Text and font changes both lead to a new fit of label and widget to the
// text.
URLLink::URLLink(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("lblURL"));
    m_label->setCursor(Qt::PointingHandCursor);
    m_label->installEventFilter(this);
    QFont font = m_label->font();
    font.setUnderline(true);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, LinkTextColour(palette));
    m_label->setPalette(palette);
    setText(QStringLiteral("URLLink"));
}

// Either pointer may be null: without an opener a click still emits its signal but opens nothing,
// and without a message service failures stay silent.
void URLLink::setServices(UrlOpener* urls, MessageService* messages)
{
    m_urls = urls;
    m_messages = messages;
}

QString URLLink::Text() const { return m_label->text(); }

void URLLink::setText(const QString& text)
{
    m_label->setText(text);
    fitToText();
}

void URLLink::setURL(const QString& url)
{
    m_url = url;
    updateToolTip();
}

void URLLink::setShowToolTip(bool show)
{
    m_showToolTip = show;
    updateToolTip();
}

QSize URLLink::sizeHint() const
{
    const QFontMetrics metrics(m_label->font());
    // Two pixels are added to the text's width: a text 60 wide and 14 high gives 62 by 14.
    return {metrics.horizontalAdvance(m_label->text()) + 2, metrics.height()};
}

void URLLink::fitToText()
{
    const QSize size = sizeHint();
    m_label->setGeometry(QRect(QPoint(0, 0), size));
    resize(size);
    // Tells a surrounding layout that the size hint has changed.
    updateGeometry();
}

void URLLink::updateToolTip() { m_label->setToolTip(m_showToolTip ? m_url : QString()); }

void URLLink::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Taking over the widget's font replaces the label's own, underline included, so the
        // underline is set again before the new measuring.
        m_label->setFont(font());
        QFont underlined = m_label->font();
        underlined.setUnderline(true);
        m_label->setFont(underlined);
        fitToText();
    }
    QWidget::changeEvent(event);
}

bool URLLink::eventFilter(QObject* watched, QEvent* event)
{
    // The link reacts to the press, not the release. Returning true keeps the event from the
    // label; other buttons and events pass on.
    if (watched == m_label && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void URLLink::Click()
{
    bool cancel = false;
    QString address = m_url;
    // Listeners get pointers to local variables and must be connected directly: a queued call
    // would run after they are gone. The values are read back right after the emit, so a rewritten
    // address is used for this click alone and m_url stays unchanged.
    emit clicked(&cancel, &address);
    if (cancel || !m_urls)
        return;
    // The about box may be gone by the time the desktop tells of a failure.
    const QPointer<URLLink> self(this);
    // The guarded pointer turns null when the link is destroyed, and a late report then does
    // nothing. The address is copied, so the message names the one that was tried even if the URL
    // has changed since.
    const auto report = [self, address](const WebAddressError& error) {
        if (self && self->m_messages)
            ShowMessage(*self->m_messages, UnableToLoadText(address, error), MsgIcon::None, MsgButtons::Ok,
                        ProductTitle());
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<WebAddressError> error = OpenAddress(*m_urls, address, report);
    QApplication::restoreOverrideCursor();
    if (error)
        report(*error);
}

} // namespace vantrel
