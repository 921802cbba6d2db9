// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"

#include <QDeadlineTimer>
#include <QTest>

#include <optional>

using namespace vantrel::e2e;

namespace {

// Where a screenshot goes: the folder of VANTREL_E2E_SHOTS when set, else the test's own.
QString ShotPath(const E2eUser& user, const QString& name)
{
    const QString folder = qEnvironmentVariable("VANTREL_E2E_SHOTS");
    return (folder.isEmpty() ? user.path(QString()) : folder) + u'/' + name + QStringLiteral(".png");
}

// The splash: the program's window of the splash picture's size (480 by 300).
bool IsSplash(const ScreenWindow& w) { return w.frame.size() == QSize(480, 300); }

// A viewable window of the program with this title that is not the splash.
std::optional<ScreenWindow> Shown(const ManagedDisplay& display, const QString& title)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.instance == QLatin1String("vantrel") && w.viewable && w.title == title && !IsSplash(w))
            return w;
    return std::nullopt;
}

// Waits for the window, then a moment more for the window manager to place and
// stack it.
std::optional<ScreenWindow> WaitForShown(const ManagedDisplay& display, const QString& title, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (Shown(display, title)) {
            QTest::qWait(300);
            return Shown(display, title);
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

// The viewable windows of the program stacked above this one that cover a part of it.
QStringList CoveringWindows(const ManagedDisplay& display, const ScreenWindow& window)
{
    QStringList covering;
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.instance == QLatin1String("vantrel") && w.stackIndex > window.stackIndex
            && w.frame.intersects(window.frame))
            covering << QStringLiteral("%1 %2x%3").arg(w.title).arg(w.frame.width()).arg(w.frame.height());
    return covering;
}

} // namespace

// A new user's first start under a real window manager, from an empty configuration.
class TestE2eFirstStart : public QObject
{
    Q_OBJECT
private slots:
    void firstQuestionAndOptionsAreInFront();
};

// With no game folder the editor's load asks for one: the question, and the options
// dialog it leads to, are on the screen in front of everything else of the program.
void TestE2eFirstStart::firstQuestionAndOptionsAreInFront()
{
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    E2eUser user;
    QProcess* vantrel = new QProcess(this);
    vantrel->setProcessEnvironment(display.environment(user.environment()));
    vantrel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithTheTest(*vantrel);
    vantrel->start(QStringLiteral(VANTREL_BINARY), {});
    QVERIFY(vantrel->waitForStarted());

    const std::optional<ScreenWindow> question = WaitForShown(display, QStringLiteral("Vantrel"), 20000);
    display.screenshot(ShotPath(user, QStringLiteral("first-start-question")));
    QVERIFY2(question.has_value(), "no question about the zone list");
    QVERIFY2(CoveringWindows(display, *question).isEmpty(), qPrintable(CoveringWindows(display, *question).join(u',')));

    // OK: the options dialog, to set the game's folder.
    QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
    const std::optional<ScreenWindow> options = WaitForShown(display, QStringLiteral("Options"), 10000);
    display.screenshot(ShotPath(user, QStringLiteral("first-start-options")));
    QVERIFY2(options.has_value(), "no options dialog");
    QVERIFY2(CoveringWindows(display, *options).isEmpty(), qPrintable(CoveringWindows(display, *options).join(u',')));

    // Closed without a folder, the question comes again; Cancel ends the program.
    QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!Shown(display, QStringLiteral("Options")), 10000);
    const std::optional<ScreenWindow> again = WaitForShown(display, QStringLiteral("Vantrel"), 10000);
    QVERIFY(again.has_value());
    QVERIFY(CoveringWindows(display, *again).isEmpty());
    QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(vantrel->waitForFinished(10000));
    QCOMPARE(vantrel->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestE2eFirstStart)
#include "tst_e2e_firststart.moc"
