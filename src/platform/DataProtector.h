// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vantrel::platform {

// The platform's per-user data protection: what one user protects, only the same
// user on the same system can open again. The protected form is text-safe (plain
// ASCII letters, digits and "+/="), so it can stand as a value in a text file.
class DataProtector
{
public:
    virtual ~DataProtector() = default;

    // The protected form of the bytes, or nothing when protection is not available.
    virtual std::optional<std::string> protect(const std::string& clear) = 0;
    // The bytes back, or nothing when the text cannot be opened (another user's,
    // a lost key, damaged text).
    virtual std::optional<std::string> unprotect(const std::string& text) = 0;
};

// The protection of the current user on this system.
std::shared_ptr<DataProtector> CreateUserDataProtector();

} // namespace vantrel::platform
