// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/AboutDiversion.h"

#include <QDir>

namespace vantrel {

// Watches typed characters for the access word and supplies the quotes, their display form and the
// sound path for the diversion it unlocks. Typed text gathers in a bounded buffer whose end is
// compared with the word, so anything may precede it. Characters are collected even while unarmed,
// but a match counts only when armed. The quote index lives in the object and wraps around the
// fixed list.
bool AboutDiversion::typeCharacter(QChar c)
{
    m_buffer += c;
    // Clearing also drops the character just added, so a word that straddles this point has to be
    // typed again from its start.
    if (m_buffer.size() > kBufferLimit)
        m_buffer.clear();
    const QString word = AccessWord();
    // Only the typed side is put in upper case, so AccessWord() must itself be upper case to
    // match. The buffer is kept after a match.
    return m_armed && m_buffer.size() >= word.size() && m_buffer.right(word.size()).toUpper() == word;
}

int AboutDiversion::advanceQuote()
{
    ++m_quoteIndex;
    // With 34 quotes, index 33 steps to 34 and wraps to 0.
    if (m_quoteIndex >= AboutQuotes().size())
        m_quoteIndex = 0;
    // The step comes before the return, so starting from index 0 the first call gives 1.
    return m_quoteIndex;
}

QString AccessWord() { return QStringLiteral("ZEPHYR"); }

const QStringList& AboutQuotes()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList quotes{
        QStringLiteral("You found the secret cookie jar! Fortunes follow, whether you like them or not."),
        QStringLiteral("Pilot who camps in the safe zone never collects a bounty."),
        QStringLiteral("Warbirds are cheap. Pride is not."),
        QStringLiteral("Your lucky numbers today: 4000-000G-0ZW0."),
        QStringLiteral("Your energy bar is a suggestion, not a promise."),
        QStringLiteral("A Leviathan never hurries. Everything else just explodes sooner."),
        QStringLiteral("Lag is the mother of all excuses."),
        QStringLiteral("He who fires without aiming pays the other team's bounty."),
        QStringLiteral("Never turn your back on a Shark that still has mines."),
        QStringLiteral("The flag is always greener in the other team's base."),
        QStringLiteral("Ping 999: you are not a pilot, you are a slide show."),
        QStringLiteral("Repel first, ask questions later."),
        QStringLiteral("A wise pilot reads the radar. A legend also reads the chat."),
        QStringLiteral("Spectator Mode: the safest ship ever built."),
        QStringLiteral("You will soon meet a tall, dark stranger. He flies a Javelin."),
        QStringLiteral("Bombs bounce. So do tempers."),
        QStringLiteral("A Terrier at your side is worth two in the warp."),
        QStringLiteral("The walls do not move. You do."),
        QStringLiteral("Great fortune awaits in the next zone."),
        QStringLiteral("Your thrusters are on. So is everybody's radar."),
        QStringLiteral("Do not feed the Weasels after midnight."),
        QStringLiteral("A Lancaster gunner who naps is recycled as shrapnel."),
        QStringLiteral("Every ship explodes. Detailed explosions just make it prettier."),
        QStringLiteral("Help! I am trapped in an about box!"),
        QStringLiteral("Team chat is no place for poetry."),
        QStringLiteral("Spider: eight legs, no mercy."),
        QStringLiteral("Double the bounty, double the trouble, double the bombs."),
        QStringLiteral("If at first you do not succeed, respawn."),
        QStringLiteral("A portal is a shortcut to where you never meant to go."),
        QStringLiteral("A turret is just a ship that stopped caring where it goes."),
        QStringLiteral("The safe zone: where brave pilots go to type."),
        QStringLiteral("Multi-fire: for when one miss is not enough."),
        QStringLiteral("Thwfih! Hear that? That was a bomb, missing you."),
        QStringLiteral("Too slow? Click the cookie and the fortunes come faster."),
    };
    return quotes;
}

QString QuoteDisplayText(const QString& quote)
{
    if (quote.size() >= 35)
        return quote;
    // A quote under 35 characters gets a leading carriage return: "Warbirds are cheap. Pride is
    // not." has 33 and becomes 34.
    return u'\r' + quote;
}

QString DiversionSoundPath(const QString& programFolder)
{
    // The folder should come without a trailing separator, as one is always added.
    return programFolder + QDir::separator() + QStringLiteral("thwfih.dll");
}

} // namespace vantrel
