// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/UserRegFile.h"

#include "platform/Bytes.h"
#include "platform/RegistryStore.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace vantrel::platform {

namespace {

// Reads and edits the text of Wine's user.reg without reformatting it. Parse cuts the text into
// raw lines in a std::list and builds keys and values that hold iterators into that list. setValue
// finds its key through findKey, rewrites or inserts just the lines concerned with FormatData and
// EscapeString, and renews the key's change time; serialize joins the lines again. Everything
// rests on those iterators staying valid, so lines are blanked or inserted but not erased.
constexpr char kSignature[] = "WINE REGISTRY Version 2";

// Folds A-Z and the Latin-1 capitals by adding 32, so 0xC9 becomes 0xE9. 0xD7 is the
// multiplication sign, not a letter, and is left out; every other character compares as itself.
char16_t FoldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    return c;
}

// Up to `most` hex digits from s[i] on, as a number in v; i moves past them. The
// number of digits read.
int ReadHex(std::string_view s, size_t& i, int most, std::uint32_t& v)
{
    v = 0;
    int n = 0;
    while (n < most && i < s.size() && HexDigitValue(s[i]) >= 0) {
        v = v * 16 + static_cast<std::uint32_t>(HexDigitValue(s[i]));
        ++i;
        ++n;
    }
    return n;
}

// The name as RegNamesEqual compares it.
std::u16string Folded(const std::u16string& name)
{
    std::u16string folded(name);
    for (char16_t& c : folded)
        c = FoldCase(c);
    return folded;
}

bool IsOctal(char16_t c) { return c >= u'0' && c <= u'7'; }
bool IsHex(char16_t c) { return c < 128 && HexDigitValue(static_cast<char>(c)) >= 0; }

void AppendUtf16(std::u16string& out, std::uint32_t cp)
{
    if (cp >= 0x10000) {
        // Splits the 20 bits left into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
        // and 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// One UTF-8 sequence at s[i]; false when it is not one.
bool DecodeUtf8(std::string_view s, size_t& i, std::u16string& out)
{
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
        out.push_back(b);
        ++i;
        return true;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        return false;
    }
    if (i + static_cast<size_t>(extra) >= s.size())
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp > 0x10FFFF)
        return false;
    i += static_cast<size_t>(extra) + 1;
    AppendUtf16(out, cp);
    return true;
}

// Where the run of plain ASCII from s[i] ends: at the delimiter, an escape, a
// character beyond ASCII or the end.
size_t PlainRunEnd(std::string_view s, size_t i, char delimiter)
{
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80 && s[i] != '\\' && s[i] != delimiter)
        ++i;
    return i;
}

// A quoted text in plain ASCII from s[i] (just after the opening quote) is well
// formed as it stands; i ends just after its closing quote.
bool SkipPlainString(std::string_view s, size_t& i)
{
    const size_t end = PlainRunEnd(s, i, '"');
    if (end >= s.size() || s[end] != '"')
        return false;
    i = end + 1;
    return true;
}

// A quoted text of user.reg from s[i] (just after the opening quote) up to the
// unescaped delimiter; i ends just after the delimiter.
bool ParseString(std::string_view s, size_t& i, char delimiter, std::u16string& out)
{
    while (i < s.size()) {
        const char c = s[i];
        if (c == delimiter) {
            ++i;
            return true;
        }
        // A run of plain ASCII goes over in one piece.
        const size_t plain = PlainRunEnd(s, i, delimiter);
        if (plain > i) {
            const size_t at = out.size();
            out.resize(at + (plain - i));
            for (size_t k = at; i < plain; ++i, ++k)
                out[k] = static_cast<char16_t>(s[i]);
            continue;
        }
        if (c != '\\') {
            if (!DecodeUtf8(s, i, out))
                return false;
            continue;
        }
        ++i;
        if (i >= s.size())
            return false;
        const char e = s[i];
        switch (e) {
        case 'a':
            out.push_back(u'\a');
            ++i;
            break;
        case 'b':
            out.push_back(u'\b');
            ++i;
            break;
        case 'e':
            out.push_back(0x1B);
            ++i;
            break;
        case 'f':
            out.push_back(u'\f');
            ++i;
            break;
        case 'n':
            out.push_back(u'\n');
            ++i;
            break;
        case 'r':
            out.push_back(u'\r');
            ++i;
            break;
        case 't':
            out.push_back(u'\t');
            ++i;
            break;
        case 'v':
            out.push_back(u'\v');
            ++i;
            break;
        case 'x': {
            ++i;
            std::uint32_t v = 0;
            if (ReadHex(s, i, 4, v) == 0)
                return false;
            out.push_back(static_cast<char16_t>(v));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                std::uint32_t v = 0;
                int n = 0;
                while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') {
                    v = v * 8 + static_cast<std::uint32_t>(s[i] - '0');
                    ++i;
                    ++n;
                }
                out.push_back(static_cast<char16_t>(v));
            } else {
                // "\\", "\"" and any other character stand for themselves.
                if (!DecodeUtf8(s, i, out))
                    return false;
            }
        }
    }
    return false;
}

// The line without its line end (a view into it).
std::string_view StripEol(std::string_view line)
{
    size_t n = line.size();
    if (n > 0 && line[n - 1] == '\n')
        --n;
    if (n > 0 && line[n - 1] == '\r')
        --n;
    return line.substr(0, n);
}

std::string EolOf(std::string_view line) { return std::string(line.substr(StripEol(line).size())); }

bool StartsWith(std::string_view s, size_t i, std::string_view prefix)
{
    return i <= s.size() && s.substr(i, prefix.size()) == prefix;
}

// Hex bytes "01,ab,..." from s[i]; more says a "\" asked for a continuation line.
bool ParseHexBytes(std::string_view s, size_t i, std::string& out, bool& more)
{
    more = false;
    for (;;) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= s.size())
            return true;
        if (s[i] == '\\') {
            ++i;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
                ++i;
            more = true;
            return i == s.size();
        }
        if (i + 1 >= s.size() || HexDigitValue(s[i]) < 0 || HexDigitValue(s[i + 1]) < 0)
            return false;
        out.push_back(static_cast<char>(HexDigitValue(s[i]) * 16 + HexDigitValue(s[i + 1])));
        i += 2;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i < s.size() && s[i] == ',')
            ++i;
        else if (i < s.size() && s[i] != '\\')
            return false;
    }
}

bool ParseTypeNumber(std::string_view s, size_t& i, std::uint32_t& type)
{
    // "(N):" with N in hex
    size_t j = i;
    std::uint32_t v = 0;
    if (ReadHex(s, j, 8, v) == 0 || !StartsWith(s, j, "):"))
        return false;
    type = v;
    i = j + 2;
    return true;
}

using LineIt = std::pmr::list<std::pmr::string>::const_iterator;

// The data of a value from s[i], just after its '='; hex data may go on over the
// lines that follow `it` (extra counts those read). With out null the data is only
// checked, in the given scratch buffers. Null when it is well formed, else what is wrong.
const char* ParseValueData(LineIt it, LineIt end, size_t i, RegData* out, std::u16string& text, std::string& bytes,
                           size_t& extra)
{
    extra = 0;
    const std::string_view line = StripEol(*it);
    text.clear();
    bytes.clear();
    // The text after its opening quote; only checked, a plain one is skipped whole.
    const auto quoted = [&](std::uint32_t type) -> const char* {
        ++i;
        if (!(!out && SkipPlainString(line, i)) && !ParseString(line, i, '"', text))
            return "unfinished text value";
        if (out)
            *out = RegData{type, Utf16LeBytes(text, true)};
        return nullptr;
    };
    if (i < line.size() && line[i] == '"') {
        return quoted(kRegSz);
    } else if (StartsWith(line, i, "str(")) {
        i += 4;
        std::uint32_t type = 0;
        if (!ParseTypeNumber(line, i, type) || i >= line.size() || line[i] != '"')
            return "bad str() value";
        return quoted(type);
    } else if (StartsWith(line, i, "dword:")) {
        i += 6;
        std::uint32_t v = 0;
        if (ReadHex(line, i, 8, v) == 0)
            return "bad dword value";
        if (out)
            *out = RegData{kRegDword, DwordBytes(v)};
    } else if (StartsWith(line, i, "hex")) {
        i += 3;
        std::uint32_t type = 3;
        if (StartsWith(line, i, "(")) {
            ++i;
            if (!ParseTypeNumber(line, i, type))
                return "bad hex() type";
        } else if (StartsWith(line, i, ":")) {
            ++i;
        } else {
            return "bad hex value";
        }
        bool more = false;
        if (!ParseHexBytes(line, i, bytes, more))
            return "bad hex bytes";
        while (more) {
            ++it;
            if (it == end)
                return "hex value continued past the end";
            ++extra;
            if (!ParseHexBytes(StripEol(*it), 0, bytes, more))
                return "bad hex bytes";
        }
        if (out)
            *out = RegData{type, bytes};
    } else {
        return "unknown value type";
    }
    return nullptr;
}

// text, with the file's own line end for each "\n" in it.
void AppendWithLineEnds(std::string& out, std::string_view text, const std::string& eol)
{
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        out.append(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        out += eol;
        start = end + 1;
    }
}

// Pads to eight digits: 10 becomes "0000000a".
std::string Hex8(std::uint32_t v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", v);
    return buffer;
}

} // namespace

bool RegNamesEqual(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

std::string UserRegFile::EscapeString(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The parser takes as many digits as it can, so a number followed by a character that
        // could be a further digit must be written at full width.
        const bool nextHex = i + 1 < text.size() && IsHex(text[i + 1]);
        const bool nextOctal = i + 1 < text.size() && IsOctal(text[i + 1]);
        char buffer[16];
        if (c == u'\\' || c == u'"') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c < 0x20) {
            // 0x01 before "1" becomes "\0011", elsewhere "\1". The largest value here, 0x1F, is
            // "\37", so three digits are enough.
            std::snprintf(buffer, sizeof buffer, nextOctal ? "\\%03o" : "\\%o", static_cast<unsigned>(c));
            out += buffer;
        } else if (c > 0x7E) {
            // 0xE9 before "a" becomes "\x00e9a", elsewhere "\xe9". A character beyond 0xFFFF comes
            // out as two such escapes, one for each surrogate.
            std::snprintf(buffer, sizeof buffer, nextHex ? "\\x%04x" : "\\x%x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string UserRegFile::FormatData(const RegData& data)
{
    const std::string& b = data.bytes;
    const bool isText = data.type == kRegSz || data.type == 2 || data.type == 7;
    // The quoted form leaves out the closing NUL, so only data of even length that ends in one can
    // use it. Other text data falls through to hex, which keeps the exact bytes.
    if (isText && b.size() >= 2 && b.size() % 2 == 0 && b[b.size() - 1] == '\0' && b[b.size() - 2] == '\0') {
        const std::u16string text = Utf16FromLeBytes(std::string_view(b).substr(0, b.size() - 2));
        const std::string quoted = "\"" + EscapeString(text) + "\"";
        if (data.type == kRegSz)
            return quoted;
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "str(%x):", static_cast<unsigned>(data.type));
        return prefix + quoted;
    }
    // A dword of another length than four bytes is also written as hex, under its own type.
    if (data.type == kRegDword && b.size() == 4) {
        return "dword:" + Hex8(DwordFromBytes(b));
    }
    std::string out;
    if (data.type == 3) {
        out = "hex:";
    } else {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(data.type));
        out = prefix;
    }
    // Counts from the prefix plus 8, as the value's name is not known here. For "hex:" that is 12,
    // and with three columns a byte the first break follows byte 22 (78 > 76); later lines start
    // at 2 and hold 25 bytes.
    size_t column = out.size() + 8;
    for (size_t i = 0; i < b.size(); ++i) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(b[i]));
        out += buffer;
        column += 2;
        // The last byte gets no comma and no break, so the text never ends in a backslash that
        // asks for another line.
        if (i + 1 < b.size()) {
            out.push_back(',');
            ++column;
            if (column > 76) {
                // Always a plain "\n"; setValue replaces it with the file's own line end.
                out += "\\\n  ";
                column = 2;
            }
        }
    }
    return out;
}

UserRegFile::UserRegFile(std::size_t bytes)
    // The lines, their list nodes and room for the values a batch changes.
    : m_arena(std::make_unique<std::pmr::monotonic_buffer_resource>(2 * bytes + 4096))
    , m_lines(m_arena.get())
{
}

UserRegFile& UserRegFile::operator=(UserRegFile&& other) noexcept
{
    // The lines cannot move into another arena: the whole file, arena and all, takes
    // this one's place.
    if (this != &other) {
        std::destroy_at(this);
        std::construct_at(this, std::move(other));
    }
    return *this;
}

std::optional<UserRegFile> UserRegFile::Parse(const std::string& text, std::string* error)
{
    auto fail = [&](size_t lineNumber, const char* what) -> std::optional<UserRegFile> {
        if (error)
            *error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };

    UserRegFile file(text.size());
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        file.m_lines.emplace_back(text.data() + start, next - start);
        start = next;
    }
    if (file.m_lines.empty() || StripEol(file.m_lines.front()).rfind(kSignature, 0) != 0)
        return fail(1, "not a Wine registry file");
    file.m_eol = EolOf(file.m_lines.front());
    if (file.m_eol.empty())
        file.m_eol = "\n";

    KeyBlock* key = nullptr;
    size_t number = 1;
    std::u16string scratchText; // reused: checking the values allocates nothing
    std::string scratchBytes;
    for (auto it = std::next(file.m_lines.begin()); it != file.m_lines.end(); ++it, ++number) {
        const std::string_view line = StripEol(*it);
        size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size() || line[i] == ';')
            continue;
        if (line[i] == '#') {
            if (key) {
                if (StartsWith(line, i, "#time="))
                    key->timeLine = it;
                key->lastLine = it;
            }
            continue;
        }
        if (line[i] == '[') {
            KeyBlock block;
            ++i;
            if (!ParseString(line, i, ']', block.path))
                return fail(number + 1, "unfinished key name");
            block.headerPrefix = i;
            for (size_t j = i; j < line.size(); ++j)
                if (line[j] != ' ' && line[j] != '\t' && (line[j] < '0' || line[j] > '9'))
                    return fail(number + 1, "unexpected text after a key name");
            block.header = it;
            block.lastLine = it;
            file.m_keyIndex.emplace(Folded(block.path), file.m_keys.size()); // the first of a path counts
            file.m_keys.push_back(std::move(block));
            key = &file.m_keys.back();
            continue;
        }
        if (line[i] != '"' && line[i] != '@')
            return fail(number + 1, "unrecognised line");
        if (!key)
            return fail(number + 1, "value before the first key");

        ValueEntry entry;
        entry.line = it;
        if (line[i] == '@') {
            ++i;
        } else {
            ++i;
            const size_t nameStart = i;
            if (SkipPlainString(line, i)) {
                // A name in plain ASCII is read from the line itself when it is looked up.
                entry.nameStart = nameStart;
                entry.nameLength = i - 1 - nameStart;
            } else if (!ParseString(line, i, '"', entry.name)) {
                return fail(number + 1, "unfinished value name");
            }
        }
        if (i >= line.size() || line[i] != '=')
            return fail(number + 1, "value without '='");
        entry.equals = i;
        // The data is only checked here; it is read when the value is first asked for.
        size_t extra = 0;
        if (const char* wrong =
                ParseValueData(it, file.m_lines.end(), i + 1, nullptr, scratchText, scratchBytes, extra))
            return fail(number + extra + 1, wrong);
        std::advance(it, static_cast<long>(extra));
        number += extra;
        entry.lines += extra;
        key->lastLine = it;
        key->values.push_back(std::move(entry));
    }
    return file;
}

std::string UserRegFile::serialize() const
{
    std::string out;
    for (const std::pmr::string& line : m_lines)
        out += line;
    return out;
}

UserRegFile::KeyBlock* UserRegFile::findKey(const std::u16string& path)
{
    return const_cast<KeyBlock*>(std::as_const(*this).findKey(path));
}

const UserRegFile::KeyBlock* UserRegFile::findKey(const std::u16string& path) const
{
    if (m_lastKey != SIZE_MAX && path == m_lastPath)
        return &m_keys[m_lastKey];
    const auto found = m_keyIndex.find(Folded(path));
    if (found == m_keyIndex.end())
        return nullptr;
    m_lastPath = path;
    m_lastKey = found->second;
    return &m_keys[m_lastKey];
}

bool UserRegFile::nameIs(const ValueEntry& entry, const std::u16string& name) const
{
    if (entry.nameLength == 0)
        return RegNamesEqual(entry.name, name);
    if (entry.nameLength != name.size())
        return false;
    const char* spelled = entry.line->data() + entry.nameStart;
    for (size_t i = 0; i < name.size(); ++i)
        if (FoldCase(static_cast<char16_t>(spelled[i])) != FoldCase(name[i]))
            return false;
    return true;
}

const RegData& UserRegFile::dataOf(const ValueEntry& entry) const
{
    if (!entry.data) {
        // Checked whole by Parse: it reads again as it did then.
        RegData data;
        std::u16string text;
        std::string bytes;
        size_t extra = 0;
        ParseValueData(entry.line, m_lines.end(), entry.equals + 1, &data, text, bytes, extra);
        entry.data = std::move(data);
    }
    return *entry.data;
}

bool UserRegFile::hasKey(const std::u16string& path) const { return findKey(path) != nullptr; }

std::optional<RegData> UserRegFile::value(const std::u16string& path, const std::u16string& name) const
{
    const KeyBlock* key = findKey(path);
    if (!key)
        return std::nullopt;
    for (const ValueEntry& entry : key->values)
        if (nameIs(entry, name))
            return dataOf(entry);
    return std::nullopt;
}

bool UserRegFile::setValue(const std::u16string& path, const std::u16string& name, const RegData& data, std::time_t now)
{
    KeyBlock* key = findKey(path);
    if (!key)
        return false;
    ValueEntry* entry = nullptr;
    for (ValueEntry& candidate : key->values)
        if (nameIs(candidate, name))
            entry = &candidate;
    if (entry && dataOf(*entry) == data)
        return true;

    if (entry) {
        // The value keeps its place and its own spelling of the name.
        const std::string original(StripEol(*entry->line));
        const std::string eol = EolOf(*std::next(entry->line, static_cast<long>(entry->lines) - 1));
        std::string text = original.substr(0, entry->equals) + "=";
        AppendWithLineEnds(text, FormatData(data), m_eol);
        entry->line->assign(text + eol);
        auto it = std::next(entry->line);
        for (size_t k = 1; k < entry->lines; ++k, ++it)
            it->clear();
        entry->lines = 1;
        entry->data = data;
    } else {
        const std::string nameText = name.empty() ? std::string("@") : "\"" + EscapeString(name) + "\"";
        std::string line = nameText + "=";
        AppendWithLineEnds(line, FormatData(data), m_eol);
        if (!key->lastLine->empty() && key->lastLine->back() != '\n')
            *key->lastLine += m_eol;
        // A value that was the last line of the file without a line end keeps that
        // shape only until something follows it.
        const auto inserted = m_lines.emplace(std::next(key->lastLine), line + m_eol);
        key->lastLine = inserted;
        ValueEntry added;
        added.name = name;
        added.equals = nameText.size();
        added.line = inserted;
        added.data = data;
        key->values.push_back(std::move(added));
    }

    m_changed = true;
    if (key->stamped == now)
        return true;
    key->stamped = now;
    // The key's change time, as Wine records it: Unix seconds and a FILETIME.
    const std::string headerEol = EolOf(*key->header);
    key->header->replace(key->headerPrefix, std::string::npos,
                         " " + std::to_string(static_cast<long long>(now)) + headerEol);
    if (key->timeLine) {
        const unsigned long long filetime = static_cast<unsigned long long>(now) * 10000000ULL + 116444736000000000ULL;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "#time=%llx", filetime);
        std::pmr::string& line = **key->timeLine;
        const std::string eol = EolOf(line);
        line.replace(line.find('#'), std::string::npos, buffer + eol);
    }
    return true;
}

} // namespace vantrel::platform
