// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/clsIniTFiles.h"

#include "common/ProgramFolders.h"
#include "common/Text1252.h"
#include "common/VersionedTitle.h"
#include "platform/IniFile.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace vantrel {

namespace {

// Sections, keys and values go to the platform layer as code page 1252 bytes; only the file's path
// goes as UTF-8.
std::string Bytes(const QString& text) { return ToCp1252String(text); }

} // namespace

clsIniTFiles::clsIniTFiles(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

clsIniTFiles::~clsIniTFiles() = default;

// Overwrites m_fileName itself, so InitFileName() reports the replacement afterwards. The whole
// name counts: "a.vpf" (5 characters) is replaced, "ab.vpf" (6) is kept.
void clsIniTFiles::applyDefaultFileRule()
{
    if (m_fileName.size() >= 6)
        return;
    const QString folder = m_programFolder.isEmpty() ? ProgramFolder() : m_programFolder;
    m_fileName = JoinPath(folder, ProductTitle() + QStringLiteral(".ini"));
}

std::string clsIniTFiles::localPath() const { return SystemFilePath(m_fileName); }

void clsIniTFiles::WriteKey(const QString& keyName, const QString& value)
{
    applyDefaultFileRule();
    // Inside a batch the value changes only the document in memory, where later reads find it; the
    // disk waits for commitBatch().
    if (m_batch) {
        m_batch->writeKey(Bytes(m_sectionName), Bytes(keyName), Bytes(value));
        return;
    }
    platform::IniWriteKey(localPath(), Bytes(m_sectionName), Bytes(keyName), Bytes(value));
}

QString clsIniTFiles::ReadKey(const QString& keyName, const QString& defaultValue, std::size_t bufferSize)
{
    applyDefaultFileRule();
    const std::string section = Bytes(m_sectionName);
    const std::string key = Bytes(keyName);
    const std::string fallback = Bytes(defaultValue);
    if (m_batch)
        return FromCp1252(m_batch->readKey(section, key, fallback, bufferSize));
    return FromCp1252(platform::IniReadKey(localPath(), section, key, fallback, bufferSize));
}

bool clsIniTFiles::WriteEntireSection(const QString& content)
{
    applyDefaultFileRule();
    try {
        if (m_batch) {
            // True here means only that the document took the section; a failed write shows up in
            // commitBatch().
            m_batch->writeSection(Bytes(m_sectionName), Bytes(content));
            return true;
        }
        return platform::IniWriteSection(localPath(), Bytes(m_sectionName), Bytes(content));
    } catch (const std::exception&) {
        return false;
    }
}

QString clsIniTFiles::ReadEntireSection()
{
    applyDefaultFileRule();
    try {
        if (m_batch)
            return FromCp1252(m_batch->readSection(Bytes(m_sectionName)));
        return FromCp1252(platform::IniReadSection(localPath(), Bytes(m_sectionName)));
    } catch (const std::exception&) {
        // A failed read looks the same to the caller as a missing section.
        return QString();
    }
}

// Starting a batch while one is open drops the open one with its uncommitted changes.
void clsIniTFiles::beginBatch()
{
    applyDefaultFileRule();
    m_batch = std::make_unique<platform::IniDocument>(platform::IniDocument::Load(localPath(), &m_readFault));
}

bool clsIniTFiles::commitBatch()
{
    // Cleared first, so that a commit with nothing to write does not report the fault of an
    // earlier one.
    m_writeFault = platform::FileFault::None;
    if (!m_batch)
        return true;
    // Moved out before the write, so the batch is over even when writing fails, and later calls
    // work on the file directly again.
    std::unique_ptr<platform::IniDocument> batch = std::move(m_batch);
    if (!batch->isModified())
        return true;
    // The name may have been set anew since beginBatch(); the write goes to the name held now.
    applyDefaultFileRule();
    m_writeFault = platform::WriteFileAtomically(localPath(), batch->bytes());
    return m_writeFault == platform::FileFault::None;
}

} // namespace vantrel
