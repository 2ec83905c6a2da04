#include "simulator/files/import/applyimport.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/files/import/namerule.h"
#include "simulator/files/import/removal.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/typetables/namekey.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/typetables/tableops.h"

#include <algorithm>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <variant>

namespace varnholt {

namespace {

// What becomes of one component of the file.
struct Decision {
    ComponentKind kind = ComponentKind::DataType;
    QString importName;
    bool merge = false;   // its rows go into the project
    QString name;         // the name it has in the project (merged, or the one used in its place)
    bool component = false;
    std::optional<QString> description = std::nullopt; // typed into the component's page or its reference row
};

bool isComponent(const ImportPlan &plan, ComponentKind kind, const QString &importName)
{
    return plan.component.kind == kind && NameKey(plan.component.importName) == NameKey(importName);
}

bool projectHas(const TypeTables &t, ComponentKind kind, const QString &name)
{
    return kind == ComponentKind::AddOnInstruction ? AOIExists(t, name) : UDTNameTaken(t, name);
}

Decision decideByRow(const TypeTables &t, const ImportPlan &plan, ComponentKind kind, const QString &importName)
{
    Decision d{kind, importName, false, importName, false};
    if (isComponent(plan, kind, importName)) {
        d.component = true;
        d.merge = true;
        d.name = plan.component.finalName.trimmed();
        d.description = plan.description;
        return d;
    }
    const ImportRow *row = referenceRow(plan, kind, importName);
    const ImportOperation op = row ? row->operation : ImportOperation::Unselected;
    const QString finalName = row ? row->finalName.trimmed() : QString();
    switch (op) {
    case ImportOperation::Create:
    case ImportOperation::Overwrite:
        d.merge = true;
        d.name = finalName;
        d.description = row->description;
        return d;
    case ImportOperation::UseExisting:
        d.name = finalName.isEmpty() ? importName : finalName;
        return d;
    case ImportOperation::Discard:
        return d;
    case ImportOperation::Unselected:
        break;
    }
    d.merge = !projectHas(t, kind, importName);
    return d;
}

Decision decide(const TypeTables &t, const ImportPlan &plan, ComponentKind kind, const QString &importName)
{
    Decision d = decideByRow(t, plan, kind, importName);
    // The data type window keeps an instruction out when any of its
    // instruction rows keeps or discards that name, not only its own row.
    if (d.merge && !d.component && kind == ComponentKind::AddOnInstruction
        && plan.component.kind == ComponentKind::DataType && AOIRefSkipped(plan, importName)) {
        d.merge = false;
        d.name = importName;
    }
    return d;
}

// The head names of a table (field 0 of its head rows), in table order.
template <class Table>
QStringList headNames(const Table &table)
{
    QStringList names;
    for (std::size_t i = 1; i < table.dataEnd(); ++i)
        if (!table[i][Table::kKeyField].isEmpty())
            names.append(table[i][Table::kKeyField]);
    return names;
}

template <class Table>
std::vector<std::size_t> rowsOfKey(const Table &table, const NameKey &key)
{
    std::vector<std::size_t> rows;
    const std::vector<QString> keys = table.carriedKeys();
    bool match = false;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        match = (i > 1 && keys[i] == keys[i - 1]) ? match : key.names(keys[i]);
        if (match)
            rows.push_back(i);
    }
    return rows;
}

QString ownRoutineName(const QString &fullName)
{
    return fullName.mid(fullName.lastIndexOf(u'_') + 1);
}

// The project's name of every imported type that takes another one, so
// the imported rows using it follow.
class Renames {
public:
    void add(const Decision &d)
    {
        if (!d.name.isEmpty() && d.name != d.importName)
            m_to[NameKey(d.importName)] = d.name;
    }
    // A data type text ("Motor", "Motor[4]") with its base name renamed.
    [[nodiscard]] QString follow(const QString &type) const
    {
        if (m_to.empty() || type.isEmpty())
            return type;
        const qsizetype open = type.indexOf(u'[');
        const QString base = open < 0 ? type : type.left(open);
        const auto it = m_to.find(NameKey(base));
        return it == m_to.end() ? type : it->second + (open < 0 ? QString() : type.mid(open));
    }

private:
    std::map<NameKey, QString> m_to;
};

struct Refusal {
    QString message;
};

struct Plan {
    std::vector<Decision> dataTypes;
    std::vector<Decision> instructions;
    Renames renames;
};

QString referenceProblem(const ImportRow &row)
{
    const QString name = row.finalName.trimmed();
    const QString first = QStringLiteral("Failed to import \"%1\".\r\n").arg(row.importName);
    if (name.isEmpty())
        return first + QStringLiteral("Its final name is empty.");
    if (const std::optional<NameRule> broken = firstBrokenFormRule(name, importNameLengthLimit(row.kind)))
        return first + nameRuleText(*broken, QString());
    return QString();
}

// Everything decided and checked before the first row is written.
std::variant<Plan, Refusal> preparePlan(const TypeTables &t, const ImportPlan &plan)
{
    if (const QString problem = importNameProblem(plan.component.finalName, plan.component.kind); !problem.isEmpty())
        return Refusal{problem};
    for (const ImportRow &row : plan.references) {
        const bool named = row.operation == ImportOperation::Create || row.operation == ImportOperation::Overwrite
                           || (row.operation == ImportOperation::UseExisting && !row.finalName.trimmed().isEmpty());
        if (named && !isComponent(plan, row.kind, row.importName))
            if (const QString problem = referenceProblem(row); !problem.isEmpty())
                return Refusal{problem};
    }
    const bool aoi = plan.component.kind == ComponentKind::AddOnInstruction;
    const QStringList offered = aoi ? headNames(t.AOIImpDefns) : headNames(t.UDTImpData);
    if (std::none_of(offered.begin(), offered.end(),
                     [&plan](const QString &n) { return NameKey(plan.component.importName).names(n); }))
        return Refusal{QStringLiteral("Failed to import %1.\r\nThe import holds no %2 of that name.")
                           .arg(plan.component.importName,
                                aoi ? QStringLiteral("instruction") : QStringLiteral("data type"))};
    Plan p;
    for (const QString &name : headNames(t.UDTImpData))
        p.dataTypes.push_back(decide(t, plan, ComponentKind::DataType, name));
    for (const QString &name : headNames(t.AOIImpDefns))
        p.instructions.push_back(decide(t, plan, ComponentKind::AddOnInstruction, name));

    // The data types the project will hold: an instruction may not take one's
    // name, in any letter case. Type names are read without regard to case,
    // so a member or tag of type Leaf would be taken for an instruction
    // leaf, and the saved project would not open again: refused here, before
    // the clash question, since no answer to it could make the import sound.
    std::set<NameKey> typeNames;
    for (const QString &name : headNames(t.UDTData))
        typeNames.insert(NameKey(name));
    std::set<NameKey> merged;
    for (const Decision &d : p.dataTypes) {
        if (!d.merge)
            continue;
        if (!merged.insert(NameKey(d.name)).second)
            return Refusal{QStringLiteral("Failed to import data type %1.\r\nTwo data types of the import would "
                                          "both take that name.").arg(d.name)};
        typeNames.insert(NameKey(d.name));
    }
    merged.clear();
    for (Decision &d : p.instructions) {
        if (!d.merge)
            continue;
        if (typeNames.count(NameKey(d.name))) {
            if (d.component)
                return Refusal{QStringLiteral("Failed to create instruction %1.\r\nThe name must be a unique "
                                              "instruction or data type name.").arg(d.name)};
            d.merge = false; // a reference named like a data type stays out
            d.name = d.importName;
            continue;
        }
        if (!merged.insert(NameKey(d.name)).second)
            return Refusal{QStringLiteral("Failed to import instruction %1.\r\nTwo instructions of the import "
                                          "would both take that name.").arg(d.name)};
    }
    // Nor a data type the name of an instruction the project keeps (an
    // instruction of that name in the import stayed out above).
    for (const Decision &d : p.dataTypes)
        if (d.merge && AOIExists(t, d.name))
            return Refusal{QStringLiteral("Failed to create data type %1.\r\nThe name must be a unique "
                                          "instruction or data type name.").arg(d.name)};
    for (const Decision &d : p.dataTypes)
        p.renames.add(d);
    for (const Decision &d : p.instructions)
        p.renames.add(d);
    return p;
}

bool anyMerged(const std::vector<Decision> &decisions)
{
    for (const Decision &d : decisions)
        if (d.merge)
            return true;
    return false;
}

struct Merged {
    TypeTables types;
    ProgTable progData;
    int routinesPlaced = 0;
    // Of each routine of the new ProgData, its number before (0: placed).
    std::vector<std::vector<int>> routineMap;
};

void step(const ImportHooks &hooks, MergeStep s)
{
    if (hooks.afterStep)
        hooks.afterStep(s);
}

void mergeDataTypes(TypeTables &t, const Plan &p)
{
    std::vector<UDTRow> rows;
    for (const Decision &d : p.dataTypes) {
        if (!d.merge)
            continue;
        const NameKey key(d.name);
        (void)removeItemRows(t.UDTData, key);
        bool head = true;
        for (std::size_t i : rowsOfKey(t.UDTImpData, NameKey(d.importName))) {
            UDTRow row = t.UDTImpData[i];
            if (head) {
                row[udtfield::Name] = d.name;
                if (d.description)
                    row[udtfield::Description] = *d.description;
                head = false;
            } else {
                row[udtfield::DataType] = p.renames.follow(row[udtfield::DataType]);
            }
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty())
        return;
    t.UDTData.appendRows(rows);
    sortItems(t.UDTData);
}

// The routine records an instruction of the project has in ProgData.
QStringList progRoutinesOf(const TypeTables &t, const NameKey &key)
{
    QStringList names;
    for (std::size_t i : rowsOfKey(t.AOIRouts, key))
        if (!t.AOIRouts[i][routfield::Owner].isEmpty() && !t.AOIRouts[i][routfield::Name].isEmpty())
            names << QStringLiteral("AOI_") + t.AOIRouts[i][routfield::Owner] + u'_' + ownRoutineName(t.AOIRouts[i][routfield::Name]);
    return names;
}

void mergeInstructions(Merged &m, const Plan &p, const QString &program,
                       const ImportHooks &hooks)
{
    TypeTables &t = m.types;
    // The project's instructions the import replaces, with their routines.
    QStringList oldRoutines;
    for (const Decision &d : p.instructions)
        if (d.merge) {
            const NameKey key(d.name);
            oldRoutines << progRoutinesOf(t, key);
            (void)DeleteAOIRows(t, d.name);
        }

    std::vector<AOIDefnRow> defns;
    std::vector<AOIParRow> pars;
    std::vector<AOITagRow> tags;
    std::vector<AOIRoutRow> routs;
    for (const Decision &d : p.instructions) {
        if (!d.merge)
            continue;
        const NameKey key(d.importName);
        for (std::size_t i : rowsOfKey(t.AOIImpDefns, key)) {
            AOIDefnRow row = t.AOIImpDefns[i];
            row[defnfield::Name] = d.name;
            if (d.description)
                row[defnfield::Description] = *d.description;
            defns.push_back(std::move(row));
        }
        for (std::size_t i : rowsOfKey(t.AOIImpPars, key)) {
            AOIParRow row = t.AOIImpPars[i];
            row[parfield::Owner] = d.name;
            row[parfield::DataType] = p.renames.follow(row[parfield::DataType]);
            pars.push_back(std::move(row));
        }
        for (std::size_t i : rowsOfKey(t.AOIImpTags, key)) {
            AOITagRow row = t.AOIImpTags[i];
            if (!row[aoitagfield::Owner].isEmpty())
                row[aoitagfield::Owner] = d.name;
            row[aoitagfield::DataType] = p.renames.follow(row[aoitagfield::DataType]);
            tags.push_back(std::move(row));
        }
        for (std::size_t i : rowsOfKey(t.AOIImpRouts, key)) {
            AOIRoutRow row = t.AOIImpRouts[i];
            if (!row[routfield::Owner].isEmpty()) {
                row[routfield::Owner] = d.name;
                if (!row[routfield::Name].isEmpty())
                    row[routfield::Name] = d.name + u'_' + ownRoutineName(row[routfield::Name]);
            }
            routs.push_back(std::move(row));
        }
    }
    if (!defns.empty()) {
        t.AOIDefns.appendRows(defns);
        SortAOIDefns(t.AOIDefns, 1, t.AOIDefns.dataEnd() - 1);
    }
    step(hooks, MergeStep::Definitions);
    if (!pars.empty())
        t.AOIPars.appendRows(pars);
    step(hooks, MergeStep::Parameters);
    if (!tags.empty())
        t.AOITags.appendRows(tags);
    step(hooks, MergeStep::LocalTags);
    if (!routs.empty())
        t.AOIRouts.appendRows(routs);
    step(hooks, MergeStep::Routines);

    ProgRoutineEdit edit(std::move(m.progData));
    (void)edit.remove(oldRoutines);
    std::vector<RoutineRun> runs;
    for (const Decision &d : p.instructions) {
        if (!d.merge)
            continue;
        RoutineRun run{QStringLiteral("AOI_") + d.name, {}};
        for (std::size_t i : rowsOfKey(t.AOIImpRouts, NameKey(d.importName)))
            if (!t.AOIImpRouts[i][routfield::Owner].isEmpty() && !t.AOIImpRouts[i][routfield::Name].isEmpty())
                run.routines.push_back(
                    {i, QStringLiteral("AOI_") + d.name + u'_' + ownRoutineName(t.AOIImpRouts[i][routfield::Name])});
        runs.push_back(std::move(run));
    }
    if (!runs.empty()) {
        const std::optional<int> placed = edit.place(program, t.AOIImpRouts, runs);
        if (!placed) // checked before the merge began
            throw std::logic_error("the current program went away during the import");
        m.routinesPlaced = *placed;
    }
    m.routineMap = edit.oldRoutineNumbers();
    m.progData = edit.take();
    step(hooks, MergeStep::ProgramRoutines);
}

ImportOutcome tell(ImportResult result, const QString &text, const ImportHooks &hooks)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.buttons = platform::MsgButtons::OK;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = hooks.owner;
    (void)platform::dialogs().messageBox(box);
    return ImportOutcome{result, text, 0};
}

bool nothingToImport(const ImportPlan &plan)
{
    switch (plan.component.operation) {
    case ImportOperation::UseExisting:
    case ImportOperation::Discard:
        return true;
    case ImportOperation::Unselected:
        return plan.exists;
    case ImportOperation::Create:
    case ImportOperation::Overwrite:
        break;
    }
    return false;
}

} // namespace

ImportOutcome applyImport(Simulator &sim, const ImportPlan &plan, const ImportHooks &hooks)
{
    if (nothingToImport(plan))
        return ImportOutcome{ImportResult::NothingToImport, QString(), 0};

    std::variant<Plan, Refusal> prepared = preparePlan(sim.Types, plan);
    if (const Refusal *refusal = std::get_if<Refusal>(&prepared))
        return tell(ImportResult::Refused, refusal->message, hooks);
    const Plan &p = std::get<Plan>(prepared);

    // The instructions' routines go to the current program: without one the
    // import is refused before anything is written.
    QString program;
    if (anyMerged(p.instructions)) {
        program = LookUpPN4(sim);
        if (!AOIRoutinePlace(sim.ProgData, program, QStringLiteral("AOI_")))
            return tell(ImportResult::Refused,
                        QStringLiteral("Failed to import the instruction.\r\nThe project has no current program to "
                                       "hold its routines. Nothing was imported."),
                        hooks);
    }

    if (hooks.ConfirmNewWarning && !hooks.ConfirmNewWarning())
        return ImportOutcome{ImportResult::Declined, QString(), 0};

    Merged m{sim.Types, sim.ProgData, 0, {}};
    // The grid can follow the routines moved when it holds what ProgData holds.
    const bool gridFollows = GridFollowsProgData(sim);
    try {
        mergeDataTypes(m.types, p);
        step(hooks, MergeStep::DataTypes);
        mergeInstructions(m, p, program, hooks);
    } catch (const std::bad_alloc &) {
        return tell(ImportResult::Failed,
                    QStringLiteral("There is not enough memory to import the components. Nothing was changed."),
                    hooks);
    } catch (const std::exception &) {
        return tell(ImportResult::Failed,
                    QStringLiteral("The components could not be imported. Nothing was changed."), hooks);
    }

    // The tags of the project as the merged types size them keep to the
    // bound the open, the tag editors and the data type editor keep: a
    // component that grows them past it is refused as they refuse it.
    if (sim.conn.isOpen()) {
        const DataBytes total = tagDatabaseDataBytes(sim.conn, m.types);
        if (!total.status)
            return tell(ImportResult::Failed,
                        QStringLiteral("The components could not be imported: the tag database did not answer (%1). "
                                       "Nothing was changed.")
                            .arg(total.status.error),
                        hooks);
        const QString what =
            QStringLiteral("The tags of this project, with the %1 '%2' as imported,")
                .arg(plan.component.kind == ComponentKind::AddOnInstruction ? QStringLiteral("Add-On Instruction")
                                                                              : QStringLiteral("data type"),
                     plan.component.finalName.trimmed());
        if (const QString refused = projectDataRefusal(total.bytes, what); !refused.isEmpty())
            return tell(ImportResult::Refused,
                        QStringLiteral("Failed to import the components.\r\n") + refused
                            + QStringLiteral(" Nothing was imported."),
                        hooks);
        // And what else the open would judge of the project with the merged
        // types: how deep its tags' values lie, what a save would write.
        if (const QString refused = checkProjectChange(sim, m.types); !refused.isEmpty())
            return tell(ImportResult::Refused,
                        QStringLiteral("Failed to import the components.\r\n") + refused
                            + QStringLiteral(" Nothing was imported."),
                        hooks);
    }

    // The commit: whole tables swapped in, nothing left half-written.
    std::swap(sim.Types, m.types);
    std::swap(sim.ProgData, m.progData);
    sim.Routines.MaxRoutNo += m.routinesPlaced;
    sim.FileChgd = true;
    // The element grid and the routine numbers from the new ProgData, before
    // the organizer lists them: only the routines placed are split anew.
    if (gridFollows)
        ReloadLADS(sim, m.routineMap);
    else
        LoadLADS(sim);
    if (hooks.views) {
        for (const QString &name : headNames(sim.Types.AOIDefns))
            if (!hooks.views->hasAOIPicture(name))
                hooks.views->addAOIPicture(name, aoiButtonLines(name));
        sim.COTree.Skip4FileNew = true;
        hooks.views->LoadTreeView();
        hooks.views->FillTreeView();
    }
    return ImportOutcome{ImportResult::Applied, QString(), m.routinesPlaced};
}

} // namespace varnholt
