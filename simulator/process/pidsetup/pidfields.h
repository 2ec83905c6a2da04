#pragma once
// The fields of a PID setup window as one table: which word or bit of the
// control block each shows, its scale, the limits a stored word must keep,
// the message of a refused entry and the texts of the mode lists. Display,
// commit, spin steps and refusals of all fields are computed from the rows,
// so no field has a procedure of its own.

#include "simulator/state/projectheader.h"

#include <QString>
#include <QAnyStringView>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace varnholt::pidsetup {

enum class FieldKind : std::uint8_t {
    Hundredths, // shown with two decimals, scale 100 (10 for Kc and Ti with RG clear)
    Whole,      // the word as a whole number
    Mode,       // a bit of word 0 shown as one of two texts, edited with a two-item list
    Flag,       // a bit of word 0 shown as "0" or "1"
    ReadOnly,   // shown, never edited
};

// Bits of word 0 the fields read or write.
enum Word0Bit : int { TM = 0, AM = 1, CM = 2, OL = 3, RG = 4, SC = 5, TF = 6, DA = 7,
                      DB = 8, UL = 9, LL = 10, SP = 11, PV = 12, DN = 13, EN = 14 };

struct FieldRow {
    const char *name;  // the text box's control name ("txtKc")
    FieldKind kind;
    int word;          // block word shown (0 for mode and flag fields)
    int bit;           // bit of word 0 (mode and flag fields), else -1
    bool gainScale;    // Kc and Ti: scale 100 with RG set, 10 with RG clear
    int lo, hi;        // limits of the stored word
    const char *message; // refusal of a value outside the limits or no number
    std::array<const char *, 2> modeTexts; // bit clear, bit set
    bool live;         // rewritten by the refresh after a loop update
    int maxLength;     // characters the text box takes
    int partner;       // mode field <-> its flag field (index), else -1
};

// Every field in the window's field order: the twelve numeric, the four
// mode, the fifteen flag and the three read-only fields.
inline constexpr int kFieldCount = 34;
const std::array<FieldRow, kFieldCount> &fieldTable();
const FieldRow &field(int index);
// Index of a field by control name; -1 for none.
int fieldIndex(QAnyStringView name);
bool isNumeric(int index);
bool isEditable(int index);

inline bool bitOf(const PIDControlBlock &b, int bit)
{
    return (std::uint16_t(b[0]) >> bit) & 1u;
}

// Scale between the shown value and the stored word of a numeric field.
int scaleOf(const FieldRow &f, const PIDControlBlock &b);
// The field's text for the block ("###0.00", the whole number, the mode
// text, "0"/"1", the error code).
QString fieldText(int index, const PIDControlBlock &b);
// The error code text of word 1: empty for 0, else the high byte in upper
// case hexadecimal with "H" ("11H" for 4352).
QString errorCodeText(std::int16_t word);
// A number shown with two decimals from a count of hundredths.
QString hundredthsText(std::int64_t hundredths);

// A decimal number as the student types it: optional blanks, an optional
// sign, digits with at most one ".", at least one digit; no exponent, no
// separators, "." in every locale.
struct Decimal {
    bool negative = false;
    std::int64_t mantissa = 0; // the digits without the point
    int decimals = 0;          // digits after the point
    bool hasPoint = false;
};
std::optional<Decimal> parseDecimal(QStringView text);

// What an entry in a numeric field stores: the word, or the refusal text.
using Entry = std::variant<std::int16_t, QString>;
// A hundredths field takes a whole number above its upper shown limit as a
// raw count; an entry with more decimals than the word keeps (2.345, 2.34
// with Kc in tenths, 12.5 in a whole-number field) is refused with
// precisionMessage, a number outside the limits with the field's message.
Entry entryWord(int index, const PIDControlBlock &b, const QString &typed);
// Why an entry with more decimals than the field keeps is refused.
QString precisionMessage(int index, const PIDControlBlock &b, const QString &typed);
// A flag field takes "0" or "1" after blanks and leading zeros.
std::optional<bool> flagEntry(const QString &typed);
inline const QString kFlagMessage = QStringLiteral("Valid values are 0 and 1");

// Spin steps of a numeric field, in shown units (hundredths or wholes): the
// limits the steps keep, and the value a text stands for (0 without one).
struct SpinRange {
    std::int64_t lo, hi;
};
SpinRange spinRange(int index, const PIDControlBlock &b);
std::int64_t spinValueOf(int index, const QString &text);
QString spinText(int index, std::int64_t value);
// The highest value Up reaches in a numeric field, in shown units.
std::int64_t keyStepTop(int index);
// One step of Up (+1) or Down (-1) from value: Up up to keyStepTop, Down
// down to 0; nullopt at a limit.
std::optional<std::int64_t> spinStep(int index, std::int64_t value, int direction);

} // namespace varnholt::pidsetup
