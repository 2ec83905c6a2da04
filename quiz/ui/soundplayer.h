#pragma once
// The feedback sounds, played unseen; a missing file plays nothing.

#include "quiz/core/session.h"

#include <QObject>

#include <memory>

class QSoundEffect;

namespace quiz {

class EffectPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    EffectPlayer();
    ~EffectPlayer() override;
    void play(const QString &file) override;

private:
    std::unique_ptr<QSoundEffect> m_effect; // made on the first sound
};

} // namespace quiz
