// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Base64.h"
#include "platform/DataProtector.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// wincrypt.h builds on windows.h: a block of its own keeps the order.
#include <wincrypt.h>

namespace vantrel::platform {

namespace {

// The Windows per-user data protection (DPAPI): only the same user account can
// open what it sealed.
class DpapiDataProtector : public DataProtector
{
public:
    std::optional<std::string> protect(const std::string& clear) override
    {
        DATA_BLOB in{static_cast<DWORD>(clear.size()), reinterpret_cast<BYTE*>(const_cast<char*>(clear.data()))};
        DATA_BLOB out{};
        if (!CryptProtectData(&in, L"Vantrel", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
            return std::nullopt;
        std::string sealed(reinterpret_cast<const char*>(out.pbData), out.cbData);
        LocalFree(out.pbData);
        return Base64Encode(sealed);
    }

    std::optional<std::string> unprotect(const std::string& text) override
    {
        std::optional<std::string> sealed = Base64Decode(text);
        if (!sealed || sealed->empty())
            return std::nullopt;
        DATA_BLOB in{static_cast<DWORD>(sealed->size()), reinterpret_cast<BYTE*>(sealed->data())};
        DATA_BLOB out{};
        if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
            return std::nullopt;
        std::string clear(reinterpret_cast<const char*>(out.pbData), out.cbData);
        SecureZeroMemory(out.pbData, out.cbData);
        LocalFree(out.pbData);
        return clear;
    }
};

} // namespace

std::shared_ptr<DataProtector> CreateUserDataProtector() { return std::make_shared<DpapiDataProtector>(); }

} // namespace vantrel::platform
