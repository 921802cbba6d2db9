// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <memory>

namespace vantrel {

namespace platform {
class IniDocument;
enum class FileFault;
} // namespace platform

// One INI file and one current section of it: reads and writes single keys or the
// whole section through the INI functions. Every call on its own reads the file
// afresh and writes it at once, as the Windows functions do. Between beginBatch()
// and commitBatch() the file is parsed once and written at most once, with the
// same results as the single calls would give.
class clsIniTFiles
{
public:
    // programFolder holds the program's own INI file for names too short to be a
    // path (see the default file rule); empty means the executable's folder.
    explicit clsIniTFiles(QString programFolder = QString());
    ~clsIniTFiles();
    clsIniTFiles(const clsIniTFiles&) = delete;
    clsIniTFiles& operator=(const clsIniTFiles&) = delete;

    QString InitFileName() const { return m_fileName; }
    void setInitFileName(const QString& fileName) { m_fileName = fileName; }
    QString SectionName() const { return m_sectionName; }
    void setSectionName(const QString& sectionName) { m_sectionName = sectionName; }

    void WriteKey(const QString& keyName, const QString& value);
    // The value, cut to 254 characters (bufferSize - 1), or the default when file,
    // section or key is missing.
    QString ReadKey(const QString& keyName, const QString& defaultValue, std::size_t bufferSize = 255);
    // Entries "key=value", each ended by a NUL character. True unless it failed.
    bool WriteEntireSection(const QString& content);
    // The section's entries, each ended by a NUL character; empty text when the
    // section is missing, has no keys, or cannot be read.
    QString ReadEntireSection();

    // Parses the file once for the calls that follow.
    void beginBatch();
    // Writes the file once when a call changed it and ends the batch. False when
    // the file could not be written (it then stays as it was).
    bool commitBatch();
    // Why the file could not be read at beginBatch(); FileFault::None when it was.
    platform::FileFault readFault() const { return m_readFault; }
    // Why the file could not be written at the last commitBatch(); FileFault::None
    // when it was (or nothing needed writing).
    platform::FileFault writeFault() const { return m_writeFault; }

private:
    // The default file rule: a name shorter than 6 characters becomes the
    // program's own INI file, for this and every later call.
    void applyDefaultFileRule();
    std::string localPath() const;

    QString m_programFolder;
    QString m_fileName;
    QString m_sectionName;
    std::unique_ptr<platform::IniDocument> m_batch;
    platform::FileFault m_readFault{};
    platform::FileFault m_writeFault{};
};

} // namespace vantrel
