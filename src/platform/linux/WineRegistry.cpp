#include "platform/linux/WineRegistry.h"

#include "platform/Bytes.h"
#include "platform/Cp1252.h"
#include "platform/linux/Spawn.h"
#include "platform/linux/WinePrefix.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::platform {

namespace {

bool IsTextType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// What the ANSI functions hand over: strings in the 8-bit set, everything else as stored.
std::string AnsiData(const RegData& data)
{
    if (!IsTextType(data.type))
        return data.bytes;
    return Utf16ToCp1252(Utf16FromLeBytes(data.bytes));
}

RegData WideData(std::uint32_t type, const std::string& bytes)
{
    if (!IsTextType(type))
        return RegData{type, bytes};
    return RegData{type, Utf16LeBytes(Cp1252ToUtf16(bytes))};
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return out.str();
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the file beside its target and renames it into place: a failed write
// leaves the old file whole.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string temp = path + ".vantrel-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat original {};
    if (stat(path.c_str(), &original) == 0)
        (void)fchmod(fd, original.st_mode & 07777);
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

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
    if (m_loaded && m_inBatch)
        return m_file.has_value();
    m_loaded = true;
    m_prefix = m_prefixSource ? m_prefixSource() : std::string();
    m_file.reset();
    const std::string path = m_prefix + "/user.reg";
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return false; // no prefix yet: the game has never run, no key exists
    m_file = UserRegFile::Parse(*text);
    if (!m_file)
        m_failedFile = path; // never written: we do not understand it
    return m_file.has_value();
}

long WineRegistry::openKey(const std::string& path, std::uint32_t, RegHandle& key)
{
    key = 0;
    if (!load())
        return kRegFileNotFound;
    const std::u16string wide = Cp1252ToUtf16(path);
    if (!m_file->hasKey(wide))
        return kRegFileNotFound;
    key = m_nextHandle++;
    m_open[key] = wide;
    return kRegSuccess;
}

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

void WineRegistry::beginBatch()
{
    m_inBatch = true;
    m_loaded = false;
    m_changes.clear();
}

long WineRegistry::commitBatch()
{
    const long result = save();
    m_inBatch = false;
    m_loaded = false;
    m_file.reset();
    return result;
}

std::string WineRegistry::takeFailedFile()
{
    std::string failed;
    failed.swap(m_failedFile);
    return failed;
}

long WineRegistry::save()
{
    if (m_changes.empty())
        return kRegSuccess;
    const long result = WineServerRunning(m_prefix) ? saveThroughWine() : saveFile();
    m_changes.clear();
    return result;
}

long WineRegistry::saveFile()
{
    const std::string path = m_prefix + "/user.reg";
    if (!m_file || !ReplaceFileAtomically(path, m_file->serialize())) {
        m_failedFile = path;
        return kRegWriteFault;
    }
    return kRegSuccess;
}

std::string WineRegistry::RegeditFile(const std::vector<Change>& changes)
{
    std::string out = "\xff\xfe";
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n";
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
        const bool plainText = d.type == kRegSz && b.size() >= 2 && b.size() % 2 == 0 && b[b.size() - 1] == '\0' &&
                               b[b.size() - 2] == '\0';
        const std::u16string value =
            plainText ? Utf16FromLeBytes(std::string_view(b).substr(0, b.size() - 2)) : std::u16string();
        if (plainText && value.find(u'\0') == std::u16string::npos && value.find(u'\n') == std::u16string::npos &&
            value.find(u'\r') == std::u16string::npos) {
            text += u"\"" + RegeditString(value) + u"\"";
        } else if (d.type == kRegDword && b.size() == 4) {
            text += Ascii(UserRegFile::FormatData(d));
        } else {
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

long WineRegistry::saveThroughWine()
{
    // The server must be the one that runs: same prefix, same TMPDIR (ours, inherited).
    const char* tmp = std::getenv("TMPDIR");
    std::string temp = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-XXXXXX.reg";
    const int fd = mkostemps(temp.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        m_failedFile = m_prefix + "/user.reg";
        return kRegWriteFault;
    }
    const bool written = WriteAll(fd, RegeditFile(m_changes));
    close(fd);
    const size_t slash = temp.rfind('/');
    SpawnRequest request;
    // regedit takes a Windows path; run it in the file's folder and name the file alone.
    request.arguments = {wineProgram, "regedit", "/S", temp.substr(slash + 1)};
    request.environment = {{"WINEPREFIX", m_prefix}, {"WINEDEBUG", "-all"}};
    request.workingFolder = temp.substr(0, slash);
    const int status = written ? RunAndWait(request) : -1;
    unlink(temp.c_str());
    if (status != 0) {
        m_failedFile = m_prefix + "/user.reg";
        return kRegWriteFault;
    }
    return kRegSuccess;
}

} // namespace vantrel::platform
