// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameLaunch.h"
#include "platform/InstanceRequest.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vantrel {

// What a second copy hands to the first one.
struct SecondCopyRequest
{
    // The first copy's window whose title contains this is the one meant (it is
    // the same program in the same version).
    QString titleText;
    // A profile file to open in the editor (from the file manager); may be empty.
    QString profileFile;
    // The profile of a quick launch ("/LR:" and this), carried out by the first copy
    // instead of showing its window; may be empty.
    QString quickLaunch;
};

// What the first copy answered.
struct FirstCopyAnswer
{
    // It has a window of the title and took the request.
    bool taken = false;
    // Why it did not start the quick launch it was handed (it tells the user itself).
    LaunchRefusal refusal = LaunchRefusal::None;
};

// One running copy per user and settings store. The first copy holds a lock file; a
// second copy brings back the first copy's window whose title contains the second
// copy's versioned title, or hands it a quick launch. On Linux the lock file and the
// first copy's local socket are in the user's runtime folder, which no other user
// can enter or make first, and are removed when the copy ends; the first copy reads
// each caller without blocking, within a second, and looks among its own windows
// when asked (SingleInstance.cpp). On Windows the second copy walks the system's
// top-level windows itself and hands the rest over by WM_COPYDATA
// (SingleInstanceWin32.cpp).
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        First,       // this copy holds the lock now (and listens for the next ones)
        AnotherRuns, // another copy holds it
        Failed,      // it could not be told (failure() says why): this copy runs all the same
    };

    // The key tells stores apart, so a test with its own settings store is its own user.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    // Why the last claim failed, for standard error.
    QString failure() const { return m_failure; }
    // The first copy is ending: a copy started from now on is a first copy itself,
    // instead of being handed a window that is going.
    void release();

    // In the first copy: whether a quick launch handed over now would be refused.
    void setQuickLaunchCheck(std::function<LaunchRefusal()> check) { m_quickLaunchCheck = std::move(check); }
    LaunchRefusal quickLaunchRefusal() const { return m_quickLaunchCheck ? m_quickLaunchCheck() : LaunchRefusal::None; }

    // For a second copy: asks the first copy to show its window whose title contains
    // the text and then to open the profile file when one is named, or, with a quick
    // launch, to carry that out.
    FirstCopyAnswer askFirstCopy(const SecondCopyRequest& request, int timeoutMs = 3000);

    // The longest text a request may carry in one of its parts.
    static constexpr int kMaxRequestPart = static_cast<int>(platform::kMaxInstanceRequestPart);
    // How long the first copy gives a caller for its whole request.
    static constexpr int kCallerTimeMs = 1000;

signals:
    // In the first copy: a second copy handed over this profile file, after its
    // window was shown. Sent once the second copy has its answer.
    void openRequested(const QString& profileFile);
    // In the first copy: a second copy was started with "/LR:" and this profile.
    // Sent once the second copy has its answer; the text is checked as one typed on
    // this copy's own command line.
    void quickLaunchRequested(const QString& profile);
    // In the first copy: the Windows installer or uninstaller, about to replace or
    // remove the program's files, asks it to end as Exit on its tray menu does.
    // (Never on Linux, where the package manager does not ask.)
    void closeRequested();
    // In the first copy: a quick launch a second copy handed over was refused (and
    // the second copy told so). Sent once the second copy has its answer.
    void quickLaunchRefused(LaunchRefusal refusal);

private:
    // What this copy holds while it runs: the lock, and on Linux the socket it listens
    // on. Each system's file defines it.
    struct Held;

    QString m_serverName;
    QString m_failure;
    std::unique_ptr<Held> m_held;
    std::function<LaunchRefusal()> m_quickLaunchCheck;
};

} // namespace vantrel
