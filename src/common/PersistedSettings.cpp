// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/PersistedSettings.h"

#include "common/ProgramFolders.h"
#include "common/VersionedTitle.h"

#include <QDir>

#include <QSettings>

namespace vantrel {

namespace {

// The user's store, or the INI file beside a portable copy.
std::unique_ptr<QSettings> UserStore()
{
    // The portable folder comes with native separators, so it is turned back to "/" before the
    // file name is joined to it.
    const QString portable = PortableFolder();
    if (!portable.isEmpty())
        return std::make_unique<QSettings>(
            QDir::fromNativeSeparators(portable) + u'/' + QLatin1String(kPortableSettingsFile), QSettings::IniFormat);
    // The title serves as both organisation and application name, so another ProductTitle() would
    // open another store and leave the user's saved settings behind.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ProductTitle(), ProductTitle());
}

} // namespace

PersistedSettings::PersistedSettings()
    : m_settings(UserStore())
{
}

PersistedSettings::PersistedSettings(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
PersistedSettings::~PersistedSettings() = default;

// QSettings reads "/" as a group separator: section "MRUList" and key "MRU0" give "MRUList/MRU0".
static QString KeyPath(const QString& section, const QString& key) { return section + u'/' + key; }

QString PersistedSettings::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    return m_settings->value(KeyPath(section, key), defaultValue).toString();
}

void PersistedSettings::write(const QString& section, const QString& key, const QString& value)
{
    // QSettings may hold the change in memory until sync(), the event loop or its destructor
    // writes it out.
    m_settings->setValue(KeyPath(section, key), value);
}

bool PersistedSettings::contains(const QString& section, const QString& key) const
{
    return m_settings->contains(KeyPath(section, key));
}

void PersistedSettings::sync() { m_settings->sync(); }

QString PersistedSettings::location() const { return m_settings->fileName(); }

} // namespace vantrel
