// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "VersionTexts.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace vantrel::e2e;

namespace {

struct XWindow
{
    xcb_window_t id = 0;
    QString title;
    QString instance;
    QString windowClass;
    bool viewable = false;
    bool overrideRedirect = false;
    bool onRoot = false;
    bool inTray = false; // somewhere below the tray host's window
};

// A look at the windows of one X server, as a window manager or a tray host sees them.
class XView
{
public:
    explicit XView(const QString& display)
        : m_c(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (!xcb_connection_has_error(m_c))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~XView() { xcb_disconnect(m_c); }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    QList<XWindow> windows()
    {
        QList<XWindow> out;
        if (m_root)
            walk(m_root, false, out);
        return out;
    }

    std::optional<XWindow> editor()
    {
        for (const XWindow& w : windows())
            if (w.instance == QLatin1String("vantrel")
                && w.title.startsWith(vantrel::VersionedTitle() + QStringLiteral(" - ")))
                return w;
        return std::nullopt;
    }
    // The window with the frame its window manager put round it, on the screen.
    QRect framed(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        QRect rect;
        if (geometry)
            rect = QRect(origin(window), QSize(geometry->width, geometry->height));
        free(geometry);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (reply && xcb_get_property_value_length(reply) >= 16) {
            const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            rect.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
        }
        free(reply);
        return rect;
    }
    QRect screenRect()
    {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, m_root), nullptr);
        const QRect rect = geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
        free(geometry);
        return rect;
    }
    std::optional<XWindow> titled(const QString& title)
    {
        for (const XWindow& w : windows())
            if (w.instance == QLatin1String("vantrel") && w.title == title && w.viewable)
                return w;
        return std::nullopt;
    }

    // A top-level window of the program with this title, on the screen.
    bool shown(const QString& title)
    {
        for (const XWindow& w : windows())
            if (w.instance == QLatin1String("vantrel") && w.title == title && w.viewable)
                return true;
        return false;
    }
    std::optional<XWindow> trayIcon()
    {
        for (const XWindow& w : windows())
            if (w.instance == QLatin1String("vantrel") && w.inTray && w.viewable)
                return w;
        return std::nullopt;
    }
    bool menuShown()
    {
        for (const XWindow& w : windows())
            if (w.instance == QLatin1String("vantrel") && w.onRoot && w.viewable && w.overrideRedirect)
                return true;
        return false;
    }

    // The window's top left corner on the screen.
    QPoint origin(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t* where =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        const QPoint point = where ? QPoint(where->dst_x, where->dst_y) : QPoint();
        free(where);
        return point;
    }

    QPoint centre(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        xcb_translate_coordinates_reply_t* where =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        QPoint point;
        if (geometry && where)
            point = QPoint(where->dst_x + geometry->width / 2, where->dst_y + geometry->height / 2);
        free(geometry);
        free(where);
        return point;
    }

    // ICCCM's WM_STATE as the window manager keeps it: 1 normal, 3 iconic, 0 or none
    // withdrawn.
    int wmState(xcb_window_t window)
    {
        const xcb_atom_t state = atom("WM_STATE");
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, state, state, 0, 2), nullptr);
        int value = 0;
        if (reply && xcb_get_property_value_length(reply) >= 4)
            value = static_cast<int>(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
        free(reply);
        return value;
    }

    // What a window manager sends when the user clicks the close box.
    void sendCloseBox(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_c);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    }

    void walk(xcb_window_t parent, bool inTray, QList<XWindow>& out)
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        for (int i = 0; i < count; ++i) {
            XWindow w;
            w.id = children[i];
            w.onRoot = parent == m_root;
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w.id), nullptr);
            if (attributes) {
                w.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
                w.overrideRedirect = attributes->override_redirect;
            }
            free(attributes);
            xcb_icccm_get_text_property_reply_t name;
            if (xcb_icccm_get_wm_name_reply(m_c, xcb_icccm_get_wm_name(m_c, w.id), &name, nullptr)) {
                w.title = QString::fromUtf8(name.name, name.name_len);
                xcb_icccm_get_text_property_reply_wipe(&name);
            }
            const QList<QByteArray> wmClass = WmClass(w.id);
            w.instance = QString::fromLatin1(wmClass.value(0));
            w.windowClass = QString::fromLatin1(wmClass.value(1));
            w.inTray = inTray;
            out << w;
            walk(w.id, inTray || w.windowClass == QLatin1String("trayer"), out);
        }
        free(tree);
    }

    // WM_CLASS as its bytes are: instance and class, each ended by a NUL, though a
    // client may leave out the last one (the icccm helper then reads past the reply).
    QList<QByteArray> WmClass(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024), nullptr);
        if (!reply)
            return {};
        QByteArray bytes;
        if (reply->format == 8)
            bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        free(reply);
        return bytes.split('\0');
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
};

QString Describe(XView& view)
{
    QStringList parts;
    for (const XWindow& w : view.windows())
        if (!w.instance.isEmpty())
            parts << QStringLiteral("%1[%2%3%4]")
                         .arg(w.title, w.instance, w.viewable ? QStringLiteral(" viewable") : QString(),
                              w.inTray ? QStringLiteral(" tray") : QString());
    return parts.join(QStringLiteral(", "));
}

QProcess* StartVantrel(ManagedDisplay& display, E2eUser& user, const QStringList& arguments)
{
    // A game folder with a zone list, so the editor loads without asking for one.
    QDir(user.dir.path()).mkpath(QStringLiteral("game"));
    QFile zones(user.path(QStringLiteral("game/favorite.lst")));
    if (zones.open(QIODevice::WriteOnly))
        zones.close();
    user.writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"),
                      QDir::toNativeSeparators(user.path(QStringLiteral("game"))));
    return display.start(QStringLiteral(VANTREL_BINARY), arguments, user.environment());
}

bool RightClick(ManagedDisplay& display, const QPoint& at)
{
    return display.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                            QStringLiteral("mousedown"), QStringLiteral("3"), QStringLiteral("sleep"),
                            QStringLiteral("0.3"), QStringLiteral("mouseup"), QStringLiteral("3")});
}

} // namespace

// The real program on an X server of its own, with a tray host (trayer) and a window
// manager (openbox) where a case needs them.
class TestE2eTray : public QObject
{
    Q_OBJECT
private slots:
    void iconIsThereAndItsMenuWorks();
    void closeBox_data();
    void closeBox();
    void quietStartWithoutTrayIsMinimised();
    void iconAddedWhenTheTrayStartsLater();
    void menuWhileADialogIsOpen_data();
    void menuWhileADialogIsOpen();
    void windowsWholeAtScaleTwo();
};

void TestE2eTray::iconIsThereAndItsMenuWorks()
{
    ManagedDisplay display(ManagedDisplay::WindowManager::None);
    QVERIFY2(display.ok(), "no X server of our own");
    display.startTrayHost();
    E2eUser user;
    user.writeSetting(QStringLiteral("Favourites"), QStringLiteral("Fav2Name"), QStringLiteral("Second - Zone"));
    QProcess* vantrel = StartVantrel(display, user, {QStringLiteral("/Q")});
    XView view(display.name());

    // Quiet: the window is loaded but hidden, the icon is in the tray.
    QTRY_VERIFY2_WITH_TIMEOUT(view.trayIcon().has_value(), qPrintable(Describe(view)), 20000);
    QVERIFY(!view.editor() || !view.editor()->viewable);
    const QPoint icon = view.centre(view.trayIcon()->id);

    // The right button opens the menu; its first item brings the window back.
    QVERIFY(RightClick(display, icon));
    QTRY_VERIFY_WITH_TIMEOUT(view.menuShown(), 10000);
    QVERIFY(display.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QTRY_VERIFY2_WITH_TIMEOUT(view.editor() && view.editor()->viewable, qPrintable(Describe(view)), 10000);
    QVERIFY(!view.menuShown());

    // The close box hides it behind the icon again; a double click on the icon restores it.
    view.sendCloseBox(view.editor()->id);
    QTRY_VERIFY_WITH_TIMEOUT(!view.editor()->viewable, 10000);
    QCOMPARE(vantrel->state(), QProcess::Running);
    QVERIFY(display.xdotool({QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
                             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(view.editor()->viewable, 10000);

    // Exit, the last item, ends the program after writing its settings.
    QVERIFY(RightClick(display, icon));
    QTRY_VERIFY_WITH_TIMEOUT(view.menuShown(), 10000);
    QStringList keys;
    keys << QStringLiteral("key");
    for (int i = 0; i < 7; ++i) // Open, five favourites, Exit
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    QVERIFY(display.xdotool(keys));
    QVERIFY(vantrel->waitForFinished(15000));
    QCOMPARE(vantrel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vantrel->exitCode(), 0);
    QFile store(user.path(QStringLiteral("config/Vantrel/Vantrel.conf")));
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    QVERIFY2(stored.contains("Fav2Name=Second - Zone"), stored.constData());
    QVERIFY2(stored.contains("Fav5Path="), stored.constData());
}

void TestE2eTray::closeBox_data()
{
    QTest::addColumn<bool>("trayHost");
    QTest::newRow("tray host: hidden") << true;
    QTest::newRow("no tray host: minimised") << false;
}

void TestE2eTray::closeBox()
{
    QFETCH(bool, trayHost);
    ManagedDisplay display(ManagedDisplay::WindowManager::None);
    QVERIFY2(display.ok(), "no X server of our own");
    XView view(display.name());
    display.startWindowManager();
    QTRY_VERIFY_WITH_TIMEOUT(display.windowManagerReady(), 20000);
    QTest::qWait(300); // let it finish taking over the screen
    if (trayHost)
        display.startTrayHost();
    E2eUser user;
    QProcess* vantrel = StartVantrel(display, user, {});
    QTRY_VERIFY2_WITH_TIMEOUT(view.editor() && view.editor()->viewable && view.wmState(view.editor()->id) == 1,
                              qPrintable(Describe(view)), 20000);
    if (trayHost)
        QTRY_VERIFY_WITH_TIMEOUT(view.trayIcon().has_value(), 20000);

    view.sendCloseBox(view.editor()->id);
    QTRY_VERIFY2_WITH_TIMEOUT(!view.editor()->viewable, qPrintable(Describe(view)), 10000);
    // Iconic means the taskbar or the window manager can bring it back; with a tray
    // host the window is withdrawn behind the icon.
    QTRY_COMPARE_WITH_TIMEOUT(view.wmState(view.editor()->id), trayHost ? 0 : 3, 10000);
    QTest::qWait(500);
    QCOMPARE(vantrel->state(), QProcess::Running);
}

void TestE2eTray::quietStartWithoutTrayIsMinimised()
{
    ManagedDisplay display(ManagedDisplay::WindowManager::None);
    QVERIFY2(display.ok(), "no X server of our own");
    XView view(display.name());
    display.startWindowManager();
    QTRY_VERIFY_WITH_TIMEOUT(display.windowManagerReady(), 20000);
    QTest::qWait(300); // let it finish taking over the screen
    E2eUser user;
    QProcess* vantrel = StartVantrel(display, user, {QStringLiteral("/Q")});
    QTRY_VERIFY2_WITH_TIMEOUT(view.editor() && view.wmState(view.editor()->id) == 3, qPrintable(Describe(view)), 20000);
    QCOMPARE(vantrel->state(), QProcess::Running);
}

void TestE2eTray::iconAddedWhenTheTrayStartsLater()
{
    ManagedDisplay display(ManagedDisplay::WindowManager::None);
    QVERIFY2(display.ok(), "no X server of our own");
    E2eUser user;
    XView view(display.name());
    StartVantrel(display, user, {});
    QTRY_VERIFY_WITH_TIMEOUT(view.editor() && view.editor()->viewable, 20000);
    QVERIFY(!view.trayIcon().has_value());
    display.startTrayHost();
    QTRY_VERIFY2_WITH_TIMEOUT(view.trayIcon().has_value(), qPrintable(Describe(view)), 20000);
}

void TestE2eTray::menuWhileADialogIsOpen_data()
{
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("modified");
    QTest::newRow("options dialog") << QStringList{QStringLiteral("alt+o"), QStringLiteral("Return")}
                                    << QStringLiteral("Options") << false;
    QTest::newRow("message box") << QStringList{QStringLiteral("ctrl+p")} << QStringLiteral("Vantrel") << false;
    QTest::newRow("save prompt") << QStringList{QStringLiteral("alt+f"), QStringLiteral("x")}
                                 << QStringLiteral("Save Changes?") << true;
}

// A dialog of the program does not lock the tray menu: Open brings the editor (and
// the dialog with it) forward, Exit closes the dialog and ends the program the usual
// way, with the save prompt for unsaved changes.
void TestE2eTray::menuWhileADialogIsOpen()
{
    QFETCH(QStringList, opening);
    QFETCH(QString, title);
    QFETCH(bool, modified);
    ManagedDisplay display(ManagedDisplay::WindowManager::None);
    QVERIFY2(display.ok(), "no X server of our own");
    XView view(display.name());
    display.startWindowManager();
    QTRY_VERIFY_WITH_TIMEOUT(display.windowManagerReady(), 20000);
    QTest::qWait(300); // let it finish taking over the screen
    display.startTrayHost();
    E2eUser user;
    QProcess* vantrel = StartVantrel(display, user, {});
    QTRY_VERIFY2_WITH_TIMEOUT(view.editor() && view.editor()->viewable && view.wmState(view.editor()->id) == 1,
                              qPrintable(Describe(view)), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(view.trayIcon().has_value(), 20000);
    const QPoint icon = view.centre(view.trayIcon()->id);
    QTest::qWait(500); // the editor has the keyboard once the window manager has framed it
    if (modified) {
        // A click into the pilot's name, then a name.
        const QPoint name = view.origin(view.editor()->id) + QPoint(164, 64);
        QVERIFY(display.xdotool({QStringLiteral("mousemove"), QString::number(name.x()), QString::number(name.y()),
                                 QStringLiteral("click"), QStringLiteral("1")}));
        QVERIFY(display.xdotool({QStringLiteral("type"), QStringLiteral("Pilot")}));
    }
    for (const QString& key : opening) {
        QVERIFY(display.xdotool({QStringLiteral("key"), key}));
        QTest::qWait(300);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(view.shown(title), qPrintable(Describe(view)), 10000);

    // Open: the menu opens over the dialog and brings the editor back.
    QVERIFY(RightClick(display, icon));
    QTRY_VERIFY2_WITH_TIMEOUT(view.menuShown(), qPrintable(Describe(view)), 10000);
    QVERIFY(display.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(!view.menuShown(), 10000);
    QVERIFY(view.editor()->viewable);
    QVERIFY(view.shown(title));
    QCOMPARE(vantrel->state(), QProcess::Running);

    // Exit: the dialog goes, and the program ends.
    QVERIFY(RightClick(display, icon));
    QTRY_VERIFY_WITH_TIMEOUT(view.menuShown(), 10000);
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < 7; ++i) // Open, five favourites, Exit
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    QVERIFY(display.xdotool(keys));
    if (modified) {
        // Unsaved changes are asked about once more, now for the exit: No ends it.
        QTest::qWait(500);
        QTRY_VERIFY2_WITH_TIMEOUT(view.shown(title), qPrintable(Describe(view)), 10000);
        QVERIFY(display.xdotool({QStringLiteral("key"), QStringLiteral("alt+n")}));
    }
    QVERIFY2(vantrel->waitForFinished(15000), qPrintable(Describe(view)));
    QCOMPARE(vantrel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vantrel->exitCode(), 0);
}

// At a scale of two a 1280 by 1024 screen is 640 by 512 of the program's pixels: the
// editor from its default place and the dialogs all stay whole on it.
void TestE2eTray::windowsWholeAtScaleTwo()
{
    ManagedDisplay display(ManagedDisplay::WindowManager::None, QStringLiteral("1280x1024x24"));
    QVERIFY2(display.ok(), "no X server of our own");
    XView view(display.name());
    display.startWindowManager();
    QTRY_VERIFY_WITH_TIMEOUT(display.windowManagerReady(), 20000);
    QTest::qWait(300); // let it finish taking over the screen
    E2eUser user;
    QDir(user.dir.path()).mkpath(QStringLiteral("game"));
    QFile zones(user.path(QStringLiteral("game/favorite.lst")));
    QVERIFY(zones.open(QIODevice::WriteOnly));
    zones.close();
    user.writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"),
                      QDir::toNativeSeparators(user.path(QStringLiteral("game"))));
    QProcessEnvironment env = user.environment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    QProcess* vantrel = display.start(QStringLiteral(VANTREL_BINARY), {}, env);
    const QRect screen = view.screenRect();
    QCOMPARE(screen, QRect(0, 0, 1280, 1024));
    QTRY_VERIFY2_WITH_TIMEOUT(view.editor() && view.editor()->viewable && view.wmState(view.editor()->id) == 1,
                              qPrintable(Describe(view)), 20000);
    const auto whole = [&](xcb_window_t window) {
        const QRect frame = view.framed(window);
        return screen.contains(frame)
                   ? QString()
                   : QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(whole(view.editor()->id).isEmpty(), qPrintable(whole(view.editor()->id)), 10000);
    QTest::qWait(500); // the editor has the keyboard once the window manager has framed it

    const QList<std::pair<QStringList, QString>> dialogs{
        {{QStringLiteral("alt+o"), QStringLiteral("Return")}, QStringLiteral("Options")},
        {{QStringLiteral("alt+h"), QStringLiteral("a")}, QStringLiteral("About Vantrel")},
        {{QStringLiteral("alt+h"), QStringLiteral("v")},
         vantrel::VersionedTitle() + QStringLiteral(" Readme/Revision Notes")}};
    for (const auto& [keys, title] : dialogs) {
        for (const QString& key : keys) {
            QVERIFY(display.xdotool({QStringLiteral("key"), key}));
            QTest::qWait(300);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(view.titled(title).has_value(), qPrintable(Describe(view)), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(whole(view.titled(title)->id).isEmpty(),
                                  qPrintable(title + u' ' + whole(view.titled(title)->id)), 10000);
        QVERIFY(display.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(!view.titled(title).has_value(), 10000);
    }
    QCOMPARE(vantrel->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestE2eTray)
#include "tst_e2e_tray.moc"
