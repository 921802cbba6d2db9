// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a code text: decoding must never read out of bounds, and whatever it
// accepts must encode to a code that decodes to the same flags.
#include "code/ConfigCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vantrel;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto flags = DecodeConfigCode(text);
    if (!flags)
        return 0;
    const QString code = EncodeConfigCode(*flags);
    const auto again = DecodeConfigCode(code);
    if (code.size() != 14 || !again || *again != *flags)
        std::abort();
    return 0;
}
