// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

namespace vantrel::testing {

// Makes the process end with the test, even when the test dies without cleaning up
// (an abort, a sanitizer's finding): nothing it started is left running to hold an X
// server or the test runner's output. Call before start().
void EndWithTheTest(QProcess& process);

} // namespace vantrel::testing
