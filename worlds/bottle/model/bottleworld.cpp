/*
 * Ties the line, the START and STOP holds and the counter rows to the words kept by the shell.
 * Each poll passes O2 and O4 to the line and O6 to the counters, then emits polled, so a viewer
 * finds both up to date. Clicks and the line go the other way and write words. Once the shell has
 * ended, clicks are ignored and the pending holds and line timers are stopped.
 */
#include "worlds/bottle/model/bottleworld.h"

namespace worlds::bottle {

using shared::WordId;

const WorldSpec &bottleSpec()
{
    static const WorldSpec spec{
        "Bottle",
        "Bottle",
        0x400,
        400,
        {WordId::I1, WordId::I3, WordId::O2, WordId::O4, WordId::O6, WordId::ZZ},
        {WordId::I1, WordId::I3},
        {WordId::O2, WordId::O4, WordId::O6},
    };
    return spec;
}

namespace {

// Top and bottom pan along the line, the centre view moves nearer or
// farther, the side views move along x.
void bottleSlider(CameraState &s)
{
    // At a preset's own slider value the formula gives that preset's eye: 57 in view t gives 15 *
    // 30 - 400 = 50.
    const int k = s.slider;
    switch (s.view) {
    case 't': s.eye.x = s.lookAt.x = float(15 * (k - 27) - 400); break;
    case 'b': s.eye.x = s.lookAt.x = float(15 * (k - 27) - 500); break;
    case 'c': s.eye.z = float(10 * k - 1120); break;
    case 'l': s.eye.x = float(10 * k - 1170); break;
    case 'r': s.eye.x = float(1070 - 10 * k); break;
    default: break;
    }
}

} // namespace

const CameraWorld &bottleCamera()
{
    static const CameraWorld world{
        {{
            {'c', {70, 200, -850}, {70, -90, 200}, 27},
            {'t', {50, 370, -150}, {50, -350, 520}, 57},
            {'b', {-50, -30, 150}, {-50, -160, 500}, 57},
            {'l', {-600, 0, 160}, {-250, -240, 520}, 57},
            {'r', {500, 0, 160}, {0, -240, 600}, 57},
        }},
        'c',
        &bottleSlider,
    };
    return world;
}

// m_shell is declared first, so it exists before the members whose callbacks write through it and
// is destroyed after them.
BottleWorld::BottleWorld(std::string wordPrefix, QObject *parent)
    : QObject(parent),
      m_shell(bottleSpec(), std::move(wordPrefix)),
      m_line([this](WordId word, int bit, bool on) { words().writeBit(word, bit, on); }),
      m_camera(bottleCamera()),
      m_start(kButtonHoldMs,
              [this] {
                  words().writeInt(WordId::I1, std::int32_t(withBit(withBit(i1(), kStopBit, true), kStartBit, true)));
              },
              [this] { words().writeBit(WordId::I1, kStartBit, false); }),
      m_stop(kButtonHoldMs,
             [this] {
                 // The STOP bit is low while pressed and high when released, the reverse of START.
                 // Clearing both bits in one write also drops a START still held.
                 words().writeInt(WordId::I1, std::int32_t(withBit(withBit(i1(), kStopBit, false), kStartBit, false)));
             },
             [this] { words().writeBit(WordId::I1, kStopBit, true); })
{
    // The start values: STOP released, selector at A, no eye seen.
    words().writeInt(WordId::I1, kStartI1);
    words().writeInt(WordId::I3, 0);
    m_shell.onPoll = [this] { onPoll(); };
    // Nothing may write to the words after the way out zeroed them.
    connect(&m_shell, &WorldShell::ended, this, [this] {
        m_start.cancel();
        m_stop.cancel();
        m_line.stopTimers();
    });
}

void BottleWorld::onPoll()
{
    const std::uint32_t outputs2 = o2();
    m_line.setOutputs(outputs2, std::uint32_t(words().shadowInt(WordId::O4)));
    updateCounterRow(m_counters, words().shadowInt(WordId::O6), outputs2);
    emit polled();
}

void BottleWorld::pressStart()
{
    if (m_shell.hasEnded())
        return;
    m_line.startLine();
    m_start.pressNow();
}

void BottleWorld::pressStop()
{
    if (m_shell.hasEnded())
        return;
    m_line.stopLine();
    m_stop.pressNow();
}

void BottleWorld::selectMode(Selector position)
{
    if (m_shell.hasEnded())
        return;
    // A, B and C are the values 4, 8 and 16, and 0x1C covers all three, so one write leaves a
    // single position set: C turns 5 into 1 | 16 = 17.
    const std::uint32_t bit = std::uint32_t(4) << int(position);
    words().writeInt(WordId::I1, std::int32_t((i1() & ~std::uint32_t(0x1C)) | bit));
}

} // namespace worlds::bottle
