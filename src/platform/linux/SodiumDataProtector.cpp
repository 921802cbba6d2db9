// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SodiumDataProtector.h"

#include "platform/Base64.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::platform {

namespace {

// Seals short texts with libsodium's secretbox under a key taken from an ordered list of key
// stores, one of which, KeyFileStore, keeps it as hex in a file. protect() uses the first store
// that yields a key and may have one created; unprotect() tries the key of each store in turn and
// creates none. Sealed text is Base64 over a version byte, the nonce and the box. Keys are cached
// per store in storeKey(), which both directions go through.
constexpr unsigned char kFormatVersion = 1;
// Key bytes go to secretbox without a length, so a differing size must stop the build.
static_assert(sizeof(ProtectionKey) == crypto_secretbox_KEYBYTES);

// Writes the high half of each byte first: 0x3f becomes "3f".
std::string ToHex(const ProtectionKey& key)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : key) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::optional<ProtectionKey> FromHex(const std::string& text)
{
    ProtectionKey key{};
    std::size_t length = 0;
    // Blanks and line ends are skipped, which lets the newline written after the key pass. Any
    // other stray character, or too many digits, makes the call fail; too few are caught by the
    // length test.
    if (sodium_hex2bin(key.data(), key.size(), text.data(), text.size(), " \r\n", &length, nullptr) != 0
        || length != key.size())
        return std::nullopt;
    return key;
}

// Creates missing parents first by recursion, each open to the user only. For "/a/b" with neither
// present, "/a" is made and then "/a/b"; the slash > 0 test ends the recursion at the root.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    struct stat info
    {};
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may have made the folder since the stat.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop continues from where it stopped. A
        // signal's interruption is retried, and a result of zero is a failure, as it would
        // otherwise loop forever.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// --- key file -----------------------------------------------------------------------

KeyFileStore::KeyFileStore(std::string path)
    : m_path(std::move(path))
{
}

std::optional<ProtectionKey> KeyFileStore::read() const
{
    if (m_path.empty())
        return std::nullopt;
    // A symbolic link as the last part of the path is refused. The checks that follow use the
    // descriptor, so they concern the very file that is read.
    const int fd = open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {};
    std::optional<ProtectionKey> key;
    // The file must be regular, owned by the effective user and under 256 bytes; a stored key
    // takes 65, 64 hex digits and a newline.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_size < 256) {
        // A key file others could read is closed to them again.
        if ((info.st_mode & 077) != 0)
            (void)fchmod(fd, 0600);
        std::string text(static_cast<std::size_t>(info.st_size), '\0');
        if (::read(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()))
            key = FromHex(text);
        sodium_memzero(text.data(), text.size());
    }
    close(fd);
    return key;
}

std::optional<ProtectionKey> KeyFileStore::key(bool create)
{
    if (auto existing = read())
        return existing;
    if (!create)
        return std::nullopt;
    const std::size_t slash = m_path.find_last_of('/');
    if (slash != std::string::npos && !MakeFolders(m_path.substr(0, slash)))
        return std::nullopt;

    ProtectionKey key{};
    randombytes_buf(key.data(), key.size());
    std::string text = ToHex(key) + "\n";
    // Written whole under a temporary name, then linked into place: another copy
    // of the program that creates its key at the same moment cannot half-read it,
    // and the first key stored wins.
    const std::string temporary = m_path + ".new." + std::to_string(getpid());
    // A file left by an earlier process with the same id would make the O_EXCL open fail.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return std::nullopt;
    // The data is synced before the link, so the final name does not appear ahead of the content.
    // close runs even after a failed write, being the left operand.
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    sodium_memzero(text.data(), text.size());
    // Unlike rename, link fails when the target exists, so a key already stored is never replaced.
    const bool linked = ok && link(temporary.c_str(), m_path.c_str()) == 0;
    unlink(temporary.c_str());
    if (linked)
        return key;
    // The unused key is wiped, and the file is read again to pick up the key of a program that got
    // there first.
    sodium_memzero(key.data(), key.size());
    return read();
}

// --- protector -------------------------------------------------------------------------

SodiumDataProtector::SodiumDataProtector(std::vector<std::unique_ptr<ProtectionKeyStore>> stores)
    : m_stores(std::move(stores))
    , m_keys(m_stores.size())
    , m_askedLevel(m_stores.size(), -1)
{
    // Must precede any other libsodium use here. A repeated initialisation returns 1, so only
    // negative values are failures.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

SodiumDataProtector::~SodiumDataProtector()
{
    for (auto& key : m_keys)
        if (key)
            sodium_memzero(key->data(), key->size());
}

std::optional<ProtectionKey> SodiumDataProtector::storeKey(std::size_t index, bool create)
{
    // A store is asked again only when a key may now be made where none was found.
    const int level = create ? 1 : 0;
    // Levels are -1 for never asked, 0 for asked to look and 1 for asked to create. A failed
    // unprotect() lookup leaves 0, so protect() asks once more with 1; after that, a store without
    // a key is not asked again.
    if (!m_keys[index] && m_askedLevel[index] < level) {
        m_keys[index] = m_stores[index]->key(create);
        m_askedLevel[index] = level;
    }
    return m_keys[index];
}

std::optional<std::string> SodiumDataProtector::protect(const std::string& clear)
{
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        const std::optional<ProtectionKey> key = storeKey(i, true);
        if (!key)
            continue;
        // The overhead is 1 + 24 + 16 = 41 bytes, so a 5-byte text gives 46 bytes before Base64.
        std::string sealed(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
        auto* out = reinterpret_cast<unsigned char*>(sealed.data());
        out[0] = kFormatVersion;
        unsigned char* nonce = out + 1;
        // Each sealing draws a new random nonce, since reusing one under the same key would break
        // the secrecy. It is stored in the clear because opening needs it.
        randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                              clear.size(), nonce, key->data());
        return Base64Encode(sealed);
    }
    return std::nullopt;
}

std::optional<std::string> SodiumDataProtector::unprotect(const std::string& text)
{
    const std::optional<std::string> sealed = Base64Decode(text);
    constexpr std::size_t overhead = 1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // This length check also keeps the subtractions below from wrapping: at 41 bytes boxSize is 16
    // and clear is empty.
    if (!sealed || sealed->size() < overhead || static_cast<unsigned char>((*sealed)[0]) != kFormatVersion)
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed->data());
    const unsigned char* nonce = in + 1;
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    const std::size_t boxSize = sealed->size() - 1 - crypto_secretbox_NONCEBYTES;
    std::string clear(boxSize - crypto_secretbox_MACBYTES, '\0');
    // The sealed text does not say which store's key was used, so each is tried. A wrong key or
    // altered data fails the authentication, and the next store gets its turn.
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        const std::optional<ProtectionKey> key = storeKey(i, false);
        if (!key)
            continue;
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box, boxSize, nonce, key->data())
            == 0)
            return clear;
    }
    return std::nullopt;
}

// Only absolute paths are accepted: a relative XDG_CONFIG_HOME is passed over for HOME, and that
// for the password database. HOME=/home/user gives
// /home/user/.config/Vantrel/profile-protection.key. With no usable base the result is empty, for
// which KeyFileStore::read() finds no key.
std::string DefaultKeyFilePath()
{
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.config";
    else if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        base = std::string(user->pw_dir) + "/.config";
    else
        return {};
    return base + "/Vantrel/profile-protection.key";
}

} // namespace vantrel::platform
