// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"

#include "common/PersistedSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>

namespace vantrel::e2e {

// Gives end-to-end tests a throwaway user, a tray, a display of their own and ways to look at the
// screen. E2eUser makes separate folders and environment() points the programs it starts at them,
// so settings and the game folder have to be written before startVantrel(). The window queries
// each open a short-lived xcb connection, which lets them see the windows of other processes too.
// RunTestsOnOwnDisplay() runs the test program a second time inside an X server with a window
// manager, and the waiting functions poll until a state is reached or the time is up.
E2eUser::E2eUser()
{
    for (const char* d : {"home", "config", "data", "tmp", "runtime"})
        QDir(dir.path()).mkpath(QString::fromLatin1(d));
    // The XDG rules want the runtime folder open to its owner alone, and programs may complain
    // about or refuse one with wider rights.
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment E2eUser::environment() const
{
    // Starts from the environment of the test, so PATH and DISPLAY pass through; only what would
    // lead to the real user's files or session is replaced or removed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WINEPREFIX"));
    // Never reach the user's keyring from a test.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

void E2eUser::writeSetting(const QString& section, const QString& key, const QString& value)
{
    // Lies below the folder that environment() hands out as XDG_CONFIG_HOME; the two paths have to
    // change together.
    PersistedSettings store(path(QStringLiteral("config/Vantrel/Vantrel.conf")));
    store.write(section, key, value);
    store.sync();
}

QString E2eUser::makeGameFolder()
{
    const QString game = path(QStringLiteral("game"));
    QDir().mkpath(game);
    QFile zones(game + QStringLiteral("/favorite.lst"));
    if (zones.open(QIODevice::WriteOnly))
        zones.write("Duel Zone,127.0.0.1,5000\r\n-1v1 arena\r\n");
    zones.close();
    // Recorded in the settings as well, so a program started for this user finds the folder
    // without being asked for it.
    writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), game);
    return game;
}

QString ShotPath(const E2eUser& user, const QString& name)
{
    const QString folder = qEnvironmentVariable("VANTREL_E2E_SHOTS");
    return (folder.isEmpty() ? user.path(QString()) : folder) + u'/' + name + QStringLiteral(".png");
}

QProcess* E2eUser::startVantrel(const QStringList& arguments) { return startVantrel(arguments, environment()); }

// The E2eUser keeps ownership, so the returned pointer must not be deleted and lasts no longer
// than the user object. With keepErrors the caller can read the error channel; otherwise it goes
// to that of the test.
QProcess* E2eUser::startVantrel(const QStringList& arguments, const QProcessEnvironment& env, bool keepErrors)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    EndWithTheTest(*process);
    process->start(QStringLiteral(VANTREL_BINARY), arguments);
    process->waitForStarted();
    processes.push_back(std::move(process));
    return processes.back().get();
}

TrayHost::TrayHost()
{
    EndWithTheTest(process);
    process.start(QStringLiteral("trayer"),
                  {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                   QStringLiteral("--height"), QStringLiteral("24")});
    process.waitForStarted();
    // Waits up to five seconds for the tray to claim its place, since a started process is not yet
    // a usable tray. Running out of time is not reported here; running() tells.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !SystemTrayPresent())
        QTest::qWait(50);
}

TrayHost::~TrayHost()
{
    process.kill();
    process.waitForFinished();
}

bool TrayHost::running() const { return process.state() == QProcess::Running && SystemTrayPresent(); }

namespace {

// Window managers put a program's window inside a frame of their own, so the titled window may be
// some levels down. The walk hands frame and stackIndex of the top-level window unchanged to each
// descendant, while viewable turns false below the first window that is not shown.
void CollectTitled(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const QRect& frame, int stackIndex,
                   bool viewable, QList<ScreenWindow>& out)
{
    xcb_icccm_get_text_property_reply_t name;
    if (xcb_icccm_get_wm_name_reply(c, xcb_icccm_get_wm_name(c, window), &name, nullptr)) {
        ScreenWindow w;
        w.title = QString::fromUtf8(name.name, name.name_len);
        xcb_icccm_get_text_property_reply_wipe(&name);
        xcb_icccm_get_wm_class_reply_t klass;
        if (xcb_icccm_get_wm_class_reply(c, xcb_icccm_get_wm_class(c, window), &klass, nullptr)) {
            w.instance = QString::fromLatin1(klass.instance_name);
            xcb_icccm_get_wm_class_reply_wipe(&klass);
        }
        w.frame = frame;
        w.stackIndex = stackIndex;
        w.viewable = viewable;
        w.window = window;
        // Only windows that have both a title and an instance name are listed; the walk goes on
        // into their children either way.
        if (!w.instance.isEmpty())
            out << w;
    }
    // A window can vanish between two requests. The reply is then null and this branch of the walk
    // ends.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* attr =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool shown = viewable && attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attr);
        CollectTitled(c, root, children[i], frame, stackIndex, shown, out);
    }
    free(tree);
}

} // namespace

QList<ScreenWindow> ScreenWindows(const QString& display)
{
    QList<ScreenWindow> out;
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        // xcb_connect() returns an object even when it fails, and that has to be released as well.
        xcb_disconnect(c);
        return out;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree); // from the bottom up
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* attr =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            const bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attr);
            // The parent is the root window, so x and y are screen positions. A window gone by now
            // gets an empty rectangle.
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
            const QRect frame = g ? QRect(g->x, g->y, g->width, g->height) : QRect();
            free(g);
            // The index serves as stacking order: a higher one is nearer the top, and numbers
            // compare only within one result.
            CollectTitled(c, root, children[i], frame, i, viewable, out);
        }
        free(tree);
    }
    xcb_disconnect(c);
    return out;
}

// Compares each pixel with the first one and stops at the first difference. The answer is also
// true for an empty area, without a connection, or when the server returns no image.
bool ScreenAreaPlain(const QString& display, const QRect& area)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    bool plain = true;
    if (!xcb_connection_has_error(c) && !area.isEmpty()) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(area.x()),
                                              static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                                              static_cast<uint16_t>(area.height()), ~0u),
                                nullptr);
        if (image) {
            const uint8_t* data = xcb_get_image_data(image);
            const int length = xcb_get_image_data_length(image);
            // Pixels of four bytes at 24 bits a pixel; the fourth is padding.
            for (int i = 4; i + 2 < length && plain; i += 4)
                plain = data[i] == data[0] && data[i + 1] == data[1] && data[i + 2] == data[2];
            free(image);
        }
    }
    xcb_disconnect(c);
    return plain;
}

bool WindowViewable(const QString& display, quint32 window)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    bool viewable = false;
    if (!xcb_connection_has_error(c)) {
        xcb_get_window_attributes_reply_t* attr =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attr);
    }
    xcb_disconnect(c);
    return viewable;
}

bool SystemTrayPresent()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool present = false;
    if (!xcb_connection_has_error(c)) {
        static const char name[] = "_NET_SYSTEM_TRAY_S0";
        // The 0 asks the server to create the atom if it is not known yet, and the - 1 leaves the
        // closing null byte out of the length. S0 stands for screen 0.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            present = owner && owner->owner != XCB_NONE;
            free(owner);
            free(atom);
        }
    }
    xcb_disconnect(c);
    return present;
}

// Reads only the direct children of the root, without descending as ScreenWindows() does, so a
// framed window appears under the title its frame carries, if it has one.
QStringList VisibleWindowTitles()
{
    QStringList titles;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return titles;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* attr =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            const bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attr);
            if (!viewable)
                continue;
            xcb_icccm_get_text_property_reply_t name;
            if (xcb_icccm_get_wm_name_reply(c, xcb_icccm_get_wm_name(c, children[i]), &name, nullptr)) {
                titles << QString::fromUtf8(name.name, name.name_len);
                xcb_icccm_get_text_property_reply_wipe(&name);
            }
        }
        free(tree);
    }
    xcb_disconnect(c);
    return titles;
}

// Part of a title is enough, and an empty part matches any window with a title. A timeout of 0
// returns false without looking.
bool WaitForVisibleWindow(const QString& titlePart, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString& title : VisibleWindowTitles())
            if (title.contains(titlePart))
                return true;
        QTest::qWait(100);
    }
    return false;
}

bool WaitUntilFramed(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, 20000)) {
        qWarning("the window was not shown");
        return false;
    }
    // The frame adds borders or a title bar, so the two sizes differ as soon as the window manager
    // has taken the window over.
    const auto framed = [&] { return window.frameGeometry().size() != window.size(); };
    if (!QTest::qWaitFor(framed, 10000)) {
        // On a loaded machine a window mapped while openbox still takes over the
        // screen can be missed; mapped once more, it is managed like any other.
        window.hide();
        QTest::qWait(200);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, 20000) || !QTest::qWaitFor(framed, 20000)) {
            qWarning("the window manager did not frame the window");
            return false;
        }
    }
    QRect last;
    // Waits until two readings 100 ms apart agree, for at most 50 rounds or about five seconds.
    // The empty rectangle at the start makes sure that a real one is compared with the next.
    for (int i = 0; i < 50 && window.frameGeometry() != last; ++i) {
        last = window.frameGeometry();
        QTest::qWait(100);
    }
    return true;
}

int RunTestsOnOwnDisplay(int argc, char** argv, const char* marker, const std::function<int()>& runTests)
{
    // The marker is set only for the second run. It leads that run to the tests and keeps the
    // program from starting itself without end.
    if (!qEnvironmentVariableIsEmpty(marker)) {
        QApplication app(argc, argv);
        return runTests();
    }
    // This run only looks after the display, so it needs no GUI application and works where no
    // screen exists yet.
    QCoreApplication app(argc, argv);
    const ManagedDisplay display(ManagedDisplay::WindowManager::Openbox, QStringLiteral("1280x1024x24"));
    if (display.name().isEmpty()) {
        qCritical("no X server of our own");
        return 1;
    }
    // Only reported: the tests still run, and those that need a window manager fail by themselves.
    if (!display.ok())
        qCritical("openbox did not take over the screen %s", qPrintable(display.name()));
    QProcess second;
    EndWithTheTest(second);
    QProcessEnvironment env = display.environment();
    env.insert(QString::fromLatin1(marker), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    // mid(1) drops the program name, which QProcess adds itself; the rest is passed on, so
    // choosing single tests still works.
    second.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    // Stays 1 unless the second run ends normally, so a failed start, a crash or more than 280
    // seconds counts as a failure.
    int rc = 1;
    if (second.waitForStarted() && second.waitForFinished(280000))
        rc = second.exitStatus() == QProcess::NormalExit ? second.exitCode() : 1;
    else
        second.kill();
    // Collects the process after a kill; if it has already ended, this returns at once.
    second.waitForFinished();
    return rc;
}

} // namespace vantrel::e2e
