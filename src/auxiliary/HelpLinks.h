// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vantrel {

class PersistedSettings;
class UrlOpener;

// The manual: an HTML page among the program's data files, opened in the desktop's
// browser. The editor's load points the context's help file path at it.
QString HelpFilePath(const QString& programFolder);

// The web addresses of the Help menu and the about box live in the persisted
// settings, section "Links", so a moved site needs no new program. Missing keys
// give the project's own addresses.
QString LinksSection();
QString ProductWebAddress(const PersistedSettings& settings);
QString GameWebAddress(const PersistedSettings& settings);
QString AboutLinkAddress(const PersistedSettings& settings);

// Why an address could not be opened, in the shell's own numbers: 2 for an address
// that is not a web address at all, 31 for one that no program of the desktop opened.
struct WebAddressError
{
    int number = 0;
    QString description;
};

// Only web addresses (http, https, mailto) are handed to the desktop: a stored
// address must never make the desktop run a local program.
bool IsWebAddress(const QString& address);

// Opens a web address through the desktop; nothing when it was handed over. Where
// the desktop tells a failure only afterwards, failedLater hears it then.
std::optional<WebAddressError> OpenAddress(UrlOpener& urls, const QString& address,
                                           std::function<void(const WebAddressError&)> failedLater = {});

// "Unable to load '<address>' : <description> (Error <number>)".
QString UnableToLoadText(const QString& address, const WebAddressError& error);

// Messages of the Help menu's Contents item.
QString MissingHelpFileText(const QString& path);
QString HelpFileNotOpenedText(const QString& path);

} // namespace vantrel
