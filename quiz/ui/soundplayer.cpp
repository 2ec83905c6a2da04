/*
 * Plays local sound files through one QSoundEffect kept as a member, since play() returns before
 * the sound has ended.
 */
#include "quiz/ui/soundplayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace quiz {

EffectPlayer::EffectPlayer() = default;
EffectPlayer::~EffectPlayer() = default;

void EffectPlayer::play(const QString &file)
{
    if (!QFileInfo::exists(file))
        return;
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(file));
    m_effect->play();
}

} // namespace quiz
