// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/WindowBinding.h"

#include "common/AppContext.h"
#include "editor/EditorTables.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/frmMainControls.h"
#include "game/GameState.h"
#include "game/ZoneList.h"
#include "profile/PathHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace vantrel {

namespace {

const Zone& ZoneRow(const AppContext& context, int listPosition)
{
    static const Zone none;
    const int row = listPosition + 1;
    if (row < 1 || row >= static_cast<int>(GameStateOf(context).zones.size()))
        return none;
    return GameStateOf(context).zones[static_cast<size_t>(row)];
}

// A box's state as the game stores it: 0 unchecked, 1 checked, 2 greyed.
QString StateText(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Unchecked: return QStringLiteral("0");
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    }
    return QStringLiteral("0");
}

// A setting box is checked for any value other than 0; it shows two states only.
void SetOnOff(QCheckBox* box, bool on)
{
    box->setTristate(false);
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// A hidden flag shows its state as stored: 0 unchecked, 1 checked, 2 greyed.
void SetState(QCheckBox* box, const QString& text)
{
    const int state = PositionFromText(text, 0, 2).value_or(0);
    box->setTristate(state == 2);
    box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
}

void SelectOption(const std::array<QRadioButton*, 3>& group, const QString& text)
{
    group[static_cast<size_t>(PositionFromText(text, 0, 2).value_or(0))]->setChecked(true);
}

// The option groups' rows, in the order of OptionGroups.
constexpr std::array<CatalogueKey, 6> kStateRows{kWeaponsStateRow, kStatusStateRow, kEnergyBarStateRow,
                                                 kRadarStateRow,   kFontStateRow,   kSoundStateRow};

} // namespace

int SelectedOptionIndex(const std::array<QRadioButton*, 3>& group)
{
    for (int k = 0; k < 3; ++k)
        if (group[static_cast<size_t>(k)]->isChecked())
            return k;
    return 0;
}

void FillWindow(const frmMainControls& c, AppContext& context)
{
    const SettingsCatalogue& catalogue = context.profile.catalogue;

    // The pilot and the ship.
    c.txtPilotName->setText(catalogue.value(kPlayerNameRow));
    c.txtPassword->setText(catalogue.value(kPlayerPasswordRow));
    c.cmbShipType->setCurrentIndex(PositionFromText(catalogue.value(kPlayerShipTypeRow), -1, 8).value_or(0));

    // The zone; its labels follow the chosen zone; no zone leaves them empty.
    const int zone = FindZoneRow(GameStateOf(context).zones, catalogue.value(kServerArenaRow));
    c.cmbZone->setCurrentIndex(zone < c.cmbZone->count() ? zone : -1);
    const Zone shown = ShownZone(ZoneRow(context, c.cmbZone->currentIndex()));
    c.lblServerIP->setText(shown.address);
    c.lblServerPort->setText(shown.port);
    c.lblZoneDesc->setText(shown.description);

    // The wave messages and the resolution.
    c.lblWaveFileName[0]->setPath(context.profile.waveFiles[0]);
    c.lblWaveFileName[1]->setPath(context.profile.waveFiles[1]);
    c.cmbResolution->setCurrentIndex(FindResolutionEntry(ResolutionEntries(), catalogue.value(kResolutionXRow)));

    // The proxy: an address with a dot means a proxy is in use.
    const auto proxy = ProxyAddressParts(catalogue.value(kProxyIpRow));
    for (std::size_t k = 0; k < c.mskProxyAddress.size(); ++k)
        c.mskProxyAddress[k]->setText(proxy ? (*proxy)[k] : QString());
    c.chkUseProxy->setTristate(false);
    c.chkUseProxy->setCheckState(proxy ? Qt::Checked : Qt::Unchecked);
    for (QLineEdit* field : c.mskProxyAddress)
        field->setEnabled(proxy.has_value());

    // The option groups.
    const auto groups = OptionGroups(c);
    static_assert(kStateRows.size() == groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        SelectOption(*groups[g], catalogue.value(kStateRows[g]));

    // The number boxes.
    c.txtMsgLines->setText(catalogue.value(kMessageHistorySizeRow));
    c.txtBounty->setText(catalogue.value(kTargetBountyRow));
    c.txtMusicVolume->setText(catalogue.value(kMusicVolumeRow));
    c.txtMsgNameLen->setText(catalogue.value(kMessageNameLenRow));

    // The setting boxes of the Options and Advanced tabs.
    for (QCheckBox* box : c.chkSettings)
        SetOnOff(box, LookupOptionsEntry(catalogue, box->property("Tag").toString(), 1) == 1);
    for (QCheckBox* box : c.chkAdvanced)
        SetOnOff(box, LookupAdvancedEntry(catalogue, AdvancedTagValueName(box->property("Tag").toString()), 1) == 1);

    // Gamma, the macros and the chat name.
    c.txtGamma->setText(catalogue.value(kGammaPercentRow));
    // Messages 1 to 8 are the Shift set, 9 to 16 the R-Shift set; a long macro shows
    // its beginning.
    const int perSet = static_cast<int>(c.txtShift.size());
    for (int k = 0; k < perSet; ++k) {
        ShowFromItsStart(*c.txtShift[static_cast<std::size_t>(k)], catalogue.value(Section::Messages, k + 1));
        ShowFromItsStart(*c.txtRShift[static_cast<std::size_t>(k)], catalogue.value(Section::Messages, perSet + k + 1));
    }
    c.txtChatName->setText(catalogue.value(kChatNameRow));

    // The ignore list; the list sorts what it is given.
    c.lstIgnoreList->clear();
    for (int i = 1; i <= context.profile.ignoreCount(); ++i)
        c.lstIgnoreList->addItem(context.profile.ignoreList[static_cast<size_t>(i)]);

    // The hidden flags.
    SetState(c.chkFlickSysMem, catalogue.value(kFlickSystemMemoryRow));
    SetState(c.chkForce60, catalogue.value(kForce60Row));
    SetState(c.chkShowFrameRate, catalogue.value(kShowFrameRateRow));
}

void ReadWindow(const frmMainControls& c, AppContext& context)
{
    SettingsCatalogue& catalogue = context.profile.catalogue;

    // The pilot and the ship.
    catalogue.value(kPlayerNameRow) = c.txtPilotName->text();
    catalogue.value(kPlayerPasswordRow) = c.txtPassword->text();
    catalogue.value(kPlayerShipTypeRow) = QString::number(c.cmbShipType->currentIndex());

    // The zone.
    const Zone& zone = ZoneRow(context, c.cmbZone->currentIndex());
    catalogue.value(kServerArenaRow) = zone.name;
    catalogue.value(kServerNameRow) = zone.address;
    catalogue.value(kServerPortRow) = zone.port;

    // The wave messages and the resolution.
    context.profile.waveFiles[0] = c.lblWaveFileName[0]->text();
    context.profile.waveFiles[1] = c.lblWaveFileName[1]->text();
    const auto [width, height] = SplitResolutionEntry(c.cmbResolution->currentText());
    catalogue.value(kResolutionXRow) = width;
    catalogue.value(kResolutionYRow) = height;

    // The proxy.
    if (c.chkUseProxy->checkState() != Qt::Unchecked) {
        std::array<QString, 4> fields;
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k] = c.mskProxyAddress[k]->text();
        catalogue.value(kProxyIpRow) = JoinProxyAddress(fields);
    } else {
        catalogue.value(kProxyIpRow) = QString();
    }

    // The option groups and the number boxes.
    const auto groups = OptionGroups(c);
    for (std::size_t g = 0; g < groups.size(); ++g)
        catalogue.value(kStateRows[g]) = QString::number(SelectedOptionIndex(*groups[g]));
    catalogue.value(kMessageHistorySizeRow) = c.txtMsgLines->text();
    catalogue.value(kTargetBountyRow) = c.txtBounty->text();
    catalogue.value(kMusicVolumeRow) = c.txtMusicVolume->text();
    catalogue.value(kMessageNameLenRow) = c.txtMsgNameLen->text();

    // The setting boxes. Every Tag names a row; a box without one would have nothing to write.
    for (QCheckBox* box : c.chkSettings)
        if (const int row = LookupOptionsEntry(catalogue, box->property("Tag").toString(), 2))
            catalogue.value(Section::Options, row) = StateText(box);
    for (QCheckBox* box : c.chkAdvanced)
        if (const int row = LookupAdvancedEntry(catalogue, AdvancedTagValueName(box->property("Tag").toString()), 2))
            catalogue.value(Section::Advanced, row) = StateText(box);

    // Gamma, the macros and the chat name.
    catalogue.value(kGammaPercentRow) = c.txtGamma->text();
    const int perSet = static_cast<int>(c.txtShift.size());
    for (int k = 0; k < perSet; ++k) {
        catalogue.value(Section::Messages, k + 1) = c.txtShift[static_cast<std::size_t>(k)]->text();
        catalogue.value(Section::Messages, perSet + k + 1) = c.txtRShift[static_cast<std::size_t>(k)]->text();
    }
    catalogue.value(kChatNameRow) = c.txtChatName->text();

    // The ignore list.
    auto& ignore = context.profile.ignoreList;
    const int entries = c.lstIgnoreList->count();
    ignore.resize(static_cast<size_t>(entries) + 1);
    for (int i = 0; i < entries; ++i)
        ignore[static_cast<size_t>(i) + 1] = c.lstIgnoreList->item(i)->text();

    // The hidden flags.
    catalogue.value(kFlickSystemMemoryRow) = StateText(c.chkFlickSysMem);
    catalogue.value(kForce60Row) = StateText(c.chkForce60);
    catalogue.value(kShowFrameRateRow) = StateText(c.chkShowFrameRate);
}

} // namespace vantrel
