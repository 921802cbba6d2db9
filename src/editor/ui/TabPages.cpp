// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/TabPages.h"

#include "common/CacheFiles.h"
#include "common/VersionedTitle.h"
#include "common/ui/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// A page is asked about one or two widths; more are not kept.
constexpr qsizetype kMostAskedWidths = 8;

QString CacheFile() { return CacheFilePath(QStringLiteral("editor-page-sizes.txt")); }

// The kept answers were the page's own: every size it answered with, the same.
bool AnswersHold(const PageSizes& kept, const PageSizes& own)
{
    if (kept.hint != own.hint || kept.minimum != own.minimum || kept.heightForWidth != own.heightForWidth)
        return false;
    return std::all_of(kept.heights.begin(), kept.heights.end(),
                       [&own](const QPair<int, int>& height) { return own.heights.contains(height); });
}

QList<TabPage*> Pages(const QTabWidget& tabs)
{
    QList<TabPage*> pages;
    for (int i = 0; i < tabs.count(); ++i) {
        if (auto* page = dynamic_cast<TabPage*>(tabs.widget(i)))
            pages.append(page);
    }
    return pages;
}

} // namespace

// --- TabPage --------------------------------------------------------------------

void TabPage::answerWith(const PageSizes& sizes) { m_kept = sizes; }

PageSizes TabPage::measure()
{
    QList<int> widths = m_askedWidths;
    if (m_kept) {
        for (const auto& [width, height] : m_kept->heights) {
            if (!widths.contains(width))
                widths.append(width);
        }
    }
    m_kept.reset();
    PageSizes own{QWidget::sizeHint(), QWidget::minimumSizeHint(), QWidget::hasHeightForWidth(), {}};
    for (const int width : widths)
        own.heights.append({width, QWidget::heightForWidth(width)});
    return own;
}

QSize TabPage::sizeHint() const { return m_kept ? m_kept->hint : QWidget::sizeHint(); }

QSize TabPage::minimumSizeHint() const { return m_kept ? m_kept->minimum : QWidget::minimumSizeHint(); }

bool TabPage::hasHeightForWidth() const { return m_kept ? m_kept->heightForWidth : QWidget::hasHeightForWidth(); }

int TabPage::heightForWidth(int width) const
{
    if (!m_askedWidths.contains(width) && m_askedWidths.size() < kMostAskedWidths)
        m_askedWidths.append(width);
    if (m_kept) {
        for (const auto& [keptWidth, height] : m_kept->heights) {
            if (keptWidth == width)
                return height;
        }
    }
    return QWidget::heightForWidth(width);
}

void TabPage::layOutTextWhenShown(QLineEdit* box)
{
    if (isVisible())
        return;
    box->installEventFilter(this);
    m_waitingBoxes.append(box);
}

bool TabPage::eventFilter(QObject* watched, QEvent* event)
{
    // The box keeps its new font and lays out its text in the font it had before.
    if (event->type() == QEvent::FontChange && m_waitingBoxes.contains(qobject_cast<QLineEdit*>(watched)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TabPage::showEvent(QShowEvent* event)
{
    // A page on the screen lays itself out: it answers with its own sizes now.
    m_kept.reset();
    // Before the page is drawn, its boxes take the font change they were held from.
    const QList<QPointer<QLineEdit>> waiting = std::exchange(m_waitingBoxes, {});
    for (QLineEdit* box : waiting) {
        if (!box)
            continue;
        box->removeEventFilter(this);
        QEvent change(QEvent::FontChange);
        QCoreApplication::sendEvent(box, &change);
    }
    QWidget::showEvent(event);
}

// --- PageSizeKeeper ---------------------------------------------------------------

PageSizeKeeper::PageSizeKeeper(QTabWidget& tabs)
    : m_tabs(tabs)
{
}

QString PageSizeKeeper::key() const
{
    QStringList parts{QStringLiteral(QT_VERSION_STR), VersionText(), QGuiApplication::platformName(),
                      DesktopStyleName(m_tabs)};
    parts << QApplication::font().toString() << m_tabs.font().toString();
    if (const QScreen* screen = m_tabs.screen()) {
        parts << QString::number(screen->logicalDotsPerInchX()) << QString::number(screen->logicalDotsPerInchY())
              << QString::number(screen->devicePixelRatio());
    }
    // The pages' make-up: a page that gains or loses a control is another page.
    for (const TabPage* page : Pages(m_tabs))
        parts << page->objectName() + u':' + QString::number(page->findChildren<QWidget*>().size());
    return parts.join(u'|');
}

void PageSizeKeeper::answerKept()
{
    m_key = key();
    QFile file(CacheFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    m_read = file.read(64 * 1024);
    const std::optional<KeptPageSizes> kept = ReadPageSizes(m_read, m_key);
    if (!kept)
        return;
    const QWidget* current = m_tabs.currentWidget();
    for (TabPage* page : Pages(m_tabs)) {
        const auto found = kept->find(page->objectName());
        if (page != current && found != kept->end())
            page->answerWith(found->second);
    }
}

bool PageSizeKeeper::measureAndKeep()
{
    if (m_key.isEmpty())
        m_key = key();
    bool wrong = false;
    KeptPageSizes pages;
    for (TabPage* page : Pages(m_tabs)) {
        const std::optional<PageSizes> answered = page->keptSizes();
        const PageSizes own = page->measure();
        if (answered && !AnswersHold(*answered, own))
            wrong = true;
        pages.emplace(page->objectName(), own);
    }
    if (wrong) {
        // A hidden page tells no layout of its change: the stack that holds the pages
        // takes its least size again, and the tabs answer for theirs anew.
        QWidget* stack = m_tabs.count() > 0 ? m_tabs.widget(0)->parentWidget() : nullptr;
        if (stack && stack->layout()) {
            stack->layout()->invalidate();
            stack->layout()->activate();
        }
        m_tabs.updateGeometry();
    }
    // Written only when it changed: a start writes nothing to the disk.
    const QByteArray text = WritePageSizes(m_key, pages);
    if (text != m_read)
        KeepCacheFile(CacheFile(), text);
    m_read = text;
    return wrong;
}

} // namespace vantrel
