// SPDX-License-Identifier: GPL-3.0-or-later
#include "WineServerStandIn.h"

#include <QDir>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::testing {

// Forks a child that write-locks the file "lock" in the given folder and then sleeps until
// release() kills it. It has to be another process, because fcntl locks never conflict within the
// one that holds them. The child sends one byte through a pipe after asking for the lock, and the
// constructor waits for it, so a test does not run ahead of the child.
WineServerStandIn::WineServerStandIn(const std::string& serverFolder)
{
    QDir().mkpath(QString::fromStdString(serverFolder));
    const std::string lock = serverFolder + "/lock";
    int ready[2];
    if (pipe(ready) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        struct flock fl
        {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        (void)fcntl(fd, F_SETLK, &fl);
        (void)!write(ready[1], "x", 1);
        for (;;)
            pause();
    }
    char c = 0;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
}

void WineServerStandIn::release()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    // Once the child is reaped, the kernel has dropped its lock and no zombie stays; the -1 below
    // makes a second release() do nothing.
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

} // namespace vantrel::testing
