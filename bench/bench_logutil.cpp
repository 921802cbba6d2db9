// SPDX-License-Identifier: GPL-3.0-or-later
// A chat log of a million lines (about 50 MB): how fast it reads and filters,
// how much memory that takes, and grep -c on the same file for a yardstick.
#include "common/MessageService.h"
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace vantrel;

namespace {

constexpr int kLogLines = 1000000;
constexpr int kPlayerCount = 400;

class PrintingMessages : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon, MsgButtons, const QString&) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return MsgResult::Ok;
    }
};

// Lines of every kind the game writes, from a fixed seed so every run reads the same file.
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
    QRandomGenerator random(1996);
    QByteArray block;
    const char* words[] = {"hello",
                           "anyone up for a duel",
                           "gg",
                           "base is under attack",
                           "need a terrier",
                           "flag room clear",
                           "lol",
                           "where is the ball",
                           "switching to warbird",
                           "nice shot"};
    for (int i = 0; i < kLogLines; ++i) {
        const QByteArray name = "Pilot" + QByteArray::number(random.bounded(kPlayerCount));
        const QByteArray text =
            QByteArray(words[random.bounded(10)]) + ", " + words[random.bounded(10)] + ", " + words[random.bounded(10)];
        switch (random.bounded(10)) {
        case 0: block += "  " + name + "> " + text; break;
        case 1: block += "P " + name + "> " + text; break;
        case 2: block += "T " + name + "> " + text; break;
        case 3: block += "E " + name + "> " + text; break;
        case 4: block += "C " + QByteArray::number(random.bounded(1, 5)) + ':' + name + "> " + text; break;
        case 5: block += "T (" + name + ")> " + text; break;
        case 6: block += "  " + name + "(" + QByteArray::number(random.bounded(100)) + ") killed by: Pilot7"; break;
        case 7:
            block += "  Arena entered: public " + QByteArray::number(random.bounded(8)) + ", welcome to the zone";
            break;
        default: block += "  " + name + "> " + text + " (" + QByteArray::number(i) + ")"; break;
        }
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    return path;
}

double PeakMegabytes(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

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

// grep -c on the same file, timed from outside as a child process.
void BM_GrepCount(benchmark::State& state)
{
    const QByteArray command = "grep -c '' '" + QFile::encodeName(GeneratedLog()) + "' >/dev/null";
    qint64 lines = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.constData());
        const auto end = std::chrono::steady_clock::now();
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("grep failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        lines += kLogLines;
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    // Runs first, while this process is small: a child counts what it inherits.
    state.counters["peak_rss_MB"] = PeakMegabytes(RUSAGE_CHILDREN);
    state.counters["file_MB"] = double(QFile(GeneratedLog()).size()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadLogFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
