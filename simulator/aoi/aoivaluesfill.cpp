// The rung fill: timers, counters and file instructions in the rungs of the
// instructions' routines show the defaults of the structure they use.

#include "simulator/aoi/aoivalues.h"

#include "simulator/aoi/aoivaluescore.h"
#include "simulator/ladder/model/rungtext.h"

#include <array>

namespace varnholt::aoi {

namespace {

// Operands counted from 1 as written: the structure, then the operands that
// show its preset (length) and accumulator (position).
struct FilledInstruction {
    QStringView mnemonic;
    int structure;
    int first;
    int second;
    bool control; // .LEN and .POS instead of .PRE and .ACC
};

constexpr std::array<FilledInstruction, 18> kFilled{{
    {u"TON", 1, 2, 3, false}, {u"TOF", 1, 2, 3, false}, {u"RTO", 1, 2, 3, false},
    {u"CTU", 1, 2, 3, false}, {u"CTD", 1, 2, 3, false},
    {u"SQC", 4, 5, 6, true},  {u"SQI", 4, 5, 6, true},  {u"SQO", 4, 5, 6, true},
    {u"AVE", 4, 5, 6, true},  {u"STD", 4, 5, 6, true},
    {u"BSL", 2, 4, 5, true},  {u"BSR", 2, 4, 5, true},
    {u"FFL", 3, 4, 5, true},  {u"FFU", 3, 4, 5, true},  {u"LFL", 3, 4, 5, true},
    {u"LFU", 3, 4, 5, true},  {u"SQL", 3, 4, 5, true},  {u"SRT", 3, 4, 5, true},
}};

const FilledInstruction *filledInstruction(QStringView mnemonic)
{
    for (const FilledInstruction &f : kFilled)
        if (f.mnemonic == mnemonic)
            return &f;
    return nullptr;
}

// The position of the ")" that closes the "(" at open; -1 when none does.
qsizetype closingParen(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

// The default the instruction holds for the member, as the lookup answers it
// (the empty text for a structure it does not have, "??" for a parameter
// without one). A text that would split or close the rung's instructions
// is no operand: the operand keeps its text rather than let a default read
// from a file become instructions of the rung.
std::optional<QString> memberDefault(const TypeTables &types, const QString &aoi, const QString &member)
{
    QString v = LookUpValInAOITags(types, aoi, member);
    for (const QChar c : {u'(', u')', u',', u';', u'[', u']'})
        if (v.contains(c))
            return std::nullopt;
    return v;
}

} // namespace

RungFill fillRung(const TypeTables &types, const QString &aoi, const QString &rung)
{
    RungFill out{rung, false};
    QString &text = out.text;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'(', from);
        if (open < 0)
            break;
        const qsizetype close = closingParen(text, open);
        // A "(" that nothing closes leaves the rest of the rung as it is.
        if (close < 0)
            break;
        QString mnemonic = text.mid(from, open - from);
        mnemonic.remove(u'[').remove(u',').remove(u']').remove(u' ');
        from = close + 1;
        const FilledInstruction *f = filledInstruction(mnemonic);
        if (!f)
            continue;
        QStringList operands = splitOperands(text.mid(open + 1, close - open - 1));
        // An instruction short of its operands ends the fill: what it has
        // filled so far stays, this instruction and all after it stay as
        // they stand.
        if (operands.size() < f->second) {
            out.stopped = true;
            return out;
        }
        const QString structure = operands[f->structure - 1].trimmed();
        const QString firstMember = structure + (f->control ? QStringLiteral(".LEN") : QStringLiteral(".PRE"));
        const QString secondMember = structure + (f->control ? QStringLiteral(".POS") : QStringLiteral(".ACC"));
        if (const auto v = memberDefault(types, aoi, firstMember))
            operands[f->first - 1] = *v;
        if (const auto v = memberDefault(types, aoi, secondMember))
            operands[f->second - 1] = *v;
        const QString group = operands.join(u',');
        text.replace(open + 1, close - open - 1, group);
        from = open + 1 + group.size() + 1;
    }
    return out;
}

QString filledRungText(const TypeTables &types, const QString &aoi, const QString &rung)
{
    return fillRung(types, aoi, rung).text;
}

void FillAOIRungOperandValues(TypeTables &types)
{
    AOIRoutTable &routs = types.AOIRouts;
    QString aoi;
    for (std::size_t r = 1; r < routs.dataEnd(); ++r) {
        if (!routs[r][routfield::Owner].isEmpty())
            aoi = routs[r][routfield::Owner];
        QString &rung = routs[r][routfield::RungText];
        if (rung.isEmpty())
            continue;
        const RungFill f = fillRung(types, aoi, rung);
        rung = f.text;
        if (f.stopped)
            return;
    }
}

} // namespace varnholt::aoi
