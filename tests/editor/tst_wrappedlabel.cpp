// SPDX-License-Identifier: GPL-3.0-or-later
// The wrapped label keeps the heights it measured: it must answer exactly as a plain
// wrapped label does, also after whatever it was measured with has changed.
#include "editor/ui/EditorWidgets.h"

#include <QFont>
#include <QLabel>
#include <QTest>

#include <functional>

using namespace vantrel;

namespace {

using Change = std::function<void(QLabel&)>;

// At the narrow widths used below this text needs several lines and at the wide ones fewer, so the
// height really depends on the width asked for.
const QString kText = QStringLiteral("WARNING! - It is NOT recommended that you alter ANY of these settings.  "
                                     "YOU HAVE BEEN WARNED!");

} // namespace

// QTest columns carry their values in a QVariant, which needs the type declared. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestWrappedLabel : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one change that both labels undergo alike. "nothing" is the control, where
    // heights measured before are still right afterwards.
    void answersAsAPlainLabel_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("nothing") << Change([](QLabel&) {});
        QTest::newRow("text") << Change([](QLabel& l) { l.setText(kText + kText); });
        QTest::newRow("font") << Change([](QLabel& l) {
            QFont f = l.font();
            f.setPointSizeF(f.pointSizeF() * 2);
            l.setFont(f);
        });
        QTest::newRow("margin") << Change([](QLabel& l) { l.setMargin(12); });
        QTest::newRow("indent") << Change([](QLabel& l) { l.setIndent(30); });
        QTest::newRow("contents margins") << Change([](QLabel& l) { l.setContentsMargins(20, 0, 25, 4); });
        QTest::newRow("frame") << Change([](QLabel& l) {
            l.setFrameShape(QFrame::Box);
            l.setLineWidth(5);
        });
        QTest::newRow("rich text") << Change([](QLabel& l) {
            l.setTextFormat(Qt::RichText);
            l.setText(QStringLiteral("<b>") + kText + QStringLiteral("</b> <big>") + kText + QStringLiteral("</big>"));
        });
        QTest::newRow("selectable") << Change([](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); });
        // This changes the height at a narrow width while text, font and margins stay as they
        // were.
        QTest::newRow("no wrapping") << Change([](QLabel& l) { l.setWordWrap(false); });
    }

    void answersAsAPlainLabel()
    {
        QFETCH(Change, change);
        WrappedLabel wrapped(kText, nullptr);
        QLabel plain(kText);
        plain.setWordWrap(true);
        // 60 and 150 come back after other widths, so a height asked for before is asked for again
        // within one round as well as after the change.
        const QList<int> widths{60, 150, 60, 333, 150, 1000, 60};
        // Measured before the change, so that kept heights would show.
        for (int width : widths)
            QCOMPARE(wrapped.heightForWidth(width), plain.heightForWidth(width));
        change(wrapped);
        change(plain);
        for (int width : widths)
            QCOMPARE(wrapped.heightForWidth(width), plain.heightForWidth(width));
    }

    // 40 to 397 in steps of 7 makes 52 different widths. The second round asks for them all again,
    // and the answers must match whether a height was still kept or had to be measured anew.
    void keepsOnlyAFewWidths()
    {
        WrappedLabel wrapped(kText, nullptr);
        QLabel plain(kText);
        plain.setWordWrap(true);
        for (int width = 40; width < 400; width += 7)
            QCOMPARE(wrapped.heightForWidth(width), plain.heightForWidth(width));
        for (int width = 40; width < 400; width += 7)
            QCOMPARE(wrapped.heightForWidth(width), plain.heightForWidth(width));
    }
};

QTEST_MAIN(TestWrappedLabel)
#include "tst_wrappedlabel.moc"
