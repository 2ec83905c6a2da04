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
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace varnholt {

class Simulator;

class BoundOperand {
public:
    BoundOperand();
    BoundOperand(const BoundOperand &other);
    BoundOperand &operator=(const BoundOperand &other);
    BoundOperand(BoundOperand &&other) noexcept;
    BoundOperand &operator=(BoundOperand &&other) noexcept;
    ~BoundOperand();

    // Each access names its text; prepared says that text is the very one
    // given to prepare() (the caller knows its list is unchanged), which
    // spares comparing it while the operand is still bound to that text.

    // LookUpVal(sim, text).
    QString value(Simulator &sim, const QString &text, bool prepared = false);
    // values::operandNumber(LookUpVal(sim, text)), without the text where the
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
    // Whether text is not entered: "?" or "" (isUnset).
    bool isUnset(const QString &text, bool prepared = false);
    // text == "?".
    bool isQuestionMark(const QString &text, bool prepared = false);
    // SetTheVal(sim, text, value).
    bool write(Simulator &sim, const QString &text, const QString &value, bool prepared = false);
    // SetTheVal(sim, text, platform::text::doubleText(value)), without the
    // text where a whole number goes to whole values in memory.
    bool writeNumber(Simulator &sim, const QString &text, double value, bool prepared = false);
    // SetTheVal(sim, text, on ? "1" : "0"), without the text where the bit
    // lands on a BOOL, a bit of an integer or a whole value in memory.
    bool writeBit(Simulator &sim, const QString &text, bool on, bool prepared = false);
    // write(sim, text, t) for a plain number text t that reads as readBack,
    // without t, where the write goes to whole SINT, INT, DINT or REAL
    // values in memory; nullopt, with nothing written, for every other write
    // (the caller writes t).
    std::optional<bool> writeValue(Simulator &sim, const QString &text, double readBack, bool prepared = false);

    // Binds text and resolves its reads and writes for the tables' present
    // shape and scope, so that the first access of a run finds them ready.
    void prepare(Simulator &sim, const QString &text);

    // Asks the memory for the value the operand reads (or, where it only
    // writes, the value it writes), so that an access soon after finds it in
    // the cache. Changes nothing and answers nothing.
    void prefetch(const Simulator &sim) const;

private:
    // Indexed: a tag text with a tag among its subscripts ("Recipe[Step]"),
    // whose element changes with the index: every access goes through the
    // text (the scan engine hands its instructions the element's own text).
    enum class Form : std::uint8_t { Unbound, Unset, Number, Radix, Tag, Indexed };
    using Kind = AccessTarget::Kind;
    // What an access needs only when it leaves the plain memory paths: the
    // texts and the whole resolutions (record members, words, aliases with
    // several targets). Kept apart so that the part every access reads stays
    // small: a long program keeps many operands, and the scan goes through
    // all of them on every pass.
    struct Texts;

    // Takes text as the bound text when it is another one.
    void bindText(const QString &text, bool prepared);
    void rebindText(const QString &text);
    // Whether the read and write resolutions are those of the tables'
    // present shape and scope, resolving them again when not; false when
    // an access is not a plain memory access (offline, forces enabled).
    bool resolved(Simulator &sim);
    // A tag text, its element fixed or picked by an index tag.
    bool isTag() const { return m_form == Form::Tag || m_form == Form::Indexed; }
    void resolve(const Simulator &sim, std::uint64_t version);
    bool sameScope(const Simulator &sim);
    // Takes scope's characters as those of the resolutions' scope when it
    // is the same text; false when it is another scope.
    bool adoptScope(const QString &scope);
    // The write targets as a write walks them.
    std::span<const AccessTarget> writeSpan(AccessTarget &single) const;
    // A resolved whole-word tag read in place (a REAL only when asked), or
    // nothing where the value must be read through its text.
    std::optional<double> tagNumber(Simulator &sim, bool withReal);

    // The part every access reads, in one cache line.
    std::uint64_t m_version = ~std::uint64_t(0); // the tables' structure version of the resolutions
    const QChar *m_scopeChars = nullptr;          // the scope they were made in (its characters)
    double m_number = 0; // a literal's value
    std::unique_ptr<Texts> m_texts;
    std::int32_t m_readIndex = -1;
    std::int32_t m_writeIndex = -1;
    std::int32_t m_scopeSize = -1;
    Form m_form = Form::Unbound;
    // A read (a write) of one typed entry or one bit of it, held here; the
    // others read m_texts' resolutions.
    Kind m_readKind = Kind::None;
    Kind m_writeKind = Kind::None;
    std::int8_t m_readBit = -1;
    std::int8_t m_writeBit = -1;
    bool m_readHere = false;
    bool m_writeHere = false;
    bool m_prepared = false; // bound to the text prepare() was given
    bool m_questionMark = false; // Unset: the text is "?" (else "")
};

} // namespace varnholt
