#include "simulator/tags/valuetext/l5xformat.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/rsltimebase.h"
#include "simulator/tags/valuetext/showvalue.h"

#include <QStringList>

#include <array>

namespace varnholt {

namespace {

constexpr int kOperandCount = 7;
using Operands = std::array<QString, kOperandCount>;

// The last operand, a display-only one, is dropped when the comma count is
// above the limit. Timers keep theirs: see foldTimeBase.
int dropLimit(const QString &mnemonic)
{
    static const QStringList counters{"CTU", "CTD"};
    static const QStringList sixOperands{"SQC", "SQI", "SQO", "AVE", "STD"};
    static const QStringList fiveOperands{"FFL", "FFU", "LFL", "LFU", "SQL", "SRT"};
    if (counters.contains(mnemonic))
        return 2;
    if (sixOperands.contains(mnemonic))
        return 5;
    if (fiveOperands.contains(mnemonic))
        return 4;
    return -1;
}

bool isTimer(const QString &mnemonic)
{
    return mnemonic == u"TON" || mnemonic == u"TOF" || mnemonic == u"RTO";
}

Operands splitOperands(const QString &text)
{
    Operands ops;
    qsizetype from = 0;
    for (int i = 0; i < kOperandCount - 1; ++i) {
        const qsizetype comma = text.indexOf(u',', from);
        if (comma < 0) {
            ops[i] = text.mid(from);
            return ops;
        }
        ops[i] = text.mid(from, comma - from);
        from = comma + 1;
    }
    ops[kOperandCount - 1] = text.mid(from);
    return ops;
}

QString leadingNumberText(QStringView text)
{
    return platform::text::doubleText(platform::text::Val(text));
}

// File-address notation of one operand; false with the operand left alone
// for the two shapes it cannot take.
bool toTagNotation(QString &op, L5XFormatError &error)
{
    if (op.startsWith(u"Local:"))
        return true;
    const qsizetype colon = op.indexOf(u':');
    if (colon < 0) {
        op.remove(u'#');
        op.replace(u'/', u'.');
        return true;
    }
    const qsizetype hash = op.indexOf(u'#');
    if (hash > colon) {
        error = L5XFormatError::HashAfterColon;
        return false;
    }
    QString file = op.left(colon);
    if (hash >= 0)
        file.remove(hash, 1);
    const QString after = op.mid(colon + 1);
    const qsizetype slash = op.indexOf(u'/');
    QString tail;
    if (const qsizetype dot = after.indexOf(u'.'); dot >= 0)
        tail = after.mid(dot);
    else if (slash >= 0)
        tail = op.mid(slash);
    QString result = file + u'[' + leadingNumberText(after) + u']' + tail;
    if (slash >= 0) {
        const QString bit = op.mid(slash + 1);
        const qsizetype newSlash = result.indexOf(u'/');
        if (newSlash < 0) {
            error = L5XFormatError::SlashBeforeMemberOnly;
            return false;
        }
        result = result.left(newSlash) + u'.'
                 + (platform::text::IsNumeric(bit) ? leadingNumberText(bit) : bit);
    }
    op = result;
    return true;
}

// A timer comes over as its element, its preset and its accumulator, both in
// milliseconds: the time base (when the element has one) is folded into
// both and leaves the element, and an accumulator the element lacks is 0.
// A preset or accumulator that is no number (an address) is kept as it stands.
void foldTimeBase(Operands &ops, qsizetype commaCount)
{
    const bool timeBase = commaCount >= 3;
    const int factor = timeBase ? rslTimeBaseFactor(ops[1]) : kRslDefaultTimeBaseFactor;
    const QString preset = timeBase ? ops[2] : ops[1];
    const QString acc = timeBase ? ops[3] : ops[2];
    const auto presetMs = rslTimerPresetMs(preset, factor);
    const auto accMs = rslTimerPresetMs(acc, factor);
    Operands out;
    out[0] = ops[0];
    out[1] = presetMs ? QString::number(*presetMs) : preset;
    out[2] = accMs ? QString::number(*accMs) : acc;
    ops = out;
}

bool isCounter(const QString &mnemonic) { return mnemonic == u"CTU" || mnemonic == u"CTD"; }

bool isHexDigits(QStringView text)
{
    for (QChar c : text) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        if (!hex)
            return false;
    }
    return true;
}

// Only the first "h," of the joined text is looked at, as the import always did.
void rewriteHexLiteral(QString &text)
{
    const qsizetype h = text.indexOf(u"h,");
    if (h < 5 || text[h - 5] != u',' || !isHexDigits(QStringView(text).mid(h - 4, 4)))
        return;
    const QString decimal = QString::number(QStringView(text).mid(h - 4, 4).toInt(nullptr, 16));
    QString type = QStringLiteral("INT");
    const QString literal = ShowValue(decimal, QStringLiteral("Hex"), type).text;
    text.replace(h - 4, 5, literal);
}

QString join(const QString &mnemonic, const Operands &ops)
{
    QString out = mnemonic.isEmpty() ? ops[0] : mnemonic;
    for (int i = mnemonic.isEmpty() ? 1 : 0; i < kOperandCount; ++i) {
        if (!ops[i].isEmpty())
            out += u',' + ops[i];
    }
    return out;
}

} // namespace

L5XFormatResult rslAddressToTagText(const QString &operand)
{
    L5XFormatResult result;
    QString text = operand;
    if (toTagNotation(text, result.error))
        result.text = text;
    else
        result.badOperand = operand;
    return result;
}

L5XFormatResult L5XFormat(const QString &str)
{
    const qsizetype firstComma = str.indexOf(u',');
    const QString mnemonic = firstComma >= 0 ? str.left(firstComma) : QString();
    QString operandText = firstComma >= 0 ? str.mid(firstComma + 1) : str;
    const qsizetype commaCount = operandText.count(u',');

    // A timer's trailing operands are its time base and accumulator, which
    // the fold below keeps in the preset's unit; nothing of them is dropped.
    const bool timer = isTimer(mnemonic);
    const int limit = dropLimit(mnemonic);
    if (limit >= 0 && commaCount > limit)
        operandText.truncate(operandText.lastIndexOf(u','));
    Operands ops = splitOperands(operandText);
    if (timer)
        foldTimeBase(ops, commaCount);
    // A counter given its preset but no accumulator starts from 0.
    if (isCounter(mnemonic) && commaCount == 1)
        ops[2] = QStringLiteral("0");

    L5XFormatResult result;
    for (int i = 0; i < kOperandCount; ++i) {
        if (!toTagNotation(ops[i], result.error)) {
            result.badOperand = ops[i];
            return result;
        }
        const double lead = platform::text::Val(ops[i]);
        // Milliseconds of a folded time base are no 16-bit register.
        const bool timeOperand = timer && (i == 1 || i == 2);
        if (!timeOperand && lead > 32767)
            ops[i] = platform::text::doubleText(lead - 65536);
        ops[i].replace(QStringLiteral("ZZFIRSTwwSCANXX"), QStringLiteral("S:FS"));
    }
    result.text = join(mnemonic, ops);
    rewriteHexLiteral(result.text);
    return result;
}

} // namespace varnholt
