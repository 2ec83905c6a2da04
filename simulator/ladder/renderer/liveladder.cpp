/*
 * Each report replaces the previous one under the same rung and element key in m_pending. paint()
 * empties that map, compares every item with m_painted and draws those that differ. Items whose
 * rung is not drawn yet move to m_waiting, and rungsDrawn() hands them back for a later paint().
 * forget() has to accompany a redraw of the picture, or unchanged reports would be skipped
 * although nothing of them is on it.
 */
#include "simulator/ladder/renderer/liveladder.h"

#include "simulator/ladder/renderer/ladderrenderer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace varnholt::ladder {

bool LiveLadder::Item::sameDrawing(const Item &other) const
{
    if (isMark != other.isMark)
        return false;
    // The order number is left out: a repeat of the same state differs only there and needs no
    // repainting.
    return isMark ? cmd == other.cmd && on == other.on : box == other.box;
}

void LiveLadder::forget()
{
    m_pending.clear();
    m_waiting.clear();
    m_painted.clear();
}

void LiveLadder::report(int rung, int elem, Item item)
{
    item.order = ++m_order;
    const std::uint64_t k = key(rung, elem);
    // An older held report must go, or rungsDrawn() would later put it over this newer one in
    // m_pending.
    if (!m_waiting.isEmpty())
        m_waiting.remove(k);
    m_pending.insert(k, std::move(item));
}

void LiveLadder::rungsDrawn(const std::function<bool(int rung)> &drawn)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (drawn(int(std::uint32_t(it.key() >> 32)))) {
            m_pending.insert(it.key(), std::move(it.value()));
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
}

void LiveLadder::box(int rung, int elem, BoxPaint paint)
{
    Item item;
    item.box = std::move(paint);
    report(rung, elem, std::move(item));
}

void LiveLadder::mark(int rung, int elem, const QString &cmd, bool on)
{
    Item item;
    item.isMark = true;
    item.cmd = cmd;
    item.on = on;
    report(rung, elem, std::move(item));
}

int LiveLadder::paint(platform::Surface &surface, const LadderViewState &state, const TypeTables &types,
                      const std::function<bool(int rung)> &drawn)
{
    std::vector<std::pair<std::uint64_t, Item>> waiting;
    waiting.reserve(std::size_t(m_pending.size()));
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        waiting.emplace_back(it.key(), std::move(it.value()));
    m_pending.clear();
    // Two elements never share pixels, but the order of the scan is kept
    // all the same: the last report of the frame is painted last.
    std::sort(waiting.begin(), waiting.end(), [](const auto &a, const auto &b) { return a.second.order < b.second.order; });
    int painted = 0;
    for (auto &[k, item] : waiting) {
        auto shown = m_painted.find(k);
        if (shown != m_painted.end() && shown->sameDrawing(item))
            continue;
        // The key splits back into its halves: 0x0000000200000005 is rung 2, element 5.
        const int rung = int(std::uint32_t(k >> 32));
        const int elem = int(std::uint32_t(k));
        if (drawn && !drawn(rung)) {
            // Painted once the picture draws its rung.
            m_waiting.insert(k, std::move(item));
            continue;
        }
        if (item.isMark)
            paintElemState(surface, state, types, item.cmd, rung, elem, item.on);
        else
            paintBox(surface, item.box);
        ++painted;
        // Recorded only once drawn, so a held report is still compared with what the picture
        // shows.
        m_painted.insert(k, std::move(item));
    }
    return painted;
}

} // namespace varnholt::ladder
