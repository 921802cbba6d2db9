// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader and writer on any bytes: parsing keeps every byte, reads never
// fail, and a written key reads back the same from the written file.
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using vantrel::platform::IniDocument;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    IniDocument doc = IniDocument::Parse(input);
    Check(doc.bytes() == input);

    // Names taken from the input as well as the ones profiles use.
    const std::string probe = input.substr(0, std::min<size_t>(input.size(), 12));
    for (const std::string& section : {std::string("Dialog"), std::string("VANTREL"), probe}) {
        const std::string entries = doc.readSection(section);
        Check(entries.size() <= IniDocument::kSectionBufferSize - 2);
        Check(entries.empty() || entries.back() == '\0');
        for (const std::string& key : {std::string("PlayerName"), std::string("Version"), probe})
            Check(doc.readKey(section, key, "default").size() <= IniDocument::kKeyBufferSize - 1);
    }

    // A value without line breaks or enclosing quotes reads back as written.
    std::string value = input.substr(std::min<size_t>(input.size(), 12), 40);
    for (char& c : value)
        if (c == '\r' || c == '\n' || c == '"' || c == '\'' || c == '\0')
            c = 'x';
    doc.writeKey("Dialog", "PlayerName", value);
    doc.writeKey("NewSection", "Key", value);
    const auto trimmed = [](std::string text) {
        const char* blanks = " \t\r\v\f";
        text.erase(0,
                   text.find_first_not_of(blanks) == std::string::npos ? text.size() : text.find_first_not_of(blanks));
        text.erase(text.find_last_not_of(blanks) + 1);
        return text;
    };
    const std::string expected = trimmed(value);
    Check(doc.readKey("dialog", "playername", "?") == expected);
    const IniDocument reread = IniDocument::Parse(doc.bytes());
    Check(reread.readKey("DIALOG", "PLAYERNAME", "?") == expected);
    Check(reread.readKey("NewSection", "Key", "?") == expected);
    Check(reread.bytes() == doc.bytes());
    return 0;
}
