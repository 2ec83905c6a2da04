/*
 * Finds the control under a pendant pixel by a lookup in one fixed table of rectangles.
 */
#include "worlds/pressureloop/model/pendantlayout.h"

#include "worlds/common/core/hitareas.h"

namespace worlds::pressureloop {

namespace {

// Each row gives left, right, top and bottom, then the hit. START and STOP keep the default arrow,
// FlowUp, so read control before arrow.
constexpr HitArea<PendantHit> kAreas[] = {
    {44, 67, 120, 136, {PendantControl::Arrow, Arrow::FlowUp}},
    {44, 67, 137, 154, {PendantControl::Arrow, Arrow::FlowDown}},
    {230, 253, 73, 90, {PendantControl::Arrow, Arrow::MinUp}},
    {230, 253, 91, 107, {PendantControl::Arrow, Arrow::MinDown}},
    {230, 253, 120, 136, {PendantControl::Arrow, Arrow::SpanUp}},
    {230, 253, 137, 154, {PendantControl::Arrow, Arrow::SpanDown}},
    {284, 311, 180, 205, {PendantControl::Start}},
    {284, 311, 220, 245, {PendantControl::Stop}},
};

} // namespace

std::optional<PendantHit> pendantHit(int x, int y)
{
    return hitAt(kAreas, x, y);
}

} // namespace worlds::pressureloop
