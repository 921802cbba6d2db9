// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Installation.h"
#include "common/ui/QtServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace vantrel {

namespace {

using PlayWave = void (*)(const QString&);

// The sound module (SoundModule.cpp), from the installed library folder or from
// beside the program (a build folder).
PlayWave LoadSoundModule()
{
    // The installed library folder is tried first and the program's own folder second, so an
    // installed module wins over one lying beside the program.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList folders{programFolder + u'/' + QString::fromLatin1(kLibraryFolderFromProgram), programFolder};
    QString why;
    for (const QString& folder : folders) {
        // The QLibrary object ends with each turn of the loop, but its destructor does not unload
        // the library, so the returned function pointer stays valid.
        QLibrary module(QDir::cleanPath(folder + QStringLiteral("/vantrel-sound")));
        if (const auto play = reinterpret_cast<PlayWave>(module.resolve("vantrel_play_wave")))
            return play;
        // Only the first folder's error is kept for the message, as the later one would just tell
        // of the fallback place.
        if (why.isEmpty())
            why = module.errorString();
    }
    std::fprintf(stderr, "vantrel: sounds cannot be played: %s\n", qPrintable(why));
    return nullptr;
}

} // namespace

class QtSoundService::Player
{
public:
    PlayWave play = nullptr;
};

QtSoundService::QtSoundService() = default;
QtSoundService::~QtSoundService() = default;

void QtSoundService::playWave(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'<') || !QFileInfo(path).isFile())
        return;
    // The Player is kept even when loading fails, so the folders are searched and the failure
    // reported once, not at every sound.
    if (!m_player) {
        m_player = std::make_unique<Player>();
        m_player->play = LoadSoundModule();
    }
    if (m_player->play)
        m_player->play(QDir::fromNativeSeparators(path));
}

} // namespace vantrel
