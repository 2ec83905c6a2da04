#include "simulator/tags/values/ladderops.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/operandlayout.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {

using namespace values;

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Every whole-name occurrence of oldName in text replaced: not preceded by a
// name character, "." or ":", not followed by a name character or ":".
QString replaceReferences(const QString &text, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(oldName, from);
        if (at < 0)
            break;
        const qsizetype end = at + oldName.size();
        const bool startOk = at == 0 || !(isNameChar(text[at - 1]) || text[at - 1] == u'.' || text[at - 1] == u':');
        const bool endOk = end >= text.size() || !(isNameChar(text[end]) || text[end] == u':');
        out += text.mid(from, at - from);
        out += startOk && endOk ? newName : oldName;
        from = end;
    }
    out += text.mid(from);
    return out;
}

// Operands that name a routine or a label rather than a tag.
bool isTagOperand(const QString &mnemonic, int index)
{
    if (index == 0 && (mnemonic == QLatin1String("JSR") || mnemonic == QLatin1String("JMP")
                       || mnemonic == QLatin1String("LBL")))
        return false;
    return true;
}

QStringList renamedOperands(const QString &mnemonic, QStringList operands, const QString &oldName,
                            const QString &newName)
{
    for (int i = 0; i < operands.size(); ++i)
        if (isTagOperand(mnemonic, i))
            operands[i] = replaceReferences(operands[i], oldName, newName);
    return operands;
}

// A stored rung text: each instruction is a mnemonic directly followed by
// "(", its operands, ")"; a "(C)" after an operand is the scope mark, not a
// nested list. Everything outside operand lists stays as written.
QString renameInRungText(const QString &rung, const QString &oldName, const QString &newName)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = rung.size();
    while (i < n) {
        if (rung[i] != u'(') {
            out += rung[i++];
            continue;
        }
        // The mnemonic is the name just before "(".
        qsizetype m = out.size();
        while (m > 0 && isNameChar(out[m - 1]))
            --m;
        const QString mnemonic = out.mid(m);
        qsizetype j = i + 1;
        int depth = 0;
        while (j < n) {
            if (rung.mid(j, 3) == kControllerMark) {
                j += 3;
                continue;
            }
            if (rung[j] == u'(')
                ++depth;
            else if (rung[j] == u')') {
                if (depth == 0)
                    break;
                --depth;
            }
            ++j;
        }
        const QStringList ops = splitOperandList(rung.mid(i + 1, j - i - 1));
        out += u'(' + renamedOperands(mnemonic, ops, oldName, newName).join(u',');
        if (j < n)
            out += u')';
        i = j + 1;
    }
    return out;
}

bool isTagOrMemberPath(const QString &path, const QString &tag)
{
    if (path == tag)
        return true;
    if (!path.startsWith(tag) || path.size() <= tag.size())
        return false;
    const QChar next = path[tag.size()];
    return next == u'.' || next == u'[';
}

} // namespace

void RenTagInLADS(Simulator &sim, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName)
        return;
    // Rung records hold their rung text in field 1 (program and routine rows
    // have other content there and a name in field 0 or 10).
    for (ProgRow &row : sim.ProgData) {
        if (!row[progfield::ProgName].isEmpty() || !row[progfield::RoutName].isEmpty() || row[progfield::RungText].isEmpty())
            continue;
        row[progfield::RungText] = renameInRungText(row[progfield::RungText], oldName, newName).trimmed();
    }
    if (sim.Ladder) {
        sim.Ladder->forEachElement([&](const LadderElementRef &, QString &element) {
            if (!element.contains(oldName) || !element.contains(u','))
                return;
            ElementParts parts = splitElement(element);
            parts.operands = renamedOperands(parts.mnemonic, parts.operands, oldName, newName);
            for (QString &op : parts.operands)
                op = op.trimmed();
            element = joinElement(parts);
        });
    }
    SymbolTable &symbols = sim.Tags.Symbols;
    for (int i = 1; i < symbols.spare(); ++i) {
        if (symbols[i].AliasName == oldName)
            symbols.setAlias(i, newName);
        // Aliases of the tag, its members and elements follow it.
        if (isTagOrMemberPath(symbols[i].BaseTag, oldName))
            symbols.setBase(i, newName + symbols[i].BaseTag.mid(oldName.size()));
    }
}

namespace {

// An instance's member holds a value of its own, which the call copies its
// argument into: every parameter but an InOut one, whose value is the
// argument's tag itself, and every local tag.
bool holdsOwnValue(const Simulator &sim, const QString &instance, const QString &operand)
{
    const QString definition = LookupType(sim.Tags, instance).section(u'[', 0, 0);
    const QString member = operand.section(u'.', 0, 0).section(u'[', 0, 0);
    const auto &pars = sim.Types.AOIPars;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Owner] == definition && pars[i][parfield::Name] == member)
            return pars[i][parfield::Usage] != QLatin1String("InOut");
    return true;
}

} // namespace

WriteOutcome ToggleBit(Simulator &sim, const LadderSelection &sel, const QString &instance)
{
    if (sel.InstrSel <= 0 || sel.RungSel == -1 || sel.ProgNo == 0 || sel.RoutNo == 0 || !sim.Ladder)
        return {};
    const LadderElementRef at{sel.ProgNo, sel.RoutNo, sel.RungSel, sel.InstrSel};
    sim.Ladder->SplitInstr(at);
    const QString element = sim.Ladder->element(at);
    const qsizetype comma = element.indexOf(u',');
    WriteOutcome outcome;
    if (comma >= 0) {
        QString operand = element.mid(comma + 1);
        // The call's argument of an Input parameter is another tag: the
        // toggle changes the instance's member alone, as the call would.
        AliasReach reach = AliasReach::Through;
        if (!instance.isEmpty()) {
            if (holdsOwnValue(sim, instance, operand))
                reach = AliasReach::OwnOnly;
            operand = instance + u'.' + operand;
        }
        if (!operand.contains(u',')) {
            const QString next = LookUpVal(sim, operand) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
            outcome = WriteTagValue(sim, operand, next, reach);
        }
    }
    if (!sim.ScanningIsOn)
        sim.Ladder->DrawLadder();
    return outcome;
}

namespace {

// The element's preset or length operand when it is still unset ("?") in an
// instruction whose structure operand names a tag; nothing otherwise. Only
// an element whose mnemonic has a structure operand is split.
QString *unsetPreset(const QString &element, ElementParts &parts, QString *structure = nullptr)
{
    const qsizetype comma = element.indexOf(u',');
    const OperandLayout *layout = layoutOf(comma < 0 ? element : element.left(comma));
    if (!layout)
        return nullptr;
    parts = splitElement(element);
    const qsizetype n = parts.operands.size();
    if (n < layout->structureFromEnd || n < layout->presetFromEnd)
        return nullptr;
    QString &preset = parts.operands[n - layout->presetFromEnd];
    if (preset != QLatin1String("?"))
        return nullptr;
    if (structure)
        *structure = parts.operands[n - layout->structureFromEnd];
    return &preset;
}

// Fills the unset preset of element when its structure operand is baseOfTag.
bool fillPreset(QString &element, const QString &baseOfTag, const QString &value)
{
    ElementParts parts;
    QString structure;
    QString *preset = unsetPreset(element, parts, &structure);
    if (!preset || structure != baseOfTag)
        return false;
    *preset = value;
    element = joinElement(parts);
    return true;
}

} // namespace

bool TimerCounter(Simulator &sim, const QString &baseOfTag, const QString &value)
{
    bool any = false;
    if (!sim.Ladder)
        return any;
    sim.Ladder->forEachElement([&](const LadderElementRef &, QString &element) {
        any = fillPreset(element, baseOfTag, value) || any;
    });
    return any;
}

bool UnsetPresets::fill(const QString &baseOfTag, const QString &value)
{
    if (!m_sim.Ladder)
        return false;
    if (!m_walked) {
        m_walked = true;
        m_sim.Ladder->forEachElement([&](const LadderElementRef &at, QString &element) {
            ElementParts parts;
            QString structure;
            if (unsetPreset(element, parts, &structure))
                m_unset[structure].push_back(at);
        });
    }
    // Filled once: its instructions have a preset from here on.
    const std::vector<LadderElementRef> found = m_unset.take(baseOfTag);
    bool any = false;
    for (const LadderElementRef &at : found) {
        QString element = m_sim.Ladder->element(at);
        if (fillPreset(element, baseOfTag, value)) {
            m_sim.Ladder->setElement(at, element);
            any = true;
        }
    }
    return any;
}

} // namespace varnholt
