// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a chat log: the lines are the same whatever pieces the bytes come
// in, every line has exactly one known type and a player that exists, and a log
// saved with line numbers reads back into the same lines.
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/SavedLog.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vantrel;

namespace {
void Parse(QByteArrayView bytes, qsizetype cut, StoredLog& log, PlayerTable& players)
{
    LogParser parser(log, players);
    parser.feed(bytes.first(cut));
    parser.feed(bytes.sliced(cut));
    parser.finish();
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr quint16 kKnownTypes = LogPublic | LogSystem | LogKill | LogPrivate | LogTeam | LogFreq | LogSquad
                                | LogChannel1 | LogChannel2 | LogChannel3 | LogChannel4 | LogOther;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto log = std::make_shared<StoredLog>();
    PlayerTable players;
    Parse(bytes, 0, *log, players);

    StoredLog split;
    PlayerTable splitPlayers;
    const qsizetype cut = size == 0 ? 0 : static_cast<qsizetype>(data[0] % (size + 1));
    Parse(bytes, cut, split, splitPlayers);
    Check(split.size() == log->size());

    for (qsizetype i = 0; i < log->size(); ++i) {
        const quint16 type = log->type(i);
        Check(type != 0 && (type & (type - 1)) == 0 && (type & kKnownTypes) == type);
        Check(log->player(i) <= players.count());
        Check(!log->rawText(i).contains('\n'));
        Check(split.word(i) == log->word(i) && split.rawText(i) == log->rawText(i));
    }

    // Everything shown, with line numbers, then read again.
    std::vector<quint16> everyone;
    for (qsizetype n = 1; n <= players.count(); ++n)
        everyone.push_back(static_cast<quint16>(n));
    const ShownLines shown{log, ApplyFilter(*log, kKnownTypes, everyone, {}, nullptr), LineTagWidth(log->size())};
    Check(shown.size() == log->size());
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    Check(WriteSavedLog(saved, shown));
    StoredLog again;
    PlayerTable againPlayers;
    Parse(saved.data(), 0, again, againPlayers);
    Check(again.size() == log->size());
    for (qsizetype i = 0; i < log->size(); ++i)
        Check(again.rawText(i) == log->rawText(i) && again.word(i) == log->word(i));
    return 0;
}
