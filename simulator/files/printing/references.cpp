/*
 * Finds where a tag name is used in the text of a rung and which instruction uses it.
 * findReferences() searches for the name, drops hits that are part of a longer name, and pairs
 * each remaining operand with the mnemonic in front of its parentheses. It works on plain text
 * without parsing the rung, so isNameChar() decides where names begin and end throughout.
 */
#include "simulator/files/printing/references.h"

#include <QStringList>

namespace varnholt::printing {

namespace {

// The instruction whose parentheses hold position at: the name before the
// innermost "(" that follows a name (CPT(Dest,(A+ gives CPT). Empty when
// no "(" is left. Every step cuts the text shorter, so it ends.
QString mnemonicBefore(const QString &rung, qsizetype at)
{
    QStringView before = QStringView(rung).left(at);
    do {
        // An opening parenthesis with no name before it only groups terms and is stepped over.
        // Once the text is used up, the search fails here and ends the loop.
        const qsizetype open = before.lastIndexOf(u'(');
        if (open < 0)
            return QString();
        before = before.left(open);
    } while (!before.isEmpty() && !isNameChar(before.back()));
    qsizetype start = before.size();
    while (start > 0 && isNameChar(before[start - 1]))
        --start;
    return before.mid(start).toString();
}

// Brackets and dots do not end an operand, so "Arr[2].X" comes back whole; without a delimiter it
// runs to the end of the rung.
QString operandAt(const QString &rung, qsizetype at)
{
    qsizetype end = at;
    while (end < rung.size() && !QStringView(u"),+-*/").contains(rung[end]))
        ++end;
    return rung.mid(at, end - at);
}

} // namespace

// ASCII letters, digits and the underscore only; an accented letter ends a name.
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// The comparison is exact and case-sensitive: "XIC" matches, "xic" does not.
bool IsInputInstr(const QString &mnemonic)
{
    static const QStringList kInputs = {
        QStringLiteral("XIO"), QStringLiteral("XIC"), QStringLiteral("ONS"), QStringLiteral("SBR"),
        QStringLiteral("AFI"), QStringLiteral("EQU"), QStringLiteral("NEQ"), QStringLiteral("LBL"),
        QStringLiteral("LES"), QStringLiteral("LEQ"), QStringLiteral("GRT"), QStringLiteral("GEQ"),
        QStringLiteral("MEQ"), QStringLiteral("LIM")};
    return kInputs.contains(mnemonic);
}

// Looking for Motor in "XIC(Motor.Run)OTE(Motor2)" gives one entry, "Motor.Run" with XIC; the
// second hit is followed by a name character and is dropped.
std::vector<RungReference> findReferences(const QString &rung, const QString &name, ClosingSubscript subscript)
{
    std::vector<RungReference> found;
    if (name.isEmpty())
        return found;
    qsizetype from = 0;
    qsizetype at;
    while ((at = rung.indexOf(name, from)) >= 0) {
        const qsizetype end = at + name.size();
        // Moved on before any continue, so that a rejected hit is not found again.
        from = end;
        if ((at > 0 && isNameChar(rung[at - 1])) || end >= rung.size() || isNameChar(rung[end]))
            continue;
        const QString mnemonic = mnemonicBefore(rung, at);
        if (mnemonic.isEmpty())
            continue;
        QString operand = operandAt(rung, at);
        if (operand.size() > name.size()) {
            const QChar next = operand[name.size()];
            const bool oneAfter = operand.size() == name.size() + 1;
            // Searching for i in "XIC(Arr[i])" yields the operand "i]", one character longer than
            // the name. It counts only with ClosingSubscript::Reference; otherwise a longer
            // operand must go on with a dot or an opening bracket.
            if (!(oneAfter && subscript == ClosingSubscript::Reference) && next != u'.' && next != u'[')
                continue;
        }
        found.push_back({operand, mnemonic});
    }
    return found;
}

} // namespace varnholt::printing
