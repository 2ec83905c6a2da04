#include "simulator/editing/crossref/refscan.h"

#include "platform/db/database.h"
#include "simulator/ladder/model/rungtext.h"

#include <array>
#include <utility>

namespace varnholt::crossref {

namespace {

bool oneOf(QStringView mnemonic, std::initializer_list<const char *> list)
{
    for (const char *m : list)
        if (mnemonic == QLatin1String(m))
            return true;
    return false;
}

// The positions an instruction writes, by mnemonic; every instruction not
// listed here and not read-only writes all its operands.
struct WrittenAt {
    std::initializer_list<const char *> mnemonics;
    std::array<int, 2> positions;
};

const std::array<WrittenAt, 4> &writtenAt()
{
    // CPT writes its destination; its expression is only read.
    static const std::array<WrittenAt, 4> table{{
        {{"BSL", "SQL", "BSR", "CPT"}, {1, 1}},
        {{"FFU", "FFL", "LFL", "LFU", "SQR", "NEG", "ABS", "COS", "SIN", "TAN", "ASN", "ACS", "ATN", "MOV", "RAD",
          "DEG", "TOD", "FRD", "TRN", "LN", "LOG"},
         {2, 2}},
        {{"SUB", "ADD", "MUL", "DIV", "MOD", "XPY", "MVM"}, {3, 3}},
        {{"TOF", "TON", "RTO", "CTU", "CTD", "SQO", "AVE", "STD"}, {1, 3}},
    }};
    return table;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u':';
}

// The tag texts an operand names: the operand itself, or each name of an
// expression; a subscript stays with its name.
std::vector<QStringView> namesIn(QStringView operand)
{
    std::vector<QStringView> names;
    for (qsizetype i = 0; i < operand.size();) {
        if (!isNameStart(operand[i]) || (i > 0 && (operand[i - 1].isDigit() || operand[i - 1] == u'.'))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        int depth = 0;
        while (i < operand.size() && (isNameChar(operand[i]) || operand[i] == u'[' || (depth > 0))) {
            if (operand[i] == u'[')
                ++depth;
            else if (operand[i] == u']' && --depth == 0) {
                ++i;
                continue;
            }
            ++i;
        }
        names.push_back(operand.mid(start, i - start));
    }
    return names;
}

// Whether the instructions of a rung text can be read: every operand list
// closes its "(" and the subscripts inside it close theirs. The "[" and "]"
// of branches stand outside operand lists and do not hide an instruction,
// so a stray one leaves the rung readable.
bool operandListsClose(QStringView text)
{
    std::vector<QChar> open;
    for (QChar c : text) {
        if (c == u'(') {
            open.push_back(c);
        } else if (c == u')') {
            if (open.empty() || open.back() != u'(')
                return false;
            open.pop_back();
        } else if (c == u'[' && !open.empty()) {
            open.push_back(c);
        } else if (c == u']' && !open.empty()) {
            if (open.back() != u'[')
                return false;
            open.pop_back();
        }
    }
    return open.empty();
}

// A name is found where an operand names it or a part below it
// ("Mid1.I.L" in "Mid1.I.L.V", "Levels" in "Levels[2]").
bool namesPath(QStringView name, QStringView path)
{
    if (name.size() < path.size())
        return false;
    if (name.size() > path.size() && name[path.size()] != u'.' && name[path.size()] != u'[')
        return false;
    return platform::db::compareTagText(name.left(path.size()), path) == 0;
}

// A plain name is also found as the member an operand names after its
// first "." ("Delay" in "Pump.Delay"): the parameter or local tag of an
// instruction that a call's instance tag reaches from outside.
bool namesAsMember(QStringView name, QStringView searched)
{
    const qsizetype dot = name.indexOf(u'.');
    return dot >= 0 && platform::db::compareTagText(name.mid(dot + 1), searched) == 0;
}

bool namesTag(QStringView operand, QStringView tag)
{
    const QStringView searched = tag.trimmed();
    const bool path = searched.contains(u'.');
    for (QStringView name : namesIn(operand)) {
        const QStringView n = name.trimmed();
        if (namesPath(n, searched) || (!path && namesAsMember(n, searched)))
            return true;
    }
    return false;
}

} // namespace

bool IsNonDestructive(QStringView mnemonic)
{
    return oneOf(mnemonic, {"XIO", "XIC", "SBR", "JMP", "LBL", "JSR", "RET", "TND", "AFI", "EQU", "NEQ", "LES", "LEQ",
                            "GRT", "GEQ", "MEQ", "LIM"});
}

bool isDestructive(QStringView mnemonic, int position)
{
    if (IsNonDestructive(mnemonic))
        return false;
    for (const WrittenAt &row : writtenAt())
        if (oneOf(mnemonic, row.mnemonics))
            return position == row.positions[0] || position == row.positions[1];
    return true;
}

QStringView tagRoot(QStringView operand)
{
    qsizetype end = 0;
    while (end < operand.size() && operand[end] != u'.' && operand[end] != u'[')
        ++end;
    return operand.left(end).trimmed();
}

std::optional<std::vector<RungHit>> scanRung(const QString &rungText, QStringView tag)
{
    if (!operandListsClose(rungText))
        return std::nullopt;
    std::vector<RungHit> hits;
    for (const TextInstruction &ins : walkInstructions(rungText)) {
        std::optional<RungHit> hit;
        int position = 0;
        for (const auto &[start, length] : ins.operands) {
            ++position;
            const QStringView operand = QStringView(rungText).mid(start, length);
            if (!namesTag(operand, tag))
                continue;
            if (!hit)
                hit = RungHit{rungText.mid(ins.mnemonicStart, ins.mnemonicLength), operand.toString(), position,
                              false};
            const QString mnemonic = hit->mnemonic;
            hit->destructive = hit->destructive || isDestructive(mnemonic, position);
        }
        if (hit)
            hits.push_back(std::move(*hit));
    }
    return hits;
}

} // namespace varnholt::crossref
