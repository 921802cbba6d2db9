// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel::testing {

// Makes writes fail for as long as it lives: "readOnlyFolder" takes the write
// permission of a folder (no use where the test runs as root, see works()),
// "fullDisk" lets no file grow beyond a few bytes (or beyond fileLimit bytes), as a
// full disk would.
class FailingWrites
{
public:
    enum Kind { ReadOnlyFolder, FullDisk };
    FailingWrites(Kind kind, const QString& folder, long long fileLimit = 16);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // False when this kind of failure cannot be made here.
    bool works() const { return m_works; }

private:
    Kind m_kind;
    QString m_folder;
    bool m_works = false;
    bool m_immutable = false;
    unsigned long long m_oldLimit[2] = {0, 0};
};

} // namespace vantrel::testing
