// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/Win32GameProcess.h"

#include "platform/windows/WidePaths.h"

#include <windows.h>

namespace vantrel::platform {

namespace {

// The short (8.3) name of a path, without the extended prefix; empty where the
// volume keeps none.
std::wstring ShortName(const std::wstring& path)
{
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring shortName(size, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), shortName.data(), size);
    if (written == 0 || written >= size)
        return {};
    shortName.resize(written);
    return WithoutExtendedPrefix(shortName);
}

// The game folder as a process's working folder takes it. That has the classic
// length limit unless the system lifts it for every program, so a longer folder
// goes by its short name where the volume keeps one; it stays long otherwise, and
// the start fails where the system cannot take it.
std::wstring WorkingFolder(const std::wstring& folder)
{
    const std::wstring plain = WithoutExtendedPrefix(folder);
    if (plain.size() < MAX_PATH - 1)
        return plain;
    const std::wstring shortName = ShortName(folder);
    return !shortName.empty() && shortName.size() < MAX_PATH - 1 ? shortName : folder;
}

// While it lives, the process's own working folder is the given one; the one before
// comes back after.
class WorkingFolderFor
{
public:
    explicit WorkingFolderFor(const std::wstring& folder)
    {
        const DWORD size = GetCurrentDirectoryW(0, nullptr);
        m_before.resize(size);
        m_before.resize(GetCurrentDirectoryW(size, m_before.data()));
        m_changed = !m_before.empty() && SetCurrentDirectoryW(folder.c_str());
    }
    bool changed() const { return m_changed; }
    ~WorkingFolderFor()
    {
        if (m_changed)
            SetCurrentDirectoryW(m_before.c_str());
    }
    WorkingFolderFor(const WorkingFolderFor&) = delete;
    WorkingFolderFor& operator=(const WorkingFolderFor&) = delete;

private:
    std::wstring m_before;
    bool m_changed = false;
};

bool StartIn(const std::wstring& folder, const std::wstring& application, PROCESS_INFORMATION& process)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(application.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                          &process);
}

} // namespace

// Starts the game and keeps its process handle, so that its end can be noticed without waiting.
// One handle is held at a time: a new start and the destructor both release the old one.
Win32GameProcess::~Win32GameProcess() { forgetProcess(); }

void Win32GameProcess::forgetProcess()
{
    if (m_process)
        CloseHandle(static_cast<HANDLE>(m_process));
    m_process = nullptr;
}

bool Win32GameProcess::start(const std::string& gameFolder)
{
    forgetProcess();
    const std::wstring longFolder = WideFilePath(gameFolder);
    const std::wstring folder = WorkingFolder(longFolder);
    const std::wstring application = WideFilePath(Utf8Text(WithoutExtendedPrefix(longFolder)) + "\\subspace.exe");
    PROCESS_INFORMATION process{};
    bool started = false;
    if (folder == WithoutExtendedPrefix(longFolder)) {
        started = StartIn(folder, application, process);
    } else {
        // A folder known by its short name: the program is named relative to it, from
        // inside it. Named in full, its long form would have to fit the classic limit
        // (Wine's start overflows on it).
        const WorkingFolderFor inside(folder);
        started = StartIn(folder, inside.changed() ? std::wstring(L"subspace.exe") : application, process);
    }
    if (!started)
        return false;
    CloseHandle(process.hThread);
    // Kept to tell when the game ends before its window appears.
    m_process = process.hProcess;
    return true;
}

bool Win32GameProcess::hasEnded()
{
    // A timeout of 0 makes this a poll. Without a started process the answer is false.
    return m_process && WaitForSingleObject(static_cast<HANDLE>(m_process), 0) == WAIT_OBJECT_0;
}

bool Win32GameProcess::windowExists() { return FindWindowA("SubSpaceClass", nullptr) != nullptr; }

} // namespace vantrel::platform
