#pragma once
// Small text helpers on tag paths and value texts shared by the value engine.

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt::values {

inline QString beforeFirst(const QString &s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    return i < 0 ? s : s.left(i);
}
inline QString beforeLast(const QString &s, QChar c)
{
    const qsizetype i = s.lastIndexOf(c);
    return i < 0 ? s : s.left(i);
}
inline QString afterLast(const QString &s, QChar c)
{
    const qsizetype i = s.lastIndexOf(c);
    return i < 0 ? QString() : s.mid(i + 1);
}
inline QString afterFirst(const QString &s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    return i < 0 ? QString() : s.mid(i + 1);
}
// Cuts s before its first "(C)"; true when it held one.
bool cutScopeMark(QString &s);
// s as cutScopeMark leaves it.
QString withoutScopeMark(QString s);
// "TIMER", "COUNTER" or "CONTROL" exactly.
bool isStructureType(const QString &type);

// Integer and float conversions of value texts. Each gives nullopt for a text
// that is no number or a value its target cannot hold.
std::optional<double> numberOfText(const QString &text);
// A value written while the scan runs: the upper range folds once (INT 65535
// is -1), values beyond the unsigned range or below the signed one give 0.
std::optional<std::int32_t> scanDint(const QString &text);
std::optional<std::int16_t> scanInt(const QString &text);
std::optional<std::int8_t> scanSint(const QString &text);
// The same folds of a number the scan computed.
std::optional<std::int32_t> scanDintOf(double value);
std::optional<std::int16_t> scanIntOf(double value);
std::optional<std::int8_t> scanSintOf(double value);
// A value stored outside the scan: one fold of the upper range, then the
// value must fit its type.
std::optional<std::int32_t> storeDint(const QString &text);
std::optional<std::int16_t> storeInt(const QString &text);
std::optional<std::int8_t> storeSint(const QString &text);
// A registered value: rounded, and it must fit its type as it stands.
std::optional<std::int32_t> plainDint(const QString &text);
std::optional<std::int16_t> plainInt(const QString &text);
std::optional<std::int8_t> plainSint(const QString &text);
// The nearest single-precision value (ties to even); nullopt beyond range.
std::optional<float> realOfText(const QString &text);
// The REAL a finite number stores as: the nearest single, the largest one
// for a number up to half a step past it; nullopt beyond (or no number).
std::optional<float> realOfNumber(double value);
// "True"/"False" in any case, or a number (0 false).
std::optional<bool> boolOfText(const QString &text);
// Decimal text of a REAL as reads give it: the shortest that reads back as
// the same single-precision value (platform::text::exactSingleText).
QString realText(float value);
// The number a value text stands for in the scan's arithmetic, compares and
// moves: a whole number as it is; a REAL's text, or a literal with a point
// or an exponent, as its 32-bit value, as a REAL holds it (1.1 is
// 1.10000002384185791, so 1.1 + 2.2 is 3.3000002 and not 3.3); a number
// past the REAL's range, an infinity and a text that is no number as
// platform::text::Val reads them; either zero as 0.
double operandNumber(QStringView text);
// The same for a value already read from text (text's own number).
double operandValue(double value, QStringView text);
// platform::text::CLng of the number text stands for (a REAL's text as its
// 32-bit value: 2.1474836E+09 is 2147483648, which no DINT holds); "&H"
// and "&O" literals as CLng reads them.
std::optional<std::int32_t> operandLong(QStringView text);

} // namespace varnholt::values
