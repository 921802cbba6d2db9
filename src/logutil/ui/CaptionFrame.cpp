// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/CaptionFrame.h"

#include <QPainter>

namespace vantrel {

namespace {
QString ShownCaption(const QString& title)
{
    QString shown;
    shown.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i) == u'&') {
            if (i + 1 < title.size() && title.at(i + 1) == u'&') {
                shown += u'&';
                ++i;
            }
            continue; // a single "&" marks a mnemonic and is not shown
        }
        shown += title.at(i);
    }
    return shown;
}
} // namespace

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
}

void CaptionFrame::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched border through the middle of the caption (styles draw their group
    // box frames below a caption row instead).
    const int top = metrics.height() / 2;
    const QRect border(0, top, width() - 2, height() - top - 2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    const QString caption = ShownCaption(m_title);
    if (caption.isEmpty())
        return;
    const int inset = metrics.averageCharWidth();
    const QRect captionRect(inset, 0, metrics.horizontalAdvance(caption) + inset, metrics.height());
    painter.fillRect(captionRect, palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

} // namespace vantrel
