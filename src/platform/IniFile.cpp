// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include "platform/SafeFiles.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vantrel::platform {

namespace {

// A NUL byte inside a value ends it, as the game's C strings end there; the blanks
// before it are trimmed like those at the end of a line.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// '\n' is not listed because parse has already split the text there.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the given text, so the result must not outlive the string behind it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Letter case of Windows-1252 as the profile functions ignore it.
unsigned char FoldByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // The accented capitals lie 32 below their small letters, as 0xC4 and 0xE4 do. 0xD7 is the
    // multiplication sign and has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    // These four pairs do not follow the distance of 32 and are listed singly.
    switch (c) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return c;
    }
}

// Gives the form under which sections and keys are indexed. Every lookup has to fold its name the
// same way or it will miss.
std::string Fold(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
    return folded;
}

// The text of a section header line ("[name]"), or nothing when the line is none.
std::optional<std::string_view> HeaderName(std::string_view trimmed)
{
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    // The last bracket closes the name, so "[a]b] x" names the section "a]b" and the text behind
    // it is ignored.
    const std::size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

std::string StripQuotes(std::string_view value)
{
    // Takes off one matching pair only. The length test keeps a lone quote, which would otherwise
    // match itself.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

// The size counts a terminating NUL, as a C buffer would: "abcdef" with a size of 5 gives "abcd".
std::string Cut(std::string_view text, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    return std::string(text.substr(0, std::min(text.size(), bufferSize - 1)));
}

// A value is written without its leading blanks, as the Windows functions do.
std::string_view WrittenValue(std::string_view value)
{
    while (!value.empty() && IsBlank(value.front()))
        value.remove_prefix(1);
    return value;
}

} // namespace

IniDocument IniDocument::Parse(std::string_view bytes)
{
    IniDocument doc;
    doc.m_sections.push_back(SectionBlock{}); // lines before the first header
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t newline = bytes.find('\n', pos);
        Line line;
        if (newline == std::string_view::npos) {
            line.text = std::string(bytes.substr(pos));
            pos = bytes.size();
        } else {
            line.text = std::string(bytes.substr(pos, newline - pos));
            line.end = "\n";
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.end = "\r\n";
            }
            pos = newline + 1;
        }
        const std::string_view trimmed = Trim(line.text);
        if (const auto header = HeaderName(trimmed)) {
            SectionBlock block;
            block.hasHeader = true;
            block.name = std::string(*header);
            doc.m_sections.push_back(std::move(block));
        } else if (!trimmed.empty() && trimmed.front() != ';') {
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string_view::npos) {
                const std::string_view name = Trim(trimmed.substr(0, equals));
                if (!name.empty()) {
                    line.isKey = true;
                    line.keyName = std::string(name);
                    line.value = std::string(Trim(trimmed.substr(equals + 1)));
                }
            }
        }
        doc.m_sections.back().lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < doc.m_sections.size(); ++i)
        doc.index(i);
    return doc;
}

void IniDocument::index(std::size_t sectionIndex)
{
    SectionBlock& block = m_sections[sectionIndex];
    block.firstKey.clear();
    // emplace does not replace an entry, so of two keys with the same folded name the first one
    // answers. The later one stays in the text.
    for (std::size_t i = 0; i < block.lines.size(); ++i)
        if (block.lines[i].isKey)
            block.firstKey.emplace(Fold(block.lines[i].keyName), i);
    // The block before the first header is not entered, so its keys cannot be reached by any
    // section name. Of repeated sections, the first is found.
    if (block.hasHeader)
        m_firstSection.emplace(Fold(block.name), sectionIndex);
}

IniDocument IniDocument::Load(const std::string& path, FileFault* fault)
{
    std::string content;
    const FileFault read = ReadRegularFile(path, kMaxFileBytes, content);
    if (fault)
        *fault = read;
    return Parse(read == FileFault::None ? content : std::string());
}

const IniDocument::SectionBlock* IniDocument::findSection(std::string_view section) const
{
    const auto it = m_firstSection.find(Fold(Trim(section)));
    return it == m_firstSection.end() ? nullptr : &m_sections[it->second];
}

IniDocument::SectionBlock* IniDocument::findSection(std::string_view section)
{
    // The cast is sound because this overload runs on a document that is not const.
    return const_cast<SectionBlock*>(std::as_const(*this).findSection(section));
}

const IniDocument::Line* IniDocument::findLine(const SectionBlock& block, std::string_view key)
{
    const auto it = block.firstKey.find(Fold(Trim(key)));
    return it == block.firstKey.end() ? nullptr : &block.lines[it->second];
}

// Gives the value as parsed, with quotes and any NUL still in it; readKey does the further
// clean-up.
std::optional<std::string> IniDocument::findKey(std::string_view section, std::string_view key) const
{
    const SectionBlock* block = findSection(section);
    if (!block)
        return std::nullopt;
    const Line* line = findLine(*block, key);
    if (!line)
        return std::nullopt;
    return line->value;
}

std::string IniDocument::readKey(std::string_view section, std::string_view key, std::string_view defaultValue,
                                 std::size_t bufferSize) const
{
    const std::optional<std::string> value = findKey(section, key);
    // The default is only cut to size; its quotes and blanks are left alone.
    if (!value)
        return Cut(defaultValue, bufferSize);
    // The order matters: trimming comes before the quotes go, so blanks inside them survive. The
    // value "' ab '" gives " ab " if the buffer has room for it, and " ab" with a size of 4.
    return Cut(StripQuotes(Trim(UpToNul(*value))), bufferSize);
}

std::string IniDocument::readSection(std::string_view section, std::size_t bufferSize) const
{
    const SectionBlock* block = findSection(section);
    if (!block)
        return {};
    std::string entries;
    for (const Line& line : block->lines) {
        // Headers, comments and plain lines are passed over. Repeated keys are all listed, unlike
        // in readKey, which sees the first alone.
        if (!line.isKey)
            continue;
        entries += line.keyName;
        entries += '=';
        entries += Trim(UpToNul(line.value));
        entries += '\0';
    }
    if (bufferSize < 2)
        return {};
    if (entries.size() > bufferSize - 2) {
        entries.resize(bufferSize - 2);
        entries.back() = '\0';
    }
    return entries;
}

IniDocument::Line IniDocument::MakeKeyLine(std::string_view key, std::string_view value)
{
    Line line;
    line.keyName = std::string(key);
    line.value = std::string(Trim(value));
    line.text = line.keyName + "=" + std::string(value);
    line.end = "\r\n";
    line.isKey = true;
    return line;
}

IniDocument::SectionBlock& IniDocument::appendSection(std::string_view section)
{
    // The new header starts a line of its own.
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it) {
        if (it->lines.empty())
            continue;
        // A last line without an end would otherwise run together with the new header.
        if (it->lines.back().end.empty())
            it->lines.back().end = "\r\n";
        break;
    }
    SectionBlock block;
    block.hasHeader = true;
    block.name = std::string(section);
    Line header;
    header.text = "[" + block.name + "]";
    header.end = "\r\n";
    block.lines.push_back(std::move(header));
    m_sections.push_back(std::move(block));
    // Callers come here only after findSection found nothing, so the name is not yet in the index.
    m_firstSection.emplace(Fold(section), m_sections.size() - 1);
    return m_sections.back();
}

void IniDocument::InsertKey(SectionBlock& block, Line line)
{
    // After the section's last line that is not blank: blank lines that part it
    // from the next section stay where they are.
    std::size_t at = block.lines.size();
    while (at > 0 && Trim(block.lines[at - 1].text).empty() && at - 1 > 0)
        --at;
    if (at > 0 && block.lines[at - 1].end.empty())
        block.lines[at - 1].end = "\r\n";
    const std::string folded = Fold(line.keyName);
    block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    // Only blank lines follow the new one, so no key changes its place.
    block.firstKey.emplace(folded, at);
}

void IniDocument::writeKey(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    const std::string_view written = WrittenValue(value);
    SectionBlock* block = findSection(sectionName);
    if (!block)
        block = &appendSection(sectionName);
    const auto it = block->firstKey.find(Fold(keyName));
    if (it != block->firstKey.end()) {
        Line& line = block->lines[it->second];
        if (line.value == written)
            return; // the file already says so
        line = MakeKeyLine(line.keyName, written);
    } else {
        InsertKey(*block, MakeKeyLine(keyName, written));
    }
    m_modified = true;
}

// Replaces the whole body of a section with entries separated by NULs. Comments and blank lines in
// the old body go too.
void IniDocument::writeSection(std::string_view section, std::string_view entries)
{
    const std::string_view sectionName = Trim(section);
    SectionBlock* block = findSection(sectionName);
    if (!block)
        block = &appendSection(sectionName);
    block->lines.resize(block->hasHeader ? 1 : 0);
    if (!block->lines.empty() && block->lines.back().end.empty())
        block->lines.back().end = "\r\n";
    std::size_t start = 0;
    while (start < entries.size()) {
        std::size_t end = entries.find('\0', start);
        // The last entry need not end in a NUL.
        if (end == std::string_view::npos)
            end = entries.size();
        const std::string_view entry = entries.substr(start, end - start);
        start = end + 1;
        const std::string_view trimmed = Trim(entry);
        // An empty entry is skipped and does not end the list, so a double NUL in the middle is
        // harmless to what follows.
        if (trimmed.empty())
            continue;
        Line line;
        line.text = std::string(trimmed);
        line.end = "\r\n";
        const std::size_t equals = trimmed.find('=');
        // The same test as in parse, so a comment or header-like entry is stored as text and not
        // as a key.
        if (equals != std::string_view::npos && trimmed.front() != ';' && !HeaderName(trimmed)) {
            const std::string_view name = Trim(trimmed.substr(0, equals));
            if (!name.empty()) {
                line.isKey = true;
                line.keyName = std::string(name);
                line.value = std::string(Trim(trimmed.substr(equals + 1)));
            }
        }
        block->lines.push_back(std::move(line));
    }
    // The old positions point at lines that are gone, so the index is built anew, again with the
    // first of equal keys winning.
    block->firstKey.clear();
    for (std::size_t i = 0; i < block->lines.size(); ++i)
        if (block->lines[i].isKey)
            block->firstKey.emplace(Fold(block->lines[i].keyName), i);
    m_modified = true;
}

// Joins text and line ends in order, so a document that was only parsed gives back its input.
std::string IniDocument::bytes() const
{
    std::string out;
    for (const SectionBlock& block : m_sections)
        for (const Line& line : block.lines) {
            out += line.text;
            out += line.end;
        }
    return out;
}

bool IniDocument::save(const std::string& path)
{
    if (WriteFileAtomically(path, bytes()) != FileFault::None)
        return false;
    // Cleared only after a successful write, so after a failure the document still counts as
    // modified and can be saved again.
    m_modified = false;
    return true;
}

std::string IniReadKey(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue, std::size_t bufferSize)
{
    return IniDocument::Load(path).readKey(section, key, defaultValue, bufferSize);
}

bool IniWriteKey(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    IniDocument doc = IniDocument::Load(path);
    doc.writeKey(section, key, value);
    return !doc.isModified() || doc.save(path);
}

std::string IniReadSection(const std::string& path, std::string_view section, std::size_t bufferSize)
{
    return IniDocument::Load(path).readSection(section, bufferSize);
}

bool IniWriteSection(const std::string& path, std::string_view section, std::string_view entries)
{
    IniDocument doc = IniDocument::Load(path);
    doc.writeSection(section, entries);
    return doc.save(path);
}

} // namespace vantrel::platform
