/*
 * Gives each button a hold whose callbacks edit the word's shadow and write it back; cancelling
 * leaves the bits as the last write set them.
 */
#include "worlds/common/core/pushbuttons.h"

namespace worlds {

StartStopButtons::StartStopButtons(WorldWords &words, shared::WordId word, int stopBit, int startBit, QObject *parent)
    : QObject(parent),
      m_words(words),
      m_word(word),
      m_stopBit(stopBit),
      m_startBit(startBit),
      m_start(kHoldMs,
              [this] {
                  // Both bits go out in one write. With stop bit 0 and start bit 1, START takes 1
                  // to 3 and its release returns to 1.
                  const auto bits = std::uint32_t(m_words.shadowInt(m_word));
                  m_words.writeInt(m_word, std::int32_t(withBit(withBit(bits, m_stopBit, true), m_startBit, true)));
              },
              [this] { m_words.writeBit(m_word, m_startBit, false); }),
      m_stop(kHoldMs,
             [this] {
                 const auto bits = std::uint32_t(m_words.shadowInt(m_word));
                 m_words.writeInt(m_word, std::int32_t(withBit(withBit(bits, m_stopBit, false), m_startBit, false)));
             },
             [this] { m_words.writeBit(m_word, m_stopBit, true); })
{
}

void StartStopButtons::cancel()
{
    m_start.cancel();
    m_stop.cancel();
}

} // namespace worlds
