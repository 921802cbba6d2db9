// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

class QKeyEvent;

namespace vantrel {

// A spinner beside a text box (its buddy): a press on the upper half steps the number
// in the box up, on the lower half down, within the range, by singleStep(); holding
// the button repeats. The Up and Down keys in the box do the same, the keyboard's
// own repeat standing in for the button's. The number is taken from the box's text
// at each press, so typing and spinning mix. sliderPressed() and sliderReleased()
// report the button or the key going down and up; valueChanged() every step. The
// spinner itself takes no focus: the keyboard works it from its box, and screen
// readers see a spin button with the box's number as its value.
class UpDown : public QAbstractSlider
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return m_buddy; }

    // The number the box shows, within the range; and a number put into the box.
    int shownValue() const;
    void showValue(int shown);
    // One step up (1) or down (-1), as a short press on that half does.
    void stepOnce(int part);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeValueFromBuddy();
    void press(int part);
    void step();
    void release();
    bool buddyKeyPressed(const QKeyEvent& event);
    QPointer<QLineEdit> m_buddy;
    // The buddy as the object events are sent to, for telling its events from others
    // without a cast: while it is destroyed, it is no longer a QLineEdit.
    const QObject* m_buddyObject = nullptr;
    int m_pressedPart = 0; // 1 up, -1 down
};

// Puts a text into a box with its start in view (a text longer than the box shows
// its beginning, where a new text would otherwise show its end).
void ShowFromItsStart(QLineEdit& box, const QString& text);

// A list box that keeps its entries in the order of names (CompareNames), however
// they are added (addItem, insertItem), so the order is always the one the user
// reads. Equal names keep the order they came in.
class SortedListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

private:
    void placeInsertedRows(int first, int last);
    bool m_placing = false;
};

// A button at least as wide as a sample text in its font, with room besides. The
// width is measured when the button's size is first asked for, not when it is made:
// measuring a font the first time matches and opens it, which a button on a page
// hidden at the start need not pay before the window shows.
class SampleWidthButton : public QPushButton
{
public:
    SampleWidthButton(const QString& text, QString sample, int room, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int leastWidth() const;

    QString m_sample;
    int m_room = 0;
    mutable QString m_measuredWith; // the font and resolution of m_width
    mutable int m_width = 0;
};

// A label for a file path: a path too long for the label is shortened in the middle
// on screen, text() keeps it whole, and the tool tip shows it whole.
class PathLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    // Holds the path as the profile does; a screen reader reads it as it shows,
    // "<not set>" in the windows' language.
    void setPath(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label whose text wraps, which keeps the heights it needs for the widths it was
// asked about. While the window is sized, the layouts ask the same two or three
// widths over and over (the tabs ask every page for each width they try), and each
// answer lays the whole text out anew. A kept height holds as long as everything it
// was measured with is unchanged.
class WrappedLabel : public QLabel
{
public:
    WrappedLabel(const QString& text, QWidget* parent);
    int heightForWidth(int width) const override;

private:
    // What the label's height for a width follows from, besides the width.
    struct Measure
    {
        QString text;
        QFont font;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        Qt::TextInteractionFlags interaction;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool wordWrap = false;
        qreal dpi = 0;
        bool operator==(const Measure& other) const = default;
    };
    Measure currentMeasure() const;

    mutable Measure m_measure;
    mutable QList<QPair<int, int>> m_heights; // width, height
};

} // namespace vantrel
