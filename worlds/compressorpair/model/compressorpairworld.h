#pragma once
// The compressor pair world without its windows: the shell's words and
// poll, the plant, the Teach Pendant's buttons, selector and arrows, the
// LCD's digits, the data log and the compressors' animation state. The
// windows route clicks here and draw what it holds.

#include "worlds/compressorpair/model/compressorpairmodel.h"
#include "worlds/compressorpair/model/pendantlayout.h"

#include "worlds/common/core/compressorworld.h"

#include <QString>

#include <array>

namespace worlds::compressorpair {

// "compressorpair", bit 3 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &compressorPairSpec();

// VarnholtI1 at start: STOP not pressed, the selector at A.
inline constexpr std::int32_t kStartInputs = (1 << kStopBit) | (1 << kSelectorABit);

class CompressorPairWorld : public CompressorWorld {
    Q_OBJECT
public:
    // dataFolder: where the log goes when no project is open. The start
    // inputs are written at once.
    explicit CompressorPairWorld(QString dataFolder, std::string wordPrefix = {}, QObject *parent = nullptr);

    CompressorPairModel &model() { return m_model; }
    const CompressorPairModel &model() const { return m_model; }
    CompressorPairAnimation &animation() { return m_animation; }
    // The LCD's places as the last poll split them (0 0 0 0 before it).
    const std::array<int, 4> &lcd() const { return m_lcd; }

    // The selector turned to A, B or C: its I1 bit (4, 5 or 6).
    void turnSelector(int bit);
    void pressArrow(Arrow arrow);

private:
    void onPoll();

    CompressorPairModel m_model;
    CompressorPairAnimation m_animation;
    std::array<int, 4> m_lcd{};
};

} // namespace worlds::compressorpair
