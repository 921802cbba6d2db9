// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: Qt Multimedia behind one function. The program loads it the
// first time it plays a wave file, so that a start does not load Qt Multimedia and
// the sound system's libraries with it (SoundPlayer.cpp).
#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" Q_DECL_EXPORT void vantrel_play_wave(const QString& path)
{
    // One effect for the whole run: a new sound stops the one still playing.
    static QSoundEffect* effect = nullptr;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}
