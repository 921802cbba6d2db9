// SPDX-License-Identifier: GPL-3.0-or-later
// A chat log of a million lines (about 27 MB): how fast it reads, classifies,
// numbers its players, filters and saves, how much memory that takes, and grep -c
// on the same file for a yardstick.
#include "ChatLogMaker.h"
#include "common/MessageService.h"
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/SavedLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace vantrel;

namespace {

// Measures each stage a chat log passes through. GeneratedLog writes one file on its first call
// and hands the same path to each benchmark, so their figures concern the same lines. Some
// benchmarks start from that file, others from its bytes in memory through GeneratedBytes, which
// keeps disk reads out of their loops. Preparation stands before the timed loop, and totals become
// counters after it. The registrations at the end fix the running order, which matters for the
// memory figures.
constexpr int kLogLines = 1000000;
constexpr int kPlayerCount = 400;

// Lets the log code report trouble without a window: the text goes to stderr, apart from results
// on stdout, and Ok is answered at once, so a run never waits for a click.
class PrintingMessages : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon, MsgButtons, const QString&) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return MsgResult::Ok;
    }
};

// The chat log bench_make_log writes for the same count, in a file of its own.
QString GeneratedLog()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("million.log"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    testing::ChatLogShape shape;
    shape.lines = kLogLines;
    shape.names = kPlayerCount;
    testing::MakeChatLog(shape, [&file](std::string_view block) {
        if (file.write(block.data(), static_cast<qint64>(block.size())) != static_cast<qint64>(block.size()))
            std::abort();
    });
    return path;
}

// The figure is a high-water mark that never falls: for RUSAGE_SELF it covers the whole process so
// far, including benchmarks that ran earlier, and for RUSAGE_CHILDREN the largest child already
// waited for.
double PeakMegabytes(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Each iteration fills a new StoredLog, so none profits from storage an earlier one left. Lines
// add up over the iterations and kIsRate divides the sum by the measured time: three reads of a
// million lines in 1.5 s would give 2 million per second. The stored size is that of the last
// iteration.
void BM_ReadLogFile(benchmark::State& state)
{
    const QString path = GeneratedLog();
    PrintingMessages messages;
    qint64 lines = 0;
    qsizetype stored = 0;
    for (auto _ : state) {
        StoredLog log;
        if (!ReadLogFile(path, log, messages, nullptr, nullptr))
            state.SkipWithError("read failed");
        lines += log.size();
        stored = log.memoryUsed();
        benchmark::DoNotOptimize(log.word(0));
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["stored_log_MB"] = double(stored) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakMegabytes(RUSAGE_SELF);
}

// The log is read once, before the loop, so only the filter and the building of its type mask are
// timed.
void BM_ApplyFilter(benchmark::State& state)
{
    PrintingMessages messages;
    StoredLog log;
    ReadLogFile(GeneratedLog(), log, messages, nullptr, nullptr);
    std::array<bool, kFilterCheckBoxCount> boxes{};
    boxes.fill(true);
    boxes[10] = false; // no system lines
    // A quarter of the players excluded: the exclude list decides.
    std::vector<quint16> include;
    std::vector<quint16> exclude;
    // Numbers 4, 8, up to 400 go to exclude, 100 in all, and the other 300 to include.
    for (quint16 n = 1; n <= kPlayerCount; ++n)
        (n % 4 == 0 ? exclude : include).push_back(n);
    qint64 lines = 0;
    for (auto _ : state) {
        const std::vector<quint32> shown = ApplyFilter(log, BuildTypeMask(boxes), include, exclude, nullptr);
        lines += log.size();
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakMegabytes(RUSAGE_SELF);
}

// Reads the whole log at once. Callers must keep the returned array alive while they use views
// into it.
QByteArray GeneratedBytes()
{
    QFile file(GeneratedLog());
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// The classification alone, line by line over the bytes in memory.
void BM_ClassifyLogLine(benchmark::State& state)
{
    const QByteArray bytes = GeneratedBytes();
    qint64 lines = 0;
    for (auto _ : state) {
        // The types are merged into one value that is handed to DoNotOptimize, so the compiler
        // cannot drop the calls as unused.
        quint32 types = 0;
        ForEachCompleteLine(bytes, [&](QByteArrayView line) {
            types |= ClassifyLogLine(line).type;
            ++lines;
        });
        benchmark::DoNotOptimize(types);
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The player look-up of every sender, on the bytes as they stand in the lines.
void BM_PlayerNumbers(benchmark::State& state)
{
    const QByteArray bytes = GeneratedBytes();
    // These views point into bytes and copy no text, so bytes must stay alive and unchanged as
    // long as they are used.
    std::vector<QByteArrayView> senders;
    ForEachCompleteLine(bytes, [&](QByteArrayView line) {
        const QByteArrayView sender = LogLineSender(line).sender;
        // Lines with an empty sender are left out, so the rate below counts look-ups and not
        // lines.
        if (!sender.isEmpty())
            senders.push_back(sender);
    });
    qint64 lookups = 0;
    for (auto _ : state) {
        // A new table for each iteration, so first sightings of a name are timed along with the
        // repeats.
        PlayerTable players;
        quint32 sum = 0;
        for (const QByteArrayView sender : senders)
            sum += players.numberOf(sender);
        lookups += static_cast<qint64>(senders.size());
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lookups_per_second"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsRate);
}

// The one way lines enter a stored log, from a block in memory (as when following a
// growing file), without the file read.
void BM_AppendLogLines(benchmark::State& state)
{
    const QByteArray bytes = GeneratedBytes();
    qint64 lines = 0;
    for (auto _ : state) {
        StoredLog log;
        // Asks for room for the whole block before the append; being inside the loop, this is
        // timed with it.
        log.reserveText(bytes.size());
        AppendLogLines(log, log.players(), bytes);
        lines += log.size();
        benchmark::DoNotOptimize(log.word(0));
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// A saved log of every line but the system ones, with line-number tags, into memory.
void BM_WriteSavedLog(benchmark::State& state)
{
    PrintingMessages messages;
    auto log = std::make_shared<StoredLog>();
    ReadLogFile(GeneratedLog(), *log, messages, nullptr, nullptr);
    std::array<bool, kFilterCheckBoxCount> boxes{};
    boxes.fill(true);
    boxes[10] = false;
    const ShownLines shown{log, ApplyFilter(*log, BuildTypeMask(boxes), {}, {}, nullptr), LineTagWidth(log->size())};
    qint64 written = 0;
    for (auto _ : state) {
        qint64 bytes = 0;
        // The sink only counts the bytes and drops them, so no disk is timed. It holds a reference
        // to bytes, which is therefore declared before the writer.
        SavedLogWriter writer(
            [&bytes](QByteArrayView block) {
                bytes += block.size();
                benchmark::DoNotOptimize(block.data());
                return true;
            },
            shown.tagWidth);
        for (const quint32 line : shown.lines)
            writer.add(line, log->rawText(line));
        writer.finish();
        // Added only after finish(), so blocks the writer hands over at that point are counted
        // too.
        written += bytes;
    }
    state.SetBytesProcessed(written);
}

// grep -c on the same file, timed from outside as a child process.
void BM_GrepCount(benchmark::State& state)
{
    // The quotes keep a path with blanks together as one argument for the shell.
    const QByteArray command = "grep -c '' '" + QFile::encodeName(GeneratedLog()) + "' >/dev/null";
    qint64 lines = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.constData());
        const auto end = std::chrono::steady_clock::now();
        // system() gives -1 when no child could be made, else a wait status, whose exit code means
        // something only after WIFEXITED.
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("grep failed");
        // The work happens in a child, so this process's own CPU time would not show it; the wall
        // time is handed over instead.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        lines += kLogLines;
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    // Runs first, while this process is small: a child counts what it inherits.
    state.counters["peak_rss_MB"] = PeakMegabytes(RUSAGE_CHILDREN);
    state.counters["file_MB"] = double(QFile(GeneratedLog()).size()) / (1024.0 * 1024.0);
}

} // namespace

// Benchmarks run in the order they are registered, so this one must stay first for its memory
// figure to hold. UseManualTime belongs with SetIterationTime in the loop.
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadLogFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClassifyLogLine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlayerNumbers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AppendLogLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteSavedLog)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
