#include "simulator/ladder/model/operandrewrite.h"

#include "simulator/ladder/model/gridwalk.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {

namespace {

// Which operands (from 1) of an instruction take which member of its tag.
struct PresetOperands {
    int tag;
    int first;
    const char *firstMember;
    int second; // 0: none
    const char *secondMember;
};

const PresetOperands *presetOperands(const QString &mnemonic)
{
    static const PresetOperands timer{1, 2, ".PRE", 3, ".ACC"};
    static const PresetOperands sequencer{4, 5, ".LEN", 6, ".POS"};
    static const PresetOperands shift{2, 4, ".LEN", 0, nullptr};
    static const PresetOperands file{3, 4, ".LEN", 5, ".POS"};
    static const struct {
        const char *mnemonic;
        const PresetOperands *operands;
    } table[] = {
        {"TON", &timer},     {"TOF", &timer},     {"RTO", &timer},     {"CTU", &timer},  {"CTD", &timer},
        {"SQI", &sequencer}, {"SQO", &sequencer}, {"SQC", &sequencer}, {"AVE", &sequencer}, {"STD", &sequencer},
        {"BSL", &shift},     {"BSR", &shift},     {"FFL", &file},      {"FFU", &file},   {"LFL", &file},
        {"LFU", &file},      {"SQL", &file},      {"SRT", &file},
    };
    for (const auto &row : table)
        if (mnemonic == QLatin1String(row.mnemonic))
            return row.operands;
    return nullptr;
}

// New texts for the preset operands of one instruction, as (operand index
// from 0, text); empty when the instruction has none or too few operands.
std::vector<std::pair<int, QString>> presetValues(const QString &mnemonic, const QStringList &operands,
                                                  const QString &instanceTag, const ValueLookup &lookUp)
{
    std::vector<std::pair<int, QString>> values;
    const PresetOperands *p = presetOperands(mnemonic);
    const int needed = p ? std::max(p->first, p->second) : 0;
    if (!p || operands.size() < needed)
        return values;
    const QString tag = operands[p->tag - 1].trimmed();
    const QString base = instanceTag.isEmpty() ? tag : instanceTag + u'.' + tag;
    auto add = [&](int operand, const char *member) {
        const QString value = lookUp(base + QLatin1String(member));
        if (!value.isEmpty())
            values.push_back({operand - 1, value});
    };
    add(p->first, p->firstMember);
    if (p->second > 0)
        add(p->second, p->secondMember);
    return values;
}

// The type of the tag or member an instruction operand names, by its path.
constexpr const char *kInstanceTypeSql = "SELECT DataType0 FROM Table00 WHERE ProgName0 = ? AND Tagname = ?";
constexpr const char *kInstanceMemberTypeSql = "SELECT DataType1 FROM Table01 WHERE ProgName1 = ? AND Col1 = ?";

} // namespace

QString aoiOfRoutine(const QString &routineName)
{
    if (!routineName.startsWith(QStringLiteral("AOI_")))
        return QString();
    const qsizetype last = routineName.lastIndexOf(u'_');
    return last > 4 ? routineName.mid(4, last - 4) : QString();
}

void UpdateRungPresets(Simulator &sim, const QString &aoiName, const QString &instanceTag, const ValueLookup &lookUp)
{
    LadderState &lad = sim.Routines;
    QString aoi = aoiName;
    if (!instanceTag.isEmpty() && aoi.isEmpty())
        aoi = aoiOfRoutine(RoutName4No(sim, lad.ProgNo, lad.RoutNo));
    if (!instanceTag.isEmpty() && aoi.isEmpty())
        return; // no routine is known to hold that instance's logic
    auto touched = [&](const QString &routineName) {
        return instanceTag.isEmpty() || aoiOfRoutine(routineName) == aoi;
    };

    QString routine;
    for (std::size_t i = 0; i + 1 < sim.ProgData.size(); ++i) {
        ProgRow &row = sim.ProgData[i];
        if (!row[progfield::ProgName].isEmpty())
            routine.clear();
        if (!row[progfield::RoutName].isEmpty())
            routine = row[progfield::RoutName];
        QString &text = row[progfield::RungText];
        if (text.isEmpty() || !touched(routine))
            continue;
        std::vector<TextEdit> edits;
        for (const TextInstruction &instr : walkInstructions(text)) {
            QStringList operands;
            for (const auto &[start, length] : instr.operands)
                operands << text.mid(start, length);
            const QString mnemonic = text.mid(instr.mnemonicStart, instr.mnemonicLength);
            for (const auto &[operand, value] : presetValues(mnemonic, operands, instanceTag, lookUp))
                edits.push_back({instr.operands[std::size_t(operand)].first, instr.operands[std::size_t(operand)].second, value});
        }
        if (!edits.empty())
            text = applyEdits(text, edits);
    }

    forEachElement(lad.LADS, [&](const GridPlace &at, QString &element) {
        const QString mnemonic = elementMnemonic(element);
        if (!presetOperands(mnemonic) || !touched(RoutName4No(sim, at.prog, at.rout)))
            return;
        QStringList operands = splitOperands(elementOperandList(element));
        const auto values = presetValues(mnemonic, operands, instanceTag, lookUp);
        if (values.empty())
            return;
        for (const auto &[operand, value] : values)
            operands[operand] = value;
        element = joinElement(mnemonic, operands);
    });
}

void UpdateRungPresets(Simulator &sim, const QString &aoiName, const QString &instanceTag)
{
    UpdateRungPresets(sim, aoiName, instanceTag, [&sim](const QString &path) { return LookUpVal(sim, path); });
}

QString replaceWholeName(const QString &text, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(oldName); at >= 0; at = text.indexOf(oldName, at + 1)) {
        const qsizetype end = at + oldName.size();
        const bool startsName = at == 0 || (!isTagNameChar(text[at - 1]) && text[at - 1] != u'.' && text[at - 1] != u':');
        const bool endsName =
            end == text.size() || (!isTagNameChar(text[end]) && text[end] != u':' && text[end] != u'(');
        if (!startsName || !endsName || at < from)
            continue;
        out += text.mid(from, at - from) + newName;
        from = end;
    }
    return out + text.mid(from);
}

void LADSReplace(Simulator &sim, const QString &oldName, const QString &newName, const RoutineFilter &inRoutine)
{
    if (oldName.isEmpty() || oldName == newName)
        return;
    LadderGrid &grid = sim.Routines.LADS;
    for (int p = 1; p < int(grid.programs.size()); ++p) {
        auto &routines = grid.programs[std::size_t(p)].routines;
        for (int r = 1; r < int(routines.size()); ++r) {
            if (inRoutine && !inRoutine(RoutName4No(sim, p, r)))
                continue;
            for (LadderRung &rung : routines[std::size_t(r)].rungs) {
                if (!rung.keptText.isEmpty())
                    rung.keptText = replaceWholeName(rung.keptText, oldName, newName);
                for (std::size_t e = 1; e < rung.cells.size(); ++e) {
                    QString &element = rung.cells[e];
                    const qsizetype comma = element.indexOf(u',');
                    if (comma < 0 || branchMark(element) != BranchMark::None)
                        continue;
                    element = element.left(comma + 1) + replaceWholeName(element.mid(comma + 1), oldName, newName);
                }
            }
        }
    }
}

QString CurrentInstr(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    if (lad.InstrSel < 0)
        return QString();
    return elementMnemonic(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel));
}

QString operandScope(const Simulator &sim)
{
    const QString program = ProgName4No(sim, sim.Routines.ProgNo);
    return program.isEmpty() ? sim.ProgTagsVisible : program;
}

bool TagIsOfAOIType(Simulator &sim, const QString &instanceTag, const QString &mnemonic)
{
    // The instance is the tag the operand names: the routine's program's
    // tag of that name, else the controller's ("(C)": the controller's only).
    QString name = instanceTag;
    const qsizetype mark = name.indexOf(QStringLiteral("(C)"));
    if (mark >= 0)
        name = name.left(mark).trimmed();
    QStringList scopes{kControllerScope};
    if (mark < 0 && operandScope(sim) != kControllerScope)
        scopes.prepend(operandScope(sim));
    for (const QString &scope : scopes) {
        const platform::db::Rows base =
            sim.conn.query(QString::fromLatin1(kInstanceTypeSql),
                           {scope, name});
        const platform::db::Rows members =
            sim.conn.query(QString::fromLatin1(kInstanceMemberTypeSql),
                           {scope, name});
        if (!base || !members)
            return false;
        if (base.empty() && members.empty())
            continue;
        bool answer = !base.empty() && base.rows.front()[u"DataType0"] == mnemonic;
        for (const platform::db::Row &row : members.rows)
            if (row[u"DataType1"] == mnemonic)
                answer = true;
        return answer;
    }
    return false;
}

bool IsAOILocalTag(const Simulator &sim, const QString &tagName)
{
    const LadderState &lad = sim.Routines;
    const QString aoi = aoiOfRoutine(RoutName4No(sim, lad.ProgNo, lad.RoutNo));
    if (aoi.isEmpty())
        return false;
    const auto &tags = sim.Types.AOITags;
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i][aoitagfield::Owner] == aoi && tags[i][aoitagfield::Name] == tagName)
            return true;
    return false;
}

QString AOILocalTagType(const Simulator &sim, const QString &tagName)
{
    const LadderState &lad = sim.Routines;
    const QString aoi = aoiOfRoutine(RoutName4No(sim, lad.ProgNo, lad.RoutNo));
    if (aoi.isEmpty())
        return {};
    const auto &tags = sim.Types.AOITags;
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i][aoitagfield::Owner] == aoi && tags[i][aoitagfield::Name] == tagName)
            return tags[i][aoitagfield::DataType];
    return {};
}

QStringList OperandRewriteStatementTexts()
{
    return {QString::fromLatin1(kInstanceTypeSql), QString::fromLatin1(kInstanceMemberTypeSql)};
}

} // namespace varnholt
