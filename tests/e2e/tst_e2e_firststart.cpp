// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "GameFixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <optional>

using namespace vantrel;
using namespace vantrel::e2e;
using namespace vantrel::testing;

namespace {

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

// A user whose game lives in a Wine prefix of its own, with the stand-in game as
// subspace.exe; its window opens only after half a minute, so a launch waits that
// long for it. The profile duel.vpf (no launch box) is favourite 1.
struct WaitingGameUser : E2eUser
{
    WaitingGameUser()
    {
        const QString prefix = path(QStringLiteral("prefix"));
        const QString game = prefix + QStringLiteral("/drive_c/SubSpace");
        QDir().mkpath(game);
        QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), game + QStringLiteral("/subspace.exe"));
        QFile::setPermissions(game + QStringLiteral("/subspace.exe"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFileBytes(game + QStringLiteral("/favorite.lst"), "Duel Zone,127.0.0.1,5000\r\n-1v1 arena\r\n");
        WriteFileBytes(prefix + QStringLiteral("/user.reg"), UserRegWithGameKeys());
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), game);
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), path(QStringLiteral("profiles")));
        QDir().mkpath(path(QStringLiteral("profiles")));
        const QString profile = path(QStringLiteral("profiles/duel.vpf"));
        WriteDuelProfile(profile, NotSetText(), QStringLiteral("1"));
        writeSetting(QStringLiteral("Favourites"), QStringLiteral("Fav1Name"), QStringLiteral("Duelist - Duel"));
        writeSetting(QStringLiteral("Favourites"), QStringLiteral("Fav1Path"), profile);
    }
    ~WaitingGameUser()
    {
        if (const qint64 pid = QString::fromLatin1(ReadFileBytes(pidFile())).trimmed().toLongLong(); pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    QString pidFile() const { return path(QStringLiteral("standin.pid")); }
    QString record() const { return path(QStringLiteral("standin-record.txt")); }

    QProcessEnvironment environment(const ManagedDisplay& display) const
    {
        QProcessEnvironment env = display.environment(E2eUser::environment());
        env.insert(QStringLiteral("VANTREL_STANDIN_DELAY_MS"), QStringLiteral("30000"));
        env.insert(QStringLiteral("VANTREL_STANDIN_PIDFILE"), pidFile());
        env.insert(QStringLiteral("VANTREL_STANDIN_RECORD"), record());
        return env;
    }
    QProcess* start(const ManagedDisplay& display, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment(display));
        EndWithTheTest(*process);
        process->start(QStringLiteral(VANTREL_BINARY), arguments);
        process->waitForStarted();
        processes.push_back(std::move(process));
        return processes.back().get();
    }
};

// A window's place on the screen.
QRect ScreenRect(const ManagedDisplay& display, quint32 window)
{
    xcb_connection_t* c = xcb_connect(display.name().toLatin1().constData(), nullptr);
    QRect rect;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
        if (g && at)
            rect = QRect(at->dst_x, at->dst_y, g->width, g->height);
        free(g);
        free(at);
    }
    xcb_disconnect(c);
    return rect;
}

// The centre of the program's icon in the tray: the only window of the program that
// lies in a strip as low as trayer's panel.
std::optional<QPoint> TrayIconCentre(const ManagedDisplay& display)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.instance == QLatin1String("vantrel") && w.viewable && w.frame.height() <= 40)
            return ScreenRect(display, w.window).center();
    return std::nullopt;
}

// Opens the tray menu and chooses its item: 1 is Open, 2 to 6 the favourites, 7 Exit.
bool ChooseFromTrayMenu(const ManagedDisplay& display, const QPoint& icon, int item)
{
    if (!display.run(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
                      QStringLiteral("mousedown"), QStringLiteral("3"), QStringLiteral("sleep"), QStringLiteral("0.3"),
                      QStringLiteral("mouseup"), QStringLiteral("3")}))
        return false;
    QTest::qWait(500);
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < item; ++i)
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    return display.run(QStringLiteral("xdotool"), keys);
}

std::optional<ScreenWindow> Editor(const ManagedDisplay& display)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.title.startsWith(QLatin1String("Vantrel v")))
            return w;
    return std::nullopt;
}

bool EditorViewable(const ManagedDisplay& display) { return Editor(display).has_value(); }

// Waits for the editor on the screen and the icon in the tray; then a moment more,
// for the editor has the keyboard once the window manager has framed it.
bool EditorAndIconShown(const ManagedDisplay& display)
{
    QDeadlineTimer deadline(20000);
    while (!(EditorViewable(display) && TrayIconCentre(display)) && !deadline.hasExpired())
        QTest::qWait(100);
    QTest::qWait(500);
    return EditorViewable(display) && TrayIconCentre(display);
}

// Types a pilot's name into the editor, as a click into the field and the keys.
bool TypePilotName(const ManagedDisplay& display, const QString& name)
{
    const std::optional<ScreenWindow> editor = Editor(display);
    if (!editor)
        return false;
    const QPoint field = ScreenRect(display, editor->window).topLeft() + QPoint(164, 64);
    return display.run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QString::number(field.x()), QString::number(field.y()),
                        QStringLiteral("click"), QStringLiteral("1")})
           && display.run(QStringLiteral("xdotool"), {QStringLiteral("type"), name});
}

// The windows of the program that came on the screen other than these titles (a
// notification of the tray icon has none of its own).
QList<ScreenWindow> OtherWindows(const ManagedDisplay& display, const QStringList& known)
{
    QList<ScreenWindow> others;
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.instance == QLatin1String("vantrel") && !known.contains(w.title)
            && !w.title.startsWith(QLatin1String("Vantrel v")) && w.frame.height() > 40)
            others << w;
    return others;
}

} // namespace

// A new user's first start under a real window manager, from an empty configuration.
class TestE2eFirstStart : public QObject
{
    Q_OBJECT
private slots:
    void firstQuestionAndOptionsAreInFront();
    void exitFromTheTrayWhileALaunchWaits();
    void refusedQuickLaunchIsShownAndTold_data();
    void refusedQuickLaunchIsShownAndTold();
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

// Exit from the tray while a launch waits for the game's window: the wait ends, the
// question about unsaved changes comes as always, and the process is gone long before
// the game's window would have ended the wait.
void TestE2eFirstStart::exitFromTheTrayWhileALaunchWaits()
{
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    display.startTrayHost();
    WaitingGameUser user;
    QProcess* vantrel = user.start(display, {});
    QVERIFY(EditorAndIconShown(display));
    const QPoint icon = *TrayIconCentre(display);
    // An edit: the exit must ask about it.
    QVERIFY(TypePilotName(display, QStringLiteral("Pilot")));

    QVERIFY(ChooseFromTrayMenu(display, icon, 2));                 // favourite 1
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.record()), 10000); // the game was started
    QTRY_VERIFY_WITH_TIMEOUT(!EditorViewable(display), 10000);

    // Exit. On a loaded machine the menu may open after the keys meant for it were
    // typed: then it is closed and chosen from again.
    std::optional<ScreenWindow> prompt;
    for (int attempt = 0; attempt < 3 && !prompt; ++attempt) {
        QVERIFY(ChooseFromTrayMenu(display, icon, 7));
        prompt = WaitForShown(display, QStringLiteral("Save Changes?"), 10000);
        if (!prompt)
            QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
    }
    display.screenshot(ShotPath(user, QStringLiteral("exit-during-launch")));
    QVERIFY2(prompt.has_value(), "no question about the unsaved changes");
    QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+n")}));
    // The game's window would end the wait after 30 seconds.
    QVERIFY2(vantrel->waitForFinished(10000), "the program went on after Exit");
    QCOMPARE(vantrel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vantrel->exitCode(), 0);
}

void TestE2eFirstStart::refusedQuickLaunchIsShownAndTold_data()
{
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("trayThere");
    QTest::newRow("while a launch waits") << false << true;
    QTest::newRow("while a dialog is open") << true << true;
    // Then a message tells it.
    QTest::newRow("while a launch waits, without a tray") << false << false;
}

// A desktop shortcut's quick launch handed to the running copy while it cannot launch:
// the running copy shows why (a notification of its tray icon, or a message without
// one; an open dialog comes to the front and stays), and the copy that asked ends
// with status 1 and says why.
void TestE2eFirstStart::refusedQuickLaunchIsShownAndTold()
{
    QFETCH(bool, dialogOpen);
    QFETCH(bool, trayThere);
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    if (trayThere)
        display.startTrayHost();
    WaitingGameUser user;
    QProcess* first = user.start(display, {});
    if (trayThere) {
        QVERIFY(EditorAndIconShown(display));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(EditorViewable(display), 20000);
        QTest::qWait(500);
    }
    QStringList known;
    if (dialogOpen) {
        QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+o")}));
        QTest::qWait(300);
        QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY(WaitForShown(display, QStringLiteral("Options"), 10000).has_value());
        known << QStringLiteral("Options");
    } else {
        // A launch that waits: a favourite of the tray menu, or a quick launch handed over.
        if (trayThere) {
            QVERIFY(ChooseFromTrayMenu(display, *TrayIconCentre(display), 2)); // favourite 1
        } else {
            QProcess* launching = user.start(display, {QStringLiteral("/LR:duel.vpf")});
            QVERIFY(launching->waitForFinished(15000));
            QCOMPARE(launching->exitCode(), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.record()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!EditorViewable(display), 10000);
        QFile::remove(user.record());
    }

    QProcess* second = user.start(display, {QStringLiteral("/LR:duel.vpf")});
    QVERIFY(second->waitForFinished(15000));
    const QString said = QString::fromLocal8Bit(second->readAllStandardError());
    QCOMPARE(second->exitCode(), 1);
    const QString why = dialogOpen
                            ? QStringLiteral("A window of Vantrel waits for an answer: close it, then try again.")
                            : QStringLiteral("SubSpace is still starting: wait for its window, then try again.");
    QVERIFY2(said.contains(why), qPrintable(said));

    // The running copy's notification is on the screen.
    QDeadlineTimer deadline(10000);
    while (OtherWindows(display, known).isEmpty() && !deadline.hasExpired())
        QTest::qWait(100);
    display.screenshot(ShotPath(user, QStringLiteral("refused-%1-%2").arg(dialogOpen).arg(trayThere)));
    QVERIFY2(!OtherWindows(display, known).isEmpty(), "nothing on the screen says the launch was refused");
    if (dialogOpen) {
        QVERIFY(Shown(display, QStringLiteral("Options")).has_value());
        QVERIFY(EditorViewable(display));
    }
    QTest::qWait(500);
    QVERIFY(!QFile::exists(user.record())); // no game was started for it
    QCOMPARE(first->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestE2eFirstStart)
#include "tst_e2e_firststart.moc"
