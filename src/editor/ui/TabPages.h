// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/PageSizes.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QTabWidget;

namespace vantrel {

// A page of the editor's tabs. A tab widget answers for its size from all its pages,
// and measuring the hidden ones, most of the window's text, was the largest part of
// the editor's start. So until it is first shown, a page can answer with the sizes it
// had in the last run on the same desktop (see PageSizeKeeper).
class TabPage : public QWidget
{
public:
    using QWidget::QWidget;

    // Answers with these sizes until the page is shown or measured.
    void answerWith(const PageSizes& sizes);
    // The sizes it answers with, while it does.
    const std::optional<PageSizes>& keptSizes() const { return m_kept; }
    // The page's own sizes, for every width it was asked about; from then on it
    // answers with its own.
    PageSizes measure();

    // A box of the page that is given a font of its own lays out its text in that font
    // only once the page is first shown. Its font() is the new one at once, and so are
    // the sizes it answers with; only the layout that draws it waits. A font's first
    // use (matching it, opening its file, loading its glyphs) was, for the macro pages,
    // most of making them. Asked for before the box's font is set and before the box
    // joins a layout (the font change that would tell the layout is held back too).
    void layOutTextWhenShown(QLineEdit* box);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<PageSizes> m_kept;
    mutable QList<int> m_askedWidths;
    QList<QPointer<QLineEdit>> m_waitingBoxes;
};

// Keeps the sizes of the editor's tab pages in the user's cache folder from one run
// to the next, under a key made of all that decides them besides the pages: the
// toolkit's and the program's versions, the platform, the style, the fonts, the
// screen's resolution and the pages' make-up. The hidden pages' contents are the
// same in every run (only the first page shows what a profile or the zone list holds).
class PageSizeKeeper
{
public:
    explicit PageSizeKeeper(QTabWidget& tabs);

    // Has every page but the current one answer with the sizes kept for it.
    void answerKept();
    // Measures the pages that answered with kept sizes and keeps every page's sizes
    // for the next start. True where kept sizes were not a page's own: the window's
    // size then wants working out again.
    bool measureAndKeep();

private:
    QString key() const;

    QTabWidget& m_tabs;
    QString m_key;
    QByteArray m_read;
};

} // namespace vantrel
