#pragma once
// The operands of one instruction whose element an index tag picks
// ("MOV(Recipe[Step],Setpoint)", "XIC(Flags[i].3)", "TON(Timers[n],?,?)").
//
// Before the instruction runs, the scan reads each index tag (bound like any
// operand, so a DINT index is read in place) and hands the executor the
// element's own text ("Recipe[2]"), which every executor resolves as it
// resolves a constant subscript; the texts are made again only when an
// index changes. An index outside its list's dimensions is a run-time
// failure of the instruction: it does not run, and the fault says which
// operand and index.

#include "simulator/tags/values/boundoperand.h"
#include "simulator/tags/values/subscripts.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

class IndexedOperands {
public:
    // The operands of param (slot 0 the mnemonic) that are one tag text with
    // a tag subscript, leaving out the slots of nameSlots (routine and label
    // names); null when there is none.
    static std::unique_ptr<IndexedOperands> of(const QStringList &param, std::uint32_t nameSlots);

    struct [[nodiscard]] Outcome {
        const QStringList *param = nullptr; // the operand list with the elements' texts; null on a fault
        bool changed = false;               // an element text is another one than at the last run
        std::optional<values::SubscriptFault> fault;
        QString operand; // the operand's own text, for the fault
        int slot = 0;    // the operand's slot, with the fault
    };
    // Reads the index tags of every operand (the tables' shape and scope
    // checked first, as bound operands check them).
    Outcome refresh(Simulator &sim);

    // Puts each operand's own text back into a frame's list where it still
    // holds the element text this object gave it: a box shows the operand
    // as the student wrote it.
    void restore(QStringList &param) const;

private:
    struct Slot {
        int slot = 0;
        values::SubscriptedText text;
        std::vector<BoundOperand> indexes; // one for each index tag, bound to its text
        std::vector<std::int32_t> values;  // the values the element text holds
        std::vector<std::vector<std::int32_t>> sizes; // bracketSizes for the present shape
        std::optional<values::SubscriptFault> fault;  // for the present values
        int missing = -1; // an index tag the tables do not hold (its place), -1 when all are there
    };

    void reshape(Simulator &sim);
    // The element text of slot for its values: the typed one, or the other
    // spelling of several subscripts ("M[1, 2]" for "M[1,2]") where only
    // that element is held.
    QString elementText(const Simulator &sim, const Slot &slot) const;

    std::vector<Slot> m_slots;
    QStringList m_texts; // the operands as written
    QStringList m_param; // the list the instruction runs with
    std::uint64_t m_version = ~std::uint64_t(0);
    QString m_scope;
    bool m_made = false; // m_param holds element texts for the values
};

// What an instruction holds of its indexed operands: nothing for most, and a
// copy of an instruction gets a copy of its own.
class IndexedOperandsRef {
public:
    IndexedOperandsRef() = default;
    IndexedOperandsRef(std::unique_ptr<IndexedOperands> p) : m_p(std::move(p)) {}
    IndexedOperandsRef(const IndexedOperandsRef &other)
        : m_p(other.m_p ? std::make_unique<IndexedOperands>(*other.m_p) : nullptr)
    {
    }
    IndexedOperandsRef &operator=(const IndexedOperandsRef &other)
    {
        if (this != &other)
            m_p = other.m_p ? std::make_unique<IndexedOperands>(*other.m_p) : nullptr;
        return *this;
    }
    IndexedOperandsRef(IndexedOperandsRef &&) noexcept = default;
    IndexedOperandsRef &operator=(IndexedOperandsRef &&) noexcept = default;

    explicit operator bool() const { return m_p != nullptr; }
    IndexedOperands *operator->() const { return m_p.get(); }

private:
    std::unique_ptr<IndexedOperands> m_p;
};

} // namespace varnholt
