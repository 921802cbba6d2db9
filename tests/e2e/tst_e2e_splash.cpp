// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <optional>

using namespace vantrel::e2e;

namespace {

// The splash: the program's window of the splash picture's size (480 by 300), with no
// caption of its own.
std::optional<ScreenWindow> Splash(const ManagedDisplay& display)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.instance == QLatin1String("vantrel") && w.viewable && w.frame.size() == QSize(480, 300)
            && !w.title.startsWith(QLatin1String("Vantrel v")))
            return w;
    return std::nullopt;
}

bool EditorShown(const ManagedDisplay& display)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.title.startsWith(QLatin1String("Vantrel v")))
            return true;
    return false;
}

} // namespace

// The splash under a real window manager: it stands in for the editor while the
// editor loads, so it must be on the screen and drawn while the load runs.
class TestE2eSplash : public QObject
{
    Q_OBJECT
private slots:
    void splashIsDrawnWhileTheEditorLoads();
};

void TestE2eSplash::splashIsDrawnWhileTheEditorLoads()
{
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    E2eUser user;
    // A long zone list keeps the load going for a while (every zone goes into the
    // editor's lists), so the splash is on the screen long enough to be looked at.
    QFile zones(user.makeGameFolder() + QStringLiteral("/favorite.lst"));
    QVERIFY(zones.open(QIODevice::WriteOnly));
    for (int i = 0; i < 20000; ++i)
        zones.write(QStringLiteral("Zone %1,10.0.%2.%3,5000\r\n-Zone number %1\r\n")
                        .arg(i)
                        .arg(i / 250)
                        .arg(i % 250)
                        .toLatin1());
    zones.close();
    QProcess vantrel;
    vantrel.setProcessEnvironment(display.environment(user.environment()));
    vantrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithTheTest(vantrel);
    vantrel.start(QStringLiteral(VANTREL_BINARY), {});
    QVERIFY(vantrel.waitForStarted());

    // Found as soon as it is mapped, then looked at as often as the server answers
    // until it goes. The editor is shown only after the splash has gone, so a picture
    // taken while the splash is still mapped is the splash's own.
    std::optional<ScreenWindow> splash;
    QDeadlineTimer deadline(20000);
    while (!splash && !EditorShown(display) && !deadline.hasExpired())
        splash = Splash(display);
    QVERIFY2(splash.has_value(), "the splash never came on the screen");
    bool drawn = false;
    while (!drawn && !deadline.hasExpired()) {
        const bool plain = ScreenAreaPlain(display.name(), splash->frame);
        if (!WindowViewable(display.name(), splash->window))
            break;
        drawn = !plain;
    }
    QVERIFY2(drawn, "the splash stayed blank until the editor replaced it");
    vantrel.kill();
    vantrel.waitForFinished();
}

QTEST_GUILESS_MAIN(TestE2eSplash)
#include "tst_e2e_splash.moc"
