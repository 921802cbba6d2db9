// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the editor window: what each tab holds, with the captions, design
// texts, ranges and limits of the design, and the menus.
#include "editor/ui/frmMain.h"

#include "common/ui/IndexedName.h"
#include "common/ui/StartUpMeasures.h"
#include "editor/EditorTables.h"
#include "editor/ui/EditorWidgets.h"
#include "profile/ProfileFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

#include "common/ui/PaletteColours.h"
#include "common/ui/Twips.h"

namespace vantrel {

namespace {

// The longest value a number field holds: a 32-bit number's ten digits.
constexpr int kLongestNumber = 10;
// What a line edit keeps between its frame and its text on each side.
constexpr int kLineEditTextMargin = 2;

// Gives a widget its object name and hands the same pointer back in its own type, so creating,
// naming and storing can be one expression: Named(new PathLabel(...), ...) still yields a
// PathLabel*, ready for its member in frmMainControls. Ownership does not change, and the pointer
// must not be null.
template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

enum class Wrapping { None, Words };

// Both kinds of label come back as a QLabel*, so MakeLabel and MakeValueLabel can treat them
// alike. The parent passed in owns the label; the choice of class has to be made here because it
// cannot be changed once the object exists.
QLabel* NewLabel(const QString& text, QWidget* parent, Wrapping wrapping)
{
    if (wrapping == Wrapping::Words)
        return new WrappedLabel(text, parent);
    return new QLabel(text, parent);
}

// With fieldLabel left at true the caption is set against the right edge of its cell, so that
// captions of different lengths all end beside their fields. The warning on the Hidden tab and the
// hint on the Ignore List tab pass false: they are running text and keep QLabel's left alignment.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, bool fieldLabel = true,
                  Wrapping wrapping = Wrapping::None)
{
    auto* label = Named(NewLabel(text, parent, wrapping), name);
    if (fieldLabel)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A label that shows a value rather than naming a field: plain text, drawn without
// the box of a field that takes typing; it can still be selected and copied.
QLabel* MakeValueLabel(const QString& name, const QString& text, QWidget* parent, Wrapping wrapping = Wrapping::None)
{
    auto* label = Named(NewLabel(text, parent, wrapping), name);
    label->setMargin(1);
    // This replaces the label's whole set of interaction flags rather than adding to it. Whoever
    // wants links or selection by keyboard as well must name those flags together with this one.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit* MakeText(const QString& name, const QString& text, QWidget* parent)
{
    return Named(new QLineEdit(text, parent), name);
}

QCheckBox* MakeCheck(const QString& name, const QString& caption, QWidget* parent)
{
    return Named(new QCheckBox(caption, parent), name);
}

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a field
    // could then press it. Set here, the buttons from this helper behave the same whatever window
    // they are put in.
    button->setAutoDefault(false);
    return button;
}

// Frames hold many boxes in little room: rows as high as a line of text needs.
QGridLayout* TightGrid(QWidget* parent)
{
    // Building the grid with a parent installs it as that widget's layout, so the parent must not
    // have one yet. The vertical spacing of 0 relies on the boxes bringing their own height from
    // Compact, and BuildAdvancedTab reads the left margin back to line up the boxes below its
    // frame.
    auto* grid = new QGridLayout(parent);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    grid->setContentsMargins(6, 2, 4, 2);
    return grid;
}

// Whether a check box or option button of that height shows its indicator and a
// whole line of its caption, as the style lays them out.
template <typename Button>
bool ShowsWhole(const Button& button, int height)
{
    // Settled at compile time: QRadioButton selects the option button's parts of the style, and
    // every other type is measured as a check box. A new kind of button would need its own case
    // here.
    constexpr bool option = std::is_same_v<Button, QRadioButton>;
    // The style is asked about a button that does not have this height yet. The option describes
    // such a button: initFrom takes palette, direction, font metrics and state from the real one,
    // then text and rectangle are replaced, and the button itself stays unchanged.
    QStyleOptionButton look;
    look.initFrom(&button);
    look.text = button.text();
    // The width is the one the button would like, so only the height is put to the test. The lower
    // bound of 1 keeps the rectangle from being empty in width.
    look.rect = QRect(0, 0, std::max(button.sizeHint().width(), 1), height);
    const QStyle* style = button.style();
    const QRect indicator =
        style->subElementRect(option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &look, &button);
    const QRect caption =
        style->subElementRect(option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &look, &button);
    // Three things must hold: the indicator lies inside the box, the caption's area is at least
    // one line of the font high, and that area does not stick out above or below. QRect's bottom
    // is inclusive: a box 16 high runs from 0 to 15, so a caption area from 0 to 15 passes and one
    // from 1 to 16 fails.
    return look.rect.contains(indicator) && caption.height() >= button.fontMetrics().height()
           && look.rect.top() <= caption.top() && caption.bottom() <= look.rect.bottom();
}

// Frames hold many boxes in little room: a box is as high as a line of its caption
// needs, unless the style puts more round the caption or the indicator than that
// leaves room for; it then has the height the style asks for.
template <typename Button>
Button* Compact(Button* button)
{
    // Font and style are read at the moment of the call and the result becomes a fixed height. The
    // button needs its caption before it comes here, and a later change of font or caption does
    // not alter the height by itself.
    const int indicator = button->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, button);
    // With a font 13 high and an indicator of 15 the line is 15 + 3 = 18. If ShowsWhole accepts
    // 18, that is the height. If not, a size hint of 22 gives 22, while a hint of 17 leaves it at
    // 18, so the result does not fall below the line.
    const int line = std::max(button->fontMetrics().height(), indicator) + 3;
    button->setFixedHeight(ShowsWhole(*button, line) ? line : std::max(line, button->sizeHint().height()));
    return button;
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    // The menu owns the action and shows its entries in the order they are added, so the order of
    // the calls in the Build...Menu methods is the order on screen. The name is taken as Latin-1
    // and has to stay plain ASCII to match the member it stands for.
    auto* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

QAction* Separator(QMenu* menu, const QString& name)
{
    // The separator is returned as an action like any other entry, which lets a caller hide it
    // later: mnuFileBarMRU comes and goes with the recent files.
    auto* item = menu->addSeparator();
    item->setObjectName(name);
    return item;
}

// A menu of the menu bar; its own action carries the menu's name too.
QMenu* TopMenu(QMenuBar& bar, const char* name, const QString& caption)
{
    // The bar owns the menu. The entry seen in the bar is the menu's action, not the menu itself,
    // so hiding an entry goes through menuAction(), as BuildMenus does for the favourites.
    auto* menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// What a field is called, from its label: the caption without its mnemonic and
// the colon after it ("Message Lines : " gives "Message Lines").
QString FieldName(const QLabel& label)
{
    // The first trim is needed before the colon can be found, since the captions end in a space;
    // the last one removes the space that stood before the colon. "Gamma Correction Percentage : "
    // becomes "Gamma Correction Percentage :", then "Gamma Correction Percentage ", then the bare
    // name. One colon at most is taken off, and a caption without one passes through unchanged.
    QString name = label.text();
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// A number box that is only as wide as its largest number needs.
// Wide enough to show the digits whole, with the room the style gives a line's text.
void SizeNumberBox(QLineEdit* box, int digits)
{
    // The width comes from the font the box has at the time of the call and is then fixed. A font
    // set on the box afterwards calls for sizing it again.
    const QFontMetrics metrics(box->font());
    // QLineEdit's own way to fill a style option is protected, so the option is put together by
    // hand. It needs the frame width, or the style would work out the outer size for a line
    // without its frame.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    const QMargins margins = box->textMargins();
    // One digit more than asked is measured, which leaves some slack. For 3 digits of 6 pixels
    // each and no text margins that is 4 * 6 + 2 * 2 = 28 pixels of content; the style then adds
    // its frame to reach the outer width.
    const QSize text(metrics.horizontalAdvance(QString(digits + 1, u'0')) + margins.left() + margins.right()
                         + 2 * kLineEditTextMargin,
                     metrics.height());
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, box).width());
}

} // namespace

// The result points into the arrays of c and is valid as long as c is. The buttons reached through
// this overload can still be changed; what is const is which button sits in which place. Its order
// has to be the same as in the overload below.
std::array<const std::array<QRadioButton*, 3>*, 6> OptionGroups(const frmMainControls& c)
{
    return {&c.optWeapon, &c.optStatus, &c.optEnergy, &c.optRadar, &c.optFont, &c.optSound};
}

// This overload lets BuildOptionsTab store the new buttons through the groups. That method pairs
// position f here with entry f of its captions and names, so moving a group means moving its
// entries there too.
std::array<std::array<QRadioButton*, 3>*, 6> OptionGroups(frmMainControls& c)
{
    return {&c.optWeapon, &c.optStatus, &c.optEnergy, &c.optRadar, &c.optFont, &c.optSound};
}

// Runs once, from the constructor, after the window's font is set and before anything that takes
// m_controls: the page size keeper, the icon label's picture and the attached behaviours all find
// their controls already made.
void frmMain::BuildControls()
{
    frmMainControls& c = m_controls;
    auto* central = Named(new QWidget(this), QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(3, 4, 3, 2);
    outer->setSpacing(4);

    c.SSTab1 = Named(new QTabWidget(central), QStringLiteral("SSTab1"));
    // Without scroll buttons the tab bar does not hide tabs that lack room, so the row of seven
    // captions has to fit the window's width. A longer caption or a further tab makes that row
    // wider.
    c.SSTab1->setUsesScrollButtons(false);
    c.SSTab1->setAccessibleName(tr("Profile settings"));
    c.SSTab1->setDocumentMode(false);
    // The stretch of 1 gives spare height to the tabs; the button row below keeps the height it
    // asks for.
    outer->addWidget(c.SSTab1, 1);

    // Each builder appends its page, so the order of these calls sets the tab numbers: Identity is
    // 0, Options 1, Advanced 2, Hidden 3, the two macro sets 4 and 5, Ignore List 6. Load opens
    // tab 0 by number. Moving a call renumbers the tabs after it.
    BuildIdentityTab();
    // The Options tab makes every chkSettings member; the Advanced and R-Shift tabs
    // take two of them over.
    BuildOptionsTab();
    BuildAdvancedTab();
    BuildHiddenTab();
    BuildMacroTab(0);
    BuildMacroTab(1);
    BuildIgnoreListTab();

    // Made after the pages: Tab goes from the tabs through the page to this button.
    c.Command3 = MakeButton(QStringLiteral("Command3"), tr("Transfer Profile And Run Subspace"), central);
    c.Command3->setToolTip(tr("Transfer current Profile to Subspace"));
    // Equal stretches on both sides keep the button centred at its own width.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(c.Command3);
    buttonRow->addStretch(1);
    outer->addLayout(buttonRow);
    BuildOutsideTheTabs(central);
    BuildMenus();
}

// Tab 0 "Identity": the pilot, the zone, the proxy, the wave messages.
void frmMain::BuildIdentityTab()
{
    frmMainControls& c = m_controls;
    // The page starts without a parent and becomes the tab widget's own with addTab at the end of
    // the method. The other page builders follow the same pattern, so a return before addTab would
    // leave the page and its controls with no owner.
    auto* page = Named(new TabPage, QStringLiteral("tabIdentity"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    layout->addLayout(columns);

    auto* pilot = new QGridLayout;
    pilot->setHorizontalSpacing(6);
    c.Label4 = MakeLabel(QStringLiteral("Label4"), tr("Pilot Name : "), page);
    c.txtPilotName = MakeText(QStringLiteral("txtPilotName"), QStringLiteral("User Name"), page);
    c.Label6 = MakeLabel(QStringLiteral("Label6"), tr("Pilot Password : "), page);
    c.txtPassword = MakeText(QStringLiteral("txtPassword"), QStringLiteral("Password"), page);
    c.txtPassword->setEchoMode(QLineEdit::Password);
    // The echo mode hides the password; the style sheet merely picks the sign shown for each
    // character, and 42 is the code of the asterisk.
    c.txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // QLineEdit applies the limit to text set by the program as well as to typing: anything past
    // 32 characters is cut off.
    c.txtPassword->setMaxLength(32);
    c.Check1 = MakeCheck(QStringLiteral("Check1"), tr("Show Password"), page);
    c.Label7 = MakeLabel(QStringLiteral("Label7"), tr("Ship Type : "), page);
    c.cmbShipType = Named(new QComboBox(page), QStringLiteral("cmbShipType"));
    c.Label3 = MakeLabel(QStringLiteral("Label3"), tr("Resolution : "), page);
    c.cmbResolution = Named(new QComboBox(page), QStringLiteral("cmbResolution"));
    c.Label13 = MakeLabel(QStringLiteral("Label13"), tr("Chat Name : "), page);
    c.txtChatName = MakeText(QStringLiteral("txtChatName"), QStringLiteral("chatname"), page);
    // Screen readers name each field by its label.
    c.Label4->setBuddy(c.txtPilotName);
    c.Label6->setBuddy(c.txtPassword);
    c.Label7->setBuddy(c.cmbShipType);
    c.Label3->setBuddy(c.cmbResolution);
    c.Label13->setBuddy(c.txtChatName);
    // Label and field share a row, so the counter moves on with the field, the last item of each
    // row. Check1 has no label and sits under the password field in column 1. After the chat name
    // the counter stands at 6.
    int row = 0;
    pilot->addWidget(c.Label4, row, 0);
    pilot->addWidget(c.txtPilotName, row++, 1);
    pilot->addWidget(c.Label6, row, 0);
    pilot->addWidget(c.txtPassword, row++, 1);
    pilot->addWidget(c.Check1, row++, 1);
    pilot->addWidget(c.Label7, row, 0);
    pilot->addWidget(c.cmbShipType, row++, 1);
    pilot->addWidget(c.Label3, row, 0);
    pilot->addWidget(c.cmbResolution, row++, 1);
    pilot->addWidget(c.Label13, row, 0);
    pilot->addWidget(c.txtChatName, row++, 1);
    // Row 6 is empty and takes the spare height, which keeps rows 0 to 5 together at the top.
    pilot->setRowStretch(row, 1);
    pilot->setColumnStretch(1, 1);
    columns->addLayout(pilot, 1);

    auto* zone = new QGridLayout;
    zone->setHorizontalSpacing(6);
    c.Label8 = MakeLabel(QStringLiteral("Label8"), tr("Zone to Start In : "), page);
    c.cmbZone = Named(new QComboBox(page), QStringLiteral("cmbZone"));
    // With this policy the box asks for room for 12 characters and not for its longest entry. The
    // zones are filled in later, and a long zone name then cannot widen the column, or with it the
    // window.
    c.cmbZone->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.cmbZone->setMinimumContentsLength(12);
    c.Label10 = MakeLabel(QStringLiteral("Label10"), tr("IP : "), page);
    c.lblServerIP = MakeValueLabel(QStringLiteral("lblServerIP"), QStringLiteral("Server IP"), page);
    c.Label11 = MakeLabel(QStringLiteral("Label11"), tr("Port : "), page);
    c.lblServerPort = MakeValueLabel(QStringLiteral("lblServerPort"), QStringLiteral("Port"), page);
    c.lblZoneDesc =
        MakeValueLabel(QStringLiteral("lblZoneDesc"), QStringLiteral("Zone Description"), page, Wrapping::Words);
    c.lblZoneDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two lines is kept even while the description is short or empty, so the rows below
    // do not jump between zones. With a line spacing of 13 that is 2 * 13 + 6 = 32 pixels.
    c.lblZoneDesc->setMinimumHeight(c.lblZoneDesc->fontMetrics().lineSpacing() * 2 + 6);
    // The description's length has no say in the width; the text wraps to whatever the two columns
    // leave it.
    c.lblZoneDesc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c.chkUseProxy = MakeCheck(QStringLiteral("chkUseProxy"), tr("Use Proxy Address :"), page);
    auto* proxy = new QHBoxLayout;
    proxy->setSpacing(2);
    // Four fields with a dot before the second, third and fourth, so the row reads as a dotted
    // address. The object names count from 0, the spoken names from 1: mskProxyAddress(0) is "part
    // 1 of 4".
    for (std::size_t i = 0; i < c.mskProxyAddress.size(); ++i) {
        auto* field = MakeText(IndexedName("mskProxyAddress", i), QString(), page);
        field->setMaxLength(3);
        // The pattern takes up to three digits and also an empty part, so a field can be cleared
        // while typing. It concerns the kind of characters and their number, not the value they
        // make. The field owns the validator.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), field));
        field->setAlignment(Qt::AlignCenter);
        SizeNumberBox(field, 3);
        // A new check box is unticked, so the address starts out disabled to agree with
        // chkUseProxy.
        field->setEnabled(false);
        field->setAccessibleName(tr("Proxy address, part %1 of 4").arg(i + 1));
        c.mskProxyAddress[i] = field;
        if (i > 0)
            proxy->addWidget(new QLabel(QStringLiteral("."), page));
        proxy->addWidget(field);
    }
    proxy->addStretch(1);
    c.Label8->setBuddy(c.cmbZone);
    c.Label10->setBuddy(c.lblServerIP);
    c.Label11->setBuddy(c.lblServerPort);
    // The three labels are read as what they show; what that is, is their description.
    c.lblServerIP->setAccessibleDescription(tr("Server IP"));
    c.lblServerPort->setAccessibleDescription(tr("Server port"));
    c.lblZoneDesc->setAccessibleDescription(tr("Zone description"));
    row = 0;
    zone->addWidget(c.Label8, row, 0);
    zone->addWidget(c.cmbZone, row++, 1);
    zone->addWidget(c.Label10, row, 0);
    zone->addWidget(c.lblServerIP, row++, 1);
    zone->addWidget(c.Label11, row, 0);
    zone->addWidget(c.lblServerPort, row++, 1);
    zone->addWidget(c.lblZoneDesc, row++, 0, 1, 2);
    // The check box stands in the label column and is pushed to its right edge, so its caption
    // ends beside the address it switches on.
    zone->addWidget(c.chkUseProxy, row, 0, Qt::AlignRight);
    zone->addLayout(proxy, row++, 1);
    zone->setRowStretch(row, 1);
    zone->setColumnStretch(1, 1);
    columns->addLayout(zone, 1);

    c.Frame3 = Named(new QGroupBox(tr("Wave Messages"), page), QStringLiteral("Frame3"));
    auto* waves = new QGridLayout(c.Frame3);
    c.Label2 = MakeLabel(QStringLiteral("Label2"), tr("Shift-F11 :"), c.Frame3);
    c.Label9 = MakeLabel(QStringLiteral("Label9"), tr("Shift-F12 :"), c.Frame3);
    // Index 0 is the Shift-F11 row and index 1 the Shift-F12 row. The same index runs through the
    // file label and both buttons, so a handler that knows the index of a button also knows which
    // label belongs to it.
    for (std::size_t i = 0; i < c.lblWaveFileName.size(); ++i) {
        const int line = static_cast<int>(i);
        auto* name = Named(new PathLabel(c.Frame3), IndexedName("lblWaveFileName", i));
        name->setText(QStringLiteral("Wave Filename"));
        name->setMargin(1);
        name->setCursor(Qt::PointingHandCursor);
        c.lblWaveFileName[i] = name;
        c.cmdWaveBrowse[i] = MakeButton(IndexedName("cmdWaveBrowse", i), tr("Browse..."), c.Frame3);
        c.cmdWavePlay[i] = MakeButton(IndexedName("cmdWavePlay", i), tr("Play"), c.Frame3);
        // Two rows of the same buttons: the name says which wave message each is for.
        const QString key = i == 0 ? QStringLiteral("Shift-F11") : QStringLiteral("Shift-F12");
        c.cmdWaveBrowse[i]->setAccessibleName(tr("Browse for the %1 wave file").arg(key));
        c.cmdWavePlay[i]->setAccessibleName(tr("Play the %1 wave file").arg(key));
        // Read as the file it shows, and as which row's file.
        name->setAccessibleDescription(tr("%1 wave file").arg(key));
        waves->addWidget(i == 0 ? c.Label2 : c.Label9, line, 0);
        waves->addWidget(name, line, 1);
        waves->addWidget(c.cmdWaveBrowse[i], line, 2);
        waves->addWidget(c.cmdWavePlay[i], line, 3);
    }
    // The file name's column takes the spare width, so the buttons stay at the right edge in line
    // with each other.
    waves->setColumnStretch(1, 1);
    layout->addWidget(c.Frame3);
    c.SSTab1->addTab(page, tr("Identity"));
}

// Tab 1 "Options": the option groups, the number boxes with their spinners and the settings boxes.
void frmMain::BuildOptionsTab()
{
    frmMainControls& c = m_controls;
    auto* page = Named(new TabPage, QStringLiteral("tabOptions"));
    auto* layout = new QVBoxLayout(page);
    // Six frames side by side: the widest row of the window.
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(4);
    auto* frames = new QHBoxLayout;
    frames->setSpacing(2);
    // QT_TR_NOOP marks the texts for the translators but leaves them as they are; the translation
    // happens with tr() where the loop uses them. A caption added without the mark would not be
    // collected for translation.
    const char* const frameCaptions[] = {QT_TR_NOOP("Weapon Gauge"), QT_TR_NOOP("Status Gauge"),
                                         QT_TR_NOOP("Energy Bar"),   QT_TR_NOOP("Radar"),
                                         QT_TR_NOOP("Font"),         QT_TR_NOOP("Sound")};
    const char* const groupNames[] = {"optWeapon", "optStatus", "optEnergy", "optRadar", "optFont", "optSound"};
    // The row is the group, in the order of OptionGroups, and the column is the button's place in
    // its group. The texts must follow the index of the button, since the index is what the rest
    // of the program has to go by.
    const char* const buttonCaptions[6][3] = {{QT_TR_NOOP("Standard"), QT_TR_NOOP("Text"), QT_TR_NOOP("Off")},
                                              {QT_TR_NOOP("Standard"), QT_TR_NOOP("Text"), QT_TR_NOOP("Off")},
                                              {QT_TR_NOOP("Standard"), QT_TR_NOOP("Subtle"), QT_TR_NOOP("Off")},
                                              {QT_TR_NOOP("Small"), QT_TR_NOOP("Large"), QT_TR_NOOP("Off")},
                                              {QT_TR_NOOP("Short"), QT_TR_NOOP("Tall"), QT_TR_NOOP("Legible")},
                                              {QT_TR_NOOP("On"), QT_TR_NOOP("Engines Off"), QT_TR_NOOP("Off")}};
    const auto groups = OptionGroups(c);
    // Catches a name or caption that is missing or left over when a group is added. It compares
    // the counts and says nothing about the order, which has to be kept by hand.
    static_assert(std::size(groupNames) == groups.size() && std::size(frameCaptions) == groups.size());
    for (std::size_t f = 0; f < groups.size(); ++f) {
        auto* frame = Named(new QGroupBox(tr(frameCaptions[f]), page), IndexedName("Frame1", f));
        auto* box = new QVBoxLayout(frame);
        box->setSpacing(0);
        box->setContentsMargins(5, 2, 2, 2);
        // Option buttons exclude each other among those with the same parent. As each group has
        // its own frame for a parent, a choice in one leaves the other five alone; with the page
        // as their common parent only one of the eighteen could be on.
        for (std::size_t k = 0; k < groups[f]->size(); ++k) {
            auto* button =
                Compact(Named(new QRadioButton(tr(buttonCaptions[f][k]), frame), IndexedName(groupNames[f], k)));
            (*groups[f])[k] = button;
            box->addWidget(button);
        }
        c.Frame1[f] = frame;
        frames->addWidget(frame, 1);
    }
    layout->addLayout(frames);

    // The seventh frame follows the six option frames, which the loop above has stored as
    // Frame1(0) to Frame1(5).
    constexpr std::size_t kMiscellaneous = 6;
    c.Frame1[kMiscellaneous] = Named(new QGroupBox(tr("Miscellaneous"), page), IndexedName("Frame1", kMiscellaneous));
    auto* misc = TightGrid(c.Frame1[kMiscellaneous]);
    int placed = 0;
    for (std::size_t i = 0; i < kSettingsBoxCount; ++i) {
        auto* box = Compact(MakeCheck(IndexedName("chkSettings", i), SettingBoxCaption(kSettingsBoxes[i]), page));
        // Tag and caption come from the same table entry as the index, so chkSettings(i) stands
        // for kSettingsBoxes[i]. Reordering the table moves caption, tag and object name together.
        box->setProperty("Tag", QString::fromLatin1(kSettingsBoxes[i].tag));
        c.chkSettings[i] = box;
        // These two boxes are stored but not laid out, and stay children of this page until
        // BuildAdvancedTab and BuildMacroTab(1) give them a new parent and a place. Without those
        // later calls they would lie unplaced in the corner of this page.
        if (i == kSoftwareEmulationBox || i == kDistinguishShiftBox)
            continue; // on the Advanced and the Macros R-Shift tab
        box->setParent(c.Frame1[kMiscellaneous]);
        // Fills downwards, seven boxes to a column: the box with placed = 9 goes to row 2 of
        // column 1. The count is kept apart from i, so the two boxes skipped above leave no gaps.
        misc->addWidget(box, placed % 7, placed / 7);
        ++placed;
    }
    layout->addWidget(c.Frame1[kMiscellaneous]);

    auto* numbers = new QGridLayout;
    numbers->setHorizontalSpacing(4);
    const char* const numberCaptions[] = {QT_TR_NOOP("Message Lines : "), QT_TR_NOOP("Target Bounty : "),
                                          QT_TR_NOOP("Music Volume : "), QT_TR_NOOP("Message Name Length : ")};
    const char* const numberNames[] = {"txtMsgLines", "txtBounty", "txtMusicVolume", "txtMsgNameLen"};
    const char* const designTexts[] = {"4", "30", "10", "8"};
    // Lowest and highest value for each box, by the same index as the captions, names and design
    // texts. The design texts lie inside their ranges: 4 in 2 to 32, 30 in 1 to 5000, 10 in 0 to
    // 10, 8 in 1 to 24.
    const int ranges[4][2] = {{2, 32}, {1, 5000}, {0, 10}, {1, 24}};
    // Addresses of the four members, so that one loop can fill fields with different names.
    QLineEdit** boxes[] = {&c.txtMsgLines, &c.txtBounty, &c.txtMusicVolume, &c.txtMsgNameLen};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        c.Label5[i] = MakeLabel(IndexedName("Label5", i), tr(numberCaptions[i]), page);
        auto* box = MakeText(QString::fromLatin1(numberNames[i]), QString::fromLatin1(designTexts[i]), page);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SizeNumberBox(box, kLongestNumber);
        *boxes[i] = box;
        c.Label5[i]->setBuddy(box);
        auto* spinner = Named(new UpDown(page), IndexedName("UpDown", i));
        spinner->setBuddy(box);
        // The spinner has no label of its own. It is given the name of the field it changes, so
        // the one beside txtBounty is announced as "Target Bounty" as well.
        spinner->setAccessibleName(FieldName(*c.Label5[i]));
        spinner->setRange(ranges[i][0], ranges[i][1]);
        spinner->setValue(QString::fromLatin1(designTexts[i]).toInt());
        c.UpDown[i] = spinner;
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(box);
        pair->addWidget(spinner);
        // Two rows, two groups of three columns: i = 0 and 1 go to column 0 of rows 0 and 1, i = 2
        // and 3 to column 3. The box with its spinner stands one column further on, in 1 or 4,
        // which leaves columns 2 and 5 empty as spacers.
        const int r = static_cast<int>(i % 2);
        const int col = static_cast<int>(i / 2) * 3;
        numbers->addWidget(c.Label5[i], r, col);
        numbers->addLayout(pair, r, col + 1);
    }
    numbers->setColumnStretch(2, 1);
    // Keeps a gap of 24 pixels between the two groups even when there is no spare width to stretch
    // into.
    numbers->setColumnMinimumWidth(2, 24);
    numbers->setColumnStretch(5, 1);
    layout->addLayout(numbers);
    layout->addStretch(1);
    c.SSTab1->addTab(page, tr("Options"));
}

// Tab 2 "Advanced": the system memory flags, gamma and the advanced settings code.
void frmMain::BuildAdvancedTab()
{
    frmMainControls& c = m_controls;
    auto* page = Named(new TabPage, QStringLiteral("tabAdvanced"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    c.Frame2 = Named(new QGroupBox(tr("Force Into System Memory"), page), QStringLiteral("Frame2"));
    auto* grid = TightGrid(c.Frame2);
    for (std::size_t i = 0; i < kAdvancedBoxCount; ++i) {
        auto* box = Compact(MakeCheck(IndexedName("chkAdvanced", i), SettingBoxCaption(kAdvancedBoxes[i]), page));
        box->setProperty("Tag", QString::fromLatin1(kAdvancedBoxes[i].tag));
        c.chkAdvanced[i] = box;
        // Boxes from kFramedAdvancedBoxCount on keep the page as their parent and are placed below
        // the frame by the second loop.
        if (i < kFramedAdvancedBoxCount) {
            box->setParent(c.Frame2);
            // Four columns of 13 boxes.
            const int n = static_cast<int>(i);
            // Fills downwards like the boxes of the Options tab: box 14 goes to row 1 of column 1.
            grid->addWidget(box, n % 13, n / 13);
        }
    }
    layout->addWidget(c.Frame2);

    // The flags outside the frame line up with the frame's columns.
    auto* extras = new QGridLayout;
    extras->setVerticalSpacing(4);
    // The distance from the frame's outer edge to its first box: the grid's own margin plus what
    // the style keeps for the group box. With 6 and 3 that makes 9. Taken from the widgets, it
    // follows a style with a wider border.
    const int inset = grid->contentsMargins().left() + c.Frame2->contentsMargins().left();
    extras->setContentsMargins(inset, 0, 0, 0);
    int column = 0;
    for (std::size_t i = kFramedAdvancedBoxCount; i < kAdvancedBoxCount; ++i)
        extras->addWidget(c.chkAdvanced[i], 0, column++);
    // The box was made by BuildOptionsTab, which therefore has to run first; before that the
    // pointer is null. It needs the new parent because a layout places only children of the widget
    // it belongs to.
    c.chkSettings[kSoftwareEmulationBox]->setParent(page);
    extras->addWidget(c.chkSettings[kSoftwareEmulationBox], 0, column++);
    for (int col = 0; col < column; ++col)
        extras->setColumnStretch(col, 1);

    c.Label15 = MakeLabel(QStringLiteral("Label15"), tr("Gamma Correction Percentage : "), page);
    c.txtGamma = MakeText(QStringLiteral("txtGamma"), QStringLiteral("125"), page);
    c.txtGamma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SizeNumberBox(c.txtGamma, kLongestNumber);
    // The fifth spinner; the first four belong to the number boxes of the Options tab. Its number
    // is fixed here, so a further number box there would need a new place for this one.
    c.UpDown[4] = Named(new UpDown(page), QStringLiteral("UpDown(4)"));
    c.UpDown[4]->setBuddy(c.txtGamma);
    c.Label15->setBuddy(c.txtGamma);
    c.UpDown[4]->setAccessibleName(FieldName(*c.Label15));
    c.UpDown[4]->setRange(0, 500);
    // The same 125 as the text given to txtGamma above. The two are separate literals and have to
    // be changed together, or box and spinner would start out apart.
    c.UpDown[4]->setValue(125);
    c.Label16 = MakeLabel(QStringLiteral("Label16"), tr("Config Code:"), page);
    // As wide as the widest code in the code's own font.
    c.cmdConfigCode =
        Named(new SampleWidthButton(QStringLiteral("4000-000G-0ZW0"), QStringLiteral("WWWW-WWWW-WWWW"), 24, page),
              QStringLiteral("cmdConfigCode"));
    c.cmdConfigCode->setAutoDefault(false);
    QFont codeFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font may come in another size, so it takes the window's. The constructor
    // has set that to 8 points before the controls are built, which makes the value a valid point
    // size.
    codeFont.setPointSizeF(font().pointSizeF());
    c.cmdConfigCode->setFont(codeFont);
    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(0);
    codeRow->addWidget(c.Label15);
    codeRow->addWidget(c.txtGamma);
    codeRow->addWidget(c.UpDown[4]);
    codeRow->addStretch(1);
    codeRow->addWidget(c.Label16);
    codeRow->addSpacing(6);
    codeRow->addWidget(c.cmdConfigCode);
    // The gamma and code row lies under the flags and spans columns 0 to 3, so its parts do not
    // have to fit the widths of single columns.
    extras->addLayout(codeRow, 1, 0, 1, 4);
    layout->addLayout(extras);
    layout->addStretch(1);
    c.SSTab1->addTab(page, tr("Advanced"));
}

// Tab 3 "Hidden": the warning and the three hidden flags.
void frmMain::BuildHiddenTab()
{
    frmMainControls& c = m_controls;
    auto* page = Named(new TabPage, QStringLiteral("tabHidden"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    c.chkShowFrameRate = MakeCheck(QStringLiteral("chkShowFrameRate"),
                                   tr("Show Frame Rate (displays framerate info on game screen)"), page);
    c.chkForce60 = MakeCheck(QStringLiteral("chkForce60"), tr("Force 60 (forces 60Hz refresh rate)"), page);
    c.chkFlickSysMem =
        MakeCheck(QStringLiteral("chkFlickSysMem"), tr("Flick System Memory (your guess is as good as mine)"), page);
    c.Label14 = MakeLabel(QStringLiteral("Label14"),
                          tr("WARNING! - Its is NOT recommended that you alter ANY of these settings.  The ability to "
                             "alter these settings are included here for completeness.  If you break Subspace because "
                             "you have changed these settings, neither Virgin Interactive(tm) or the author of this "
                             "program will provide you with support.  YOU HAVE BEEN WARNED!"),
                          page, false, Wrapping::Words);
    c.Label14->setFrameShape(QFrame::StyledPanel);
    c.Label14->setMargin(8);
    // Font and palette are taken from the label, changed in one respect and put back, so size,
    // family and the remaining colours stay as they were. The text colour is worked out from the
    // label's palette rather than fixed.
    QFont warning = c.Label14->font();
    warning.setBold(true);
    c.Label14->setFont(warning);
    QPalette red = c.Label14->palette();
    red.setColor(QPalette::WindowText, WarningTextColour(red));
    c.Label14->setPalette(red);
    layout->addWidget(c.Label14);
    layout->addSpacing(10);
    layout->addWidget(c.chkShowFrameRate);
    layout->addWidget(c.chkForce60);
    layout->addWidget(c.chkFlickSysMem);
    layout->addStretch(1);
    c.SSTab1->addTab(page, tr("Hidden"));
}

// Tabs 4 and 5, the Shift (set 0) and R-Shift (set 1) macros.
void frmMain::BuildMacroTab(std::size_t set)
{
    frmMainControls& c = m_controls;
    QFont courier(QStringLiteral("Courier"));
    // Should there be no Courier on the system, the style hint and the fixed pitch steer the
    // choice of a substitute towards another typewriter font.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    // One point larger than the window's font: 8 gives 9. A font whose size is set in pixels
    // reports -1 as its point size, and the macros then get 10.
    courier.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() + 1 : 10);
    auto* page = Named(new TabPage, set == 0 ? QStringLiteral("tabMacrosShift") : QStringLiteral("tabMacrosRShift"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // The box that tells the two Shift keys apart matters to the R-Shift set and so stands above
    // it. It was made by BuildOptionsTab, which must have run before set 1 is built.
    if (set == 1) {
        c.chkSettings[kDistinguishShiftBox]->setParent(page);
        layout->addWidget(c.chkSettings[kDistinguishShiftBox]);
    }
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    // For set 1 and k = 2 the label index is 16 - 1 - 2 = 13: Label1(13) reads "R-Shift F3 -" and
    // stands in row 2 beside txtRShift(2). Set 0 with the same k uses Label1(2) and txtShift(2).
    for (std::size_t k = 0; k < c.txtShift.size(); ++k) {
        // Label1(0..7) beside the Shift boxes, Label1(15) down to Label1(8) beside the R-Shift ones.
        const std::size_t labelIndex = set == 0 ? k : c.Label1.size() - 1 - k;
        const int row = static_cast<int>(k);
        const QString caption = set == 0 ? tr("Shift F%1 -").arg(row + 1) : tr("R-Shift F%1 -").arg(row + 1);
        auto* label = MakeLabel(IndexedName("Label1", labelIndex), caption, page);
        c.Label1[labelIndex] = label;
        auto* box = MakeText(IndexedName(set == 0 ? "txtShift" : "txtRShift", k),
                             set == 0 ? QStringLiteral("Shift F%1").arg(row + 1) : QString(), page);
        page->setFontWhenShown(*box, courier);
        // No more than the profile keeps of a macro: what the box shows is what is saved.
        box->setMaxLength(kMaxProfileValueLength);
        (set == 0 ? c.txtShift : c.txtRShift)[k] = box;
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Copying goes one way, from the Shift set to this one, so the button exists on the R-Shift
    // tab alone.
    if (set == 1) {
        c.Command4 = MakeButton(QStringLiteral("Command4"), tr("Copy from Shift"), page);
        c.Command4->setToolTip(tr("Copies macros from SHIFT set"));
        buttons->addWidget(c.Command4);
    }
    // The set number is also the index of the button, so set must be 0 or 1: Command5 has two
    // places. Both tabs show the same caption, which is why the accessible names say which macros
    // an import goes into.
    c.Command5[set] = MakeButton(IndexedName("Command5", set), tr("Import SS Macro File"), page);
    c.Command5[set]->setAccessibleName(set == 0 ? tr("Import SS Macro File into the Shift macros")
                                                : tr("Import SS Macro File into the R-Shift macros"));
    buttons->addWidget(c.Command5[set]);
    layout->addLayout(buttons);
    c.SSTab1->addTab(page, set == 0 ? tr("Macros Shift") : tr("Macros R-Shift"));
}

// Tab 6 "Ignore List".
void frmMain::BuildIgnoreListTab()
{
    frmMainControls& c = m_controls;
    auto* page = Named(new TabPage, QStringLiteral("tabIgnoreList"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    c.lstIgnoreList = Named(new SortedListBox(page), QStringLiteral("lstIgnoreList"));
    // Several names can be marked with Shift or Ctrl, so code that acts on the selection has to
    // expect none, one or many entries.
    c.lstIgnoreList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.lstIgnoreList->setAccessibleName(tr("Ignored players"));
    layout->addWidget(c.lstIgnoreList, 1);
    auto* side = new QVBoxLayout;
    c.Label12 = MakeLabel(QStringLiteral("Label12"), tr("Use this area to edit your IGNORE.TXT file."), page, false,
                          Wrapping::Words);
    c.txtIgnoreAdd = MakeText(QStringLiteral("txtIgnoreAdd"), QString(), page);
    c.txtIgnoreAdd->setMaxLength(32);
    c.txtIgnoreAdd->setAccessibleName(tr("Player to ignore"));
    c.Command1 = MakeButton(QStringLiteral("Command1"), tr("<--- Add"), page);
    c.Command2 = MakeButton(QStringLiteral("Command2"), tr("---> Remove"), page);
    // The arrows of the captions are read sign by sign.
    c.Command1->setAccessibleName(tr("Add to the ignore list"));
    c.Command2->setAccessibleName(tr("Remove from the ignore list"));
    side->addWidget(c.Label12);
    side->addSpacing(8);
    side->addWidget(c.txtIgnoreAdd);
    side->addWidget(c.Command1);
    side->addSpacing(16);
    side->addWidget(c.Command2);
    side->addStretch(1);
    layout->addLayout(side, 1);
    c.SSTab1->addTab(page, tr("Ignore List"));
}

// Outside the tabs: the variable list, the tray picture, the status bar.
void frmMain::BuildOutsideTheTabs(QWidget* central)
{
    frmMainControls& c = m_controls;
    c.PopupList = Named(new QListWidget(central), QStringLiteral("PopupList"));
    // The entries are kept in sorted order as they are added, so a row number of this list is not
    // an index into MacroVariables(); a chosen variable has to be taken from the item's text.
    c.PopupList->setSortingEnabled(true);
    c.PopupList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is in no layout, so nothing else gives it a size. At 15 twips to a pixel (96 dots
    // per inch) it comes to about 72 by 142 pixels. Made after the tabs and with the same parent,
    // it lies above them when shown.
    c.PopupList->resize(TwipsSize(1078, 2134, this));
    UseVariableListColours(*c.PopupList);
    c.PopupList->setAccessibleName(tr("Macro variables"));
    // A child that is not hidden explicitly would appear together with the window.
    c.PopupList->hide();

    c.imgIcon = Named(new QLabel(central), QStringLiteral("imgIcon"));
    c.imgIcon->hide();

    c.StatusBar1 = Named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    // ApplyDesignSize gives the window a fixed size, so a grip would have nothing to drag.
    c.StatusBar1->setSizeGripEnabled(false);
    c.statusPanel = Named(new QLabel(c.StatusBar1), QStringLiteral("StatusBar1Panel1"));
    c.statusPanel->setFrameShape(QFrame::Panel);
    c.statusPanel->setFrameShadow(QFrame::Sunken);
    c.statusPanel->setIndent(2);
    // A permanent label takes the whole bar, and setStatusText and statusText work on it.
    // QStatusBar's own temporary messages, showMessage and status tips, would cover it while they
    // last without changing its text.
    c.StatusBar1->addWidget(c.statusPanel, 1);
    setStatusBar(c.StatusBar1);
}

// The bar shows its entries in the order they are made here: File, Options, Favourites, Log
// Utility, Help. BuildTrayMenu adds nothing to the bar but has to come before the favourites,
// which take over its actions.
void frmMain::BuildMenus()
{
    frmMainControls& c = m_controls;
    menuBar()->setObjectName(QStringLiteral("frmMainMenuBar"));
    BuildFileMenu();
    c.mnuOptions = TopMenu(*menuBar(), "mnuOptions", tr("&Options"));
    c.mnuOptions_Set = MenuItem(c.mnuOptions, "mnuOptions_Set", tr("Set &Options"));
    BuildTrayMenu();
    // The same entries as the tray menu's favourites; shown only where no tray
    // shows the icon (the tray icon decides).
    c.mnuFavourites = TopMenu(*menuBar(), "mnuFavourites", tr("F&avourites"));
    // The actions are shared, not copied: a change of text, icon or state made for the tray menu
    // shows here at once, and choosing an entry in either menu triggers the same action. They
    // still belong to the tray menu.
    for (QAction* favourite : c.mnuPUTrayIcon_Fav)
        c.mnuFavourites->addAction(favourite);
    c.mnuFavourites->menuAction()->setVisible(false);
    // A menu-bar entry without a menu of its own: choosing it opens the log utility.
    c.mnuLog = menuBar()->addAction(tr("&Log Utility"));
    c.mnuLog->setObjectName(QStringLiteral("mnuLog"));
    BuildHelpMenu();
}

void frmMain::BuildFileMenu()
{
    frmMainControls& c = m_controls;
    c.mnuFile = TopMenu(*menuBar(), "mnuFile", tr("&File"));
    c.mnuFile_New = MenuItem(c.mnuFile, "mnuFile_New", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    c.mnuFile_Open = MenuItem(c.mnuFile, "mnuFile_Open", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    c.mnuFile_Save = MenuItem(c.mnuFile, "mnuFile_Save", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    c.mnuFile_SaveAs = MenuItem(c.mnuFile, "mnuFile_SaveAs", tr("Save &As..."));
    c.mnuFileBar1 = Separator(c.mnuFile, QStringLiteral("mnuFileBar1"));
    c.mnuFile_Import = MenuItem(c.mnuFile, "mnuFile_Import", tr("&Import SS Macro file..."));
    c.mnuFile_Restore = MenuItem(c.mnuFile, "mnuFile_Restore", tr("&Restore Game Settings..."));
    c.mnuFile_Compare = MenuItem(c.mnuFile, "mnuFile_Compare", tr("Compare &With Game..."));
    c.mnuFileBar4 = Separator(c.mnuFile, QStringLiteral("mnuFileBar4"));
    c.mnuFile_Print = MenuItem(c.mnuFile, "mnuFile_Print", tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    c.mnuFileBar3 = Separator(c.mnuFile, QStringLiteral("mnuFileBar3"));
    // The recent files show once there are any.
    for (std::size_t i = 0; i < c.mnuFileMRU.size(); ++i) {
        // Made once as empty places, so the entries keep their position between the Print group
        // and Close; RefreshRecentMenu later gives them text and shows those in use.
        c.mnuFileMRU[i] = c.mnuFile->addAction(QString());
        c.mnuFileMRU[i]->setObjectName(IndexedName("mnuFileMRU", i));
        c.mnuFileMRU[i]->setVisible(false);
    }
    c.mnuFileBarMRU = Separator(c.mnuFile, QStringLiteral("mnuFileBarMRU"));
    // Hidden along with the entries it closes off. Until there are recent files, mnuFileBar3 alone
    // parts Print from Close.
    c.mnuFileBarMRU->setVisible(false);
    c.mnuFile_Close = MenuItem(c.mnuFile, "mnuFile_Close", tr("&Close"));
    c.mnuFile_Exit = MenuItem(c.mnuFile, "mnuFile_Exit", tr("E&xit"));
}

void frmMain::BuildHelpMenu()
{
    frmMainControls& c = m_controls;
    c.mnuHelp = TopMenu(*menuBar(), "mnuHelp", tr("&Help"));
    c.mnuHelp_Contents = MenuItem(c.mnuHelp, "mnuHelp_Contents", tr("&Contents"));
    c.mnuHelp_Revision = MenuItem(c.mnuHelp, "mnuHelp_Revision", tr("&View Readme/Revision Notes..."));
    c.mnuHelpBar1 = Separator(c.mnuHelp, QStringLiteral("mnuHelpBar1"));
    c.mnuHelp_GotoVANTRELWebSite =
        MenuItem(c.mnuHelp, "mnuHelp_GotoVANTRELWebSite", tr("Goto the VANTREL Web Site..."));
    c.mnuHelp_GotoSSWebSite = MenuItem(c.mnuHelp, "mnuHelp_GotoSSWebSite", tr("Goto the SubSpace Web Site..."));
    c.mnuHelpBar2 = Separator(c.mnuHelp, QStringLiteral("mnuHelpBar2"));
    c.mnuHelp_About = MenuItem(c.mnuHelp, "mnuHelp_About", tr("&About..."));
}

// The tray icon's menu belongs to the window but never shows in its menu bar.
void frmMain::BuildTrayMenu()
{
    frmMainControls& c = m_controls;
    // The window is the parent and so owns the menu, but a parent alone does not put a menu into
    // the bar; that would take an addMenu call on the bar.
    c.mnuPUTrayIcon = Named(new QMenu(QStringLiteral("TrayIconPopup"), this), QStringLiteral("mnuPUTrayIcon"));
    c.mnuPUTrayIcon->menuAction()->setObjectName(QStringLiteral("mnuPUTrayIcon"));
    c.mnuPUTrayIcon_Open = MenuItem(c.mnuPUTrayIcon, "mnuPUTrayIcon_Open", tr("Open VANTREL"));
    QFont bold = c.mnuPUTrayIcon_Open->font();
    bold.setBold(true);
    c.mnuPUTrayIcon_Open->setFont(bold);
    c.mnuPUTrayIcon->setDefaultAction(c.mnuPUTrayIcon_Open);
    c.mnuPUTrayIcon_FB1 = Separator(c.mnuPUTrayIcon, QStringLiteral("mnuPUTrayIcon_FB1"));
    for (std::size_t i = 0; i < c.mnuPUTrayIcon_Fav.size(); ++i) {
        // The index counts from 0 in the object name and from 1 in the text: mnuPUTrayIcon_Fav(0)
        // first reads "<click to add Favourite 1>". The five actions exist from the start, so
        // filling a favourite means changing one of them, not adding an entry.
        const int slot = static_cast<int>(i);
        c.mnuPUTrayIcon_Fav[i] = c.mnuPUTrayIcon->addAction(tr("<click to add Favourite %1>").arg(slot + 1));
        c.mnuPUTrayIcon_Fav[i]->setObjectName(IndexedName("mnuPUTrayIcon_Fav", slot));
    }
    c.mnuPUTrayIcon_FB2 = Separator(c.mnuPUTrayIcon, QStringLiteral("mnuPUTrayIcon_FB2"));
    c.mnuPUTrayIcon_Exit = MenuItem(c.mnuPUTrayIcon, "mnuPUTrayIcon_Exit", tr("E&xit"));
}

} // namespace vantrel
