// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/TextFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace vantrel {

namespace {

// The width a push button's caption takes: the text without its access key's "&"
// and the style's margins beside it. (Its size hint adds a least width that the
// design's small buttons go below, whatever their text.)
int PushButtonTextWidth(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.fontMetrics().horizontalAdvance(ReadCaption(button.text()))
           + button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
}

} // namespace

QString ReadCaption(const QString& caption)
{
    QString read;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        read += caption.at(i);
    }
    return read;
}

int WidthShortOfText(const QWidget& control)
{
    int needed = 0;
    if (const auto* push = qobject_cast<const QPushButton*>(&control))
        needed = push->text().isEmpty() ? 0 : PushButtonTextWidth(*push);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        needed = button->text().isEmpty() ? 0 : button->sizeHint().width();
    else if (const auto* label = qobject_cast<const QLabel*>(&control))
        needed = label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    return std::max(0, needed - control.width());
}

int HeightShortOfText(const QLabel& label)
{
    if (label.text().isEmpty())
        return 0;
    const int needed = label.wordWrap() ? label.heightForWidth(label.width()) : label.sizeHint().height();
    return std::max(0, needed - label.height());
}

} // namespace vantrel
