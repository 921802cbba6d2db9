// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/PlayerTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace vantrel {

// Windows-1252 bytes to text without a copy through a byte string (the list of a
// large log decodes its visible rows on every paint).
QString DecodeCp1252(QByteArrayView bytes);

// The lines of the last chat log read, in file order from 0. A log of a million
// lines must not become a million heap objects: the texts sit one after the other
// in a single buffer (in the file's Windows-1252 bytes; the reader reads the file
// straight into it) and each line adds two bytes for where it ends and one 32-bit
// word that packs the player number (high 16 bits) and the message type (low 16
// bits). The sender names of the lines stay with them, so that lines the file gains
// later get the same numbers.
class StoredLog
{
public:
    StoredLog() = default;
    StoredLog(const StoredLog& other);
    StoredLog(StoredLog&& other) noexcept;
    // Nothing assigns one log to another: a log is filled, moved or copied whole.
    StoredLog& operator=(const StoredLog&) = delete;
    StoredLog& operator=(StoredLog&&) = delete;
    ~StoredLog();

    void clear();
    void reserveText(qsizetype bytes);
    void reserveLines(qsizetype lines);

    qsizetype size() const { return static_cast<qsizetype>(m_words.size()); }
    bool isEmpty() const { return m_words.empty(); }

    // The text may lie in the room after the stored texts (see room()): it is then
    // moved into place instead of copied from elsewhere.
    void append(QByteArrayView text, quint16 type, quint16 player);
    // Takes the last line back (a line the game had not finished when it was read,
    // to be stored again once it has).
    void removeLast();

    // The line's text as the file had it (Windows-1252), and decoded.
    QByteArrayView rawText(qsizetype line) const;
    QString text(qsizetype line) const;

    quint32 word(qsizetype line) const { return m_words[static_cast<size_t>(line)]; }
    quint16 type(qsizetype line) const { return static_cast<quint16>(word(line) & 0xFFFFu); }
    quint16 player(qsizetype line) const { return static_cast<quint16>(word(line) >> 16); }

    static quint32 PackWord(quint16 type, quint16 player) { return (quint32(player) << 16) | type; }

    // The sender names of the stored lines, numbered as the lines' players.
    PlayerTable& players() { return m_players; }
    const PlayerTable& players() const { return m_players; }

    // Room for `bytes` more bytes right after the stored texts, with the `kept` bytes
    // (the start of a line still unfinished, which may already lie in that room)
    // moved to its start; returns the start. A file read into the room becomes lines
    // without a second copy.
    char* room(QByteArrayView kept, qsizetype bytes);
    // Gives back the room that no text took.
    void squeeze();

    // Bytes held for the texts and the records, for the benchmark's account.
    qsizetype memoryUsed() const;

private:
    // A line's end is counted from the start of its block of kBlockLines lines, in
    // 16 bits; a line that ends further on (after a line of 64 KiB or more) says
    // kFarEnd and has its end in m_farEnds.
    static constexpr size_t kBlockLines = 32;
    static constexpr quint16 kFarEnd = 0xFFFF;
    struct FarEnd
    {
        qsizetype line;
        qint64 end;
    };

    qint64 end(size_t line) const;
    void reserveBytes(qsizetype bytes);

    char* m_text = nullptr; // malloc'd: growing and squeezing go through realloc
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    std::vector<qint64> m_blockStarts; // where each block of kBlockLines lines starts
    std::vector<quint16> m_ends;       // each line's end from its block's start, or kFarEnd
    std::vector<FarEnd> m_farEnds;     // the ends of the kFarEnd lines, in line order
    std::vector<quint32> m_words;      // player << 16 | type
    PlayerTable m_players;
};

} // namespace vantrel
