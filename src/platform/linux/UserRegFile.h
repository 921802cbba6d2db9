// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantrel::platform {

// One value as Wine keeps it: its type and its data bytes, strings in UTF-16LE with
// their NUL, as the wide registry functions see them.
struct RegData
{
    std::uint32_t type = 0;
    std::string bytes;
    bool operator==(const RegData&) const = default;
};

// The text of a Wine prefix's user.reg, parsed well enough to read and change values
// while every other byte of the file stays as it was. Keys and value names match
// without regard to case.
class UserRegFile
{
public:
    // Nothing when the text is not a registry file Wine would load as we understand
    // it; error then says where it stopped.
    static std::optional<UserRegFile> Parse(const std::string& text, std::string* error = nullptr);

    // The file's text: the very bytes parsed, with the changed values (and the change
    // time of their keys) written in place.
    std::string serialize() const;

    // Key paths as the registry functions take them: "Software\Virgin\SubSpace".
    bool hasKey(const std::u16string& path) const;
    std::optional<RegData> value(const std::u16string& path, const std::u16string& name) const;
    // False when the key is not in the file (the value is then not written).
    bool setValue(const std::u16string& path, const std::u16string& name, const RegData& data, std::time_t now);
    // True once a value was set to data it did not hold before.
    bool changed() const { return m_changed; }

    // One value in the notation of user.reg and of regedit files, without the
    // "name"= part: "text", dword:0000000a, hex(1):, str(2):"...".
    static std::string FormatData(const RegData& data);
    // A text in the notation of user.reg ("\\", "\"", "\x20ac", ...).
    static std::string EscapeString(const std::u16string& text);

    UserRegFile() = default;
    UserRegFile(UserRegFile&&) = default;
    UserRegFile& operator=(UserRegFile&& other) noexcept;
    // The entries point into the lines: a copy would point into the original.
    UserRegFile(const UserRegFile&) = delete;
    UserRegFile& operator=(const UserRegFile&) = delete;

private:
    using Lines = std::pmr::list<std::pmr::string>;
    using Line = Lines::iterator;

    // The lines live in an arena of their own, sized for the file: one allocation
    // instead of two a line.
    explicit UserRegFile(std::size_t bytes);
    struct ValueEntry
    {
        std::u16string name;  // when not in plain ASCII: otherwise it is read from the line
        size_t nameStart = 0; // where the line spells a plain name, and its length
        size_t nameLength = 0;
        size_t equals = 0;                   // where the line has its '='
        Line line;                           // first line of the value
        size_t lines = 1;                    // with the continuation lines of long hex data
        mutable std::optional<RegData> data; // read from the lines when first asked for
    };
    struct KeyBlock
    {
        std::u16string path;                // as written between the brackets, unescaped
        Line header;                        // "[path] time"
        size_t headerPrefix = 0;            // length of "[path]"
        std::optional<Line> timeLine;       // "#time=", when the key has one
        Line lastLine;                      // last line that belongs to the key (new values follow it)
        std::optional<std::time_t> stamped; // the change time last written into the key's lines
        std::vector<ValueEntry> values;
    };

    bool nameIs(const ValueEntry& entry, const std::u16string& name) const;
    const RegData& dataOf(const ValueEntry& entry) const;
    KeyBlock* findKey(const std::u16string& path);
    const KeyBlock* findKey(const std::u16string& path) const;

    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_arena; // before the lines it holds
    Lines m_lines;                                                // each with its own line end; "" once removed
    std::vector<KeyBlock> m_keys;
    std::unordered_map<std::u16string, size_t> m_keyIndex; // case-folded path: its block in m_keys
    // The key found last, for the run of lookups in one key that a batch makes.
    mutable std::u16string m_lastPath;
    mutable size_t m_lastKey = SIZE_MAX; // its block in m_keys
    std::string m_eol = "\n";
    bool m_changed = false;
};

// Equal without regard to case (as the registry compares names).
bool RegNamesEqual(const std::u16string& a, const std::u16string& b);

} // namespace vantrel::platform
