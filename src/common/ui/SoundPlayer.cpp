// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/QtServices.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace vantrel {

// One effect for the whole run: a new sound stops the one still playing.
class QtSoundService::Player
{
public:
    QSoundEffect effect;
};

QtSoundService::QtSoundService() = default;
QtSoundService::~QtSoundService() = default;

void QtSoundService::playWave(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'<') || !QFileInfo(path).isFile())
        return;
    if (!m_player)
        m_player = std::make_unique<Player>();
    m_player->effect.stop();
    m_player->effect.setSource(QUrl::fromLocalFile(QDir::fromNativeSeparators(path)));
    m_player->effect.play();
}

} // namespace vantrel
