// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace vantrel {

// The distinct sender names of a log in order of first appearance, numbered from 1.
// Names are the same without regard to letter case (Windows-1252 letters included)
// and are kept as first written. A name already known is found from its bytes as
// they stand in the line, through a hash of its case-folded bytes: looking up a
// name allocates nothing, which matters at one look-up per line.
class PlayerTable
{
public:
    // The name's number, adding it when it is new; 0 once every number is taken.
    quint16 numberOf(QByteArrayView name);
    qsizetype count() const { return static_cast<qsizetype>(m_ends.size()); }
    QString name(quint16 number) const;
    // The name as first written, in the file's Windows-1252 bytes.
    QByteArrayView rawName(quint16 number) const;
    void clear();

private:
    struct Slot
    {
        quint32 hash = 0;
        quint16 number = 0; // 0 for a free slot
    };
    bool sameName(quint16 number, QByteArrayView name) const;
    void grow();

    QByteArray m_bytes;            // the names one after the other
    std::vector<qsizetype> m_ends; // end of name n at m_ends[n - 1]
    std::vector<Slot> m_slots;     // open addressing, a power of two long
};

} // namespace vantrel
