// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/frmRunBox.h"

#include "common/AppContext.h"
#include "common/VersionedTitle.h"
#include "common/ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <random>

namespace vantrel {

namespace {

// Builds and paints a frameless band that stays on top, and signals when its timer runs out. The
// constructor makes the labels and the timer but places nothing; Load sets the geometry first,
// because the label positions and the star pixmap are worked out from it, and starts the timer
// last. Painting copies the finished pixmap, so the stars stay put from one repaint to the next.
const QColor kLightBlue(0x80, 0x80, 0xFF); // 0xFF8080 as blue, green, red
const QColor kYellow(0xFF, 0xFF, 0x00);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Has to follow setFont: no layout sizes the labels, and Load places them by the width and
    // height set here.
    label->adjustSize();
    return label;
}

QFont Font(const QString& family, int points, bool bold = false)
{
    QFont font(family, points);
    font.setBold(bold);
    return font;
}

bool SkipSplashIsZero(const AppContext& context)
{
    const SettingsCatalogue& c = context.profile.catalogue;
    return c.value(kSkipSplashRow) == QLatin1String("0");
}

} // namespace

frmRunBox::frmRunBox(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmRunBox"));
    setWindowTitle(ProductTitle());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    Label1 = MakeLabel(this, "Label1", ProductTitle(), Font(QStringLiteral("Arial"), 36), kLightBlue);
    Label2 = MakeLabel(this, "Label2", tr("Settings Manager"), Font(QStringLiteral("Arial"), 36), kLightBlue);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("SUBSPACE"), Font(QStringLiteral("Arial Black"), 72, true),
                       kLightBlue);
    Label3 = MakeLabel(this, "Label3", tr("Thanks for using..."), Font(QStringLiteral("Arial"), 8), kYellow);
    Label4 = MakeLabel(this, "Label4",
                       tr("SubSpace is a trademark of Virgin Interactive Entertainment, Inc. All rights reserved."),
                       Font(QStringLiteral("Arial"), 8), kYellow);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Set but not started, so whoever creates the box can still change the interval before Load
    // starts the timer.
    Timer1->setInterval(6000);
    connect(Timer1, &QTimer::timeout, this, &frmRunBox::Timer1_Timer);
}

void frmRunBox::Load()
{
    // A band over the middle third of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the band is worked out for 1024 by 768, which puts it at y 256 with
    // a height of 256.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area.x(), area.y() + area.height() / 3, area.width(), area.height() / 3);
    const int w = width();
    const int h = height();

    // In a band 1024 wide a label of 400 starts at 312; one wider than the band gets a negative x
    // and is cut off equally on both sides.
    auto centreAcross = [w](QLabel* label) { return (w - label->width()) / 2; };
    Label1->move(centreAcross(Label1), TwipsToPixels(50, this));
    Label2->move(centreAcross(Label2), h - Label2->height() - TwipsToPixels(50, this));
    Label5->move(centreAcross(Label5), (h - Label5->height()) / 2);
    Label3->move(TwipsToPixels(30, this), TwipsToPixels(15, this));
    Label4->move(w - Label4->width() - TwipsToPixels(30, this), h - Label4->height() - TwipsToPixels(15, this));

    // A child hidden explicitly stays hidden when its window is shown later, so this holds
    // although show comes after Load.
    if (SkipSplashIsZero(m_context))
        Label5->hide();

    DrawStars();
    update();
    Timer1->start();
}

void frmRunBox::RestartTimer(int intervalMs)
{
    // The new interval counts in full from this call, however much of the old one had passed.
    Timer1->stop();
    Timer1->setInterval(intervalMs);
    Timer1->start();
}

void frmRunBox::DrawStars()
{
    const int w = width();
    const int h = height();
    m_stars = QPixmap(size());
    m_stars.fill(Qt::black);
    QPainter painter(&m_stars);
    // The same sky every time: the generator is never seeded.
    static std::mt19937 generator;
    std::uniform_real_distribution<double> random(0.0, 1.0);
    for (int i = 0; i < 500; ++i) {
        // The random value is below 1, so the cast gives a width of 1, 2 or 3: 0.5 makes 2.5 and
        // so 2.
        const int penWidth = static_cast<int>(random(generator) * 3 + 1);
        // Both ends count, so x may equal w, one past the last column; the painter clips what
        // falls outside the pixmap.
        const int x = static_cast<int>((w + 1) * random(generator));
        const int y = static_cast<int>((h + 1) * random(generator));
        painter.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(x, y);
    }
}

void frmRunBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // There is no pixmap until Load has drawn one, and a paint before that gets plain black.
    if (m_stars.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(0, 0, m_stars);
}

void frmRunBox::Timer1_Timer()
{
    // A QTimer repeats, so it is stopped to signal once per start; stopping before the emit lets a
    // receiver start it again without that being undone.
    Timer1->stop();
    emit timerRanOut();
}

} // namespace vantrel
