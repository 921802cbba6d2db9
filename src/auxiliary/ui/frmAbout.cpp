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
#include "common/ui/Twips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vantrel {

namespace {

// The client area of the box at the least, in twips; it grows to what its texts
// need in the desktop's font.
constexpr int kBoxWidth = 7500;
constexpr int kBoxHeight = 3150;
// Its margins and the space between its parts.
constexpr int kMargin = 240;
// The buttons at the least.
constexpr int kButtonWidth = 1320;
constexpr int kButtonHeight = 390;
// The cookie's places.
constexpr int kCookieLeft = 640;
constexpr int kCookieTop = 100;
// The cookie picture ends at 640 + 2160 = 2800 twips, so the quote starts 170 twips to its right.
constexpr int kQuoteLeft = 2970;
constexpr int kQuoteTop = 350;
constexpr int kLeaveLeft = 45;
constexpr int kLeaveTop = 2150;
constexpr int kLeaveHeight = 450;

// Walks up from the object's parent, so an object is not its own ancestor; a null object gives
// false. The key filter relies on both: a second press at the same control is not taken for one
// travelling upwards.
bool IsAncestorOf(const QObject* ancestor, const QObject* object)
{
    for (const QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

// Builds the controls, then lays them out, then installs the application-wide filter. LayOut comes
// after cmdCookie because it asks that button for its size hint.
frmAbout::frmAbout(AppContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
    , m_sysInfo(PlatformSysInfoEnvironment())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About %1").arg(ProductTitle()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto place = [this](QWidget* w, const char* name, int left, int top, int width, int height) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(TwipsRect(left, top, width, height, this));
    };

    Image1 = new QLabel(this);
    place(Image1, "Image1", kMargin, kMargin, 1680, 1680);
    // Image1 goes into a layout later; the fixed size keeps it at the size its pixmap is rendered
    // for.
    Image1->setFixedSize(Image1->size());
    Image1->setPixmap(RenderPicture(ArtworkPath(context, QStringLiteral("about.svg")), Image1->size(), this));
    Image1->installEventFilter(this);

    lblVersion = new QLabel(tr("Version %1").arg(VersionText()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont = lblVersion->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(versionFont.pointSizeF() * 1.25);
    lblVersion->setFont(versionFont);
    lblVersion->installEventFilter(this);

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setText(tr("Code and design: Vantrel team, code@vantrel.example\n"
                               "Graphics: Vantrel team, art@vantrel.example\n"
                               "Help file: Vantrel team, docs@vantrel.example"));
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    URLLink1 = new URLLink(this);
    URLLink1->setObjectName(QStringLiteral("URLLink1"));
    URLLink1->setText(tr("Click here to visit the VANTREL Web Site"));
    URLLink1->setURL(context.settings ? AboutLinkAddress(*context.settings) : QString());
    URLLink1->setShowToolTip(false);
    URLLink1->setServices(context.urls, context.messages);

    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setText(tr("Vantrel is free software under the GNU General Public License, version 3 "
                              "or later, not made or endorsed by the makers of SubSpace. "
                              "SubSpace is a trademark of its owners. Use at your own risk."));
    // Wrapping makes the notice's height depend on its width, which is why LayOut settles the
    // width of the box first.
    lblDisclaimer->setWordWrap(true);
    QFont smallFont = lblDisclaimer->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);
    lblDisclaimer->setFont(smallFont);
    QPalette grey = lblDisclaimer->palette();
    grey.setColor(QPalette::WindowText, DisclaimerTextColour(grey));
    lblDisclaimer->setPalette(grey);

    cmdSysInfo = new QPushButton(tr("&Sys Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setMinimumSize(TwipsSize(kButtonWidth, kButtonHeight, this));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setMinimumSize(TwipsSize(kButtonWidth, kButtonHeight, this));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The cookie, hidden until the access word is typed.
    pctCookie = new QLabel(this);
    // The cookie, its quote and its button stay out of the layouts, so their places are set by
    // hand here and again in RevealCookie.
    place(pctCookie, "pctCookie", kCookieLeft, kCookieTop, 2160, 1920);
    pctCookie->setPixmap(RenderPicture(ArtworkPath(context, QStringLiteral("cookie.svg")), pctCookie->size(), this));
    pctCookie->setCursor(Qt::PointingHandCursor);
    pctCookie->installEventFilter(this);
    pctCookie->hide();

    lblQuote = new QLabel(this);
    place(lblQuote, "lblQuote", kQuoteLeft, kQuoteTop, kBoxWidth - kQuoteLeft - kMargin, 1650);
    lblQuote->setWordWrap(true);
    lblQuote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont quoteFont = lblQuote->font();
    quoteFont.setItalic(true);
    quoteFont.setPointSizeF(quoteFont.pointSizeF() * 1.15);
    lblQuote->setFont(quoteFont);
    lblQuote->installEventFilter(this);
    lblQuote->hide();
    // Gives the label its first quote now, since RevealCookie shows the label without setting a
    // text.
    showQuote();

    cmdCookie = new QPushButton(tr("Press me to leave this horrible excuse for a cookie..."), this);
    place(cmdCookie, "cmdCookie", kLeaveLeft, kLeaveTop, kBoxWidth - 2 * kLeaveLeft, kLeaveHeight);
    connect(cmdCookie, &QPushButton::clicked, this, &QDialog::accept);
    cmdCookie->hide();

    LayOut();

    // The timer is only prepared here; RevealCookie starts it, and it then repeats until the quote
    // is clicked, which restarts it.
    tmrCookie = new QTimer(this);
    tmrCookie->setObjectName(QStringLiteral("tmrCookie"));
    tmrCookie->setInterval(AboutDiversion::kQuoteTimerMs);
    connect(tmrCookie, &QTimer::timeout, this, &frmAbout::NextQuote);

    // Every key typed while the box is active, whatever has the focus.
    qApp->installEventFilter(this);
}

// Takes the application-wide filter off while the members it reads still exist.
frmAbout::~frmAbout() { qApp->removeEventFilter(this); }

void frmAbout::showEvent(QShowEvent* event)
{
    // Centres the box on its first showing only; if it is hidden and shown again it stays where
    // the user left it.
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The application-wide filter sees the events of other windows too, so only key presses sent
    // to a widget of this box pass. The native window object that gets a key first is not a widget
    // and is left out.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt offers a key press that a control ignores to its parent as the same event object.
        // With the focus on OK, a letter arrives for cmdOK and is counted, then for the box, an
        // ancestor of cmdOK, and is skipped. The address alone would not do, as a later event may
        // reuse it; hence the time stamp, the key and the ancestor test.
        const bool travelledUp = event == m_lastKeyEvent && key->timestamp() == m_lastKeyTimestamp
                                 && key->key() == m_lastKey && IsAncestorOf(watched, m_lastKeyReceiver);
        // Recorded at each step up, so the next receiver is compared with the one just before it.
        // The event pointer is only compared, never followed, because the event may be gone by
        // then.
        m_lastKeyEvent = event;
        m_lastKeyTimestamp = key->timestamp();
        m_lastKey = key->key();
        m_lastKeyReceiver = watched;
        if (!travelledUp)
            typed(key->text());
        // The key goes on to its control, so Enter, Escape and the button shortcuts keep working.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Image1 || watched == lblVersion) {
            m_diversion.arm();
        } else if (watched == pctCookie || watched == lblQuote) {
            quoteClicked();
            // Ends the delivery here. The label also has this filter installed on itself, and
            // letting the press through would advance the quote twice.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::typed(const QString& text)
{
    // A press may carry no text, as Shift alone does, and then nothing is counted.
    for (const QChar c : text) {
        if (m_diversion.typeCharacter(c))
            RevealCookie();
    }
}

void frmAbout::LayOut()
{
    // The picture beside the version, the credits and the link; the legal notice
    // under them, as wide as the box; the buttons at the bottom right.
    const int margin = TwipsToPixels(kMargin, this);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(margin / 2);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    // The stretch takes up the spare height and pushes the link to the foot of the column.
    texts->addStretch(1);
    texts->addWidget(URLLink1, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout;
    top->setSpacing(margin);
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSysInfo);
    buttons->addWidget(cmdOK);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(margin, margin, margin, margin);
    whole->setSpacing(margin / 2);
    whole->addLayout(top);
    whole->addWidget(lblDisclaimer);
    whole->addLayout(buttons);

    // At least the design's size; wider where a text needs it, then as tall as the
    // notice needs at that width, and as the cookie's leave button needs.
    QSize size = TwipsSize(kBoxWidth, kBoxHeight, this).expandedTo(whole->totalMinimumSize());
    // The width must be final before the height is worked out, because a wider box needs fewer
    // lines for the notice.
    size.setWidth(std::max(size.width(), whole->totalSizeHint().width()));
    // In twips the button ends at 2150 + 450 and leaves 45 below, 2645 in all, within the minimum
    // of 3150. It makes the box taller only when its font needs more than 955 twips of height.
    const int leaveBottom = TwipsToPixels(kLeaveTop, this) + LeaveButtonHeight() + TwipsToPixels(kLeaveLeft, this);
    size.setHeight(std::max({size.height(), whole->totalHeightForWidth(size.width()), leaveBottom}));
    setFixedSize(size);
}

// Shared by LayOut, which reserves the room, and RevealCookie, which places the button, so the two
// agree.
int frmAbout::LeaveButtonHeight() const
{
    return std::max(TwipsToPixels(kLeaveHeight, this), cmdCookie->sizeHint().height());
}

void frmAbout::RevealCookie()
{
    // Hides every direct child, the cookie's own three included; those are shown again below. The
    // box keeps its size because LayOut fixed it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    pctCookie->move(TwipsPoint(kCookieLeft, kCookieTop, this));
    const QPoint leave = TwipsPoint(kLeaveLeft, kLeaveTop, this);
    // Uses the real width, which may exceed kBoxWidth when a text needed more room.
    cmdCookie->setGeometry(leave.x(), leave.y(), width() - 2 * leave.x(), LeaveButtonHeight());
    const QPoint quote = TwipsPoint(kQuoteLeft, kQuoteTop, this);
    // The quote reaches down to the top of the leave button: 2150 - 350 = 1800 twips.
    lblQuote->setGeometry(quote.x(), quote.y(), width() - quote.x() - TwipsToPixels(kMargin, this),
                          leave.y() - quote.y());
    pctCookie->show();
    lblQuote->show();
    cmdCookie->show();
    tmrCookie->start();
}

void frmAbout::NextQuote()
{
    // Advances the shared index first, since showQuote reads the quote to show from m_diversion.
    // One quote also plays a sound, if there is a sound service.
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
    // The qualified name is needed: inside this method a plain StartSysInfo would find the method
    // itself, not the function of the namespace. Without a message service the button does
    // nothing.
    if (m_context.messages)
        vantrel::StartSysInfo(m_sysInfo, *m_context.messages);
}

} // namespace vantrel
