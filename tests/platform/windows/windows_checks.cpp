// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the platform layer, built with mingw-w64 and run under Wine:
// the registry backend against the real Win32 registry functions, our INI files
// against the system's own profile functions, DPAPI protection, and paths of any
// letters and any length through the file functions and the game's start.
// Plain C++ (the platform layer has no Qt); prints "N passed, M failed".
#include "platform/Bytes.h"
#include "platform/DataProtector.h"
#include "platform/GameProcess.h"
#include "platform/IniFile.h"
#include "platform/MachineRegistry.h"
#include "platform/NativePaths.h"
#include "platform/RegistryStore.h"
#include "platform/SafeFiles.h"
#include "platform/TransferLock.h"
#include "platform/WinePrefix.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vantrel::platform;

namespace {

// Each Check adds to exactly one of these two counters; main prints both and takes its exit code
// from the second.
int passed = 0;
int failed = 0;

// A failed check is printed and counted but does not end the run. A caller that cannot go on
// without the result, such as one holding a null pointer, has to return by itself.
void Check(bool ok, const char* what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what);
    }
}

// Binary mode keeps CR LF pairs as they are on disk, which a byte for byte comparison needs. A
// file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string SystemIniRead(const std::string& path, const char* section, const char* key, const char* def)
{
    // The system fills at most 254 characters here and keeps the last place for the NUL, so a
    // 300-character value comes back as 254. The returned count leaves the NUL out.
    char buffer[255];
    const DWORD n = GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, path.c_str());
    return std::string(buffer, n);
}

void RegistryBackend()
{
    const char* path = "Software\\Vantrel Checks\\Dialog";
    HKEY created = nullptr;
    // The key is made with the raw Win32 call because openKey is expected to open existing keys
    // only.
    RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr);
    RegCloseKey(created);

    const auto store = CreateRegistryStore([] { return std::string("never asked on Windows"); });
    Check(store != nullptr, "this system has a registry store");
    if (!store)
        return;
    RegistryStore& registry = *store;
    RegHandle key = 0;
    Check(registry.openKey("Software\\Vantrel Checks\\Missing", kGameKeyAccess, key) == kRegFileNotFound,
          "a missing key is not opened (and not created)");
    Check(registry.openKey(path, kGameKeyAccess, key) == kRegSuccess && key != 0, "the key opens");

    // The length is given in bytes: three ASCII letters and the single byte E9 make 4. With the
    // NUL appended below, the stored value has 5 bytes, the size the query must report.
    const std::string name("caf\xe9", 4);
    Check(registry.setValue(key, "PlayerName", kRegSz, name + '\0') == kRegSuccess, "a string is set");
    Check(registry.setValue(key, "PlayerShipType", kRegDword, DwordBytes(3)) == kRegSuccess, "a number is set");

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // A null data pointer asks for the type and size alone.
    Check(registry.queryValue(key, "PlayerName", &type, nullptr, &size) == kRegSuccess && type == kRegSz && size == 5,
          "the string's type and size, NUL included");
    std::string data;
    // The size goes in as the room offered and comes out as the size found, so it is set again
    // before each read of data.
    size = 255;
    Check(registry.queryValue(key, "PlayerName", &type, &data, &size) == kRegSuccess && data.substr(0, 4) == name,
          "the string reads back in the 8-bit character set");
    size = 4;
    // A registry number is stored low byte first, so 3 is 03 00 00 00. The explicit length 4 is
    // needed because a plain literal would end at its first NUL.
    Check(registry.queryValue(key, "PlayerShipType", &type, &data, &size) == kRegSuccess && type == kRegDword
              && data == std::string("\x03\x00\x00\x00", 4),
          "the number reads back");
    Check(registry.queryValue(key, "NoSuchValue", &type, nullptr, &size) == kRegFileNotFound,
          "a missing value is not found");
    Check(registry.closeKey(key) == kRegSuccess, "the key closes");

    // What the system itself sees.
    HKEY raw = nullptr;
    DWORD dword = 0;
    DWORD dsize = sizeof dword;
    // Reading through the system's own functions shows that the value really reached the registry,
    // not just that our setter and getter agree with each other.
    RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &raw);
    Check(RegQueryValueExA(raw, "PlayerShipType", nullptr, nullptr, reinterpret_cast<BYTE*>(&dword), &dsize)
                  == ERROR_SUCCESS
              && dword == 3,
          "the system reads the number");
    RegCloseKey(raw);
    // The key goes at the end so that the next run starts without values left from this one.
    RegDeleteKeyA(HKEY_CURRENT_USER, path);
}

// Creating a key under HKEY_LOCAL_MACHINE needs the rights for it. Without them this counts one
// failure and skips the rest, as there would be no valid handle to write through.
void LocalMachineRegistry()
{
    const char* path = "Software\\Vantrel Checks Machine";
    HKEY created = nullptr;
    // Four different bytes make a wrong byte order show: read correctly this is 16909060 in
    // decimal.
    const DWORD number = 0x01020304;
    const bool made =
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr)
        == ERROR_SUCCESS;
    Check(made, "a machine key can be made for the check");
    if (!made)
        return;
    RegSetValueExA(created, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    // The size 9 is the eight characters of the path plus its NUL.
    RegSetValueExA(created, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\Games"), 9);
    RegCloseKey(created);
    Check(GetMachineKeyValue(path, "Number") == std::to_string(number), "a machine number reads as its decimal text");
    Check(GetMachineKeyValue(path, "Text") == "C:\\Games", "a machine string reads up to its NUL");
    Check(!GetMachineKeyValue(path, "Missing"), "a missing machine value is nothing");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
}

void GameBackends()
{
    Check(CreateGameProcess([] { return std::string("never asked on Windows"); }) != nullptr,
          "this system has a game process");
    // A prefix is passed in on purpose: the answer must be empty even when there is one to give.
    Check(GameWinePrefix("C:\\prefix", "C:\\Games\\SubSpace").empty(), "the game runs without a Wine prefix");
    Check(BackslashSeparatesFolders(), "a backslash separates folders");
    Check(FileNamesIgnoreCase() && FileNamesDropTrailingDots(), "file names as Windows takes them");
    Check(!GameRunsUnderWine(), "the game runs without Wine");
}

void IniFilesMatchTheSystem()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string ours = std::string(temp) + "vantrel-ours.vpf";
    const std::string theirs = std::string(temp) + "vantrel-theirs.vpf";
    // Files left by an earlier run would be merged into by the writes below, so both sides have to
    // start from nothing.
    DeleteFileA(ours.c_str());
    DeleteFileA(theirs.c_str());

    // The same calls, once through our implementation and once through the system's.
    const char* calls[][3] = {{"VANTREL", "Version", "1.61"},
                              {"Dialog", "PlayerName",
                               "Ren\xe9"
                               "e"},
                              {"Dialog", "ServerPort", "5000"},
                              {"Messages", "ShiftF1", "hello \x80"},
                              {"dialog", "PLAYERNAME", "Bob"},
                              {"Dialog", "ProxyIP", ""},
                              {"Options", "3dSound", "1"},
                              {"Messages", "ChatName", "?chat=a,b"}};
    for (const auto& c : calls) {
        IniWriteKey(ours, c[0], c[1], c[2]);
        WritePrivateProfileStringA(c[0], c[1], c[2], theirs.c_str());
    }
    Check(FileBytes(ours) == FileBytes(theirs), "a file we write is byte for byte what the system writes");

    // Both readers are given the file the system wrote, so our parser is tested on its format and
    // not on our own writer's output.
    Check(IniReadKey(theirs, "DIALOG", "playername", "x") == SystemIniRead(theirs, "DIALOG", "playername", "x"),
          "keys and sections match without regard to case, as the system's");
    Check(IniReadKey(theirs, "Dialog", "ProxyIP", "default").empty()
              && SystemIniRead(theirs, "Dialog", "ProxyIP", "default").empty(),
          "a key with an empty value reads as empty, not as the default");
    Check(IniReadKey(theirs, "Nope", "Nope", "dflt") == "dflt", "a missing section reads the default");

    const std::string longValue(300, 'x');
    // Written only after the byte comparison, and only to the system's file, so the two files may
    // differ from here on.
    WritePrivateProfileStringA("Messages", "ShiftF2", longValue.c_str(), theirs.c_str());
    Check(IniReadKey(theirs, "Messages", "ShiftF2", "") == SystemIniRead(theirs, "Messages", "ShiftF2", ""),
          "a long value is cut where the system cuts it");
    DeleteFileA(ours.c_str());
    DeleteFileA(theirs.c_str());
}

void DataProtection()
{
    const auto protector = CreateUserDataProtector();
    Check(protector != nullptr, "this user has a data protector");
    if (!protector)
        return;
    // Split for the same reason as above: c is a hex digit. The six bytes are s, E9, c, r, e and
    // t.
    const std::string secret("s\xe9"
                             "cret",
                             6);
    const auto sealed = protector->protect(secret);
    Check(sealed && sealed->find(secret) == std::string::npos, "a protected text does not hold the secret");
    // When protecting failed there is nothing to open; the empty optional then makes the next
    // check fail instead of being dereferenced.
    const auto opened = sealed ? protector->unprotect(*sealed) : std::nullopt;
    Check(opened && *opened == secret, "a protected text opens again for the same user");
    Check(!protector->unprotect("not a protected text"), "anything else does not open");
}

// Converts in two passes: the first, with no output buffer, returns the number of bytes needed,
// and the second fills a string of that size. The length is passed explicitly, so no NUL is
// counted; a Cyrillic letter, one wide character, becomes two bytes.
std::string Utf8(const std::wstring& wide)
{
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    std::wstring folder(temp, n);
    // The system returns the folder with a closing backslash; callers put their own in front of
    // each name.
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

// The extended form the system takes at any length, for making and removing the fixtures.
std::wstring Extended(const std::wstring& path) { return L"\\\\?\\" + path; }

// Started as subspace.exe, this program notes the folder it was started in and ends.
constexpr wchar_t kStartedNote[] = L"started-here.txt";

bool StartedAsTheGame()
{
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring name(self, n);
    // The name is 12 characters long. The size test comes first because the subtraction would wrap
    // round on a shorter path and substr would throw.
    if (name.size() < 12 || lstrcmpiW(name.substr(name.size() - 12).c_str(), L"subspace.exe") != 0)
        return false;
    // The name is relative, so the note lands in the process's current folder. That is how the
    // parent can tell which folder the game was started in.
    HANDLE note = CreateFileW(kStartedNote, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (note != INVALID_HANDLE_VALUE)
        CloseHandle(note);
    return true;
}

// The platform's files and the game's start in a folder of that name: the profile
// file, the game's files, a stale temporary file, subspace.exe started there.
void FilesAndGameIn(const std::wstring& folder, const char* what)
{
    // The platform functions take the folder as UTF-8 while the direct system calls use the wide
    // form, so a letter lost in conversion shows up as a file that is not where the system looks.
    // The folder must already exist and carry no closing backslash.
    const std::string utf8 = Utf8(folder);
    const std::string profile = utf8 + "\\duel.vpf";
    const std::string label = std::string(" (") + what + ")";
    Check(IniWriteKey(profile, "Dialog", "PlayerName", "Bob"), ("a profile is written" + label).c_str());
    Check(GetFileAttributesW(Extended(folder + L"\\duel.vpf").c_str()) != INVALID_FILE_ATTRIBUTES,
          ("the system finds the profile under its own name" + label).c_str());
    Check(IniReadKey(profile, "Dialog", "PlayerName", "") == "Bob", ("the profile reads back" + label).c_str());

    const std::string ignore = utf8 + "\\ignore.txt";
    Check(WriteFileAtomically(ignore, "Alpha\r\n") == FileFault::None, ("a game file is written" + label).c_str());
    std::string bytes;
    Check(ReadRegularFile(ignore, 1024, bytes) == FileFault::None && bytes == "Alpha\r\n",
          ("a game file reads back" + label).c_str());

    const std::wstring stale = folder + L"\\ignore.txt.vantrel-0123456789abcdef.tmp";
    HANDLE left = CreateFileW(Extended(stale).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The file was opened without sharing, so it could not be deleted while this handle stayed
    // open.
    CloseHandle(left);
    RemoveStaleTemporaries(ignore);
    Check(GetFileAttributesW(Extended(stale).c_str()) == INVALID_FILE_ATTRIBUTES,
          ("a killed writer's temporary file is removed" + label).c_str());

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    CopyFileW(self, Extended(folder + L"\\subspace.exe").c_str(), FALSE);
    const auto game = CreateGameProcess([] { return std::string(); });
    const bool started = game->start(utf8);
    Check(started, ("the game starts" + label).c_str());
    // Polls for up to 100 times 100 ms, about ten seconds, and stops early once the game has
    // ended. A failed start skips the wait.
    for (int i = 0; started && i < 100 && !game->hasEnded(); ++i)
        Sleep(100);
    Check(GetFileAttributesW(Extended(folder + L"\\" + kStartedNote).c_str()) != INVALID_FILE_ATTRIBUTES,
          ("the game runs in its folder" + label).c_str());

    // The folder must be empty again before the caller can remove it, and the executable cannot be
    // deleted while it is still running, hence the wait above.
    for (const wchar_t* name : {L"duel.vpf", L"ignore.txt", L"subspace.exe", kStartedNote})
        DeleteFileW(Extended(folder + L"\\" + name).c_str());
}

void PathsOfAnyLetters()
{
    // These letters have no place in a Western 8-bit code page, so the path survives only if it
    // stays Unicode all the way. The space also tests how the path is handed over at the game's
    // start.
    const std::wstring folder = TempFolder() + L"\\\u041f\u0451\u0442\u0440 \u0418\u0432\u0430\u043d\u043e\u0432";
    CreateDirectoryW(folder.c_str(), nullptr);
    FilesAndGameIn(folder, "letters outside the code page");
    RemoveDirectoryW(folder.c_str());
}

void LongPaths()
{
    std::wstring folder = TempFolder();
    std::vector<std::wstring> made;
    // Each round adds 33 characters, so the path ends between 300 and 332, past the classic
    // MAX_PATH of 260: from a 30-character temporary folder, nine rounds give 327. Parents are
    // made before their children and kept in that order.
    while (folder.size() < 300) {
        folder += L"\\subspace-folder-with-a-long-name";
        CreateDirectoryW(Extended(folder).c_str(), nullptr);
        made.push_back(folder);
    }
    FilesAndGameIn(folder, "a 300-character folder");
    // Deepest first, since a folder can be removed only when it is empty.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        RemoveDirectoryW(Extended(*it).c_str());
}

// One transfer at a time into a game folder: the lock is the session's, whatever
// the spelling of the folder, and goes with its holder.
void TransferLocks()
{
    {
        // All the locks here are taken on one thread, so a second holder has to be refused even
        // there; a bare Win32 mutex would let its owning thread in again.
        TransferLock first;
        Check(first.take({"C:\\Games\\SubSpace", "C:\\users\\me\\prefix"}, 0) == TransferLock::Outcome::Held,
              "a transfer takes the locks of its places");
        TransferLock second;
        // Sharing one of the first transfer's two places is enough to be refused. The spelling
        // differs in case, in the slashes and in the closing slash.
        Check(second.take({"c:/games/subspace/"}, 100) == TransferLock::Outcome::Busy,
              "another transfer into the same folder, spelt otherwise, waits and is refused");
        // Folders of any letters, in either case: one lock (the names arrive as UTF-8).
        TransferLock cyrillic;
        Check(cyrillic.take({"C:\\Игры\\Пётр"}, 0) == TransferLock::Outcome::Held,
              "a transfer into a folder of Cyrillic letters takes its lock");
        TransferLock upper;
        // Folding only ASCII letters would leave these two names different and grant both locks.
        Check(upper.take({"c:/ИГРЫ/ПЁТР/"}, 100) == TransferLock::Outcome::Busy,
              "another transfer into that folder, in capitals, waits and is refused");
        TransferLock elsewhere;
        Check(elsewhere.take({"C:\\Games\\Other"}, 0) == TransferLock::Outcome::Held,
              "a transfer into another folder goes on");
    }
    // The block above has closed, so the destructors have released its locks; nothing else gives
    // them back.
    TransferLock after;
    Check(after.take({"C:\\Games\\SubSpace"}, 0) == TransferLock::Outcome::Held,
          "the lock goes when its transfer ends");
}

} // namespace

int main()
{
    // This must come before any check: the copy started as the game has to leave its note and end,
    // not run the whole suite and start further copies.
    if (StartedAsTheGame())
        return 0;
    RegistryBackend();
    LocalMachineRegistry();
    GameBackends();
    IniFilesMatchTheSystem();
    DataProtection();
    PathsOfAnyLetters();
    LongPaths();
    TransferLocks();
    std::printf("windows: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
