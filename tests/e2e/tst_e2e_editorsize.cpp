// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's size under a window manager, with and without what a start keeps for
// the next one: the hidden tab pages answer for their sizes as in the last run until
// the window is drawn, and that must never leave the window at another size than a
// start that measures every page, whatever changed since (the fonts, the sizes kept).
#include "E2eSupport.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QThread>

#include <optional>

using namespace vantrel::e2e;

namespace {

// fontconfig's answer for the desktop's sans-serif face, another font than the usual
// one: the font asked for stays the same, the font drawn is another.
const QByteArray kOtherSans = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>sans-serif</family><prefer><family>URW Bookman</family></prefer></alias>
  <alias binding="strong"><family>Sans Serif</family><prefer><family>URW Bookman</family></prefer></alias>
</fontconfig>
)";

// The editor as it came on the screen, once it stopped changing (it is sized anew once
// the window manager has framed it, and once its pages are measured after the first
// paint).
struct EditorOnScreen
{
    QSize size;     // of its frame
    QImage picture; // the frame and what it holds
};

std::optional<ScreenWindow> Editor(const ManagedDisplay& display)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.title.startsWith(QLatin1String("Vantrel v")))
            return w;
    return std::nullopt;
}

class EditorSizes
{
public:
    EditorSizes()
    {
        m_user.makeGameFolder();
        QDir().mkpath(m_user.path(QStringLiteral("cache")));
    }

    bool ok() const { return m_display.ok(); }

    // fontconfig draws the sans-serif face in another font from the next start on, or
    // in the usual one again.
    void useOtherSans(bool other)
    {
        const QString conf = m_user.path(QStringLiteral("config/fontconfig/fonts.conf"));
        QDir().mkpath(QFileInfo(conf).path());
        QFile file(conf);
        if (other && file.open(QIODevice::WriteOnly))
            file.write(kOtherSans);
        else if (!other)
            file.remove();
    }

    QString keptSizesFile() const { return m_user.path(QStringLiteral("cache/Vantrel/editor-page-sizes.txt")); }

    // The kept sizes, and the key they were kept under (the first line).
    QByteArray keptSizes() const
    {
        QFile file(keptSizesFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray keptKey() const { return keptSizes().split('\n').front(); }

    // Starts the program, waits until the editor is mapped and has stopped changing
    // (the kept sizes are checked right after the first paint), and ends it.
    EditorOnScreen start(bool keeping)
    {
        QProcessEnvironment env = m_display.environment(m_user.environment());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_user.path(QStringLiteral("cache")));
        if (!keeping)
            env.insert(QStringLiteral("VANTREL_NO_CACHE"), QStringLiteral("1"));
        // The pointer away from where the window may come, which it would light up.
        m_display.run(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010")});
        QProcess vantrel;
        vantrel.setProcessEnvironment(env);
        vantrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        EndWithTheTest(vantrel);
        vantrel.start(QStringLiteral(VANTREL_BINARY), {});
        EditorOnScreen shown;
        QDeadlineTimer deadline(20000);
        std::optional<ScreenWindow> editor;
        while (vantrel.waitForStarted() && !(editor = Editor(m_display)) && !deadline.hasExpired())
            QThread::msleep(2);
        if (editor) {
            QRect last = editor->frame;
            QElapsedTimer unchanged;
            unchanged.start();
            while (unchanged.elapsed() < 1500 && !deadline.hasExpired()) {
                QThread::msleep(20);
                editor = Editor(m_display);
                if (editor && editor->frame != last) {
                    last = editor->frame;
                    unchanged.restart();
                }
            }
            shown.size = last.size();
            const QString png = m_user.path(QStringLiteral("tmp/screen.png"));
            if (m_display.screenshot(png))
                shown.picture = QImage(png).copy(last);
        }
        vantrel.kill();
        vantrel.waitForFinished();
        return shown;
    }

private:
    ManagedDisplay m_display;
    E2eUser m_user;
};

// Where the two pictures differ, more than a text cursor's blink.
bool PicturesAlike(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return false;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing < 40;
}

// The kept sizes of every hidden page changed by the function, their key left alone.
bool ChangeKeptSizes(const QString& path, int by)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    bool changed = false;
    for (QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && (parts[0] == "hint" || parts[0] == "minimum" || parts[0] == "height")) {
            const int width = parts[0] == "height" ? parts[1].toInt() : std::max(1, parts[1].toInt() + by);
            line = parts[0] + ' ' + QByteArray::number(width) + ' '
                   + QByteArray::number(std::max(1, parts[2].toInt() + by));
            changed = true;
        }
    }
    return changed && file.open(QIODevice::WriteOnly) && file.write(lines.join('\n')) > 0;
}

// The pages' names and size hints of kept sizes.
QList<QByteArray> PageHints(const QByteArray& kept)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : kept.split('\n'))
        if (line.startsWith("page ") || line.startsWith("hint ") || line.startsWith("minimum "))
            lines << line;
    return lines;
}

} // namespace

class TestE2eEditorSize : public QObject
{
    Q_OBJECT
private slots:
    void keptSizesOpenTheEditorAsMeasured();
    void anotherFontDrawnIsMeasuredAnew();
    void wrongKeptSizesAreMended_data();
    void wrongKeptSizesAreMended();
};

void TestE2eEditorSize::keptSizesOpenTheEditorAsMeasured()
{
    EditorSizes editor;
    QVERIFY2(editor.ok(), "no X server with openbox");
    const EditorOnScreen measured = editor.start(false);
    QVERIFY(!measured.size.isEmpty());
    // Without keeping, nothing is kept.
    QVERIFY(!QFile::exists(editor.keptSizesFile()));
    // The first start keeps the sizes, the second opens with them and finds them right:
    // nothing is written again.
    const EditorOnScreen first = editor.start(true);
    const QByteArray kept = editor.keptSizes();
    QVERIFY(!kept.isEmpty());
    const QDateTime written = QFileInfo(editor.keptSizesFile()).lastModified();
    const EditorOnScreen second = editor.start(true);
    QCOMPARE(editor.keptSizes(), kept);
    QCOMPARE(QFileInfo(editor.keptSizesFile()).lastModified(), written);
    for (const EditorOnScreen& shown : {first, second}) {
        QCOMPARE(shown.size, measured.size);
        QVERIFY(PicturesAlike(shown.picture, measured.picture));
    }
    // Keeping off again: the kept sizes are neither read nor written.
    QCOMPARE(editor.start(false).size, measured.size);
    QCOMPARE(QFileInfo(editor.keptSizesFile()).lastModified(), written);
}

void TestE2eEditorSize::anotherFontDrawnIsMeasuredAnew()
{
    EditorSizes editor;
    QVERIFY2(editor.ok(), "no X server with openbox");
    const EditorOnScreen usual = editor.start(false);
    editor.useOtherSans(true);
    const EditorOnScreen other = editor.start(false);
    // The other font takes another room: the test means something.
    QVERIFY2(other.size != usual.size, "the other font gave the editor the same size");
    editor.useOtherSans(false);
    QCOMPARE(editor.start(true).size, usual.size);
    const QByteArray usualKey = editor.keptKey();
    // Kept for the usual font and drawn in the other, and the other way round: the
    // kept sizes are not the font's, and the window comes out as measured.
    for (const bool otherSans : {true, false, true}) {
        editor.useOtherSans(otherSans);
        const EditorOnScreen& measured = otherSans ? other : usual;
        const EditorOnScreen shown = editor.start(true);
        QCOMPARE(shown.size, measured.size);
        QVERIFY(PicturesAlike(shown.picture, measured.picture));
        QCOMPARE(editor.keptKey() == usualKey, !otherSans);
    }
}

void TestE2eEditorSize::wrongKeptSizesAreMended_data()
{
    QTest::addColumn<int>("by");
    QTest::newRow("kept larger") << 150;
    QTest::newRow("kept smaller") << -150;
}

// Sizes kept under the right key but wrong (a page changed in a way the key does not
// see): the start that finds them measures the pages once the window is drawn, and
// the window takes its own size, larger or smaller, with no empty band left.
void TestE2eEditorSize::wrongKeptSizesAreMended()
{
    QFETCH(int, by);
    EditorSizes editor;
    QVERIFY2(editor.ok(), "no X server with openbox");
    const EditorOnScreen measured = editor.start(false);
    editor.start(true);
    const QByteArray right = editor.keptSizes();
    QVERIFY(ChangeKeptSizes(editor.keptSizesFile(), by));
    const EditorOnScreen mended = editor.start(true);
    QCOMPARE(mended.size, measured.size);
    QVERIFY(PicturesAlike(mended.picture, measured.picture));
    // The sizes kept for the next start are the right ones again (with the heights for
    // the widths the wrong size asked about, until a start no longer asks them).
    QCOMPARE(PageHints(editor.keptSizes()), PageHints(right));
    QCOMPARE(editor.start(true).size, measured.size);
    QCOMPARE(editor.keptSizes(), right);
}

QTEST_GUILESS_MAIN(TestE2eEditorSize)
#include "tst_e2e_editorsize.moc"
