#include "simulator/ladder/scan/undeclaredtags.h"

#include "platform/clock/busyanswer.h"
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/scan/scanprogram.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace varnholt {

namespace {

// The tag an operand names: "Tank" of "Tank.Level", "Recipe" of
// "Recipe[2]", "Start" of "Start(C)".
QString baseTag(QString operand)
{
    (void)cutControllerSuffix(operand);
    return operand.section(u'.', 0, 0).section(u'[', 0, 0).trimmed();
}

// Boxes whose operands are not all tags or numbers: routine names, labels,
// expressions, byte orders, modes and object names. CPT's destination (its first
// operand) is still a tag.
bool symbolicOperands(const QString &mnemonic)
{
    static const QSet<QString> kinds{QStringLiteral("CMP"), QStringLiteral("FAL"), QStringLiteral("FSC"),
                                     QStringLiteral("GSV"), QStringLiteral("SSV"), QStringLiteral("MSG"),
                                     QStringLiteral("SWPB")};
    return hasTrait(mnemonic, MnemonicTrait::Subroutine) || kinds.contains(mnemonic);
}

// An operand written as a tag (or an address): a name, with members,
// elements and a scope suffix; not a number, an unset "?" or an expression.
bool writtenAsTag(const QString &operand)
{
    if (operand.isEmpty() || operand == u"?")
        return false;
    const QChar first = operand.front();
    if (!first.isLetter() && first != u'_')
        return false;
    for (const QChar c : operand)
        if (!c.isLetterOrNumber() && c != u'_' && c != u':' && c != u'.' && c != u'[' && c != u']' && c != u','
            && c != u'(' && c != u')')
            return false;
    return true;
}

// The operands of an element that name tags: a contact's or coil's one
// operand, each tag operand of a box of the instruction set.
QStringList tagOperands(const Simulator &sim, const QString &mnemonic, const QString &element)
{
    if (mnemonic == u"JMP" || mnemonic == u"LBL")
        return {};
    const QString list = elementOperandList(element).trimmed();
    if (hasTrait(mnemonic, MnemonicTrait::OneOperand))
        return {list};
    // An Add-On Instruction's call and the boxes with symbolic operands are
    // left to the editor, which tells a name typed on any of their lines.
    if (IsAOI(sim.Types, mnemonic) || hasTrait(mnemonic, MnemonicTrait::NoOperand) || symbolicOperands(mnemonic))
        return {};
    QStringList operands = splitOperands(list);
    if (mnemonic == u"CPT")
        operands = operands.mid(0, 1);
    QStringList tags;
    for (const QString &operand : operands)
        if (writtenAsTag(operand.trimmed()))
            tags << operand.trimmed();
    return tags;
}

// What an instruction does with an operand not entered yet ("?"), told as
// the status line says it; nothing when every operand is entered. An
// Add-On Instruction's call is left to its own box, as above.
std::optional<QString> unsetOperandEffect(const Simulator &sim, const QString &mnemonic, const QString &element)
{
    // Most elements hold no "?": they are not split for it.
    if (mnemonic.isEmpty() || !element.contains(u'?') || hasTrait(mnemonic, MnemonicTrait::NoOperand)
        || IsAOI(sim.Types, mnemonic))
        return std::nullopt;
    const QStringList operands = splitOperands(elementOperandList(element));
    if (std::none_of(operands.begin(), operands.end(), [](const QString &o) { return o.trimmed() == u"?"; }))
        return std::nullopt;
    if (!hasTrait(mnemonic, MnemonicTrait::OneOperand))
        return QStringLiteral("the %1 does nothing").arg(mnemonic);
    if (mnemonic == u"OTE" || mnemonic == u"OTL" || mnemonic == u"OTU" || mnemonic == u"RES")
        return QStringLiteral("%1(?) writes nowhere").arg(mnemonic);
    return QStringLiteral("%1(?) is false").arg(mnemonic);
}

// The base tags of two scopes, read in one statement and kept in the order
// the tag database compares names, so that the tags of a program of
// thousands of rungs are looked up in memory instead of by a statement
// each, which took a third of a second of every start at 10,000 rungs.
class ScopeTags {
public:
    ScopeTags(platform::db::Database &conn, const QString &program)
    {
        const platform::db::Rows rows = conn.query(
            QStringLiteral("SELECT Tagname AS t FROM Table00 WHERE ProgName0 = ?1 OR ProgName0 = ?2"),
            {program, kControllerScope});
        if (!rows)
            return; // every name is then asked of the database one by one
        m_names.reserve(rows.rows.size());
        for (const auto &row : rows.rows)
            m_names.push_back(row[u"t"].toUtf8());
        std::sort(m_names.begin(), m_names.end(), less);
    }
    // Whether a base tag of this name stands in one of the two scopes, as
    // the tag database compares names.
    bool holds(const QString &name) const
    {
        return std::binary_search(m_names.begin(), m_names.end(), name.toUtf8(), less);
    }

private:
    static bool less(const QByteArray &a, const QByteArray &b)
    {
        return platform::db::compareTagTextUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())) < 0;
    }
    std::vector<QByteArray> m_names;
};

} // namespace

std::optional<QString> undeclaredOperandNotice(Simulator &sim, const ScanProgram &program)
{
    if (!sim.conn.isOpen())
        return std::nullopt;
    std::optional<ScopeTags> scopeTags;
    QSet<QString> known;
    for (int rout = 1; rout <= program.routineCount(); ++rout) {
        const ScanRoutine &routine = program.routines[std::size_t(rout)];
        if (routine.copyOf != 0 || routine.name.startsWith(QLatin1String("AOI_")))
            continue;
        for (int rung = 0; rung < routine.rungCount && rung < int(routine.rungs.size()); ++rung) {
            platform::answerIfDue();
            const std::vector<QString> &elements = routine.rungs[std::size_t(rung)];
            for (std::size_t e = 1; e < elements.size(); ++e) {
                const QString mnemonic = elementMnemonic(elements[e]);
                if (const std::optional<QString> effect = unsetOperandEffect(sim, mnemonic, elements[e]))
                    return QStringLiteral("Rung %1 of %2: an operand is not entered yet (?), so %3. Go Offline and "
                                          "double-click the ? to enter it.")
                        .arg(rung)
                        .arg(routine.name, *effect);
                for (const QString &operand : tagOperands(sim, mnemonic, elements[e])) {
                    const QString base = baseTag(operand);
                    // S:FS is the controller's first-scan flag, read by every scan
                    // (an imported project's S:1/15 becomes it): no tag names it.
                    if (base.isEmpty() || base == u"?" || base == u"S:FS" || known.contains(base))
                        continue;
                    if (!scopeTags)
                        scopeTags.emplace(sim.conn, program.name);
                    if (scopeTags->holds(base)) {
                        known.insert(base);
                        continue;
                    }
                    // Asked as every lookup asks it: the rows of every level.
                    const TagRowHit hit = findTagRow(sim.conn, base, program.name);
                    const QString scope = hit.found ? hit.row[u"Scope"] : QString();
                    if (!hit.status || (hit.found
                                        && (platform::db::compareTagText(scope, program.name) == 0
                                            || platform::db::compareTagText(scope, kControllerScope) == 0))) {
                        known.insert(base);
                        continue;
                    }
                    QString effect;
                    if (!hasTrait(mnemonic, MnemonicTrait::OneOperand))
                        effect = QStringLiteral("the %1 cannot use it").arg(mnemonic);
                    else if (mnemonic == u"OTE" || mnemonic == u"OTL" || mnemonic == u"OTU" || mnemonic == u"RES")
                        effect = QStringLiteral("%1(%2) writes nowhere").arg(mnemonic, operand);
                    else
                        effect = QStringLiteral("%1(%2) reads it as 0").arg(mnemonic, operand);
                    return QStringLiteral("Rung %1 of %2: '%3' is not a tag, so %4. Go Offline, right-click it "
                                          "and choose New \"%3\".")
                        .arg(rung)
                        .arg(routine.name, base, effect);
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace varnholt
