/*
 * Answers the renderer's reads of rungs and tag values. The two routine sources return references
 * to cells and fall back on shared empty objects for a rung that is not held, while MapValues
 * answers from its maps with fixed defaults. RememberedValues sits in front of another source and
 * keeps its answers as long as a Pass is alive. callValueText() works on whichever source it is
 * given, asking it for a member's type and style.
 */
#include "simulator/ladder/renderer/sources.h"

#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <algorithm>

namespace varnholt::ladder {

namespace {
// The accessors return references, so their fallbacks must outlive the call; a local empty text
// would dangle.
const QString kEmpty;
const std::vector<QString> kNoCells;
} // namespace

int VectorRoutine::maxElemNo() const
{
    if (elementBound > 0)
        return elementBound;
    // Rungs of 4 and 7 cells give 6. The size is cast to int before the subtraction, so an empty
    // rung counts as -1 and leaves 0 standing.
    int most = 0;
    for (const auto &r : rungs)
        most = std::max(most, int(r.size()) - 1);
    return most;
}

const QString &VectorRoutine::cell(int rung, int elem) const
{
    if (rung < 0 || rung >= int(rungs.size()) || elem < 0)
        return kEmpty;
    const auto &cells = rungs[std::size_t(rung)];
    return elem < int(cells.size()) ? cells[std::size_t(elem)] : kEmpty;
}

const std::vector<QString> &VectorRoutine::rungCells(int rung) const
{
    return rung >= 0 && rung < int(rungs.size()) ? rungs[std::size_t(rung)] : kNoCells;
}

GridRoutine::GridRoutine(const LadderGrid &grid, int prog, int rout)
    : m_grid(grid)
    , m_prog(prog)
    , m_rout(rout)
{
    // The bound is worked out once, here, whereas rungBound() and the cell reads ask the grid at
    // each call. A routine the grid does not hold leaves it at 0.
    if (const LadderRoutine *r = grid.routine(prog, rout))
        for (const auto &rung : r->rungs)
            m_maxElem = std::max(m_maxElem, int(rung.cells.size()) - 1);
}

int GridRoutine::rungBound() const
{
    return m_grid.rungCount(m_prog, m_rout);
}

const std::vector<QString> &GridRoutine::rungCells(int rung) const
{
    const LadderRung *r = m_grid.rung(m_prog, m_rout, rung);
    return r ? r->cells : kNoCells;
}

QString MapValues::LookUpStyle(const QString &tag) const
{
    if (auto it = styles.find(tag); it != styles.end())
        return it->second;
    // A full name wins over its member name: without an entry of its own, "T1.PRE" takes the style
    // stored for "PRE".
    const int dot = tag.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        if (auto it = styles.find(tag.mid(dot + 1)); it != styles.end())
            return it->second;
    return QStringLiteral("Decimal");
}

QString MapValues::LookupType(const QString &tag) const
{
    auto it = types.find(tag);
    return it == types.end() ? QString() : it->second;
}

QString MapValues::LookUpVal(const QString &tag) const
{
    auto it = values.find(tag);
    return it == values.end() ? QStringLiteral("0") : it->second;
}

bool MapValues::TagExists(const QString &tag) const
{
    // A tag with only a type counts as existing, and its value then reads "0".
    return values.count(tag) != 0 || types.count(tag) != 0;
}

QString MapValues::LookUpForce(const QString &tag) const
{
    auto it = forces.find(tag);
    return it == forces.end() ? QString() : it->second;
}

QString MapValues::AliasBase(const QString &tag) const
{
    // Bounded: a table with a cycle ends after one step per entry.
    QString text = tag;
    bool any = false;
    // A chain without a cycle uses at most one step per entry, and the extra round finds no match
    // and returns. With A to B and B to A, a start at A takes three steps and ends at B.
    for (std::size_t step = 0; step <= symbols.size(); ++step) {
        auto it = std::find_if(symbols.begin(), symbols.end(), [&](const auto &s) {
            return !s.second.isEmpty() && s.first == text;
        });
        if (it == symbols.end())
            return any ? text : QString();
        text = it->second;
        any = true;
    }
    return text;
}

namespace {

// The read is passed as a callable so that a hit never runs it. A hit is judged by the presence of
// the key, so an empty text or a false answer is remembered too.
template <typename Value, typename Read>
Value remembered(bool on, QHash<QString, Value> &memory, const QString &tag, Read read)
{
    if (!on)
        return read();
    const auto found = memory.constFind(tag);
    if (found != memory.cend())
        return *found;
    Value value = read();
    memory.insert(tag, value);
    return value;
}

} // namespace

RememberedValues::Pass::~Pass()
{
    // Passes may nest: an inner one ending only lowers the depth, and what was read stays for the
    // outer one.
    if (--m_values.m_depth == 0) {
        m_values.m_styles.clear();
        m_values.m_types.clear();
        m_values.m_values.clear();
        m_values.m_aliases.clear();
        m_values.m_exists.clear();
    }
}

QString RememberedValues::LookUpStyle(const QString &tag) const
{
    return remembered(m_depth > 0, m_styles, tag, [&] { return m_source.LookUpStyle(tag); });
}

QString RememberedValues::LookupType(const QString &tag) const
{
    return remembered(m_depth > 0, m_types, tag, [&] { return m_source.LookupType(tag); });
}

QString RememberedValues::LookUpVal(const QString &tag) const
{
    return remembered(m_depth > 0, m_values, tag, [&] { return m_source.LookUpVal(tag); });
}

bool RememberedValues::TagExists(const QString &tag) const
{
    return remembered(m_depth > 0, m_exists, tag, [&] { return m_source.TagExists(tag); });
}

std::optional<QString> RememberedValues::ExistingValue(const QString &tag) const
{
    if (m_depth == 0)
        return m_source.ExistingValue(tag);
    const auto known = m_exists.constFind(tag);
    // TagExists() fills the same memory, so a known absent tag ends here without a read, and a
    // known present one needs only its value.
    if (known != m_exists.cend())
        return *known ? std::optional<QString>(LookUpVal(tag)) : std::nullopt;
    const auto value = m_source.ExistingValue(tag);
    m_exists.insert(tag, value.has_value());
    // A value already remembered in this pass is kept: if LookUpVal() gave "5" earlier, the return
    // below gives "5" again, whatever this read brought.
    if (value && !m_values.contains(tag))
        m_values.insert(tag, *value);
    return value.has_value() ? std::optional<QString>(LookUpVal(tag)) : std::nullopt;
}

QString RememberedValues::AliasBase(const QString &tag) const
{
    return remembered(m_depth > 0, m_aliases, tag, [&] { return m_source.AliasBase(tag); });
}

QString callValueText(const RenderValues &values, const QString &member, const QString &value)
{
    const QString type = values.LookupType(member);
    // The type is applied before the style, so the style formats what the member can hold and not
    // the raw text.
    const QString held = valueInType(value, type);
    // No atomic member (or no value of its type): the text stays as it reads.
    if (held.isEmpty())
        return value;
    return valueTextInStyle(held, values.LookUpStyle(member), type);
}

} // namespace varnholt::ladder
