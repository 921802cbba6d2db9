// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a start does to show the editor sooner, all of it here (docs/architecture.md,
// "Start-up measures"):
// - Keeping: a run keeps in the user's cache folder what the next run would otherwise
//   draw or measure again (pictures drawn from SVG, the sizes of the editor's hidden
//   tab pages), each under a key made of all that decides it. A kept file that is
//   missing, damaged or under another key is drawn or measured anew.
// - Fonts when shown: a box on a hidden tab page lays its text out in its own font
//   only once the page first shows.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>

class QSvgRenderer;
class QTabWidget;

namespace vantrel {

// --- Keeping --------------------------------------------------------------------

// Whether a run reads and writes what it keeps for the next. VANTREL_NO_CACHE set (to
// anything but 0) turns all keeping off: nothing is read from the cache folder or
// written to it, every picture is drawn and every tab page measured.
bool KeepingOn();

#ifdef VANTREL_HAVE_QT_SVG
// An SVG picture drawn at a size in device pixels (premultiplied ARGB, transparent
// where the picture leaves it). Drawing one costs more than the rest of a window (a
// picture with text has its fonts matched and its text shaped every time), so it is
// kept as its exact pixels, under the SVG's bytes, the size and the Qt version. The
// renderer, when given, is the picture already parsed; it is only used when the
// picture has to be drawn.
QImage DrawSvgKept(const QString& path, const QSize& pixels, QSvgRenderer* parsed = nullptr);
#endif

// --- The editor's tab pages -----------------------------------------------------

// What one tab page answered for its size in a run: its size hints, whether its height
// follows its width, and the heights it gave for the widths it was asked about.
struct PageSizes
{
    QSize hint;
    QSize minimum;
    bool heightForWidth = false;
    QList<QPair<int, int>> heights; // width, height

    bool operator==(const PageSizes& other) const = default;
};

// The pages' sizes by the pages' names.
using KeptPageSizes = std::map<QString, PageSizes>;

// The kept sizes as text: the key they hold for on the first line, then a line that
// names each page and one line a size.
QByteArray WritePageSizes(const QString& key, const KeptPageSizes& pages);

// The sizes kept in text, when they were kept under this key and read whole.
std::optional<KeptPageSizes> ReadPageSizes(const QByteArray& text, const QString& key);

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
    // The kept sizes it answered with since it was last measured, if any.
    const std::optional<PageSizes>& keptSizes() const { return m_answered; }
    // The page's own sizes, for every width it was asked about; from then on it
    // answers with its own.
    PageSizes measure();

    // Gives a widget of the page its own font. While the page has not been shown, the
    // widget lays its text out in that font only once the page first shows: a font's
    // first use (matching it, opening its file, laying out the text) was, for the
    // macro pages, most of making them. The widget's font() is the new one at once, and
    // so are the sizes it answers with.
    void setFontWhenShown(QWidget& widget, const QFont& font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<PageSizes> m_kept;     // answered with while hidden
    std::optional<PageSizes> m_answered; // until measured
    mutable QList<int> m_askedWidths;
    QList<QPointer<QWidget>> m_waitingForShow;
};

// Keeps the sizes of the tab pages in the user's cache folder from one run to the
// next, under a key made of all that decides them: the toolkit's and the program's
// versions, the platform, the style, the fonts as drawn, the screen's resolution and
// every widget of the pages with its caption and font. The hidden pages' contents are
// the same in every run (only the first page shows what a profile or the zone list
// holds).
class PageSizeKeeper
{
public:
    explicit PageSizeKeeper(QTabWidget& tabs);

    // Has every page but the current one answer with the sizes kept for it.
    void answerKept();
    // Measures every page and keeps the sizes for the next start. Where a page had
    // answered with kept sizes that were not its own, every layout up to the window is
    // told, and true is returned: the window's size then wants working out again,
    // larger or smaller.
    bool measureAndKeep();

private:
    QString key() const;

    QTabWidget& m_tabs;
    QString m_key;
    QByteArray m_read;
};

} // namespace vantrel
