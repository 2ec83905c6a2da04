/*
 * Cuts the text of one element into command and operands and fills the current instruction that
 * the captions, box heights and drawers work from. SplitInstr goes in a fixed order: operands,
 * styles, alias bases, types and values, and at the end the operand names as written are put back.
 * OperandCaptions is called from within it, because that call sets the operand count of most
 * instructions and sizes the arrays. SplitKind decides how much is looked up and formatted. The
 * selection queries at the end give an empty text when nothing is selected.
 */
#include "simulator/ladder/renderer/elementsplit.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/sources.h"
#include "simulator/tags/valuetext/showvalue2.h"

namespace varnholt::ladder {

namespace {

// Only the prefix is looked at, so "16#" followed by anything counts as a literal and is never
// looked up as a tag.
bool isRadixText(const QString &t)
{
    return t.startsWith(QLatin1String("2#")) || t.startsWith(QLatin1String("8#")) || t.startsWith(QLatin1String("16#"));
}

bool isDecimal(const QString &t)
{
    return platform::text::readPlainNumber(t).has_value();
}

bool isLiteral(const QString &t)
{
    return !t.isEmpty() && (isDecimal(t) || isRadixText(t));
}

bool isTagOperand(const QString &t)
{
    return !t.isEmpty() && t != QLatin1String("?") && !isDecimal(t) && !isRadixText(t);
}

// Index of the first comma outside square brackets at or after from; -1.
int separatingComma(const QString &text, int from = 0)
{
    // Commas inside an index do not cut: in "Arr[1,2],B" the answer is 8, not 5. A closing bracket
    // without an opening one is ignored, so depth never goes below 0.
    int depth = 0;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            return i;
    }
    return -1;
}

// structure and operand are positions in Param, counted from 1. For TON the entry {1, 3, ".ACC"}
// shows operand 3 in the display style of the tag in operand 1 with ".ACC" added.
struct MemberRewrite {
    int structure;
    int operand;
    const char *member;
};

// The operands that show a member of the TIMER, COUNTER or CONTROL operand.
std::vector<MemberRewrite> memberRewrites(const QString &cmd)
{
    auto in = [&cmd](std::initializer_list<const char *> l) {
        for (const char *m : l)
            if (cmd == QLatin1String(m))
                return true;
        return false;
    };
    if (in({"TON", "TOF", "RTO", "CTU", "CTD"}))
        return {{1, 2, ".PRE"}, {1, 3, ".ACC"}};
    if (in({"SQI", "SQO", "SQC", "AVE", "STD"}))
        return {{4, 5, ".LEN"}, {4, 6, ".POS"}};
    if (in({"BSL", "BSR"}))
        return {{2, 4, ".LEN"}};
    if (in({"FFL", "FFU", "LFL", "LFU", "SQL", "SRT"}))
        return {{3, 4, ".LEN"}, {3, 5, ".POS"}};
    return {};
}

// Makes index n valid. It only grows the list, so entries already filled are kept.
void ensureSize(std::vector<QString> &v, int n, const QString &fill)
{
    if (int(v.size()) < n + 1)
        v.resize(std::size_t(n) + 1, fill);
}

// The list entries of a call instruction: cut at the commas outside square
// brackets only, as the split cuts every operand list.
QStringList listEntries(const QString &list)
{
    QStringList parts;
    int from = 0;
    for (int c = separatingComma(list); c >= 0; c = separatingComma(list, from)) {
        parts << list.mid(from, c - from);
        from = c + 1;
    }
    // The piece after the last comma is added even when empty, so there is one entry more than
    // there are cutting commas.
    parts << list.mid(from);
    return parts;
}

} // namespace

void SplitInstr(CurrentInstruction &ci, const RoutineSource &routine, int rung, int elem,
                const RenderValues &values, const TypeTables &types, SplitKind kind)
{
    // Cleared first, so that after the call CurTag is set only for an instruction of at most one
    // operand.
    ci.CurTag.clear();
    if (elem == 0 || elem == -1 || rung == -1) {
        ci.ParCount = 0;
        return;
    }
    const QString &text = routine.cell(rung, elem);
    const int comma = text.indexOf(QLatin1Char(','));
    ci.CurCmd = comma < 0 ? text : text.left(comma);
    const QString list = comma < 0 ? QString() : text.mid(comma + 1);
    const QString &cmd = ci.CurCmd;

    // A bare command still gets its captions: "TON" alone ends with ParCount 3 and "?" for each
    // operand, since OperandCaptions replaces the 0. For JSR, SBR and RET the 0 is what it reads
    // and keeps.
    if (list.isEmpty()) {
        ci.ParCount = 0;
        OperandCaptions(ci, types);
        return;
    }
    if (IsItNoOperand(cmd)) {
        ci.ParCount = 0;
        return;
    }

    const bool jsr = cmd == QLatin1String("JSR");
    if (jsr || cmd == QLatin1String("SBR") || cmd == QLatin1String("RET")) {
        // For these calls the text decides the operand count, so Param and ParCount are filled
        // before OperandCaptions, which reads them. For the other instructions the order is
        // reversed, because there it sets the count and resets Param.
        const QStringList e = listEntries(list);
        const int n = int(e.size());
        ci.ParCount = n;
        ci.Param.assign(std::size_t(n) + 1, QString());
        if (jsr && n >= 2) {
            // The number of inputs moves from second place to last. "JSR,Sub,2,A,B,R" becomes Sub,
            // A, B, R, 2, and the captions look for the number at the end.
            ci.Param[1] = e[0];
            for (int i = 2; i <= n - 1; ++i)
                ci.Param[std::size_t(i)] = e[i];
            ci.Param[std::size_t(n)] = e[1];
        } else {
            for (int i = 1; i <= n; ++i)
                ci.Param[std::size_t(i)] = e[i - 1];
        }
        OperandCaptions(ci, types);
    } else {
        OperandCaptions(ci, types);
        const int n = ci.ParCount;
        if (n <= 1) {
            ensureSize(ci.Param, 1, QStringLiteral("?"));
            ensureSize(ci.HoldPVal, 1, QStringLiteral("??"));
            // The search starts at the second character, so a comma at the very start stays part
            // of the operand.
            const int sep = separatingComma(list, 1);
            ci.Param[1] = sep < 0 ? list : list.left(sep);
            ci.CurTag = ci.Param[1];
        } else {
            // The last operand takes what remains after the cuts. With "A,B,D" and three operands
            // the loop cuts off A and B, finds no more commas and writes "?", and the line after
            // the loop puts D in its place.
            QString rest = list;
            for (int i = 1; i <= n; ++i) {
                const int sep = separatingComma(rest);
                if (sep >= 0) {
                    ci.Param[std::size_t(i)] = rest.left(sep);
                    rest = rest.mid(sep + 1);
                } else {
                    ci.Param[std::size_t(i)] = QStringLiteral("?");
                }
            }
            ci.Param[std::size_t(n)] = rest.isEmpty() ? QStringLiteral("?") : rest;
        }
    }
    // Put in here because OperandCaptions empties entry 0 for instructions other than calls.
    ci.Param[0] = cmd;

    const int count = ci.ParCount;
    ensureSize(ci.Param, count, QStringLiteral("?"));
    ensureSize(ci.HoldPVal, count, QStringLiteral("??"));
    if (kind == SplitKind::Operands)
        return;
    const bool display = kind == SplitKind::Display;
    std::vector<QString> styles(std::size_t(count) + 1), typesOf(std::size_t(count) + 1),
        before(std::size_t(count) + 1);
    std::vector<bool> replaced(std::size_t(count) + 1, false);

    // Styles are looked up under the name as written, before aliases are replaced. Types are
    // looked up after that, under the base tag.
    if (display)
        for (int i = 1; i <= count; ++i)
            if (isTagOperand(ci.Param[std::size_t(i)]))
                styles[std::size_t(i)] = values.LookUpStyle(ci.Param[std::size_t(i)]);

    // Aliases become their base tags for the lookups; the resolver ends on
    // a cyclic table.
    for (int i = 1; i <= count; ++i) {
        const QString &p = ci.Param[std::size_t(i)];
        if (!isTagOperand(p))
            continue;
        const QString base = values.AliasBase(p);
        if (!base.isEmpty() && base != p) {
            before[std::size_t(i)] = p;
            replaced[std::size_t(i)] = true;
            ci.Param[std::size_t(i)] = base;
        }
    }

    if (display)
        for (int i = 1; i <= count; ++i)
            if (isTagOperand(ci.Param[std::size_t(i)]))
                typesOf[std::size_t(i)] = values.LookupType(ci.Param[std::size_t(i)]);

    const bool aoi = IsAOI(types, cmd);
    for (int i = 1; i <= count; ++i) {
        const QString &p = ci.Param[std::size_t(i)];
        // Operand 2 of SWPB is its order mode and not a tag, so no value is looked up for it.
        if (!isTagOperand(p) || (canonicalMnemonic(cmd) == QLatin1String("SWPB") && i == 2))
            continue;
        QString &v = ci.HoldPVal[std::size_t(i)];
        auto shown = [&](const QString &raw) {
            // "??" stands for no value and stays as it reads.
            return display && raw != QLatin1String("??")
                ? valueTextInStyle(raw, styles[std::size_t(i)], typesOf[std::size_t(i)])
                : raw;
        };
        // The order matters: the status flag has its own source, then a tag found as named, and
        // only then, in an Add-On Instruction call, a member of the instance in operand 1, such as
        // "Inst.Par".
        if (p == QLatin1String("S:FS"))
            v = values.STATUSSCOLONFS();
        else if (const auto existing = values.ExistingValue(p))
            v = shown(*existing);
        else if (aoi)
            v = shown(values.LookUpVal(ci.Param[1] + QLatin1Char('.') + p));
        else
            v = QStringLiteral("??");
    }
    // A literal has no value line; on an instruction call too it is drawn as
    // the rung holds it, so the box shows what a save writes.
    for (int i = 1; i <= count; ++i)
        if (isLiteral(ci.Param[std::size_t(i)]))
            ci.HoldPVal[std::size_t(i)].clear();

    if (display)
        for (const auto &m : memberRewrites(cmd)) {
            if (m.operand > count)
                continue;
            // This runs before the aliases are put back, so the member is looked up on the base
            // tag. An operand still at "?" is shown as 0.
            const QString s = ci.Param[std::size_t(m.structure)] + QLatin1String(m.member);
            QString &p = ci.Param[std::size_t(m.operand)];
            const QString raw = p == QLatin1String("?") ? QStringLiteral("0") : p;
            p = valueTextInStyle(raw, values.LookUpStyle(s), QStringLiteral("DINT"));
        }

    // Puts the alias names back, so that the box shows the operands as the rung holds them while
    // the values come from the base tags.
    for (int i = 1; i <= count; ++i)
        if (replaced[std::size_t(i)])
            ci.Param[std::size_t(i)] = before[std::size_t(i)];
}

QString DrawElemCmd(const RoutineSource &routine, int drawRung, int drawElem)
{
    return elementMnemonic(routine.cell(drawRung, drawElem));
}

QString DrawElemText(const RoutineSource &routine, int drawRung, int drawElem)
{
    return routine.cell(drawRung, drawElem);
}

QString PrevElemCmd(const RoutineSource &routine, int drawRung, int drawElem)
{
    return drawElem == 0 ? QString() : elementMnemonic(routine.cell(drawRung, drawElem - 1));
}

bool IsItInputInstr(const RoutineSource &routine, int drawRung, int drawElem)
{
    return IsInputMnemonic(DrawElemCmd(routine, drawRung, drawElem));
}

// Element 0 is the rung's comment and gives an empty text here. ReturnSelCmd differs only in that
// it reads that cell as well.
QString ReturnCmd(const RoutineSource &routine, int rungSel, int instrSel)
{
    if (rungSel == -1 || instrSel == -1 || instrSel == 0)
        return QString();
    return elementMnemonic(routine.cell(rungSel, instrSel));
}

QString ReturnSelCmd(const RoutineSource &routine, int rungSel, int instrSel)
{
    if (rungSel == -1 || instrSel == -1)
        return QString();
    return elementMnemonic(routine.cell(rungSel, instrSel));
}

QString PrevSelCmd(const RoutineSource &routine, int rungSel, int instrSel)
{
    if (rungSel == -1 || instrSel <= 0)
        return QString();
    return elementMnemonic(routine.cell(rungSel, instrSel - 1));
}

QString NextSelCmd(const RoutineSource &routine, int rungSel, int instrSel)
{
    // The last column has no element after it, so the column is checked before the cell is read.
    if (rungSel == -1 || instrSel == -1 || instrSel + 1 > routine.maxElemNo())
        return QString();
    return elementMnemonic(routine.cell(rungSel, instrSel + 1));
}

} // namespace varnholt::ladder
