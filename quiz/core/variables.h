#pragma once
// Generated values of a question: the parameter groups of its "vars" field
// and the values an exam shows for them.
//
// A field holds one group per variable, each ",min,max,step,decimals", one
// after another. Each question's groups are read on their own, so one
// question's parameters never leak into another's.

#include <QList>
#include <QString>

#include <cstdint>

namespace quiz {

inline constexpr int kMaxVariables = 5;
inline constexpr int kMaxDecimals = 4;

struct VarGroup {
    double min = 0;
    double max = 0;
    double step = 1;
    int decimals = 0;

    // How many values the group offers: min, min + step, ..., max.
    std::int64_t count() const;
    double value(std::int64_t index) const { return min + double(index) * step; }
};

struct [[nodiscard]] VarGroups {
    QList<VarGroup> groups;
    QString error; // empty when the field reads as groups
    bool ok() const { return error.isEmpty(); }
};

// Reads a "vars" field (a blank field has no groups). A group must begin
// with its comma and hold four numbers; min <= max, step > 0, min and max
// multiples of step, decimals a whole number 0 to 4; at most five groups.
VarGroups parseVarGroups(const QString &fieldText);

// The text of a value with `decimals` digits after the point and at least
// one before it ("12.50", "0.5", "-3").
QString formatValue(double value, int decimals);

// The index among a group's values that an exam's seed gives variable
// `slot` on question line `line` of bank question `question`: the same for
// every drawing in one exam, another for another seed.
std::int64_t valueIndex(std::uint64_t seed, int question, int line, int slot, std::int64_t count);

} // namespace quiz
