#pragma once
// The START and STOP push buttons of a Teach Pendant as two bits of the
// world's input word. STOP is a normally closed contact: its bit is 1
// except for the hold after a press. START is normally open, 1 for its
// hold, and closes STOP too. Each press of a button starts a hold timer of
// its own (ButtonHold): a second press while held is released when the
// first one's time is up. A release changes only its own bit.

#include "worlds/common/core/holds.h"
#include "worlds/common/core/worldwords.h"

#include <QObject>

namespace worlds {

class StartStopButtons : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 3000;

    StartStopButtons(WorldWords &words, shared::WordId word, int stopBit, int startBit, QObject *parent = nullptr);

    void pressStart() { m_start.pressNow(); }
    void pressStop() { m_stop.pressNow(); }
    // Drops the pending releases: nothing may write after the world's way out.
    void cancel();

private:
    WorldWords &m_words;
    shared::WordId m_word;
    int m_stopBit;
    int m_startBit;
    ButtonHold m_start;
    ButtonHold m_stop;
};

} // namespace worlds
