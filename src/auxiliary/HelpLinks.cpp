// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/HelpLinks.h"

#include "common/PersistedSettings.h"
#include "common/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace vantrel {

// Supplies the addresses behind the help links and guards the way to the desktop. Addresses come
// from the settings with built-in defaults, pass a check of their scheme, and only then reach the
// opener. A refusal comes back at once as a return value, a late failure through a callback, and
// both use the same error type, which the text helpers turn into messages.
QString HelpFilePath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("help") + QDir::separator()
           + QStringLiteral("index.html");
}

QString LinksSection() { return QStringLiteral("Links"); }

QString ProductWebAddress(const PersistedSettings& settings)
{
    return settings.read(LinksSection(), QStringLiteral("VantrelWebSite"),
                         QStringLiteral("https://vantrel.github.io/"));
}

QString GameWebAddress(const PersistedSettings& settings)
{
    return settings.read(LinksSection(), QStringLiteral("SubSpaceWebSite"),
                         QStringLiteral("https://www.subspacehq.com/"));
}

// The fallback has two steps: AboutBoxLink, then VantrelWebSite, then the built-in product
// address. Changing the product site therefore moves this link too, unless it has its own key.
QString AboutLinkAddress(const PersistedSettings& settings)
{
    // The about box points at the product's site unless told otherwise.
    return settings.read(LinksSection(), QStringLiteral("AboutBoxLink"), ProductWebAddress(settings));
}

bool IsWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mail address has no host part; the recipient sits in the path, so that is what must not be
    // empty.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

namespace {
WebAddressError NotOpenedError()
{
    return WebAddressError{
        31, QCoreApplication::translate("HelpLinks", "No program of the desktop could open the address")};
}
} // namespace

std::optional<WebAddressError> OpenAddress(UrlOpener& urls, const QString& address,
                                           std::function<void(const WebAddressError&)> failedLater)
{
    if (!IsWebAddress(address))
        return WebAddressError{2, QCoreApplication::translate("HelpLinks", "The address is not a web address")};
    std::function<void()> later;
    // The opener's callback carries no arguments, so this wrapper adds the error. Without a
    // failedLater it stays empty, since calling an empty std::function would throw.
    if (failedLater)
        later = [failedLater = std::move(failedLater)] { failedLater(NotOpenedError()); };
    if (!urls.open(address.trimmed(), std::move(later)))
        return NotOpenedError();
    return std::nullopt;
}

QString UnableToLoadText(const QString& address, const WebAddressError& error)
{
    // All three values go in with one arg() call, which fills the markers in a single pass.
    // Chained calls could take a "%20" inside the address for a marker.
    return QCoreApplication::translate("HelpLinks", "Unable to load '%1' : %2 (Error %3)")
        .arg(address, error.description, QString::number(error.number));
}

QString MissingHelpFileText(const QString& path)
{
    return QCoreApplication::translate("HelpLinks", "ERROR - Could not find the help file '%1'").arg(path);
}

QString HelpFileNotOpenedText(const QString& path)
{
    return QCoreApplication::translate(
               "HelpLinks",
               "ERROR - The help file '%1' could not be opened: no program of the desktop shows HTML pages.")
        .arg(path);
}

} // namespace vantrel
