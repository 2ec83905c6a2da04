#include "simulator/ladder/model/aoicalls.h"

#include "simulator/ladder/model/gridwalk.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/values/ladderhooks.h"

#include <algorithm>
#include <map>

namespace varnholt {

namespace {

constexpr int kDefinitionImage = 18;
constexpr int kCallImage = 19;
const QString kNotEntered = QStringLiteral("?");

struct Call {
    QString tag;
    GridPlace at;
};

AOICallRecord callRecord(const QString &aoi, const QString &tag, const GridPlace &at, const QString &description)
{
    AOICallRecord r;
    r.AOIName = aoi;
    r.TagName = tag;
    r.Prog = at.prog;
    r.Rout = at.rout;
    r.Rung = at.rung;
    r.Elem = at.elem;
    r.Description = description;
    return r;
}

// AOIInstances for one instruction, and the selector entries when asked for.
void makeInstances(Simulator &sim, int aoiIndex, bool withSelector)
{
    LadderState &lad = sim.Routines;
    const auto &defns = sim.Types.AOIDefns;
    lad.AOIInstances.assign(1, AOICallRecord{});
    if (aoiIndex <= 0 || aoiIndex >= int(defns.size()))
        return;
    const QString aoi = defns[std::size_t(aoiIndex)][defnfield::Name];
    const QString description = defns[std::size_t(aoiIndex)][defnfield::Description];
    if (withSelector) {
        lad.DataContext.entries.assign(1, DataContextEntry{});
        lad.DataContext.entries.push_back({aoi + QStringLiteral(" <definition>"), QString(), kDefinitionImage});
        lad.DataContext.selected = 1;
    }

    std::vector<Call> calls;
    forEachElement(lad.LADS, [&](const GridPlace &at, const QString &element) {
        if (isAOICall(element, aoi))
            calls.push_back({callInstanceTag(element), at});
    });
    QStringList tags;
    std::map<QString, int> callsOfTag;
    for (const Call &c : calls) {
        if (c.tag == kNotEntered)
            continue;
        if (callsOfTag[c.tag]++ == 0)
            tags << c.tag;
    }
    BubbleSort(tags);

    int entryNo = 0;
    for (const QString &tag : tags) {
        const bool several = callsOfTag[tag] > 1;
        int n = 0;
        for (const Call &c : calls) {
            if (c.tag != tag)
                continue;
            ++entryNo;
            ++n;
            AOICallRecord record = callRecord(aoi, tag, c.at, description);
            QString text = tag + QStringLiteral(" (MainProgram)");
            if (several) {
                record.CallNo = u'[' + QString::number(n) + u']';
                text += record.CallNo;
            }
            lad.AOIInstances.push_back(record);
            if (withSelector)
                lad.DataContext.entries.push_back(
                    {text, QStringLiteral("a%1").arg(entryNo, 3, 10, QLatin1Char('0')), kCallImage});
        }
    }
}

} // namespace

bool isAOICall(const QString &element, const QString &aoiName)
{
    return !aoiName.isEmpty() && elementMnemonic(element) == aoiName;
}

QString callInstanceTag(const QString &element)
{
    const QStringList operands = splitOperands(elementOperandList(element));
    return operands.isEmpty() ? QString() : operands.front();
}

void MakeAOIList(Simulator &sim, int aoiIndex)
{
    makeInstances(sim, aoiIndex, true);
}

void MakeAOIList2(Simulator &sim, int aoiIndex)
{
    makeInstances(sim, aoiIndex, false);
}

void MakeAllAOIList(Simulator &sim)
{
    const auto &defns = sim.Types.AOIDefns;
    if (defns.size() <= 1)
        return;
    LadderState &lad = sim.Routines;
    lad.AllAOIInstances.assign(1, AOICallRecord{});
    forEachElementBackwards(lad.LADS, [&](const GridPlace &at, const QString &element) {
        if (!element.contains(u','))
            return;
        for (std::size_t i = 1; i < defns.size(); ++i)
            if (isAOICall(element, defns[i][defnfield::Name]))
                lad.AllAOIInstances.push_back(
                    callRecord(defns[i][defnfield::Name], callInstanceTag(element), at,
                               defns[i][defnfield::Description]));
    });
}

void MakeParRefs(Simulator &sim, const QString &parName)
{
    if (parName.isEmpty())
        return;
    LadderState &lad = sim.Routines;
    forEachElement(lad.LADS, [&](const GridPlace &at, const QString &element) {
        if (!element.contains(parName) || !element.contains(u','))
            return;
        for (const QString &operand : splitOperands(elementOperandList(element))) {
            AOICallRecord r = callRecord(QString(), parName, at, QString());
            r.Mnemonic = elementMnemonic(element);
            r.Operand = operand;
            lad.ParRefs.push_back(r);
        }
    });
}

bool IsItUsed(const Simulator &sim, const QString &aoiParam)
{
    const LadderState &lad = sim.Routines;
    const LadderRoutine *routine = lad.LADS.routine(lad.ProgNo, lad.RoutNo);
    if (!routine || aoiParam.isEmpty())
        return false;
    for (const LadderRung &rung : routine->rungs)
        for (std::size_t e = 1; e < rung.cells.size(); ++e)
            if (rung.cells[e].contains(aoiParam))
                return true;
    return false;
}

void NewAOIName(Simulator &sim, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName)
        return;
    // Each table's field that holds the instruction's name.
    auto rename = [&](auto &table, std::size_t from, std::size_t field) {
        for (std::size_t i = from; i < table.size(); ++i)
            if (table[i][field] == oldName)
                table[i][field] = newName;
    };
    rename(sim.Types.AOIDefns, 1, defnfield::Name);
    rename(sim.Types.AOIPars, 0, parfield::Owner);
    rename(sim.Types.AOITags, 0, aoitagfield::Owner);
    rename(sim.Types.AOIRouts, 0, routfield::Owner);

    for (ProgRow &row : sim.ProgData) {
        QString &text = row[progfield::RungText];
        std::vector<TextEdit> edits;
        for (const TextInstruction &instr : walkInstructions(text))
            if (text.mid(instr.mnemonicStart, instr.mnemonicLength) == oldName)
                edits.push_back({instr.mnemonicStart, instr.mnemonicLength, newName});
        if (!edits.empty())
            text = applyEdits(text, edits);
    }
    // A renamed call becomes the current instruction, so the operand slots
    // name the instruction by its new name.
    forEachElement(sim.Routines.LADS, [&](const GridPlace &at, QString &element) {
        if (!isAOICall(element, oldName))
            return;
        element = newName + element.mid(oldName.size());
        if (sim.Ladder)
            sim.Ladder->SplitInstr({at.prog, at.rout, at.rung, at.elem});
    });
}

void BubbleSort(QStringList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return a < b; });
}

const AOICallRecord *selectedContextCall(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    const int k = lad.DataContext.selected;
    if (k < 2 || k >= int(lad.DataContext.entries.size()) || k - 1 >= int(lad.AOIInstances.size()))
        return nullptr;
    if (lad.DataContext.entries[std::size_t(k)].text.contains(QStringLiteral("<definition>")))
        return nullptr;
    return &lad.AOIInstances[std::size_t(k) - 1];
}

bool GoToContextCall(Simulator &sim)
{
    const AOICallRecord *call = selectedContextCall(sim);
    if (!call)
        return false;
    const AOICallRecord record = *call;
    LadderState &lad = sim.Routines;
    lad.Organizer.CurrentRout = record.Rout;
    lad.Organizer.LatestRout = RoutName4No(sim, record.Prog, record.Rout);
    lad.RungSel = record.Rung;
    lad.InstrSel = record.Elem;
    return true;
}

} // namespace varnholt
