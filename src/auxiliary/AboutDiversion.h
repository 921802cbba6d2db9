// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The about box's hidden diversion: a click on the picture or the version arms it,
// and typing the access word while armed reveals a fortune cookie whose quotes
// change every few seconds. The state lives only while one about box is open.
class AboutDiversion
{
public:
    static constexpr int kBufferLimit = 50;
    static constexpr int kSoundQuote = 32;
    static constexpr int kQuoteTimerMs = 3200;

    void arm() { m_armed = true; }
    bool armed() const { return m_armed; }

    // Appends one typed character; true when it completes the access word while
    // the diversion is armed (the caller then reveals the cookie).
    bool typeCharacter(QChar c);
    const QString& typedBuffer() const { return m_buffer; }

    int quoteIndex() const { return m_quoteIndex; }
    // Moves on to the next quote, back to the first after the last; the new index.
    int advanceQuote();

private:
    bool m_armed = false;
    QString m_buffer;
    int m_quoteIndex = 0;
};

// "ZEPHYR": compared in upper case, so it may be typed in any case.
QString AccessWord();

// The 34 quotes: the first announces the find, the last tells that a click on the
// cookie speeds them up, the ones between are jokes.
QStringList AboutQuotes();

// A short quote (under 35 characters) starts one line down, so that short and long
// quotes sit about the middle of the label; carriage return as the line break.
QString QuoteDisplayText(const QString& quote);

// The sound of the quote at kSoundQuote: a wave file among the program's data files.
QString DiversionSoundPath(const QString& programFolder);

} // namespace vantrel
