// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// Index of the first title, in window order, that contains the text anywhere,
// compared in upper case; -1 when none does. Titles are read as at most 255
// characters, as a window title buffer of 256 holds.
int FindRunningInstance(const QString& text, const QStringList& titlesInWindowOrder);

} // namespace vantrel
