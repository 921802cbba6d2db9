// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogFilter.h"
#include "logutil/LogTypes.h"
#include "logutil/StoredLog.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/LogListView.h"

#include <QAbstractListModel>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <limits>
#include <memory>

using namespace vantrel;

namespace {

constexpr int kRowExtent = 3000; // as wide as the log window's rows are at least
constexpr int kPageRows = 10;    // whole rows in the viewport of these tests

// Rows "  Ann> line N", the first `firstLength` characters long when given.
ShownLines LogRows(int rows, int firstLength = 0)
{
    auto log = std::make_shared<StoredLog>();
    log->reserveLines(rows);
    ShownLines shown;
    shown.log = log;
    for (int i = 0; i < rows; ++i) {
        QByteArray text = "  Ann> line " + QByteArray::number(i);
        if (i == 0 && firstLength > text.size())
            text += QByteArray(firstLength - text.size(), 'x');
        log->append(text, LogPublic, 1);
        shown.lines.push_back(static_cast<quint32>(i));
    }
    return shown;
}

// As many rows as a list can have, with nothing behind them.
class CountedRows : public QAbstractListModel
{
public:
    explicit CountedRows(int rows)
        : m_rows(rows)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row())) : QVariant();
    }

private:
    int m_rows;
};

// The view as the log window sets it up, over `model`, with a viewport of ten and a
// half rows.
struct Fixture
{
    explicit Fixture(QAbstractItemModel* over)
        : owned(over)
        , model(over)
    {
        view.setModel(model);
        view.setItemDelegate(new WideRowDelegate(kRowExtent, &view));
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.resize(720, 300);
        view.show();
        fitRows();
    }
    // Sizes the view so that ten and a half rows of the current font fit in it.
    void fitRows()
    {
        const int rowHeight = std::max(1, rowSize().height());
        view.resize(720, view.height() - view.viewport()->height() + kPageRows * rowHeight + rowHeight / 2);
        QCoreApplication::processEvents();
    }
    QSize rowSize() const
    {
        const int rows = model->rowCount();
        return rows > 0 ? view.rowSize() : QSize(0, 20);
    }
    int rowHeight() const { return rowSize().height(); }
    int top() const { return view.verticalScrollBar()->value(); }
    QModelIndex index(int row) const { return model->index(row, 0); }
    // The selected rows as ranges, "[2-4][7-7]".
    QString selectedRows() const
    {
        QString text;
        const int rows = model->rowCount();
        for (int row = 0; row < rows; ++row) {
            if (!view.selectionModel()->isRowSelected(row, QModelIndex()))
                continue;
            int last = row;
            while (last + 1 < rows && view.selectionModel()->isRowSelected(last + 1, QModelIndex()))
                ++last;
            text += QStringLiteral("[%1-%2]").arg(row).arg(last);
            row = last;
        }
        return text;
    }

    std::unique_ptr<QAbstractItemModel> owned; // outlives the view
    QAbstractItemModel* model;
    LogListView view;
};

LogLinesModel* LinesModel(const ShownLines& shown)
{
    auto* model = new LogLinesModel;
    model->setShown(shown);
    return model;
}

// "S+Down C+Space End": keys with Shift or Control held.
void Press(QWidget* widget, const QString& keys)
{
    static const QHash<QString, Qt::Key> names{
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Space"), Qt::Key_Space},   {QStringLiteral("A"), Qt::Key_A},
    };
    for (QString key : keys.split(u' ', Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers modifiers;
        if (key.startsWith(QStringLiteral("S+")))
            modifiers = Qt::ShiftModifier;
        else if (key.startsWith(QStringLiteral("C+")))
            modifiers = Qt::ControlModifier;
        if (modifiers != Qt::NoModifier)
            key = key.mid(2);
        QVERIFY2(names.contains(key), qPrintable(key));
        QTest::keyClick(widget, names.value(key), modifiers);
    }
}

} // namespace

class TestLogListView : public QObject
{
    Q_OBJECT
private slots:
    void placesFollowFromTheRowNumber_data();
    void placesFollowFromTheRowNumber();
    void keysMoveAndExtendAsInAList_data();
    void keysMoveAndExtendAsInAList();
    void scrollToFarRows_data();
    void scrollToFarRows();
    void scrollsSidewaysOverLongRows_data();
    void scrollsSidewaysOverLongRows();
    void followsTheModel_data();
    void followsTheModel();
    void appendedLinesShowAtTheEnd();
    void viewOverNoRows();
    void mouseSelectsRows();
};

void TestLogListView::placesFollowFromTheRowNumber_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("rowsDown"); // the point's y in rows from the viewport's top
    QTest::addColumn<int>("expected");

    QTest::newRow("first row") << 200 << 0 << 10 << 0.0 << 0;
    QTest::newRow("second row") << 200 << 0 << 10 << 1.5 << 1;
    QTest::newRow("right edge of a row") << 200 << 0 << kRowExtent - 1 << 0.5 << 0;
    QTest::newRow("past the right edge") << 200 << 0 << kRowExtent << 0.5 << -1;
    QTest::newRow("left of the rows") << 200 << 0 << -1 << 0.5 << -1;
    QTest::newRow("above the first row") << 200 << 0 << 10 << -0.5 << -1;
    QTest::newRow("below the last of few rows") << 3 << 0 << 10 << 3.5 << -1;
    QTest::newRow("scrolled") << 200 << 40 << 10 << 2.5 << 42;
    QTest::newRow("above the viewport when scrolled") << 200 << 40 << 10 << -0.5 << 39;
    QTest::newRow("last row at the end") << 200 << 190 << 10 << 9.5 << 199;
    QTest::newRow("past the end") << 200 << 190 << 10 << 10.2 << -1;
    QTest::newRow("a million rows, far down") << 1000000 << 765432 << 10 << 3.5 << 765435;
}

void TestLogListView::placesFollowFromTheRowNumber()
{
    QFETCH(int, rows);
    QFETCH(int, topRow);
    QFETCH(int, x);
    QFETCH(double, rowsDown);
    QFETCH(int, expected);
    Fixture f(LinesModel(LogRows(rows)));
    f.view.scrollTo(f.index(topRow), QAbstractItemView::PositionAtTop);
    QCOMPARE(f.top(), topRow);
    const int h = f.rowHeight();
    QVERIFY(h > 0);
    const QPoint point(x, static_cast<int>(std::floor(rowsDown * h)));
    QCOMPARE(f.view.indexAt(point).row(), expected);
    if (expected >= 0) {
        // The row's rectangle is where the point found it, as wide as the rows.
        const QRect rect = f.view.visualRect(f.index(expected));
        QVERIFY(rect.contains(point));
        QCOMPARE(rect.top(), (expected - topRow) * h);
        QCOMPARE(rect.height(), h);
        QCOMPARE(rect.left(), 0);
        QCOMPARE(rect.width(), kRowExtent);
    }
    // Every row's rectangle follows the one above it.
    for (int row : {0, topRow, rows - 1})
        QCOMPARE(f.view.visualRect(f.index(row)).top(), (row - topRow) * h);
    QVERIFY(!f.view.visualRect(QModelIndex()).isValid());
}

void TestLogListView::keysMoveAndExtendAsInAList_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("topRow");

    // A page moves by the rows of a page but one; the list scrolls to keep the
    // current row in sight.
    QTest::newRow("down") << 200 << 0 << "Down Down" << 2 << "[2-2]" << 0;
    QTest::newRow("page down twice") << 200 << 2 << "PageDown PageDown" << 20 << "[20-20]" << 11;
    QTest::newRow("end then page up") << 200 << 0 << "End PageUp PageUp" << 181 << "[181-181]" << 181;
    QTest::newRow("home") << 200 << 100 << "Home" << 0 << "[0-0]" << 0;
    QTest::newRow("stays at the end") << 200 << 199 << "Down PageDown End" << 199 << "[199-199]" << 190;
    QTest::newRow("stays at the top") << 200 << 0 << "Up PageUp" << 0 << "[0-0]" << 0;
    QTest::newRow("sideways keeps the row") << 200 << 3 << "Right Left" << 3 << "[3-3]" << 0;
    // Shift extends from the row the extension began at, either way.
    QTest::newRow("shift extends") << 200 << 5 << "S+Down S+Down S+PageDown" << 16 << "[5-16]" << 7;
    QTest::newRow("shift back over the start") << 200 << 5 << "S+Down S+Up S+Up" << 4 << "[4-5]" << 0;
    QTest::newRow("shift end") << 200 << 150 << "S+End" << 199 << "[150-199]" << 190;
    // Control moves without selecting; Shift then extends from there.
    QTest::newRow("control moves") << 200 << 5 << "C+Down C+Down" << 7 << "[5-5]" << 0;
    QTest::newRow("then shift extends from there") << 200 << 5 << "C+Down C+Down S+Down" << 8 << "[7-8]" << 0;
    QTest::newRow("control A") << 200 << 3 << "C+A" << 3 << "[0-199]" << 0;
    // With every row in sight a page is all of them.
    QTest::newRow("few rows, page down") << 3 << 0 << "PageDown" << 2 << "[2-2]" << 0;
    QTest::newRow("few rows, page up") << 3 << 2 << "PageUp" << 0 << "[0-0]" << 0;
    QTest::newRow("a million rows") << 1000000 << 0 << "End S+Home" << 0 << "[0-999999]" << 0;
    QTest::newRow("a million rows, pages")
        << 1000000 << 999999 << "PageUp S+PageUp" << 999981 << "[999981-999990]" << 999981;
}

void TestLogListView::keysMoveAndExtendAsInAList()
{
    QFETCH(int, rows);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, current);
    QFETCH(QString, selected);
    QFETCH(int, topRow);
    Fixture f(LinesModel(LogRows(rows)));
    QCOMPARE(f.view.verticalScrollBar()->pageStep(), rows > kPageRows ? kPageRows : rows + 1);
    f.view.setCurrentIndex(f.index(start));
    Press(&f.view, keys);
    QCOMPARE(f.view.currentIndex().row(), current);
    QCOMPARE(f.selectedRows(), selected);
    QCOMPARE(f.top(), topRow);
}

void TestLogListView::scrollToFarRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("topRow");

    using V = QAbstractItemView;
    const int million = 1000000;
    QTest::newRow("in sight stays") << million << 0 << 3 << int(V::EnsureVisible) << 0;
    QTest::newRow("below comes up to the bottom") << million << 0 << 500000 << int(V::EnsureVisible) << 499991;
    QTest::newRow("above goes to the top") << million << 500000 << 100 << int(V::EnsureVisible) << 100;
    QTest::newRow("at the top") << million << 0 << 500000 << int(V::PositionAtTop) << 500000;
    QTest::newRow("at the bottom") << million << 0 << 500000 << int(V::PositionAtBottom) << 499991;
    QTest::newRow("in the centre") << million << 0 << 500000 << int(V::PositionAtCenter) << 499995;
    QTest::newRow("the last row at the top")
        << million << 0 << million - 1 << int(V::PositionAtTop) << million - kPageRows;
    QTest::newRow("the first row at the bottom") << million << 10 << 0 << int(V::PositionAtBottom) << 0;
    // Rows far beyond any sum of pixels an int holds.
    const int most = std::numeric_limits<int>::max();
    QTest::newRow("the last of all rows") << most << 0 << most - 1 << int(V::EnsureVisible) << most - kPageRows;
    QTest::newRow("back to the first of all") << most << most - kPageRows << 0 << int(V::EnsureVisible) << 0;
    QTest::newRow("the middle of all") << most << 0 << most / 2 << int(V::PositionAtCenter) << most / 2 - 5;
}

void TestLogListView::scrollToFarRows()
{
    QFETCH(int, rows);
    QFETCH(int, from);
    QFETCH(int, row);
    QFETCH(int, hint);
    QFETCH(int, topRow);
    Fixture f(rows > 1000000 ? static_cast<QAbstractItemModel*>(new CountedRows(rows)) : LinesModel(LogRows(rows)));
    // The scroll bar counts rows: its last value shows the last page.
    QCOMPARE(f.view.verticalScrollBar()->maximum(), rows - kPageRows);
    f.view.scrollTo(f.index(from), QAbstractItemView::PositionAtTop);
    QCOMPARE(f.top(), from);
    f.view.scrollTo(f.index(row), QAbstractItemView::ScrollHint(hint));
    QCOMPARE(f.top(), topRow);
    // The row is in sight, where the point finds it.
    const QRect rect = f.view.visualRect(f.index(row));
    QVERIFY(f.view.viewport()->rect().contains(rect.topLeft()));
    QCOMPARE(f.view.indexAt(rect.center()).row(), row);
    // Rows far away keep their order without overflowing.
    const QRect first = f.view.visualRect(f.index(0));
    const QRect last = f.view.visualRect(f.index(rows - 1));
    QVERIFY(first.isValid() && last.isValid());
    QVERIFY(first.top() <= rect.top() && rect.top() <= last.top());
    f.view.viewport()->repaint(); // draws the rows in sight only
}

void TestLogListView::scrollsSidewaysOverLongRows_data()
{
    QTest::addColumn<int>("firstLength");
    QTest::addColumn<bool>("widerThanTheExtent");

    QTest::newRow("short rows") << 0 << false;
    QTest::newRow("a long first row") << 1000 << true;
}

void TestLogListView::scrollsSidewaysOverLongRows()
{
    QFETCH(int, firstLength);
    QFETCH(bool, widerThanTheExtent);
    Fixture f(LinesModel(LogRows(50, firstLength)));
    QScrollBar* bar = f.view.horizontalScrollBar();
    const int width = f.view.viewport()->width();
    // The rows are as wide as the first row's hint, and at least the extent.
    const int rowWidth = f.view.rowSize().width();
    QCOMPARE(rowWidth > kRowExtent, widerThanTheExtent);
    QVERIFY(rowWidth >= kRowExtent);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), rowWidth - width);
    QCOMPARE(bar->pageStep(), width);
    QCOMPARE(f.view.visualRect(f.index(7)).width(), rowWidth);

    bar->setValue(bar->maximum());
    const QRect rect = f.view.visualRect(f.index(7));
    QCOMPARE(rect.left(), -bar->maximum());
    QCOMPARE(rect.right(), width - 1); // the rows' right end is at the viewport's
    QCOMPARE(f.view.indexAt(QPoint(width - 1, rect.top())).row(), 7);
    QCOMPARE(f.view.indexAt(QPoint(0, rect.top())).row(), 7);
    // Going up and down keeps the sideways place.
    f.view.setCurrentIndex(f.index(7));
    Press(&f.view, QStringLiteral("Down Down"));
    QCOMPARE(bar->value(), bar->maximum());
}

void TestLogListView::followsTheModel_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("topRow");

    // At the end of 200 rows, then the model changes under the view.
    QTest::newRow("reset to fewer rows") << 200 << "reset 50" << 50 << 40;
    QTest::newRow("reset to rows that fit") << 200 << "reset 5" << 5 << 0;
    QTest::newRow("reset to none") << 200 << "reset 0" << 0 << 0;
    QTest::newRow("rows removed at the end") << 200 << "remove 150 50" << 150 << 140;
    QTest::newRow("rows removed at the top") << 200 << "remove 0 100" << 100 << 90;
    QTest::newRow("every row removed") << 200 << "remove 0 200" << 0 << 0;
    QTest::newRow("rows added at the end") << 200 << "insert 200 30" << 230 << 190;
    QTest::newRow("rows added to an empty list") << 0 << "insert 0 30" << 30 << 0;
}

void TestLogListView::followsTheModel()
{
    QFETCH(int, rows);
    QFETCH(QString, change);
    QFETCH(int, rowsAfter);
    QFETCH(int, topRow);
    QStringList texts;
    for (int i = 0; i < rows; ++i)
        texts += QStringLiteral("  Ann> line %1").arg(i);
    auto* model = new QStringListModel(texts);
    Fixture f(model);
    f.view.scrollToBottom();
    const QStringList words = change.split(u' ');
    if (words[0] == u"reset") {
        model->setStringList(texts.mid(0, words[1].toInt()));
    } else if (words[0] == u"remove") {
        model->removeRows(words[1].toInt(), words[2].toInt());
    } else {
        model->insertRows(words[1].toInt(), words[2].toInt());
        for (int row = words[1].toInt(); row < model->rowCount(); ++row)
            model->setData(model->index(row), QStringLiteral("  Ben> added %1").arg(row));
    }
    QCOMPARE(model->rowCount(), rowsAfter);
    // The scroll bar follows at once, without waiting for the event loop.
    const int page = f.view.verticalScrollBar()->pageStep();
    QCOMPARE(f.view.verticalScrollBar()->maximum(), rowsAfter > kPageRows ? rowsAfter - page : 0);
    QCOMPARE(f.top(), topRow);
    QCOMPARE(f.view.indexAt(QPoint(1, 1)).row(), rowsAfter > 0 ? topRow : -1);
    // Once the window has laid out anew (a scroll bar may have come or gone), the
    // last row is reached as before.
    QCoreApplication::processEvents();
    if (rowsAfter > 0) {
        QVERIFY(f.rowHeight() > 0);
        f.view.scrollTo(f.index(rowsAfter - 1));
        QCOMPARE(f.view.indexAt(f.view.visualRect(f.index(rowsAfter - 1)).center()).row(), rowsAfter - 1);
    }
    QCOMPARE(f.top(), std::max(0, rowsAfter - f.view.verticalScrollBar()->pageStep()));
}

// Follow Log appends the new lines at the end: a list kept at its end shows them.
void TestLogListView::appendedLinesShowAtTheEnd()
{
    ShownLines shown = LogRows(100);
    auto log = std::const_pointer_cast<StoredLog>(shown.log);
    auto* model = LinesModel(shown);
    Fixture f(model);
    f.view.scrollToBottom();
    QCOMPARE(f.top(), 90);
    std::vector<quint32> added;
    for (int i = 100; i < 125; ++i) {
        log->append("  Ben> new " + QByteArray::number(i), LogPublic, 2);
        added.push_back(static_cast<quint32>(i));
    }
    model->appendLines(added, 0);
    QCOMPARE(f.view.verticalScrollBar()->maximum(), 125 - kPageRows);
    QCOMPARE(f.top(), 90); // as it was, until the window scrolls
    f.view.scrollToBottom();
    QCOMPARE(f.top(), 115);
    const QModelIndex last = f.view.indexAt(QPoint(1, (kPageRows - 1) * f.rowHeight() + 1));
    QCOMPARE(last.row(), 124);
    QCOMPARE(last.data().toString(), QStringLiteral("  Ben> new 124"));
    // Tags that grow wider redraw the rows, and the first row's size is taken again.
    model->appendLines({}, 4);
    QCOMPARE(f.index(0).data().toString(), QStringLiteral("{0001}   Ann> line 0"));
    QCOMPARE(f.view.verticalScrollBar()->maximum(), 125 - kPageRows);
}

void TestLogListView::viewOverNoRows()
{
    Fixture f(LinesModel(LogRows(0)));
    QCOMPARE(f.view.verticalScrollBar()->maximum(), 0);
    QCOMPARE(f.view.horizontalScrollBar()->maximum(), 0);
    QVERIFY(!f.view.horizontalScrollBar()->isVisible());
    QVERIFY(!f.view.indexAt(QPoint(0, 0)).isValid());
    QVERIFY(!f.view.visualRect(f.model->index(0, 0)).isValid());
    Press(&f.view, QStringLiteral("Down PageDown End S+Home C+A"));
    QVERIFY(!f.view.currentIndex().isValid());
    QVERIFY(f.selectedRows().isEmpty());
    f.view.keyboardSearch(QStringLiteral("a"));
    QVERIFY(!f.view.currentIndex().isValid());
    f.view.scrollToBottom();
    QCOMPARE(f.top(), 0);
    f.view.viewport()->repaint();
}

// A click selects its row, Shift+click the rows from the last click, Control+click
// adds one; a drag selects the rows it passes.
void TestLogListView::mouseSelectsRows()
{
    Fixture f(LinesModel(LogRows(200)));
    const int h = f.rowHeight();
    QWidget* viewport = f.view.viewport();
    f.view.scrollTo(f.index(20), QAbstractItemView::PositionAtTop);
    const auto at = [h](int rowsDown) { return QPoint(30, rowsDown * h + h / 2); };
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(2));
    QCOMPARE(f.view.currentIndex().row(), 22);
    QCOMPARE(f.selectedRows(), QStringLiteral("[22-22]"));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(5));
    QCOMPARE(f.selectedRows(), QStringLiteral("[22-25]"));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, at(0));
    QCOMPARE(f.selectedRows(), QStringLiteral("[20-20][22-25]"));
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(1));
    QTest::mouseMove(viewport, at(4));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(4));
    QCOMPARE(f.selectedRows(), QStringLiteral("[21-24]"));
    QCOMPARE(f.view.currentIndex().row(), 24);
}

QTEST_MAIN(TestLogListView)
#include "tst_loglistview.moc"
