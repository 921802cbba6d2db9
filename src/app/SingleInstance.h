// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/InstanceRequest.h"

#include <QObject>
#include <QString>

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

    // For a second copy: asks the first copy to show its window whose title contains
    // the text and then to open the profile file when one is named, or, with a quick
    // launch, to carry that out. True when the first copy has such a window and took
    // the request.
    bool askFirstCopy(const SecondCopyRequest& request, int timeoutMs = 3000);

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

private:
    // What this copy holds while it runs: the lock, and on Linux the socket it listens
    // on. Each system's file defines it.
    struct Held;

    QString m_serverName;
    QString m_failure;
    std::unique_ptr<Held> m_held;
};

} // namespace vantrel
