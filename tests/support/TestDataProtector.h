// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DataProtector.h"

namespace vantrel::platform {

// A stand-in protection for tests: reversible by anyone, tagged so a test sees that
// a text went through it, and able to fail on request.
class TestDataProtector : public DataProtector
{
public:
    std::optional<std::string> protect(const std::string& clear) override;
    std::optional<std::string> unprotect(const std::string& text) override;

    bool failProtect = false;
    bool failUnprotect = false;
};

} // namespace vantrel::platform
