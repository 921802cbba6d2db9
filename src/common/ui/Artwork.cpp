// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Artwork.h"

#include "common/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#ifdef VANTREL_HAVE_QT_SVG
#include "common/ui/StartUpMeasures.h"

#include <QSvgRenderer>
#endif

#include <map>
#include <memory>

namespace vantrel {

namespace {

#ifdef VANTREL_HAVE_QT_SVG
// A scalable icon drawn from one parsed SVG: each size is drawn once, the way Qt's
// own SVG icons draw it, and kept, in this run and in the picture cache for the next
// ones (every window's icon asks for four sizes as it is made). An icon made from
// the file name would read and parse the file again for every size of every window
// that shows it.
class SvgIconEngine : public QIconEngine
{
public:
    SvgIconEngine(QString path, std::shared_ptr<QSvgRenderer> renderer)
        : m_path(std::move(path))
        , m_renderer(std::move(renderer))
    {
    }

    QIconEngine* clone() const override { return new SvgIconEngine(m_path, m_renderer); }
    QString key() const override { return QStringLiteral("vantrel-svg"); }
    bool isNull() override { return !m_renderer->isValid(); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = m_renderer->defaultSize();
        if (!actual.isNull())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const quint64 cacheKey = (quint64(size.width()) << 32) | (quint64(size.height()) << 8) | quint64(mode);
        const auto cached = m_pixmaps.constFind(cacheKey);
        if (cached != m_pixmaps.constEnd())
            return *cached;
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty())
            return QPixmap();
        QPixmap pixmap = QPixmap::fromImage(DrawSvgKept(m_path, actual, m_renderer.get()));
        if (mode != QIcon::Normal) {
            // Disabled and selected forms as the desktop's style draws them.
            QIcon plain;
            plain.addPixmap(pixmap);
            const QPixmap styled = plain.pixmap(actual, mode, state);
            if (!styled.isNull())
                pixmap = styled;
        }
        m_pixmaps.insert(cacheKey, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QSize pixels = rect.size() * ratio;
        QPixmap pm = pixmap(pixels, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

private:
    QString m_path;
    std::shared_ptr<QSvgRenderer> m_renderer;
    QHash<quint64, QPixmap> m_pixmaps;
};
#endif

// Icons already made in this run, by path: windows, tray and dialogs share one.
std::map<QString, QIcon>& LoadedIcons()
{
    static std::map<QString, QIcon> icons;
    static const bool cleared = [] {
        // Pixmaps may not outlive the application object.
        qAddPostRoutine([] { icons.clear(); });
        return true;
    }();
    (void)cleared;
    return icons;
}

QIcon LoadIcon(const QString& path)
{
#ifdef VANTREL_HAVE_QT_SVG
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) && QFileInfo::exists(path)) {
        auto renderer = std::make_shared<QSvgRenderer>(path);
        if (renderer->isValid())
            return QIcon(new SvgIconEngine(path, std::move(renderer)));
    }
#endif
    return QIcon(path);
}

} // namespace

QString ArtworkPath(const AppContext& context, const QString& name)
{
    const QDir folder(QDir::fromNativeSeparators(context.programFolder));
    const QString path = folder.filePath(QStringLiteral("images/") + name);
    if (QFileInfo::exists(path) || !name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return path;
    // Where the program has no SVG support (Windows), the pictures are shipped
    // rendered to PNG under the same name.
    const QString rendered = path.left(path.size() - 4) + QStringLiteral(".png");
    return QFileInfo::exists(rendered) ? rendered : path;
}

QIcon ProgramIcon(const AppContext& context)
{
    const QString path = ArtworkPath(context, QStringLiteral("vantrel.svg"));
    std::map<QString, QIcon>& icons = LoadedIcons();
    const auto found = icons.find(path);
    if (found != icons.end())
        return found->second;
    return icons.emplace(path, LoadIcon(path)).first->second;
}

} // namespace vantrel
