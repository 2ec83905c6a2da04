/*
 * Reads a question's variable groups and picks a value for each variable from the exam's seed.
 * parseVarGroups() accepts a field whole or not at all, which lets count() and valueIndex() rely
 * on a positive step and ordered limits. Nothing drawn is stored: the same seed and place give the
 * same index again.
 */
#include "quiz/core/variables.h"

#include "platform/text/numbertext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quiz {

namespace {

// Within rounding of the decimal texts a bank is written with.
bool isWhole(double ratio) { return std::abs(ratio - std::round(ratio)) < 1e-9 * std::max(1.0, std::abs(ratio)); }

std::uint64_t mix(std::uint64_t x)
{
    // splitmix64's finaliser: every input bit moves every output bit.
    x += 0x9e3779b97f4a7c15ULL;
    // The products are meant to overflow; unsigned arithmetic wraps modulo 2^64.
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

QString groupProblem(const QStringList &parts, VarGroup &group)
{
    std::optional<double> numbers[4];
    for (int i = 0; i < 4; ++i) {
        numbers[i] = platform::text::readPlainNumber(parts[i]);
        if (!numbers[i] || !std::isfinite(*numbers[i]))
            return QStringLiteral("\"%1\" is not a number").arg(parts[i]);
    }
    group = {*numbers[0], *numbers[1], *numbers[2], int(*numbers[3])};
    // The fraction is tested on the number as read, because the int in the group has already lost
    // it: "2.5" would pass as 2.
    if (!isWhole(*numbers[3]) || group.decimals < 0 || group.decimals > kMaxDecimals)
        return QStringLiteral("decimals \"%1\" is not a whole number from 0 to 4").arg(parts[3]);
    // This has to come before the multiple checks, which divide by the step.
    if (group.step <= 0)
        return QStringLiteral("the step %1 is not above 0").arg(parts[2]);
    if (group.min > group.max)
        return QStringLiteral("the minimum %1 is above the maximum %2").arg(parts[0], parts[1]);
    if (!isWhole(group.min / group.step) || !isWhole(group.max / group.step))
        return QStringLiteral("the minimum and maximum are not multiples of the step %1").arg(parts[2]);
    return {};
}

} // namespace

std::int64_t VarGroup::count() const
{
    // Rounding matters because 0.3 / 0.1 comes out just below 3 in a double; cutting it off would
    // lose the last of the four values 0, 0.1, 0.2 and 0.3.
    return std::llround((max - min) / step) + 1;
}

VarGroups parseVarGroups(const QString &fieldText)
{
    VarGroups result;
    const QString text = fieldText.trimmed();
    if (text.isEmpty())
        return result;
    if (!text.startsWith(u',')) {
        result.error = QStringLiteral("\"%1\" does not begin with a comma: every group is written \",min,max,step,decimals\"").arg(text);
        return result;
    }
    // Without the leading comma, ",1,10,1,0,0,5,0.5,1" splits into 8 parts, which make two groups
    // of 10 and 11 values.
    const QStringList parts = text.mid(1).split(u',');
    if (parts.size() % 4 != 0) {
        result.error = QStringLiteral("\"%1\" is not groups of four numbers \",min,max,step,decimals\"").arg(text);
        return result;
    }
    if (parts.size() / 4 > kMaxVariables) {
        result.error = QStringLiteral("more than %1 variables").arg(kMaxVariables);
        return result;
    }
    for (qsizetype g = 0; g < parts.size(); g += 4) {
        VarGroup group;
        const QString problem = groupProblem(parts.mid(g, 4), group);
        if (!problem.isEmpty()) {
            result.error = QStringLiteral("variable %1: %2").arg(g / 4 + 1).arg(problem);
            // One bad group drops those already read, so a caller never gets part of a question's
            // variables.
            result.groups.clear();
            return result;
        }
        result.groups.append(group);
    }
    return result;
}

QString formatValue(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // A tiny negative rounding to zero must not show as "-0".
    if (text.startsWith(u'-') && text.mid(1) == QString::number(0.0, 'f', decimals))
        text.remove(0, 1);
    return text;
}

std::int64_t valueIndex(std::uint64_t seed, int question, int line, int slot, std::int64_t count)
{
    // Also keeps a count of 0 away from the modulo below.
    if (count <= 1)
        return 0;
    const std::uint64_t place = (std::uint64_t(question) << 16) ^ (std::uint64_t(line) << 8) ^ std::uint64_t(slot);
    // The seed is mixed before the place is joined to it. With a plain XOR, seed 4 with slot 1 and
    // seed 5 with slot 0 would meet in the same number and draw alike.
    return std::int64_t(mix(mix(seed) ^ place) % std::uint64_t(count));
}

} // namespace quiz
