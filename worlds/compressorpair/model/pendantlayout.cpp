#include "worlds/compressorpair/model/pendantlayout.h"

#include "worlds/compressorpair/model/compressorpairmodel.h"

#include "worlds/common/core/hitareas.h"

namespace worlds::compressorpair {

namespace {

constexpr PendantHit arrow(Arrow a) { return {PendantControl::Arrow, a, 0}; }
constexpr PendantHit selector(int bit) { return {PendantControl::Selector, Arrow::FlowUp, bit}; }

constexpr HitArea<PendantHit> kAreas[] = {
    {18, 41, 125, 141, arrow(Arrow::FlowUp)},
    {18, 41, 142, 159, arrow(Arrow::FlowDown)},
    {179, 202, 75, 96, arrow(Arrow::Pe1MinUp)},
    {179, 202, 97, 114, arrow(Arrow::Pe1MinDown)},
    {179, 202, 125, 141, arrow(Arrow::Pe1SpanUp)},
    {179, 202, 142, 159, arrow(Arrow::Pe1SpanDown)},
    {340, 363, 75, 96, arrow(Arrow::Pe2MinUp)},
    {340, 363, 97, 114, arrow(Arrow::Pe2MinDown)},
    {340, 363, 125, 141, arrow(Arrow::Pe2SpanUp)},
    {340, 363, 142, 159, arrow(Arrow::Pe2SpanDown)},
    {391, 425, 194, 225, {PendantControl::Start}},
    {391, 425, 232, 263, {PendantControl::Stop}},
    {265, 365, 178, 211, selector(kSelectorABit)},
    {265, 365, 212, 245, selector(kSelectorABit + 1)},
    {265, 365, 246, 279, selector(kSelectorABit + 2)},
};

} // namespace

std::optional<PendantHit> pendantHit(int x, int y)
{
    return hitAt(kAreas, x, y);
}

std::array<int, 4> lcdDigits(std::int32_t word)
{
    // C++ division truncates toward zero and its remainder takes the sign
    // of the word, which is the split the LCD shows.
    return {word / 4096, (word % 4096) / 256, (word % 256) / 16, word % 16};
}

} // namespace worlds::compressorpair
