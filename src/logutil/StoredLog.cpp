// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/StoredLog.h"

#include "platform/Cp1252.h"

namespace vantrel {

void StoredLog::clear()
{
    m_text = QByteArray();
    m_ends = {};
    m_words = {};
}

void StoredLog::reserveText(qsizetype bytes) { m_text.reserve(bytes); }

void StoredLog::append(QByteArrayView text, quint16 type, quint16 player)
{
    m_text.append(text);
    m_ends.push_back(m_text.size());
    m_words.push_back(PackWord(type, player));
}

QByteArrayView StoredLog::rawText(qsizetype line) const
{
    const size_t i = static_cast<size_t>(line);
    const qint64 start = i == 0 ? 0 : m_ends[i - 1];
    return QByteArrayView(m_text.constData() + start, static_cast<qsizetype>(m_ends[i] - start));
}

QString StoredLog::text(qsizetype line) const { return DecodeCp1252(rawText(line)); }

QString DecodeCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : bytes)
        *to++ = QChar(platform::Cp1252ToUtf16(static_cast<unsigned char>(c)));
    return out;
}

qsizetype StoredLog::memoryUsed() const
{
    return m_text.capacity()
           + static_cast<qsizetype>(m_ends.capacity() * sizeof(qint64) + m_words.capacity() * sizeof(quint32));
}

} // namespace vantrel
