#pragma once
// An operand text of a compiled instruction, resolved once for the scan.
//
// The scan executes the same instruction with the same operand texts many
// thousands of times a second. A bound operand remembers what its text is (a
// literal and its value, or a tag text) and, while the scan runs, where a
// read and a write of it land; it resolves again only when the tag tables
// change their names, order or types, or the scope changes. Every answer is
// exactly what LookUpVal and SetTheVal give for the same text: offline, with
// forces enabled, or for a text other than the one bound, the bound operand
// hands the access to them.

#include "simulator/state/tagvalues.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

class BoundOperand {
public:
    // Each access names its text; prepared says that text is the very one
    // given to prepare() (the caller knows its list is unchanged), which
    // spares comparing it while the operand is still bound to that text.

    // LookUpVal(sim, text).
    QString value(Simulator &sim, const QString &text, bool prepared = false);
    // platform::text::Val(LookUpVal(sim, text)), without the text where the
    // value is a whole number or a literal.
    double number(Simulator &sim, const QString &text, bool prepared = false);
    // The number LookUpVal(sim, text) reads where that text is the number's
    // own (doubleText of it): a BOOL, SINT, INT or DINT read whole from
    // memory while the scan runs. nullopt for every other read.
    std::optional<double> wholeNumber(Simulator &sim, const QString &text, bool prepared = false);
    // The number LookUpVal(sim, text) reads as (number()) where that text is
    // a plain number: a literal, or a BOOL, SINT, INT, DINT or finite REAL
    // read whole from memory while the scan runs. nullopt for every other read.
    std::optional<double> plainNumber(Simulator &sim, const QString &text, bool prepared = false);
    // LookUpVal(sim, text) == "1".
    bool isOne(Simulator &sim, const QString &text, bool prepared = false);
    // Whether text is a numeric or radix literal (isNumberOperand).
    bool isLiteral(const QString &text, bool prepared = false);
    // SetTheVal(sim, text, value).
    bool write(Simulator &sim, const QString &text, const QString &value, bool prepared = false);
    // SetTheVal(sim, text, platform::text::doubleText(value)), without the
    // text where a whole number goes to whole values in memory.
    bool writeNumber(Simulator &sim, const QString &text, double value, bool prepared = false);
    // write(sim, text, t) for a plain number text t that reads as readBack,
    // without t, where the write goes to whole SINT, INT, DINT or REAL
    // values in memory; nullopt, with nothing written, for every other write
    // (the caller writes t).
    std::optional<bool> writeValue(Simulator &sim, const QString &text, double readBack, bool prepared = false);

    // Binds text and resolves its reads and writes for the tables' present
    // shape and scope, so that the first access of a run finds them ready.
    void prepare(Simulator &sim, const QString &text);

    // Asks the memory for the value the operand reads and the list of its
    // write targets, so that an access soon after finds them in the cache.
    // Changes nothing and answers nothing.
    void prefetch(const Simulator &sim) const;

private:
    enum class Form : std::uint8_t { Unbound, Unset, Number, Radix, Tag };

    // Takes text as the bound text when it is another one.
    void bindText(const QString &text, bool prepared);
    // The read target for the tables' present shape; null when the read is
    // not a plain memory read (offline, forces enabled).
    const AccessTarget *readTarget(Simulator &sim);
    const std::vector<AccessTarget> *writeTargets(Simulator &sim);
    // Drops both resolutions when the scope is another than theirs.
    void followScope(const Simulator &sim);
    void resolveRead(const Simulator &sim, std::uint64_t version);
    void resolveWrites(const Simulator &sim, std::uint64_t version);
    // The number a REAL value's text reads as, made again only when the
    // value changes.
    double realNumber(float value);

    // What every access reads comes first, in one cache line as far as it
    // goes: a long program keeps many operands.
    Form m_form = Form::Unbound;
    bool m_controllerOnly = false;
    bool m_realKnown = false;
    bool m_prepared = false; // bound to the text prepare() was given
    // A REAL read: the last value's bits and the number its text reads as.
    std::uint32_t m_realBits = 0;
    // The tables' structure version each resolution was made for, and the
    // scope both were made in (a change of scope drops both).
    std::uint64_t m_readVersion = ~std::uint64_t(0);
    std::uint64_t m_writeVersion = ~std::uint64_t(0);
    QString m_scope;
    AccessTarget m_read;
    std::vector<AccessTarget> m_writes;
    double m_literalValue = 0;
    double m_realNumber = 0;
    QString m_text;
    QString m_literal; // Number: the text; Radix: its decimal value
    QString m_tag;     // Tag: the text without "(C)"
};

} // namespace varnholt
