// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/AboutDiversion.h"

#include <QCoreApplication>
#include <QDir>

namespace vantrel {

// Keeps the state of a hidden word game: typed characters gather in a buffer whose tail is
// compared with the access word, and a match counts just while the diversion is armed. After that
// an index walks round the list of quotes, which is built and translated afresh on each call.
// Arming leaves the buffer alone, so letters typed before it still count towards the word.
bool AboutDiversion::typeCharacter(QChar c)
{
    m_buffer += c;
    // The buffer holds at most 50 characters. The 51st empties it, itself included, and matching
    // starts again from nothing.
    if (m_buffer.size() > kBufferLimit)
        m_buffer.clear();
    const QString word = AccessWord();
    // Just the tail is compared, so earlier typing does no harm: after "abzephyr" the last six
    // characters become "ZEPHYR" and match. One more letter shifts the tail and the result is
    // false again.
    return m_armed && m_buffer.size() >= word.size() && m_buffer.right(word.size()).toUpper() == word;
}

int AboutDiversion::advanceQuote()
{
    ++m_quoteIndex;
    // The limit comes from the list itself, so a new quote needs no change here. With 34 quotes,
    // index 33 steps to 34 and wraps to 0.
    if (m_quoteIndex >= AboutQuotes().size())
        m_quoteIndex = 0;
    return m_quoteIndex;
}

QString AccessWord() { return QStringLiteral("ZEPHYR"); }

QStringList AboutQuotes()
{
    // The order matters: counted from zero, the "Thwfih" line stands at 32, the value of
    // kSoundQuote, so adding or removing a quote before it means changing that constant too. The
    // macro merely marks the literals for the translation tools and leaves them unchanged.
    static constexpr const char* fortunes[] = {
        QT_TRANSLATE_NOOP("AboutDiversion",
                          "You found the secret cookie jar! Fortunes follow, whether you like them or not."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Pilot who camps in the safe zone never collects a bounty."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Warbirds are cheap. Pride is not."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Your lucky numbers today: 4000-000G-0ZW0."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Your energy bar is a suggestion, not a promise."),
        QT_TRANSLATE_NOOP("AboutDiversion", "A Leviathan never hurries. Everything else just explodes sooner."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Lag is the mother of all excuses."),
        QT_TRANSLATE_NOOP("AboutDiversion", "He who fires without aiming pays the other team's bounty."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Never turn your back on a Shark that still has mines."),
        QT_TRANSLATE_NOOP("AboutDiversion", "The flag is always greener in the other team's base."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Ping 999: you are not a pilot, you are a slide show."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Repel first, ask questions later."),
        QT_TRANSLATE_NOOP("AboutDiversion", "A wise pilot reads the radar. A legend also reads the chat."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Spectator Mode: the safest ship ever built."),
        QT_TRANSLATE_NOOP("AboutDiversion", "You will soon meet a tall, dark stranger. He flies a Javelin."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Bombs bounce. So do tempers."),
        QT_TRANSLATE_NOOP("AboutDiversion", "A Terrier at your side is worth two in the warp."),
        QT_TRANSLATE_NOOP("AboutDiversion", "The walls do not move. You do."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Great fortune awaits in the next zone."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Your thrusters are on. So is everybody's radar."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Do not feed the Weasels after midnight."),
        QT_TRANSLATE_NOOP("AboutDiversion", "A Lancaster gunner who naps is recycled as shrapnel."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Every ship explodes. Detailed explosions just make it prettier."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Help! I am trapped in an about box!"),
        QT_TRANSLATE_NOOP("AboutDiversion", "Team chat is no place for poetry."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Spider: eight legs, no mercy."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Double the bounty, double the trouble, double the bombs."),
        QT_TRANSLATE_NOOP("AboutDiversion", "If at first you do not succeed, respawn."),
        QT_TRANSLATE_NOOP("AboutDiversion", "A portal is a shortcut to where you never meant to go."),
        QT_TRANSLATE_NOOP("AboutDiversion", "A turret is just a ship that stopped caring where it goes."),
        QT_TRANSLATE_NOOP("AboutDiversion", "The safe zone: where brave pilots go to type."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Multi-fire: for when one miss is not enough."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Thwfih! Hear that? That was a bomb, missing you."),
        QT_TRANSLATE_NOOP("AboutDiversion", "Too slow? Click the cookie and the fortunes come faster."),
    };
    QStringList quotes;
    // The context name must equal the one in the markers above, or the lookup finds no translation
    // and gives the English text.
    for (const char* fortune : fortunes)
        quotes << QCoreApplication::translate("AboutDiversion", fortune);
    return quotes;
}

QString QuoteDisplayText(const QString& quote)
{
    // The length is that of the text passed in, so a translation may fall on the other side of the
    // limit than its English source. "Bombs bounce. So do tempers." has 28 characters and gets the
    // leading break; a text of exactly 35 stays as it is.
    if (quote.size() >= 35)
        return quote;
    return u'\r' + quote;
}

QString DiversionSoundPath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("thwfih.dll");
}

} // namespace vantrel
