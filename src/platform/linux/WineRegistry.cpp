// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WineRegistry.h"

#include "platform/Bytes.h"
#include "platform/Cp1252.h"
#include "platform/SafeFiles.h"
#include "platform/linux/RunFolders.h"
#include "platform/linux/Spawn.h"
#include "platform/linux/WinePrefix.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace vantrel::platform {

namespace {

// Offers registry-style calls in 8-bit text on a prefix's current-user registry, by one of two
// routes. load() picks the route: with no wineserver running, user.reg is parsed whole; with one,
// an empty in-memory file is filled tree by tree through a helper program or, failing that,
// regedit. openKey must come first, since it triggers the load; queryValue and setValue then work
// on m_file, and setValue also records each change. save() writes the changed file or sends the
// recorded changes through Wine, at once or, within a batch, at the outermost commitBatch.
constexpr const char* kUserRegSignature = "WINE REGISTRY Version 2";
// Far beyond any real user.reg, small enough to hold in memory.
constexpr std::size_t kMaxUserRegBytes = 256u << 20;

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        // A surrogate pair is joined into one code point and the index moves past its second half:
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as four bytes.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool IsTextType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// What the ANSI functions hand over: strings in the 8-bit set, everything else as stored.
std::string AnsiData(const RegData& data)
{
    if (!IsTextType(data.type))
        return data.bytes;
    return Utf16ToCp1252(Utf16FromLeBytes(data.bytes));
}

// The reverse of AnsiData, applied to what a caller sets. Only the text types are widened; a dword
// or binary value must keep its bytes, since converting them would change its length and contents.
RegData WideData(std::uint32_t type, const std::string& bytes)
{
    if (!IsTextType(type))
        return RegData{type, bytes};
    return RegData{type, Utf16LeBytes(Cp1252ToUtf16(bytes))};
}

// Widens character by character without decoding, so it suits ASCII only. Its callers pass dword
// notation and hex lists.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string RegeditString(const std::u16string& text)
{
    std::u16string out;
    for (const char16_t c : text) {
        if (c == u'\\' || c == u'"')
            out.push_back(u'\\');
        out.push_back(c);
    }
    return out;
}

std::string HexList(const std::string& bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char b[4];
        // The cast keeps a byte above 7f from being sign-extended, which would print as eight
        // digits and be cut by the buffer. Bytes 01 ff become "01,ff".
        std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i)
            out.push_back(',');
        out += b;
    }
    return out;
}

// Opens the requests to the helper as well as its answers. The newline is part of it, so the
// prefix comparison in HelperAnswerAsUserReg also proves that the first line ends there.
constexpr std::string_view kHelperSignature = "vantrel-winereg 1\n";

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

// Gives nothing for an odd number of digits or a character that is no hex digit, but an empty
// string for empty input. Callers rely on that difference: an empty name or empty data is valid.
std::optional<std::string> FromHex(std::string_view hex)
{
    if (hex.size() % 2)
        return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

std::optional<std::u16string> WideFromHex(std::string_view hex)
{
    const std::optional<std::string> bytes = FromHex(hex);
    // An odd number of bytes would leave half a UTF-16 unit, so it is refused rather than rounded
    // down.
    if (!bytes || bytes->size() % 2)
        return std::nullopt;
    return Utf16FromLeBytes(*bytes);
}

// Splits at every single blank and keeps empty fields: "value  1 4100" gives four fields, the
// second being the empty name of a key's default value. The views point into the caller's text and
// must not outlive it.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t blank = line.find(' ');
        fields.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos)
            return fields;
        line.remove_prefix(blank + 1);
    }
}

// Folds ASCII letters only. It serves to recognise trees already read, where two spellings that
// differ in the case of another letter merely cause a second read.
std::u16string Folded(const std::u16string& path)
{
    std::u16string folded;
    for (const char16_t c : path)
        folded.push_back(c < 128 ? static_cast<char16_t>(std::tolower(static_cast<int>(c))) : c);
    return folded;
}

// The tree a key is read with: the one below its parent, which holds its siblings
// (the game's five keys are read at once).
std::u16string TreeOf(const std::u16string& path)
{
    // "Software\Virgin\SubSpace" is read with "Software\Virgin"; a path without a parent, such as
    // "Software", is its own tree.
    const size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos || slash == 0 ? path : path.substr(0, slash);
}

bool InTree(const std::u16string& foldedPath, const std::u16string& foldedRoot)
{
    // The backslash after the root is what tells a subkey from a longer name: "software\virginia"
    // starts with "software\virgin" but does not lie in it. Both arguments must already be folded.
    return foldedPath == foldedRoot
           || (foldedPath.size() > foldedRoot.size() && foldedPath.compare(0, foldedRoot.size(), foldedRoot) == 0
               && foldedPath[foldedRoot.size()] == u'\\');
}

} // namespace

std::string WineRegistry::HelperReadRequest(const std::u16string& root)
{
    // Paths, names and data travel as hex because the protocol separates fields by blanks and
    // records by newlines, either of which the raw text could contain.
    return std::string(kHelperSignature) + "read " + Hex(Utf16LeBytes(root, false)) + "\nend\n";
}

std::string WineRegistry::HelperSetRequest(const std::vector<Change>& changes)
{
    std::string out(kHelperSignature);
    for (const Change& change : changes)
        out += "set " + Hex(Utf16LeBytes(change.key, false)) + ' ' + Hex(Utf16LeBytes(change.name, false)) + ' '
               + std::to_string(change.data.type) + ' ' + Hex(change.data.bytes) + '\n';
    return out + "end\n";
}

// Translates the helper's records into user.reg text that UserRegFile can parse, or gives nothing
// if a single record is not understood. "missing" records add no text, so an answer made of them
// alone yields an empty string, which is a success and not a failure.
std::optional<std::string> WineRegistry::HelperAnswerAsUserReg(const std::string& answer)
{
    if (answer.compare(0, kHelperSignature.size(), kHelperSignature) != 0)
        return std::nullopt;
    std::string_view rest = std::string_view(answer).substr(kHelperSignature.size());
    std::string out;
    bool inKey = false;
    while (!rest.empty()) {
        const size_t feed = rest.find('\n');
        if (feed == std::string_view::npos)
            return std::nullopt;
        const std::vector<std::string_view> f = Fields(rest.substr(0, feed));
        rest.remove_prefix(feed + 1);
        // "end" must be the last record. Text after it is refused just as a missing "end" is, so
        // neither a truncated nor an overlong answer passes for a whole one.
        if (f.size() == 1 && f[0] == "end")
            return rest.empty() ? std::optional<std::string>(out) : std::nullopt;
        if (f.size() == 2 && f[0] == "key") {
            const std::optional<std::u16string> path = WideFromHex(f[1]);
            if (!path || path->empty())
                return std::nullopt;
            // The notation wants a change time after the path. The answer carries none, so 0
            // stands there.
            out += "\n[" + UserRegFile::EscapeString(*path) + "] 0\n";
            inKey = true;
        } else if (f.size() == 4 && f[0] == "value" && inKey) {
            const std::optional<std::u16string> name = WideFromHex(f[1]);
            const std::optional<std::string> bytes = FromHex(f[3]);
            std::uint32_t type = 0;
            // Ten digits are enough for the largest 32-bit number, 4294967295, and the limit
            // together with the digit check keeps stoull below from throwing.
            const bool number = !f[2].empty() && f[2].size() <= 10
                                && std::all_of(f[2].begin(), f[2].end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!name || !bytes || !number)
                return std::nullopt;
            type = static_cast<std::uint32_t>(std::stoull(std::string(f[2])));
            out += (name->empty() ? std::string("@") : "\"" + UserRegFile::EscapeString(*name) + "\"") + "="
                   + UserRegFile::FormatData(RegData{type, *bytes}) + "\n";
        } else if (!(f.size() == 2 && f[0] == "missing")) {
            // A "failed" record lands here too, which is how saveThroughWine learns from this
            // parse that a value was refused.
            return std::nullopt;
        }
    }
    return std::nullopt; // no "end": cut short
}

WineRegistry::WineRegistry(std::function<std::string()> prefixSource)
    : m_prefixSource(std::move(prefixSource))
{
}

bool WineRegistry::load()
{
    // Within a batch the registry is read once and shared by all its calls. Outside one, each
    // openKey reads afresh and so sees what others have written meanwhile.
    if (m_loaded && m_inBatch)
        return m_file.has_value();
    m_loaded = true;
    m_prefix = m_prefixSource ? m_prefixSource() : std::string();
    m_file.reset();
    m_readTrees.clear();
    m_serverText.clear();
    // A running server holds the registry in memory and writes it out only now and
    // then: the file may be behind, so the keys are read through Wine as they are opened.
    m_server = RunningWineServer(m_prefix);
    if (m_server) {
        // What a killed run handed regedit goes before anything else is handed to Wine.
        RemoveLeftRunFolders();
        // A file with only the signature parses to one without keys; readTree replaces it as trees
        // arrive.
        m_file = UserRegFile::Parse(std::string(kUserRegSignature) + "\n");
        return m_file.has_value();
    }
    const std::string path = userRegPath();
    std::string text;
    const FileFault fault = ReadRegularFile(path, kMaxUserRegBytes, text);
    if (fault == FileFault::Missing)
        return false; // no prefix yet: the game has never run, no key exists
    if (fault == FileFault::None)
        m_file = UserRegFile::Parse(text);
    if (!m_file)
        m_failedFile = path; // never written: we cannot read it or do not understand it
    return m_file.has_value();
}

RunResult WineRegistry::runWine(std::vector<std::string> arguments, const std::string& input, bool keepOutput,
                                const std::string& folder)
{
    // A server that let one program pass its time limit is not asked again in this batch.
    if (m_wineSilent)
        return RunResult{RunResult::End::TimedOut, -1, {}};
    SpawnRequest request;
    request.arguments = std::move(arguments);
    request.arguments.insert(request.arguments.begin(), wineProgram);
    request.environment = {{"WINEPREFIX", m_prefix}, {"WINEDEBUG", "-all"}};
    // The server is found under the TMPDIR it was started with: any other starts a second one.
    if (m_server && !m_server->tmpDir.empty())
        request.environment.emplace_back("TMPDIR", m_server->tmpDir);
    request.workingFolder = folder;
    RunLimits limits;
    limits.timeLimitMs = wineTimeLimitMs;
    limits.input = input;
    limits.keepOutput = keepOutput;
    limits.waiter = waiter.get();
    RunResult result = RunToEnd(request, limits);
    // The two flags have different lives: m_wineSilent blocks further runs until beginBatch clears
    // it, while m_timedOut waits for takeWineTimedOut to report it once.
    if (result.end == RunResult::End::TimedOut)
        m_wineSilent = m_timedOut = true;
    return result;
}

bool WineRegistry::helperUsable() const
{
    // Read permission is enough, because the helper is an argument to the Wine program and is not
    // executed directly.
    return !m_helperFailed && !helperProgram.empty() && access(helperProgram.c_str(), R_OK) == 0;
}

std::optional<std::string> WineRegistry::readTreeThroughHelper(const std::u16string& root)
{
    const RunResult run = runWine({helperProgram}, HelperReadRequest(root), true, std::string());
    // A timeout says nothing about the helper itself, so it is not marked as failed. regedit is
    // not tried either: readTree sees m_wineSilent and stops.
    if (run.end == RunResult::End::TimedOut)
        return std::nullopt;
    std::optional<std::string> text = run.succeeded() ? HelperAnswerAsUserReg(run.output) : std::nullopt;
    if (!text)
        m_helperFailed = true; // it does not run in this prefix (a 32-bit one): regedit does
    return text;
}

// Tells three outcomes apart: nothing when the run or the reading fails, an empty string when
// regedit succeeded but left no file, and the converted export otherwise.
std::optional<std::string> WineRegistry::readTreeThroughRegedit(const std::u16string& root)
{
    const std::string folder = RunTemporaryFolder();
    if (folder.empty())
        return std::nullopt;
    // regedit takes a Windows path: it runs in the file's folder and is given its name alone.
    const std::string file = folder + "/export.reg";
    const RunResult run =
        runWine({"regedit", "/E", "export.reg", "HKEY_CURRENT_USER\\" + Utf16ToCp1252(root)}, {}, false, folder);
    std::string exported;
    // A key that does not exist leaves no file.
    const FileFault fault = ReadRegularFile(file, kMaxUserRegBytes, exported);
    // Removed before the results are judged, so that the export does not stay behind on the
    // failing paths.
    unlink(file.c_str());
    if (!run.succeeded() || (fault != FileFault::None && fault != FileFault::Missing))
        return std::nullopt;
    return fault == FileFault::Missing ? std::string() : ExportAsUserReg(exported);
}

// Brings one tree of the server's registry into m_file, unless a tree that contains it was read
// since the last load. The helper is tried first, then regedit, unless Wine has timed out.
void WineRegistry::readTree(const std::u16string& root)
{
    const std::u16string folded = Folded(root);
    for (const std::u16string& done : m_readTrees)
        if (InTree(folded, done))
            return;
    // Noted before the read is tried, so a tree that failed is not asked for again until load()
    // clears the list.
    m_readTrees.push_back(folded);
    std::optional<std::string> text;
    if (helperUsable())
        text = readTreeThroughHelper(root);
    if (!text && !m_wineSilent)
        text = readTreeThroughRegedit(root);
    if (!text) {
        m_failedFile = userRegPath();
        return;
    }
    // The parser takes a whole file, not additions, so the text of all trees is collected and
    // parsed again with each new one. m_file is replaced only once that has worked.
    m_serverText += *text;
    std::optional<UserRegFile> merged = UserRegFile::Parse(std::string(kUserRegSignature) + "\n" + m_serverText);
    if (!merged) {
        m_failedFile = userRegPath();
        return;
    }
    m_file = std::move(merged);
    // What this batch changed stays changed for the reads that follow.
    for (const Change& change : m_changes)
        m_file->setValue(change.key, change.name, change.data, std::time(nullptr));
}

// The regedit export of one key, in the notation of user.reg: the header and the
// key lines rewritten, the value lines as they are (the notations agree on them).
std::string WineRegistry::ExportAsUserReg(const std::string& exported)
{
    const bool bom = exported.size() >= 2 && exported[0] == '\xff' && exported[1] == '\xfe';
    const std::u16string wide = Utf16FromLeBytes(std::string_view(exported).substr(bom ? 2 : 0));
    const std::u16string root = u"[HKEY_CURRENT_USER\\";
    std::string out;
    size_t lineStart = 0;
    while (lineStart < wide.size()) {
        size_t end = wide.find(u'\n', lineStart);
        if (end == std::u16string::npos)
            end = wide.size();
        std::u16string line = wide.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        if (line.rfind(u"Windows Registry Editor", 0) == 0 || line.rfind(u"REGEDIT", 0) == 0)
            continue;
        if (line.rfind(root, 0) == 0 && line.back() == u']') {
            // Cuts off the root in front and the bracket at the end:
            // "[HKEY_CURRENT_USER\Software\Virgin]" leaves "Software\Virgin". Escaping then
            // doubles the backslash, as user.reg writes its paths.
            const std::u16string path = line.substr(root.size(), line.size() - root.size() - 1);
            out += "\n[" + UserRegFile::EscapeString(path) + "] 0\n";
            continue;
        }
        out += Utf16ToUtf8(line) + "\n";
    }
    return out;
}

// Gives out a handle only for a key that exists; on failure the handle is 0. It is also the one
// call that loads the registry, so the others depend on an earlier openKey.
long WineRegistry::openKey(const std::string& path, std::uint32_t, RegHandle& key)
{
    key = 0;
    if (!load())
        return kRegFileNotFound;
    const std::u16string wide = Cp1252ToUtf16(path);
    if (m_server)
        readTree(TreeOf(wide));
    if (!m_file->hasKey(wide))
        return kRegFileNotFound;
    key = m_nextHandle++;
    // The handle maps to the path and not to anything inside m_file, which load() and readTree
    // replace while handles are open.
    m_open[key] = wide;
    return kRegSuccess;
}

// Follows the size convention of the Windows call: without data it reports only type and size.
// With data, *size must hold the room available; for 4 bytes and a *size of 3 it returns
// kRegMoreData, sets *size to 4 and leaves data alone. The type is filled in even then.
long WineRegistry::queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                              std::uint32_t* size)
{
    const auto open = m_open.find(key);
    if (open == m_open.end() || !m_file)
        return kRegInvalidHandle;
    const std::optional<RegData> value = m_file->value(open->second, Cp1252ToUtf16(name));
    if (!value)
        return kRegFileNotFound;
    const std::string ansi = AnsiData(*value);
    if (type)
        *type = value->type;
    if (data) {
        if (!size || *size < ansi.size()) {
            if (size)
                *size = static_cast<std::uint32_t>(ansi.size());
            return kRegMoreData;
        }
        *data = ansi;
    }
    if (size)
        *size = static_cast<std::uint32_t>(ansi.size());
    return kRegSuccess;
}

// Changes the copy in memory and records the change besides. The file route writes the copy, the
// Wine route sends the record, and which one applies is settled only in save().
long WineRegistry::setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data)
{
    const auto open = m_open.find(key);
    if (open == m_open.end() || !m_file)
        return kRegInvalidHandle;
    const RegData wide = WideData(type, data);
    const std::u16string wideName = Cp1252ToUtf16(name);
    if (!m_file->setValue(open->second, wideName, wide, std::time(nullptr)))
        return kRegFileNotFound;
    m_changes.push_back(Change{open->second, wideName, wide});
    return m_inBatch ? kRegSuccess : save();
}

long WineRegistry::closeKey(RegHandle key) { return m_open.erase(key) ? kRegSuccess : kRegInvalidHandle; }

// Batches nest by count, and only the outermost one resets the state. Clearing m_loaded makes the
// next openKey read the registry again instead of using what an earlier call left.
void WineRegistry::beginBatch()
{
    if (m_batchDepth++ > 0)
        return;
    m_inBatch = true;
    m_loaded = false;
    m_wineSilent = false;
    m_changes.clear();
}

long WineRegistry::commitBatch()
{
    if (m_batchDepth > 1) {
        --m_batchDepth;
        return kRegSuccess; // the outer batch saves
    }
    m_batchDepth = 0;
    // Saving comes before the reset because saveFile serializes m_file. Handles stay in m_open
    // afterwards, but queryValue and setValue answer kRegInvalidHandle until another openKey has
    // loaded the registry.
    const long result = save();
    m_inBatch = false;
    m_loaded = false;
    m_file.reset();
    return result;
}

// Hands over the path of the last failure and clears it, so each failure is reported once; empty
// when there was none.
std::string WineRegistry::takeFailedFile()
{
    std::string failed;
    failed.swap(m_failedFile);
    return failed;
}

bool WineRegistry::takeWineTimedOut() { return std::exchange(m_timedOut, false); }

long WineRegistry::save()
{
    if (m_changes.empty())
        return kRegSuccess;
    // What was read through a server is never written over the file, even when the
    // server has gone since.
    if (!m_server)
        m_server = RunningWineServer(m_prefix);
    const long result = m_server ? saveThroughWine() : saveFile();
    // Cleared whatever the result: a failed save is reported to the caller but not tried again by
    // the next one.
    m_changes.clear();
    return result;
}

long WineRegistry::saveFile()
{
    const std::string path = userRegPath();
    // Values written with the data they already had leave the file as it is (Wine
    // does not touch such a key either): nothing to replace.
    if (m_file && !m_file->changed())
        return kRegSuccess;
    if (!m_file || WriteFileAtomically(path, m_file->serialize()) != FileFault::None) {
        m_failedFile = path;
        return kRegWriteFault;
    }
    return kRegSuccess;
}

// Builds the UTF-16 import file for regedit, byte order mark first. Changes keep their order, so
// when a value was set twice the later data wins.
std::string WineRegistry::RegeditFile(const std::vector<Change>& changes)
{
    std::string out = "\xff\xfe";
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n";
    // Points at the key of the previous section, so neighbouring changes to one key share a
    // heading: keys A, A, B give two headings, while A, B, A give three.
    const std::u16string* currentKey = nullptr;
    for (const Change& change : changes) {
        if (!currentKey || *currentKey != change.key) {
            text += u"\r\n[HKEY_CURRENT_USER\\" + change.key + u"]\r\n";
            currentKey = &change.key;
        }
        text += change.name.empty() ? std::u16string(u"@") : u"\"" + RegeditString(change.name) + u"\"";
        text += u"=";
        const RegData& d = change.data;
        const std::string& b = d.bytes;
        // Only a string with whole UTF-16 units and a closing NUL may be written in quotes, where
        // that NUL is implied. Others take the hex form below, which keeps their bytes exactly.
        const bool plainText = d.type == kRegSz && b.size() >= 2 && b.size() % 2 == 0 && b[b.size() - 1] == '\0'
                               && b[b.size() - 2] == '\0';
        const std::u16string value =
            plainText ? Utf16FromLeBytes(std::string_view(b).substr(0, b.size() - 2)) : std::u16string();
        // A quoted value has to fit on one line, so text with a line break or an inner NUL goes
        // out as hex too.
        if (plainText && value.find(u'\0') == std::u16string::npos && value.find(u'\n') == std::u16string::npos
            && value.find(u'\r') == std::u16string::npos) {
            text += u"\"" + RegeditString(value) + u"\"";
        } else if (d.type == kRegDword && b.size() == 4) {
            text += Ascii(UserRegFile::FormatData(d));
        } else {
            // The type in brackets keeps values of other kinds intact: type 2 with bytes 41 00 00
            // 00 becomes "hex(2):41,00,00,00". The longest prefix, with eight digits, takes 15
            // bytes including its NUL.
            char prefix[24];
            std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(d.type));
            text += Ascii(prefix + HexList(b));
        }
        text += u"\r\n";
    }
    text += u"\r\n";
    out += Utf16LeBytes(text);
    return out;
}

// Sends the recorded changes to the running server, through the helper if it can be used and
// otherwise as a regedit import. regedit takes over only when the helper did not run properly;
// after a timeout or a refused value the save fails at once.
long WineRegistry::saveThroughWine()
{
    if (helperUsable()) {
        const RunResult run = runWine({helperProgram}, HelperSetRequest(m_changes), true, std::string());
        if (run.succeeded()) {
            // Its answer: "missing" for a key gone since it was read (its values are
            // lost, as on Windows), "failed" for a value the registry refused.
            const bool whole = HelperAnswerAsUserReg(run.output).has_value();
            if (whole && run.output.find("\nfailed ") == std::string::npos)
                return kRegSuccess;
            m_failedFile = userRegPath();
            return kRegWriteFault;
        }
        if (run.end == RunResult::End::TimedOut) {
            m_failedFile = userRegPath();
            return kRegWriteFault;
        }
        m_helperFailed = true; // it does not run in this prefix: regedit does
    }
    // Into the run's own folder, for the user alone and removed however the run ends:
    // the file holds every value, the password among them.
    const std::string folder = RunTemporaryFolder();
    const std::string file = folder + "/import.reg";
    // The folder is tested first because without one the path would be "/import.reg". The same
    // test guards the unlink, which also runs after a failed write or import.
    const bool written = !folder.empty() && WriteFileAtomically(file, RegeditFile(m_changes)) == FileFault::None;
    const RunResult run = written ? runWine({"regedit", "/S", "import.reg"}, {}, false, folder) : RunResult{};
    if (!folder.empty())
        unlink(file.c_str());
    if (!run.succeeded()) {
        m_failedFile = userRegPath();
        return kRegWriteFault;
    }
    return kRegSuccess;
}

} // namespace vantrel::platform
