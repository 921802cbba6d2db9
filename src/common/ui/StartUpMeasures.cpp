// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/StartUpMeasures.h"

#include "common/ProgramFolders.h"
#include "common/VersionedTitle.h"
#include "common/ui/ProgramStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QLayout>
#include <QSaveFile>
#include <QScreen>
#include <QTabWidget>
#ifdef VANTREL_HAVE_QT_SVG
#include <QPainter>
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

// --- Files of the cache folder ----------------------------------------------------

// The path of a file of the user's cache folder (name may hold folders), empty where
// the user has none.
QString CacheFilePath(const QString& name)
{
    const QString folder = CacheFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

// Writes a file of the cache folder whole, its folder made as needed, or leaves it as
// it was when it cannot.
void KeepCacheFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

// The font as the desktop draws it: the face matched for it (fontconfig may answer the
// family asked for with another font), its style, pixel size and weight. Asking opens
// the font, so a key names only fonts the start opens anyway this way.
QString DrawnFont(const QFont& font)
{
    const QFontInfo drawn(font);
    return QStringLiteral("%1 %2 %3px %4%5")
        .arg(drawn.family(), drawn.styleName())
        .arg(drawn.pixelSize())
        .arg(drawn.weight())
        .arg(drawn.italic() ? QStringLiteral(" italic") : QString());
}

QString Hash(const QStringList& parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(u'\n').toUtf8(), QCryptographicHash::Blake2b_256).toHex().left(24));
}

#ifdef VANTREL_HAVE_QT_SVG
// --- Kept pictures ----------------------------------------------------------------

constexpr char kPictureMagic[8] = {'V', 'N', 'T', 'P', 'I', 'C', '0', '1'};

// The first 24 hex digits of a hash of a file's bytes and of the Qt version; empty
// where it cannot be read. A file is read and hashed again only when its time or size
// changed since it was last asked about (every window's icon asks for four sizes).
QString FileHash(const QString& path)
{
    struct Hashed
    {
        QDateTime modified;
        qint64 size = -1;
        QString hash;
    };
    static QHash<QString, Hashed> hashed;
    const QFileInfo info(path);
    Hashed& known = hashed[path];
    if (known.size == info.size() && known.modified == info.lastModified() && !known.hash.isEmpty())
        return known.hash;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Every start hashes every picture it shows: BLAKE2b costs a tenth of SHA-256 here.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(file.readAll());
    hash.addData(QByteArrayView(QT_VERSION_STR));
    known = {info.lastModified(), info.size(), QString::fromLatin1(hash.result().toHex().left(24))};
    return known.hash;
}

// Where the SVG drawn at that size is kept, named by the SVG's bytes, so that a
// changed picture or another Qt draws anew; empty where nothing is kept.
QString KeptPicturePath(const QString& svg, const QSize& pixels)
{
    const QString hash = KeepingOn() ? FileHash(svg) : QString();
    if (hash.isEmpty())
        return QString();
    return CacheFilePath(QStringLiteral("pictures/") + QFileInfo(svg).completeBaseName()
                         + QStringLiteral("-%1x%2-").arg(pixels.width()).arg(pixels.height()) + hash
                         + QStringLiteral(".argb"));
}

// The picture kept there at that size; null where there is none.
QImage ReadKeptPicture(const QString& path, const QSize& pixels)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    const QByteArray data = file.readAll();
    if (data.size() != qint64(sizeof kPictureMagic) + bytes
        || std::memcmp(data.constData(), kPictureMagic, sizeof kPictureMagic) != 0)
        return QImage();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The rows of a 32-bit image follow each other without a gap.
    std::memcpy(image.bits(), data.constData() + sizeof kPictureMagic, size_t(bytes));
    return image;
}

void KeepPicture(const QString& path, const QImage& image)
{
    KeepCacheFile(path,
                  QByteArray(kPictureMagic, sizeof kPictureMagic)
                      + QByteArray::fromRawData(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
}
#endif

// --- Page sizes as text -------------------------------------------------------------

// More heights than a page is ever asked for: a longer list is not one of ours.
constexpr qsizetype kMostHeights = 16;
// A page is asked about one or two widths; more are not kept.
constexpr qsizetype kMostAskedWidths = 8;

QByteArray SizeLine(const char* name, int width, int height)
{
    return QByteArray(name) + ' ' + QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
}

// "name width height"; nothing where the line is anything else.
std::optional<QSize> ReadSize(const QByteArray& line, const char* name)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || parts[0] != name)
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const QSize size(parts[1].toInt(&wide), parts[2].toInt(&high));
    if (!wide || !high)
        return std::nullopt;
    return size;
}

// One line of a key: the key's own line breaks would end it early.
QByteArray KeyLine(const QString& key) { return key.toUtf8().replace('\n', ' '); }

// --- Tab pages ------------------------------------------------------------------------

QString PageSizesFile() { return CacheFilePath(QStringLiteral("editor-page-sizes.txt")); }

// The kept answers were the page's own: its sizes, and its height for every width it
// was asked about and had a kept height for.
bool AnswersHold(const PageSizes& kept, const PageSizes& own)
{
    if (kept.hint != own.hint || kept.minimum != own.minimum || kept.heightForWidth != own.heightForWidth)
        return false;
    return std::all_of(own.heights.begin(), own.heights.end(), [&kept](const QPair<int, int>& height) {
        return std::none_of(kept.heights.begin(), kept.heights.end(), [&height](const QPair<int, int>& k) {
            return k.first == height.first && k.second != height.second;
        });
    });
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

// What a widget's size follows from besides its kind and font: its caption (a label's
// or button's text, a frame's title, a list's entries) and whether it is hidden.
QString Caption(const QWidget& widget)
{
    QStringList parts;
    for (const char* name : {"text", "title"}) {
        const QVariant value = widget.property(name);
        if (value.isValid())
            parts << value.toString();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        for (int i = 0; i < list->count(); ++i)
            parts << list->itemText(i);
    }
    if (widget.isHidden())
        parts << QStringLiteral("hidden");
    return parts.join(u'\t');
}

// Every layout from the widget up to its window works out its sizes anew at once. A
// layout keeps what its widgets answered and is only told of a change by a widget
// that is shown, and only on the next round of events.
void TellLayoutsUpTo(QWidget& widget)
{
    for (QWidget* w = &widget; w; w = w->parentWidget()) {
        w->updateGeometry();
        if (w->layout())
            w->layout()->invalidate();
        if (w->isWindow())
            break;
    }
}

} // namespace

// --- Keeping ------------------------------------------------------------------------

bool KeepingOn()
{
    const QByteArray off = qgetenv("VANTREL_NO_CACHE");
    return off.isEmpty() || off == "0";
}

#ifdef VANTREL_HAVE_QT_SVG
QImage DrawSvgKept(const QString& path, const QSize& pixels, QSvgRenderer* parsed)
{
    const QString kept = KeptPicturePath(path, pixels);
    QImage image = ReadKeptPicture(kept, pixels);
    if (!image.isNull())
        return image;
    image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    std::optional<QSvgRenderer> own;
    QSvgRenderer* renderer = parsed;
    if (!renderer)
        renderer = &own.emplace(path);
    if (!renderer->isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter);
    painter.end();
    if (!kept.isEmpty())
        KeepPicture(kept, image);
    return image;
}
#endif

// --- Page sizes as text -------------------------------------------------------------

QByteArray WritePageSizes(const QString& key, const KeptPageSizes& pages)
{
    QByteArray text = KeyLine(key) + '\n';
    for (const auto& [name, sizes] : pages) {
        text += "page " + name.toUtf8() + '\n';
        text += SizeLine("hint", sizes.hint.width(), sizes.hint.height());
        text += SizeLine("minimum", sizes.minimum.width(), sizes.minimum.height());
        text += QByteArray("height-for-width ") + (sizes.heightForWidth ? '1' : '0') + '\n';
        for (const auto& [width, height] : sizes.heights)
            text += SizeLine("height", width, height);
    }
    return text;
}

std::optional<KeptPageSizes> ReadPageSizes(const QByteArray& text, const QString& key)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.front() != KeyLine(key))
        return std::nullopt;
    KeptPageSizes pages;
    qsizetype at = 1;
    while (at < lines.size()) {
        // A page's name, its two sizes and whether its height follows its width.
        if (at + 3 >= lines.size() || !lines[at].startsWith("page "))
            return std::nullopt;
        const QString name = QString::fromUtf8(lines[at].mid(5));
        const std::optional<QSize> hint = ReadSize(lines[at + 1], "hint");
        const std::optional<QSize> minimum = ReadSize(lines[at + 2], "minimum");
        const QByteArray& follows = lines[at + 3];
        if (name.isEmpty() || !hint || !minimum || (follows != "height-for-width 0" && follows != "height-for-width 1"))
            return std::nullopt;
        PageSizes sizes{*hint, *minimum, follows.endsWith('1'), {}};
        at += 4;
        for (; at < lines.size() && lines[at].startsWith("height "); ++at) {
            const std::optional<QSize> height = ReadSize(lines[at], "height");
            if (!height || sizes.heights.size() >= kMostHeights)
                return std::nullopt;
            sizes.heights.append({height->width(), height->height()});
        }
        if (!pages.emplace(name, sizes).second)
            return std::nullopt;
    }
    return pages;
}

// --- TabPage ------------------------------------------------------------------------

void TabPage::answerWith(const PageSizes& sizes)
{
    m_kept = sizes;
    m_answered = sizes;
}

PageSizes TabPage::measure()
{
    // In the order of the widths, so that the same sizes are the same text.
    QList<int> widths = m_askedWidths;
    std::sort(widths.begin(), widths.end());
    m_kept.reset();
    m_answered.reset();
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

void TabPage::setFontWhenShown(QWidget& widget, const QFont& font)
{
    if (isVisible()) {
        widget.setFont(font);
        return;
    }
    // The font change is held back from the widget (see eventFilter), so it is in place
    // before the font is set; and the layouts, which that change would have told, are
    // told here.
    if (!m_waitingForShow.contains(&widget)) {
        widget.installEventFilter(this);
        m_waitingForShow.append(&widget);
    }
    widget.setFont(font);
    widget.updateGeometry();
}

bool TabPage::eventFilter(QObject* watched, QEvent* event)
{
    // The widget keeps its new font and lays out its text in the font it had before.
    if (event->type() == QEvent::FontChange && watched->isWidgetType()
        && m_waitingForShow.contains(static_cast<QWidget*>(watched)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TabPage::showEvent(QShowEvent* event)
{
    // A page on the screen lays itself out: it answers with its own sizes now.
    m_kept.reset();
    // Before the page is drawn, its widgets take the font change they were held from.
    const QList<QPointer<QWidget>> waiting = std::exchange(m_waitingForShow, {});
    for (QWidget* widget : waiting) {
        if (!widget)
            continue;
        widget->removeEventFilter(this);
        QEvent change(QEvent::FontChange);
        QCoreApplication::sendEvent(widget, &change);
    }
    QWidget::showEvent(event);
}

// --- PageSizeKeeper -----------------------------------------------------------------

PageSizeKeeper::PageSizeKeeper(QTabWidget& tabs)
    : m_tabs(tabs)
{
}

QString PageSizeKeeper::key() const
{
    QStringList parts{QStringLiteral(QT_VERSION_STR), VersionText(), QGuiApplication::platformName(),
                      DesktopStyleName(m_tabs)};
    if (const QScreen* screen = m_tabs.screen()) {
        parts << QString::number(screen->logicalDotsPerInchX()) << QString::number(screen->logicalDotsPerInchY())
              << QString::number(screen->devicePixelRatio());
    }
    // The fonts the window's text is drawn in, as drawn. A widget with a font of its
    // own (the macro boxes' Courier, the code's fixed font) is named by the font it
    // asks for: drawing them here would open them, which the start leaves to the pages'
    // first showing; that they come out another way is found once the window is drawn.
    parts << DrawnFont(QApplication::font()) << DrawnFont(m_tabs.font());
    for (int i = 0; i < m_tabs.count(); ++i)
        parts << m_tabs.tabText(i);
    for (const TabPage* page : Pages(m_tabs)) {
        parts << page->objectName();
        for (const QWidget* widget : page->findChildren<QWidget*>()) {
            parts << QLatin1String(widget->metaObject()->className()) + u' ' + widget->objectName() + u' '
                         + widget->font().key() + u' ' + Caption(*widget);
        }
    }
    return Hash(parts);
}

void PageSizeKeeper::answerKept()
{
    if (!KeepingOn())
        return;
    m_key = key();
    QFile file(PageSizesFile());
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
    if (!KeepingOn())
        return false;
    if (m_key.isEmpty())
        m_key = key();
    bool wrong = false;
    KeptPageSizes pages;
    for (TabPage* page : Pages(m_tabs)) {
        const std::optional<PageSizes> answered = page->keptSizes();
        const PageSizes own = page->measure();
        if (answered && !AnswersHold(*answered, own)) {
            wrong = true;
            TellLayoutsUpTo(*page);
        }
        pages.emplace(page->objectName(), own);
    }
    // Written only when it changed: a start writes nothing to the disk.
    const QByteArray text = WritePageSizes(m_key, pages);
    if (text != m_read)
        KeepCacheFile(PageSizesFile(), text);
    m_read = text;
    return wrong;
}

} // namespace vantrel
