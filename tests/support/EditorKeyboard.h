// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the editor with the keyboard share, in-process and end to end.
#include "TestContext.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QComboBox>
#include <QWidget>

namespace vantrel::testing {

// A zone list of two zones in the context's game folder, so that the editor loads
// with a zone drop-down that has somewhere to go.
inline bool WriteTwoZones(TestContext& t)
{
    return WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")),
                          "SSCU Trench Wars,66.36.247.83,5000\r\n>Trench\r\nSSCX Chaos,10.0.0.2,7022\r\n>Old\r\n");
}

// The drop-down of the window whose list is open, if one is.
inline QComboBox* OpenDropDown(QWidget& window)
{
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        if (combo->view()->isVisible())
            return combo;
    return nullptr;
}

} // namespace vantrel::testing
