#pragma once
// A value the student types (into the ladder's operand box, a tag row of
// Monitor Tags) read for the place that must hold it. A value that place
// cannot keep exactly as typed is refused with the reason, in the student's
// terms, never stored changed: a fraction where whole numbers go, a number
// beyond the type, a negative preset, a REAL too large or too near to 0,
// a text that is no number at all.
//
//   const TypedValue v = readTypedValue(u"12.5", ValueHolder::of(u"DINT"));
//   // v.refusal == TypedRefusal::Fraction, v.reason: "'12.5' has a fraction:
//   // a DINT holds whole numbers only."

#include <QString>
#include <QStringView>

#include <optional>

namespace varnholt {

// What must hold the value.
struct ValueHolder {
    // "BOOL", "SINT", "INT", "DINT" or "REAL" (an array's "[...]" ignored);
    // any other type takes the value unread.
    QString dataType;
    // The holder in the student's words, for the reasons: "a DINT", "the
    // preset of a TON" (empty: the type's own).
    QString name;
    // A holder that is never negative (a timer's preset and accumulator, a
    // length, a position).
    bool notNegative = false;
    // Said after "is not a number": what to type instead (empty: nothing).
    QString numberHint;

    static ValueHolder of(QStringView dataType);
    // The same, sharing the text.
    static ValueHolder of(const QString &dataType);
};

enum class TypedRefusal {
    None,
    Empty,       // nothing but blanks typed
    NotANumber,  // neither a decimal number nor a radix literal (16#, 8#, 2#)
    Fraction,    // a fraction for a whole-number type
    OutOfRange,  // beyond what the integer type holds
    Negative,    // below 0 for a holder that never is
    RealOverflow, // beyond what a REAL holds
    RealTooSmall, // not 0, but nearer to 0 than a REAL holds: it would be stored as 0
};

struct [[nodiscard]] TypedValue {
    TypedRefusal refusal = TypedRefusal::None;
    double value = 0;   // the value as it will be stored (a radix pattern folded into the type)
    QString reason;     // one or two sentences, empty when accepted
    bool accepted() const { return refusal == TypedRefusal::None; }
};

// The typed text (trimmed) for holder. Radix literals are bit patterns of
// the type's width (16#FF is a SINT's -1); their digits must all be digits
// of the radix, "_" separating groups.
TypedValue readTypedValue(QStringView typed, const ValueHolder &holder);

// Whether holder's type is one whose values are read (BOOL, SINT, INT,
// DINT, REAL).
bool readsTypedValues(QStringView dataType);

} // namespace varnholt
