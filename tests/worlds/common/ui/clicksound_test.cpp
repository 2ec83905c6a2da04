#include "worlds/common/ui/clicksound.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace worlds {
namespace {

std::uint32_t le(const QByteArray &b, int at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

int peak(const QByteArray &wav, int from, int to)
{
    int most = 0;
    for (int i = from; i < to; i += 2)
        most = std::max(most, std::abs(int(std::int16_t(le(wav, i, 2)))));
    return most;
}

// A header whose sizes disagree with the data is refused by the sound
// system, and the click is never heard.
TEST(ClickWave, IsAPlayableShortMonoClickThatFadesOut)
{
    const QByteArray wav = clickWave();
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(le(wav, 4, 4), std::uint32_t(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 20, 2), 1u); // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u); // mono
    const std::uint32_t rate = le(wav, 24, 4);
    EXPECT_EQ(le(wav, 28, 4), rate * 2);
    EXPECT_EQ(le(wav, 34, 2), 16u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(le(wav, 40, 4), std::uint32_t(wav.size() - 44));

    const double seconds = double(wav.size() - 44) / (2.0 * rate);
    EXPECT_GT(seconds, 0.01);
    EXPECT_LT(seconds, 0.1); // a click, not a beep
    const int ms = int(rate / 1000) * 2;
    EXPECT_GT(peak(wav, 44, 44 + 2 * ms), 10000);            // loud at once
    EXPECT_LT(peak(wav, wav.size() - 2 * ms, wav.size()), 200); // silent at the end
}

TEST(ClickSound, EveryPlayIsToldEvenWithoutSoundOutput)
{
    ClickSound click;
    QSignalSpy played(&click, &ClickSound::played);
    click.play();
    click.play();
    EXPECT_EQ(played.count(), 2);
}

} // namespace
} // namespace worlds
