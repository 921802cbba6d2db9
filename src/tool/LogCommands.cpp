// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel-tool log ...: chat logs read, classified and filtered as the log window does.
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/SavedLog.h"
#include "platform/SafeFiles.h"
#include "tool/ExitCodes.h"
#include "tool/StderrMessageService.h"
#include "tool/ToolCommand.h"

#include <QFile>

#include <cstdio>

namespace vantrel::tool {

namespace {

int Usage(const QString& problem = QString()) { return UsageError(QStringLiteral("log"), problem); }

// The player names of a read, in number order (the window's include list).
class PlayerNames : public LogPlayerListSink
{
public:
    void clearLists() override { names.clear(); }
    void addIncludedPlayer(const QString& name, quint16) override { names << name; }
    void playersDone() override {}
    QStringList names; // player n at index n - 1
};

struct ReadLog
{
    std::shared_ptr<StoredLog> log = std::make_shared<StoredLog>();
    PlayerNames players;
};

bool Read(const QString& path, ReadLog& read)
{
    StderrMessageService messages;
    return ReadLogFile(path, *read.log, messages, nullptr, &read.players);
}

int Classify(const QString& path)
{
    ReadLog read;
    if (!Read(path, read))
        return kExitError;
    const StoredLog& log = *read.log;
    for (qsizetype line = 0; line < log.size(); ++line)
        PrintOut(LogTypeName(log.type(line)) + u'\t' + QString::number(log.player(line)) + u'\t' + log.text(line));
    return kExitDone;
}

int Players(const QString& path)
{
    ReadLog read;
    if (!Read(path, read))
        return kExitError;
    for (qsizetype i = 0; i < read.players.names.size(); ++i)
        PrintOut(QString::number(i + 1) + u'\t' + read.players.names.at(i));
    return kExitDone;
}

QStringList SplitList(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(u','))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

int Filter(const QString& path, const QStringList& options)
{
    quint16 mask = 0;
    bool typesGiven = false;
    QStringList excluded;
    bool lineNumbers = false;
    QString output;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& option = options.at(i);
        const bool hasValue = i + 1 < options.size();
        if (option == QLatin1String("--types") && hasValue) {
            typesGiven = true;
            for (const QString& name : SplitList(options.at(++i))) {
                const std::optional<quint16> type = LogTypeFromName(name);
                if (!type)
                    return Usage(QStringLiteral("unknown message type '") + name + u'\'');
                mask |= *type;
            }
        } else if (option == QLatin1String("--exclude") && hasValue) {
            excluded << SplitList(options.at(++i));
        } else if (option == QLatin1String("--line-numbers")) {
            lineNumbers = true;
        } else if (option == QLatin1String("--output") && hasValue) {
            output = options.at(++i);
        } else {
            return Usage(QStringLiteral("unexpected '") + option + u'\'');
        }
    }
    if (!typesGiven) {
        std::array<bool, kFilterCheckBoxCount> all{};
        all.fill(true);
        mask = BuildTypeMask(all);
    }

    ReadLog read;
    if (!Read(path, read))
        return kExitError;
    std::vector<quint16> include;
    std::vector<quint16> exclude;
    QStringList unmatched = excluded;
    for (qsizetype i = 0; i < read.players.names.size(); ++i) {
        const QString folded = read.players.names.at(i).toCaseFolded();
        bool out = false;
        for (const QString& name : excluded) {
            if (name.toCaseFolded() == folded) {
                out = true;
                unmatched.removeAll(name);
            }
        }
        (out ? exclude : include).push_back(static_cast<quint16>(i + 1));
    }
    for (const QString& name : unmatched)
        PrintErr(QStringLiteral("vantrel-tool: no player named '") + name + QStringLiteral("' in the log"));
    const int done = unmatched.isEmpty() ? kExitDone : kExitWarnings;

    ShownLines shown{read.log, ApplyFilter(*read.log, mask, include, exclude, nullptr),
                     lineNumbers ? LineTagWidth(read.log->size()) : 0};
    if (!output.isEmpty()) {
        platform::FileFault fault{};
        if (!SaveLogFile(output, shown, &fault)) {
            PrintErr(QStringLiteral("vantrel-tool: cannot write '") + output + QStringLiteral("': ")
                     + QString::fromStdString(platform::FileFaultText(fault)));
            return kExitError;
        }
        return done;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || !WriteSavedLog(out, shown)) {
        PrintErr(QStringLiteral("vantrel-tool: cannot write to standard output"));
        return kExitError;
    }
    return done;
}

int RunLog(const QStringList& args)
{
    if (args.size() < 2)
        return Usage();
    const QString& verb = args.at(0);
    const QString& file = args.at(1);
    if (verb == QLatin1String("classify") && args.size() == 2)
        return Classify(file);
    if (verb == QLatin1String("players") && args.size() == 2)
        return Players(file);
    if (verb == QLatin1String("filter"))
        return Filter(file, args.mid(2));
    return Usage();
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("log"),
    {{QStringLiteral("log classify FILE"), QStringLiteral("type, player number and text of every line of a chat log")},
     {QStringLiteral("log players FILE"), QStringLiteral("the player numbers and names of a chat log")},
     {QStringLiteral("log filter FILE [--types TYPE,...] [--exclude NAME,...] [--line-numbers] [--output OUT]"),
      QStringLiteral("the lines the Log Utility's filter keeps, printed or saved to OUT")}},
    RunLog}};

} // namespace

} // namespace vantrel::tool
