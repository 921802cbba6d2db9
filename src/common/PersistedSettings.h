// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace vantrel {

// The program's own per-user store of named texts, addressed by section and key.
// On Linux an INI file under the user's config folder (XDG_CONFIG_HOME), on
// Windows the registry under the current user; organisation and application "Vantrel".
// A portable copy on Windows (the marker file beside it) keeps an INI file beside
// itself instead, so it runs from a USB stick without traces.
class PersistedSettings
{
public:
    PersistedSettings();
    // A store kept in the given INI file (tests, and a second store beside the user's).
    explicit PersistedSettings(const QString& iniFile);
    ~PersistedSettings();
    PersistedSettings(const PersistedSettings&) = delete;
    PersistedSettings& operator=(const PersistedSettings&) = delete;

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    void write(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;
    void sync();

    // Where the store lives, for the README and for making the single-instance name.
    QString location() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace vantrel
