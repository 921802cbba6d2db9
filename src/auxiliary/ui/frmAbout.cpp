// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/frmAbout.h"

#include "auxiliary/HelpLinks.h"
#include "auxiliary/ui/Pictures.h"
#include "auxiliary/ui/URLLink.h"
#include "common/AppContext.h"
#include "common/Services.h"
#include "common/VersionedTitle.h"
#include "common/ui/Artwork.h"
#include "common/ui/PaletteColours.h"
#include "common/ui/ScreenFit.h"
#include "common/ui/TextFit.h"
#include "common/ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace vantrel {

namespace {

// The client area of the box, in twips.
constexpr int kBoxWidth = 7500;
constexpr int kBoxHeight = 3150;

bool IsAncestorOf(const QObject* ancestor, const QObject* object)
{
    for (const QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

frmAbout::frmAbout(AppContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
    , m_sysInfo(PlatformSysInfoEnvironment())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About %1").arg(ProductTitle()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsSize(kBoxWidth, kBoxHeight, this));

    auto place = [this](QWidget* w, const char* name, int left, int top, int width, int height) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(TwipsRect(left, top, width, height, this));
    };

    Image1 = new QLabel(this);
    place(Image1, "Image1", 240, 240, 1680, 1680);
    Image1->setPixmap(RenderPicture(ArtworkPath(context, QStringLiteral("about.svg")), Image1->size(), this));
    Image1->installEventFilter(this);

    lblVersion = new QLabel(tr("Version %1").arg(VersionText()), this);
    place(lblVersion, "lblVersion", 2160, 240, kBoxWidth - 2400, 330);
    QFont versionFont = lblVersion->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(versionFont.pointSizeF() * 1.25);
    lblVersion->setFont(versionFont);
    lblVersion->installEventFilter(this);

    lblDescription = new QLabel(this);
    place(lblDescription, "lblDescription", 2160, 660, kBoxWidth - 2280, 900);
    lblDescription->setText(tr("Code and design: Vantrel team, code@vantrel.example\n"
                               "Graphics: Vantrel team, art@vantrel.example\n"
                               "Help file: Vantrel team, docs@vantrel.example"));
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    URLLink1 = new URLLink(this);
    URLLink1->setObjectName(QStringLiteral("URLLink1"));
    URLLink1->move(TwipsPoint(2160, 1620, this));
    URLLink1->setText(tr("Click here to visit the VANTREL Web Site"));
    URLLink1->setURL(context.settings ? AboutLinkAddress(*context.settings) : QString());
    URLLink1->setShowToolTip(false);
    URLLink1->setServices(context.urls, context.messages);

    lblDisclaimer = new QLabel(this);
    place(lblDisclaimer, "lblDisclaimer", 240, 2100, kBoxWidth - 480, 420);
    lblDisclaimer->setText(tr("Vantrel is free software under the GNU General Public License, version 3 "
                              "or later, not made or endorsed by the makers of SubSpace. "
                              "SubSpace is a trademark of its owners. Use at your own risk."));
    lblDisclaimer->setWordWrap(true);
    QFont smallFont = lblDisclaimer->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);
    lblDisclaimer->setFont(smallFont);
    QPalette grey = lblDisclaimer->palette();
    grey.setColor(QPalette::WindowText, DisclaimerTextColour(grey));
    lblDisclaimer->setPalette(grey);

    cmdSysInfo = new QPushButton(tr("&Sys Info..."), this);
    place(cmdSysInfo, "cmdSysInfo", kBoxWidth - 3000, 2640, 1320, 390);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    cmdOK = new QPushButton(tr("OK"), this);
    place(cmdOK, "cmdOK", kBoxWidth - 1560, 2640, 1320, 390);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // The notice takes the lines it needs (a translation's, a larger font); the buttons
    // and the box's bottom move down with it.
    if (const int extra = HeightShortOfText(*lblDisclaimer); extra > 0) {
        lblDisclaimer->resize(lblDisclaimer->width(), lblDisclaimer->height() + extra);
        for (QPushButton* button : {cmdSysInfo, cmdOK})
            button->move(button->x(), button->y() + extra);
        setFixedSize(width(), height() + extra);
    }

    // The cookie, hidden until the access word is typed.
    pctCookie = new QLabel(this);
    place(pctCookie, "pctCookie", 640, 100, 2160, 1920);
    pctCookie->setPixmap(RenderPicture(ArtworkPath(context, QStringLiteral("cookie.svg")), pctCookie->size(), this));
    pctCookie->setCursor(Qt::PointingHandCursor);
    pctCookie->installEventFilter(this);
    pctCookie->hide();

    lblQuote = new QLabel(this);
    place(lblQuote, "lblQuote", 2970, 350, kBoxWidth - 3210, 1650);
    lblQuote->setWordWrap(true);
    lblQuote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont quoteFont = lblQuote->font();
    quoteFont.setItalic(true);
    quoteFont.setPointSizeF(quoteFont.pointSizeF() * 1.15);
    lblQuote->setFont(quoteFont);
    lblQuote->installEventFilter(this);
    lblQuote->hide();
    showQuote();

    cmdCookie = new QPushButton(tr("Press me to leave this horrible excuse for a cookie..."), this);
    place(cmdCookie, "cmdCookie", 45, 2150, kBoxWidth - 90, 450);
    connect(cmdCookie, &QPushButton::clicked, this, &QDialog::accept);
    cmdCookie->hide();

    tmrCookie = new QTimer(this);
    tmrCookie->setObjectName(QStringLiteral("tmrCookie"));
    tmrCookie->setInterval(AboutDiversion::kQuoteTimerMs);
    connect(tmrCookie, &QTimer::timeout, this, &frmAbout::NextQuote);

    // Every key typed while the box is active, whatever has the focus.
    qApp->installEventFilter(this);
}

frmAbout::~frmAbout() { qApp->removeEventFilter(this); }

void frmAbout::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool travelledUp = event == m_lastKeyEvent && key->timestamp() == m_lastKeyTimestamp
                                 && key->key() == m_lastKey && IsAncestorOf(watched, m_lastKeyReceiver);
        m_lastKeyEvent = event;
        m_lastKeyTimestamp = key->timestamp();
        m_lastKey = key->key();
        m_lastKeyReceiver = watched;
        if (!travelledUp)
            typed(key->text());
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Image1 || watched == lblVersion) {
            m_diversion.arm();
        } else if (watched == pctCookie || watched == lblQuote) {
            quoteClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::typed(const QString& text)
{
    for (const QChar c : text) {
        if (m_diversion.typeCharacter(c))
            RevealCookie();
    }
}

void frmAbout::RevealCookie()
{
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    pctCookie->move(TwipsPoint(640, 100, this));
    lblQuote->move(TwipsPoint(2970, 350, this));
    cmdCookie->move(TwipsPoint(45, 2150, this));
    pctCookie->show();
    lblQuote->show();
    cmdCookie->show();
    tmrCookie->start();
}

void frmAbout::NextQuote()
{
    const int index = m_diversion.advanceQuote();
    if (index == AboutDiversion::kSoundQuote && m_context.sound)
        m_context.sound->playWave(DiversionSoundPath(m_context.programFolder));
    showQuote();
}

void frmAbout::showQuote()
{
    // The label breaks lines at line feeds; the quote's carriage return is that break.
    QString text = QuoteDisplayText(AboutQuotes().at(m_diversion.quoteIndex()));
    lblQuote->setText(text.replace(u'\r', u'\n'));
}

void frmAbout::quoteClicked()
{
    // A click gives the next quote now and the following one a full period later.
    tmrCookie->stop();
    NextQuote();
    tmrCookie->start();
}

void frmAbout::StartSysInfo()
{
    if (m_context.messages)
        vantrel::StartSysInfo(m_sysInfo, *m_context.messages);
}

} // namespace vantrel
