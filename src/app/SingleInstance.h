// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace vantrel {

// One running copy per user and settings store. The first copy holds a lock file; a
// second copy brings back the first copy's window whose title contains the second
// copy's versioned title. On Linux the first copy listens on a local socket and
// looks among its own windows when asked (SingleInstance.cpp); on Windows the
// second copy walks the system's top-level windows itself (SingleInstanceWin32.cpp).
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The key tells stores apart, so a test with its own settings store is its own user.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the first one (it now holds the lock and listens).
    bool claim();

    // For a second copy: asks the first copy to show its window whose title contains
    // the text, and then to open the profile file when one is named. True when the
    // first copy found and showed such a window.
    bool askFirstCopyToShow(const QString& titleText, const QString& profileFile = QString(), int timeoutMs = 3000);

signals:
    // In the first copy: a second copy handed over this profile file, after its
    // window was shown. Sent once the second copy has its answer.
    void openRequested(const QString& profileFile);

private:
    void answer();

    QString m_serverName;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace vantrel
