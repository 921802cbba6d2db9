// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// in a single buffer (in the file's Windows-1252 bytes) and each line adds only its
// end offset and one 32-bit word that packs the player number (high 16 bits) and
// the message type (low 16 bits).
class StoredLog
{
public:
    void clear();
    void reserveText(qsizetype bytes);

    qsizetype size() const { return static_cast<qsizetype>(m_words.size()); }
    bool isEmpty() const { return m_words.empty(); }

    void append(QByteArrayView text, quint16 type, quint16 player);

    // The line's text as the file had it (Windows-1252), and decoded.
    QByteArrayView rawText(qsizetype line) const;
    QString text(qsizetype line) const;

    quint32 word(qsizetype line) const { return m_words[static_cast<size_t>(line)]; }
    quint16 type(qsizetype line) const { return static_cast<quint16>(word(line) & 0xFFFFu); }
    quint16 player(qsizetype line) const { return static_cast<quint16>(word(line) >> 16); }

    static quint32 PackWord(quint16 type, quint16 player) { return (quint32(player) << 16) | type; }

    // Bytes held for the texts and the records, for the benchmark's account.
    qsizetype memoryUsed() const;

private:
    QByteArray m_text;
    std::vector<qint64> m_ends;   // end offset of each line's text in m_text
    std::vector<quint32> m_words; // player << 16 | type
};

} // namespace vantrel
