// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel::platform {

enum class FileFault;

// An INI text file held in memory, read and changed the way the Windows profile
// functions (GetPrivateProfileStringA, WritePrivateProfileStringA,
// GetPrivateProfileSectionA, WritePrivateProfileSectionA) treat the file, so that
// a file written here is byte for byte the file Windows writes for the same calls.
// All texts are bytes in the Windows 8-bit character set (Windows-1252).
//
// The file is parsed once; every read and write works on the parsed lines, and
// save() writes the whole file at once. Lines that no write touches keep their
// bytes, line ends included.
class IniDocument
{
public:
    // Buffer sizes of the profile code: a key copies at most 254 characters, a
    // section at most 4094.
    static constexpr std::size_t kKeyBufferSize = 255;
    static constexpr std::size_t kSectionBufferSize = 4096;

    IniDocument() = default;

    // The largest INI file read: far beyond any profile, small enough to hold.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    static IniDocument Parse(std::string_view bytes);
    // A file that is missing or cannot be read (not a regular file, larger than
    // kMaxFileBytes) is an empty document; *fault says why.
    static IniDocument Load(const std::string& path, FileFault* fault = nullptr);

    // GetPrivateProfileStringA: the value of the key (names matched without regard
    // to case, blanks around key and value trimmed, one pair of enclosing quotes
    // removed, the first of duplicate keys winning), cut to bufferSize - 1
    // characters; the default when the section or key is missing. A key present
    // with an empty value gives empty text.
    std::string readKey(std::string_view section, std::string_view key, std::string_view defaultValue,
                        std::size_t bufferSize = kKeyBufferSize) const;

    // The value as stored (trimmed, quotes kept), or nothing when the key is missing.
    std::optional<std::string> findKey(std::string_view section, std::string_view key) const;

    // GetPrivateProfileSectionA: entries "key=value", each ended by a NUL byte;
    // empty for a missing section and for a section without keys. When the
    // entries do not fit, they are cut to bufferSize - 2 bytes.
    std::string readSection(std::string_view section, std::size_t bufferSize = kSectionBufferSize) const;

    // WritePrivateProfileStringA: replaces the value of an existing key in place,
    // keeping the file's spelling of key and section; a new key goes to the end of
    // its section, a new section to the end of the file without a blank line.
    void writeKey(std::string_view section, std::string_view key, std::string_view value);

    // WritePrivateProfileSectionA: the section's entries become the given ones
    // ("key=value" entries each ended by a NUL byte); the section is made when missing.
    void writeSection(std::string_view section, std::string_view entries);

    // The file's bytes as they stand.
    std::string bytes() const;
    bool isModified() const { return m_modified; }

    // Writes the document through the program's one file writer: a write that fails
    // leaves the old file whole. False on failure.
    bool save(const std::string& path);

private:
    struct Line
    {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n" or "" for a last line without one
        bool isKey = false;
        std::string keyName; // trimmed, as the file spells it
        std::string value;   // trimmed
    };
    struct SectionBlock
    {
        bool hasHeader = false;                                // false only for lines before the first header
        std::string name;                                      // as the file spells it
        std::vector<Line> lines;                               // header first when there is one
        std::unordered_map<std::string, std::size_t> firstKey; // folded key name -> line
    };

    const SectionBlock* findSection(std::string_view section) const;
    SectionBlock* findSection(std::string_view section);
    static const Line* findLine(const SectionBlock& block, std::string_view key);
    static Line MakeKeyLine(std::string_view key, std::string_view value);
    SectionBlock& appendSection(std::string_view section);
    static void InsertKey(SectionBlock& block, Line line);
    void index(std::size_t sectionIndex);

    std::vector<SectionBlock> m_sections;
    std::unordered_map<std::string, std::size_t> m_firstSection; // folded name -> block
    bool m_modified = false;
};

// One-off calls on a file path, each parsing the file anew, as the Windows
// functions do. The write functions replace the file atomically; false when the
// file could not be written (the old file then stays whole).
std::string IniReadKey(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue, std::size_t bufferSize = IniDocument::kKeyBufferSize);
bool IniWriteKey(const std::string& path, std::string_view section, std::string_view key, std::string_view value);
std::string IniReadSection(const std::string& path, std::string_view section,
                           std::size_t bufferSize = IniDocument::kSectionBufferSize);
bool IniWriteSection(const std::string& path, std::string_view section, std::string_view entries);

} // namespace vantrel::platform
