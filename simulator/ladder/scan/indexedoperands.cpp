#include "simulator/ladder/scan/indexedoperands.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"

#include <utility>

namespace varnholt {

using namespace values;

namespace {

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Whether a read of the text finds a value anywhere (an index tag that is
// itself indexed is taken as there: its own read says what it finds).
bool held(const Simulator &sim, const QString &text)
{
    if (hasTagSubscript(text))
        return true;
    QString tag = text;
    const bool controllerOnly = cutScopeMark(tag);
    return resolveReadThroughAliases(sim, tag, controllerOnly).kind != AccessTarget::Kind::None;
}

} // namespace

std::unique_ptr<IndexedOperands> IndexedOperands::of(const QStringList &param, std::uint32_t nameSlots)
{
    std::unique_ptr<IndexedOperands> out;
    for (qsizetype k = 1; k < param.size(); ++k) {
        const QString &text = param[k];
        if ((k < 32 && (nameSlots >> k) & 1u) || !hasTagSubscript(text) || !isOneTagText(text))
            continue;
        std::optional<SubscriptedText> parsed = parseSubscripted(text);
        if (!parsed)
            continue;
        if (!out) {
            out = std::make_unique<IndexedOperands>();
            out->m_texts = param;
            out->m_param = param;
        }
        Slot slot;
        slot.slot = int(k);
        slot.indexes.resize(parsed->indexes.size());
        slot.values.assign(parsed->indexes.size(), 0);
        slot.text = std::move(*parsed);
        out->m_slots.push_back(std::move(slot));
    }
    return out;
}

void IndexedOperands::reshape(Simulator &sim)
{
    m_version = sim.Tags.structureVersion();
    m_scope = sim.Tags.Scope;
    for (Slot &slot : m_slots) {
        slot.missing = -1;
        for (std::size_t k = 0; k < slot.indexes.size(); ++k) {
            const QString &tag = slot.text.indexes[k].tag;
            slot.indexes[k].prepare(sim, tag);
            if (slot.missing < 0 && !held(sim, tag))
                slot.missing = int(k);
        }
        // The type of a list does not change with the index that picks the
        // element holding it: the sizes are taken once for this shape.
        slot.sizes = bracketSizes(sim.Tags, slot.text, slot.values);
    }
    m_made = false;
}

QString IndexedOperands::elementText(const Simulator &sim, const Slot &slot) const
{
    const QString typed = slot.text.withValues(slot.values);
    bool several = false;
    for (const SubscriptedText::Group &g : slot.text.groups)
        several = several || g.subscripts > 1;
    if (!several)
        return typed;
    // The tag views write an element of several subscripts with ", ", a
    // project read from its file with ","; the element is the one held.
    const auto found = [&sim](const QString &text) {
        QString tag = text;
        const bool controllerOnly = cutScopeMark(tag);
        return resolveReadThroughAliases(sim, tag, controllerOnly).kind != AccessTarget::Kind::None;
    };
    if (found(typed))
        return typed;
    SubscriptedText other = slot.text;
    for (QString &piece : other.pieces) {
        if (piece.contains(QLatin1String(", ")))
            piece.replace(QLatin1String(", "), QLatin1String(","));
        else
            piece.replace(u',', QLatin1String(", "));
    }
    const QString respelled = other.withValues(slot.values);
    return found(respelled) ? respelled : typed;
}

IndexedOperands::Outcome IndexedOperands::refresh(Simulator &sim)
{
    if (m_version != sim.Tags.structureVersion() || !sameText(m_scope, sim.Tags.Scope))
        reshape(sim);
    Outcome out;
    for (Slot &slot : m_slots) {
        const QString &operand = std::as_const(m_texts)[slot.slot];
        if (slot.missing >= 0) {
            out.fault = SubscriptFault{SubscriptFault::Kind::NoTag, slot.text.indexes[std::size_t(slot.missing)].tag, 0, {}, 0};
            out.operand = operand;
            out.slot = slot.slot;
            return out;
        }
        bool moved = false;
        for (std::size_t k = 0; k < slot.indexes.size(); ++k) {
            const QString &tag = slot.text.indexes[k].tag;
            const double v = slot.indexes[k].number(sim, tag, true);
            const std::optional<std::int32_t> n = subscriptOf(v);
            if (!n) {
                out.fault = SubscriptFault{SubscriptFault::Kind::NotWhole, tag, v, {}, 0};
                out.operand = operand;
                out.slot = slot.slot;
                return out;
            }
            if (*n != slot.values[k] || !m_made) {
                slot.values[k] = *n;
                moved = true;
            }
        }
        if (moved || !m_made) {
            slot.fault = outsideFault(slot.text, slot.values, slot.sizes);
            if (!slot.fault) {
                const QString element = elementText(sim, slot);
                if (!sameText(element, std::as_const(m_param)[slot.slot])) {
                    m_param[slot.slot] = element;
                    out.changed = true;
                }
            }
        }
        if (slot.fault) {
            // The texts stand for values no longer all in place.
            m_made = false;
            out.fault = slot.fault;
            out.operand = operand;
            out.slot = slot.slot;
            return out;
        }
    }
    m_made = true;
    out.param = &m_param;
    return out;
}

void IndexedOperands::restore(QStringList &param) const
{
    // An instruction that wrote no slot left the list it was given: the
    // operands as written are then that list, made once.
    if (param.constData() == m_param.constData() && param.size() == m_param.size()) {
        param = m_texts;
        return;
    }
    for (const Slot &slot : m_slots)
        if (slot.slot < param.size() && sameText(param[slot.slot], m_param[slot.slot]))
            param[slot.slot] = m_texts[slot.slot];
}

} // namespace varnholt
