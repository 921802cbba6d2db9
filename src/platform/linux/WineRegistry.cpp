// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WineRegistry.h"

#include "platform/Bytes.h"
#include "platform/Cp1252.h"
#include "platform/SafeFiles.h"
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

namespace vantrel::platform {

namespace {

// Serves registry reads and writes for a Wine prefix, from user.reg directly or through regedit
// when a wineserver runs. Opening a key loads the registry and hands out a number that stands for
// the key's path; queries and writes look up that path in the parsed file in m_file. Callers use
// 8-bit Windows-1252 text, while stored strings are UTF-16LE, so text is converted on the way in
// and out. Writes go into m_file and also into m_changes, which is what regedit receives. Outside
// a batch each write is saved at once; inside one, commitBatch saves them together.
constexpr const char* kUserRegSignature = "WINE REGISTRY Version 2";
// Far beyond any real user.reg, small enough to hold in memory.
constexpr std::size_t kMaxUserRegBytes = 256u << 20;

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        // A surrogate pair makes one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The index moves past the second half here. A half without its partner falls
        // through to the three-byte form.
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

// The reverse of AnsiData: text types become UTF-16LE, other types keep their bytes.
RegData WideData(std::uint32_t type, const std::string& bytes)
{
    if (!IsTextType(type))
        return RegData{type, bytes};
    return RegData{type, Utf16LeBytes(Cp1252ToUtf16(bytes))};
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round continues after those already done.
        // An interrupted call is repeated.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Widens each char on its own without decoding, so the result is right for ASCII text only.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Puts a backslash before each backslash and quote, so that a\b becomes a\\b inside the quotes of
// a .reg file.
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
        // Without the unsigned cast a byte such as 0xff could be sign-extended and print more than
        // two digits. Bytes 01 00 ff give "01,00,ff".
        std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i)
            out.push_back(',');
        out += b;
    }
    return out;
}

} // namespace

WineRegistry::WineRegistry(std::function<std::string()> prefixSource)
    : m_prefixSource(std::move(prefixSource))
{
}

bool WineRegistry::load()
{
    // Within a batch the first load serves all later opens, so pending changes in m_file survive.
    // Outside a batch each open reads the registry anew.
    if (m_loaded && m_inBatch)
        return m_file.has_value();
    m_loaded = true;
    m_prefix = m_prefixSource ? m_prefixSource() : std::string();
    m_file.reset();
    m_exported.clear();
    m_serverText.clear();
    // A running server holds the registry in memory and writes it out only now and
    // then: the file may be behind, so the keys are read through Wine as they are opened.
    m_fromServer = WineServerRunning(m_prefix);
    if (m_fromServer) {
        // Starts with an empty registry that holds only the signature line; exportKey fills it key
        // by key.
        m_file = UserRegFile::Parse(std::string(kUserRegSignature) + "\n");
        return m_file.has_value();
    }
    const std::string path = m_prefix + "/user.reg";
    std::string text;
    // A missing file is an ordinary "no such key" and is not reported as a failure. Other read
    // faults, and text that does not parse, leave m_file empty and record the path for
    // takeFailedFile.
    const FileFault fault = ReadRegularFile(path, kMaxUserRegBytes, text);
    if (fault == FileFault::Missing)
        return false; // no prefix yet: the game has never run, no key exists
    if (fault == FileFault::None)
        m_file = UserRegFile::Parse(text);
    if (!m_file)
        m_failedFile = path; // never written: we cannot read it or do not understand it
    return m_file.has_value();
}

// The regedit export of one key, in the notation of user.reg: the header and the
// key lines rewritten, the value lines as they are (the notations agree on them).
std::string WineRegistry::ExportAsUserReg(const std::string& exported)
{
    // The byte-order mark is skipped if present, as it would otherwise become part of the first
    // line and hide the header from the test below.
    const bool bom = exported.size() >= 2 && exported[0] == '\xff' && exported[1] == '\xfe';
    const std::u16string wide = Utf16FromLeBytes(std::string_view(exported).substr(bom ? 2 : 0));
    const std::u16string root = u"[HKEY_CURRENT_USER\\";
    std::string out;
    size_t lineStart = 0;
    while (lineStart < wide.size()) {
        // A last line without a line break is still handled, since the end of the text then closes
        // it.
        size_t end = wide.find(u'\n', lineStart);
        if (end == std::u16string::npos)
            end = wide.size();
        std::u16string line = wide.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        if (line.rfind(u"Windows Registry Editor", 0) == 0 || line.rfind(u"REGEDIT", 0) == 0)
            continue;
        // The prefix and the closing bracket are cut off: "[HKEY_CURRENT_USER\Software]" has 28
        // characters, the root 19, which leaves the 8 of "Software".
        if (line.rfind(root, 0) == 0 && line.back() == u']') {
            const std::u16string path = line.substr(root.size(), line.size() - root.size() - 1);
            out += "\n[" + UserRegFile::EscapeString(path) + "] 0\n";
            continue;
        }
        out += Utf16ToUtf8(line) + "\n";
    }
    return out;
}

void WineRegistry::exportKey(const std::u16string& path)
{
    // Only ASCII letters are folded, so "Software" and "SOFTWARE" count as one key and are
    // exported once.
    std::u16string folded;
    for (const char16_t c : path)
        folded.push_back(c < 128 ? static_cast<char16_t>(std::tolower(static_cast<int>(c))) : c);
    // The key is noted before regedit runs, so a failed export is not tried again until load
    // clears the set.
    if (!m_exported.insert(folded).second)
        return;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-export-XXXXXX";
    // mkdtemp fills in the X characters in place, so the string must be writable. The new folder
    // starts empty, so a key.reg found there later can only stem from this run.
    if (!mkdtemp(folder.data())) {
        m_failedFile = m_prefix + "/user.reg";
        return;
    }
    SpawnRequest request;
    // regedit takes a Windows path; run it in the file's folder and name the file alone.
    request.arguments = {wineProgram, "regedit", "/E", "key.reg", "HKEY_CURRENT_USER\\" + Utf16ToCp1252(path)};
    request.environment = {{"WINEPREFIX", m_prefix}, {"WINEDEBUG", "-all"}};
    request.workingFolder = folder;
    const int status = RunAndWait(request);
    const std::string file = folder + "/key.reg";
    std::string exported;
    // A key that does not exist leaves no file.
    const FileFault fault = ReadRegularFile(file, kMaxUserRegBytes, exported);
    // Cleaning up comes before the results are judged, so the early returns below leave nothing
    // behind. rmdir needs the file gone first.
    unlink(file.c_str());
    rmdir(folder.c_str());
    // A missing file is let through here when regedit itself reported success, because that is how
    // an absent key shows.
    if (status != 0 || (fault != FileFault::None && fault != FileFault::Missing)) {
        m_failedFile = m_prefix + "/user.reg";
        return;
    }
    if (fault == FileFault::Missing)
        return;
    m_serverText += ExportAsUserReg(exported);
    // The text of all keys exported so far is parsed again as one file, so keys opened earlier
    // stay readable. m_file is replaced only when that works.
    std::optional<UserRegFile> merged = UserRegFile::Parse(std::string(kUserRegSignature) + "\n" + m_serverText);
    if (!merged) {
        m_failedFile = m_prefix + "/user.reg";
        return;
    }
    m_file = std::move(merged);
    // What this batch changed stays changed for the reads that follow.
    for (const Change& change : m_changes)
        m_file->setValue(change.key, change.name, change.data, std::time(nullptr));
}

// Succeeds only for a key that exists after loading, and after an export when a server runs. The
// access argument is ignored, so a key opened for reading can also be written.
long WineRegistry::openKey(const std::string& path, std::uint32_t, RegHandle& key)
{
    // Cleared first so that every failure leaves the caller with 0, which is no valid handle
    // because numbering starts at 1.
    key = 0;
    if (!load())
        return kRegFileNotFound;
    const std::u16string wide = Cp1252ToUtf16(path);
    if (m_fromServer)
        exportKey(wide);
    if (!m_file->hasKey(wide))
        return kRegFileNotFound;
    key = m_nextHandle++;
    // The handle maps to a path and not to anything inside m_file, so it stays usable when a later
    // open replaces m_file.
    m_open[key] = wide;
    return kRegSuccess;
}

long WineRegistry::queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                              std::uint32_t* size)
{
    const auto open = m_open.find(key);
    // commitBatch drops m_file, so a handle kept beyond it is refused until another open loads the
    // registry again.
    if (open == m_open.end() || !m_file)
        return kRegInvalidHandle;
    const std::optional<RegData> value = m_file->value(open->second, Cp1252ToUtf16(name));
    if (!value)
        return kRegFileNotFound;
    // Sizes are those of the converted text, not of the stored UTF-16.
    const std::string ansi = AnsiData(*value);
    if (type)
        *type = value->type;
    if (data) {
        // A buffer that is too small gets the needed size and no data: for 6 bytes with *size at
        // 4, *size becomes 6 and kRegMoreData is returned. The type has been filled in by then.
        // Data asked for without a size is refused the same way.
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

long WineRegistry::setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data)
{
    const auto open = m_open.find(key);
    if (open == m_open.end() || !m_file)
        return kRegInvalidHandle;
    const RegData wide = WideData(type, data);
    const std::u16string wideName = Cp1252ToUtf16(name);
    // The value must be accepted by m_file before it is queued, so a refused write does not reach
    // regedit either.
    if (!m_file->setValue(open->second, wideName, wide, std::time(nullptr)))
        return kRegFileNotFound;
    m_changes.push_back(Change{open->second, wideName, wide});
    // In a batch success means only that the write is pending; a failure to save it shows in
    // commitBatch.
    return m_inBatch ? kRegSuccess : save();
}

long WineRegistry::closeKey(RegHandle key) { return m_open.erase(key) ? kRegSuccess : kRegInvalidHandle; }

// Drops unsaved changes and makes the next open load again, so the batch starts from the current
// registry.
void WineRegistry::beginBatch()
{
    m_inBatch = true;
    m_loaded = false;
    m_changes.clear();
}

long WineRegistry::commitBatch()
{
    // Saving must come first, as saveFile needs m_file, which is released below. The batch ends
    // whether or not the save worked.
    const long result = save();
    m_inBatch = false;
    m_loaded = false;
    m_file.reset();
    return result;
}

std::string WineRegistry::takeFailedFile()
{
    std::string failed;
    // The swap empties the member, so each failure is handed out once.
    failed.swap(m_failedFile);
    return failed;
}

long WineRegistry::save()
{
    if (m_changes.empty())
        return kRegSuccess;
    // What was read through a server is never written over the file, even when the
    // server has gone since.
    const long result = m_fromServer || WineServerRunning(m_prefix) ? saveThroughWine() : saveFile();
    // The changes are dropped after a failure too, so a later save does not repeat them.
    m_changes.clear();
    return result;
}

long WineRegistry::saveFile()
{
    const std::string path = m_prefix + "/user.reg";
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

// Writes a key header only when the key differs from the one before, so changes to A, A, B give
// two headers. The order of the changes is kept, and a later write to the same value comes last.
std::string WineRegistry::RegeditFile(const std::vector<Change>& changes)
{
    std::string out = "\xff\xfe";
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n";
    // Points into the caller's list, which stays unchanged during the loop.
    const std::u16string* currentKey = nullptr;
    for (const Change& change : changes) {
        if (!currentKey || *currentKey != change.key) {
            text += u"\r\n[HKEY_CURRENT_USER\\" + change.key + u"]\r\n";
            currentKey = &change.key;
        }
        // The default value has an empty name and is written as a bare @.
        text += change.name.empty() ? std::u16string(u"@") : u"\"" + RegeditString(change.name) + u"\"";
        text += u"=";
        const RegData& d = change.data;
        const std::string& b = d.bytes;
        // The quoted form leaves out the terminator, so it is used only when the data has whole
        // 16-bit units and ends in a zero one. Other strings go out as hex to keep their exact
        // bytes.
        const bool plainText = d.type == kRegSz && b.size() >= 2 && b.size() % 2 == 0 && b[b.size() - 1] == '\0'
                               && b[b.size() - 2] == '\0';
        const std::u16string value =
            plainText ? Utf16FromLeBytes(std::string_view(b).substr(0, b.size() - 2)) : std::u16string();
        // A line break would split the quoted line and an inner zero would cut the text, so such
        // strings also take the hex form.
        if (plainText && value.find(u'\0') == std::u16string::npos && value.find(u'\n') == std::u16string::npos
            && value.find(u'\r') == std::u16string::npos) {
            text += u"\"" + RegeditString(value) + u"\"";
        } else if (d.type == kRegDword && b.size() == 4) {
            text += Ascii(UserRegFile::FormatData(d));
        } else {
            char prefix[24];
            // The type number goes in hexadecimal, so type 3 with bytes 01 ff becomes
            // "hex(3):01,ff". The longest prefix, with eight digits, needs 15 bytes with its
            // terminator.
            std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(d.type));
            text += Ascii(prefix + HexList(b));
        }
        text += u"\r\n";
    }
    text += u"\r\n";
    out += Utf16LeBytes(text);
    return out;
}

long WineRegistry::saveThroughWine()
{
    // The server must be the one that runs: same prefix, same TMPDIR (ours, inherited).
    const char* tmp = std::getenv("TMPDIR");
    std::string temp = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-XXXXXX.reg";
    // The 4 is the length of ".reg", which stays behind the random part. O_CLOEXEC keeps the
    // descriptor out of the process started below.
    const int fd = mkostemps(temp.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        m_failedFile = m_prefix + "/user.reg";
        return kRegWriteFault;
    }
    // The result is kept until the file is closed; a file written only in part is not handed to
    // regedit, and the status of -1 then reports the failure.
    const bool written = WriteAll(fd, RegeditFile(m_changes));
    close(fd);
    const size_t slash = temp.rfind('/');
    SpawnRequest request;
    // regedit takes a Windows path; run it in the file's folder and name the file alone.
    request.arguments = {wineProgram, "regedit", "/S", temp.substr(slash + 1)};
    request.environment = {{"WINEPREFIX", m_prefix}, {"WINEDEBUG", "-all"}};
    request.workingFolder = temp.substr(0, slash);
    const int status = written ? RunAndWait(request) : -1;
    // Removed only after regedit has ended, since it reads the file while it runs.
    unlink(temp.c_str());
    if (status != 0) {
        m_failedFile = m_prefix + "/user.reg";
        return kRegWriteFault;
    }
    return kRegSuccess;
}

} // namespace vantrel::platform
