// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/PlayerTable.h"

#include "logutil/LogTypes.h"
#include "logutil/StoredLog.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantrel {

namespace {

// Each Windows-1252 byte mapped to the largest byte whose character folds to the
// same character (the small letter, for every pair the set has): two names are one
// player when their bytes map alike. Taken from the Unicode case folding of the
// decoded characters, so "Ö" and "ö", "Š" and "š", "Ÿ" and "ÿ" are one letter
// while "ß" and "µ" stay themselves.
const std::array<unsigned char, 256>& FoldTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<QString, 256> folded;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            folded[static_cast<size_t>(b)] = DecodeCp1252(QByteArrayView(&byte, 1)).toCaseFolded();
        }
        std::array<unsigned char, 256> result{};
        for (int b = 0; b < 256; ++b) {
            result[static_cast<size_t>(b)] = static_cast<unsigned char>(b);
            for (int a = 255; a > b; --a) {
                if (folded[static_cast<size_t>(a)] == folded[static_cast<size_t>(b)]) {
                    result[static_cast<size_t>(b)] = static_cast<unsigned char>(a);
                    break;
                }
            }
        }
        return result;
    }();
    return table;
}

constexpr quint64 kOnes = 0x0101010101010101ull;
constexpr quint64 kHighBits = 0x8080808080808080ull;

// Eight ASCII bytes with their capitals made small, as the fold table maps them.
inline quint64 LowerAscii(quint64 word)
{
    const quint64 aboveZ = word + kOnes * (0x7F - 'Z'); // high bit set where the byte is above 'Z'
    const quint64 fromA = word + kOnes * (0x80 - 'A');  // high bit set where the byte is 'A' or above
    return word | (((fromA & ~aboveZ) & kHighBits) >> 2);
}

// A hash of the folded bytes, eight at a time: names are short and looked up once a line.
quint32 FoldedHash(QByteArrayView name, const std::array<unsigned char, 256>& fold)
{
    quint64 hash = static_cast<quint64>(name.size()) * 0x9E3779B97F4A7C15ull;
    const char* data = name.data();
    qsizetype left = name.size();
    while (left > 0) {
        quint64 word = 0;
        const size_t take = static_cast<size_t>(std::min<qsizetype>(left, 8));
        std::memcpy(&word, data, take);
        if ((word & kHighBits) == 0) {
            word = LowerAscii(word);
        } else {
            unsigned char bytes[8] = {};
            for (size_t i = 0; i < take; ++i)
                bytes[i] = fold[static_cast<unsigned char>(data[i])];
            std::memcpy(&word, bytes, sizeof word);
        }
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
        data += take;
        left -= static_cast<qsizetype>(take);
    }
    // Mixed to the last bit: the slot comes from the low bits, and names often differ
    // only in their last characters.
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<quint32>(hash);
}

constexpr size_t kFirstSlots = 1024;

} // namespace

bool PlayerTable::sameName(quint16 number, QByteArrayView name) const
{
    const QByteArrayView known = rawName(number);
    if (known.size() != name.size())
        return false;
    // Names are short: byte by byte beats a call, and a name mostly comes back as first written.
    qsizetype i = 0;
    while (i < name.size() && known[i] == name[i])
        ++i;
    const std::array<unsigned char, 256>& fold = FoldTable();
    for (; i < name.size(); ++i)
        if (fold[static_cast<unsigned char>(known[i])] != fold[static_cast<unsigned char>(name[i])])
            return false;
    return true;
}

void PlayerTable::grow()
{
    std::vector<Slot> table(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    const size_t mask = table.size() - 1;
    for (const Slot& slot : m_slots) {
        if (slot.number == 0)
            continue;
        size_t i = slot.hash & mask;
        while (table[i].number != 0)
            i = (i + 1) & mask;
        table[i] = slot;
    }
    m_slots = std::move(table);
}

quint16 PlayerTable::numberOf(QByteArrayView name)
{
    if (m_slots.empty())
        grow();
    const quint32 hash = FoldedHash(name, FoldTable());
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    for (; m_slots[i].number != 0; i = (i + 1) & mask)
        if (m_slots[i].hash == hash && sameName(m_slots[i].number, name))
            return m_slots[i].number;
    if (count() >= kMaxPlayerNumber)
        return 0;
    m_bytes.append(name);
    m_ends.push_back(m_bytes.size());
    const auto number = static_cast<quint16>(m_ends.size());
    m_slots[i] = Slot{hash, number};
    if (m_ends.size() * 2 > m_slots.size()) // at most half full keeps the probes short
        grow();
    return number;
}

QByteArrayView PlayerTable::rawName(quint16 number) const
{
    if (number == 0 || number > m_ends.size())
        return {};
    const qsizetype start = number == 1 ? 0 : m_ends[number - 2u];
    return QByteArrayView(m_bytes).sliced(start, m_ends[number - 1u] - start);
}

QString PlayerTable::name(quint16 number) const { return DecodeCp1252(rawName(number)); }

void PlayerTable::clear()
{
    m_bytes = QByteArray();
    m_ends = {};
    m_slots = {};
}

} // namespace vantrel
