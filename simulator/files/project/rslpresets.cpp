/*
 * Takes the preset and accumulator, or the length, out of one instruction token of a rung and
 * stores them in the record of the timer, counter or control element it names. A rule table tells
 * by mnemonic which operands hold the element and the count; the operands are split, the element's
 * address is converted to tag form, and its index picks the record. A token that fails a check on
 * the way returns early and leaves the records untouched.
 */
#include "simulator/files/project/rslreader.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/l5xformat.h"
#include "simulator/tags/valuetext/rsltimebase.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace varnholt {

namespace {

// Operand numbers count from 1 after the mnemonic, so operand n is ops[n - 1].
struct PresetRule {
    QStringList mnemonics;
    int elementOperand;
    const char *prefix;
    int countOperand; // 0: the timer preset
};

const std::vector<PresetRule> &presetRules()
{
    static const std::vector<PresetRule> rules{
        {{"CTU", "CTD"}, 1, "C5[", 2},
        {{"TON", "TOF", "RTO"}, 1, "T4[", 0},
        {{"BSL", "BSR"}, 2, "R6[", 4},
        {{"FFL", "FFU", "LFL", "LFU", "SQL", "SRT"}, 3, "R6[", 4},
        {{"SQO", "SQC", "SQI", "AVE", "STD"}, 4, "R6[", 5},
    };
    return rules;
}

// Operands 1 to 6 split at commas; operand 7 is everything after the sixth.
QStringList operandsOf(const QString &list)
{
    // The result has exactly seven entries, so the fixed indexes used by the caller exist even for
    // a short token.
    QStringList ops = list.split(u',');
    while (ops.size() > 7)
        ops[6] += u',' + ops.takeAt(7);
    while (ops.size() < 7)
        ops.append(QString());
    return ops;
}

// A whole number, halves to the even one; nothing for a text that is no number.
std::optional<std::int32_t> countValue(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is checked before the
    // cast, which is undefined for a value outside it.
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

} // namespace

void RegisterRSLPresets(RslPresets &presets, const QString &token)
{
    const qsizetype comma = token.indexOf(u',');
    if (comma < 0)
        return;
    const QString mnemonic = token.left(comma);
    const QString list = token.mid(comma + 1);
    const PresetRule *rule = nullptr;
    for (const PresetRule &r : presetRules())
        if (r.mnemonics.contains(mnemonic))
            rule = &r;
    if (!rule)
        return;
    const QStringList ops = operandsOf(list);

    const L5XFormatResult element = rslAddressToTagText(ops[rule->elementOperand - 1]);
    const QString prefix = QString::fromLatin1(rule->prefix);
    // An address with a member, such as "T4[0].ACC", is not the element itself and sets nothing.
    if (!element.ok() || !element.text.startsWith(prefix) || element.text.contains(u'.'))
        return;
    const qsizetype close = element.text.indexOf(u']');
    if (close < 0)
        return;
    bool numeric = false;
    // Every prefix has three characters: in "C5[12]" the bracket closes at 5, so two characters
    // from 3 give 12.
    const int n = element.text.mid(3, close - 3).toInt(&numeric);
    std::vector<RslPresetRecord> &records = prefix == u"T4[" ? presets.TimerT4
                                            : prefix == u"C5[" ? presets.CounterC5
                                                               : presets.ControlR6;
    if (!numeric || n < 0 || std::size_t(n) >= records.size())
        return;

    // Counted in the list as written, because ops is padded. "T4:0,1.0,500,0" has three commas and
    // so a time base; with fewer, the accumulator is the third operand.
    const qsizetype commas = list.count(u',');
    std::optional<std::int32_t> count;
    std::int32_t acc = 0;
    if (rule->countOperand == 0) {
        // The operands of the time base, preset and accumulator name no
        // address, so no rewrite is needed. The accumulator counts ticks of
        // the same time base as the preset.
        count = rslTimerPresetMs(ops[1], ops[2], commas);
        const int factor = commas >= 3 ? rslTimeBaseFactor(ops[1]) : kRslDefaultTimeBaseFactor;
        acc = rslTimerPresetMs(commas >= 3 ? ops[3] : ops[2], factor).value_or(0);
    } else {
        const L5XFormatResult countText = rslAddressToTagText(ops[rule->countOperand - 1]);
        if (countText.ok())
            count = countValue(countText.text);
        if (prefix == u"C5[")
            acc = countValue(ops[2]).value_or(0);
    }
    // Without a readable count an earlier record stays, while an unreadable accumulator just
    // becomes 0.
    if (!count)
        return;
    // A later instruction on the same element replaces the record.
    records[std::size_t(n)] = {element.text, *count, acc};
}

} // namespace varnholt
