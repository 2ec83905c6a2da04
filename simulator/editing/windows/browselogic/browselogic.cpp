/*
 * Turns the program, task, type and tag tables into one flat list of tree nodes, then answers
 * searches and jumps from that list alone. FillLogicTree makes a TreeFill, which indexes the
 * descriptions when it is constructed; run then walks the program rows once, carrying the current
 * program, routine and Add-On Instruction from row to row. rungInstructions cuts up the rung text,
 * and LookUpDescr finds the text for each operand. Nodes name their parent by its position in the
 * list, and a parent is added before its children, so nodes may be appended but not moved.
 */
#include "simulator/editing/windows/browselogic/browselogic.h"

#include "simulator/state/progfields.h"
#include "simulator/state/tablefields.h"
#include "simulator/state/simulator.h"

namespace varnholt {

namespace {

// Stands in for each operand list while a rung is parsed, so that a split on it leaves the
// mnemonics. It has no parentheses of its own, so the search for the next "(" does not stop at it.
const QString kMarker = QStringLiteral("ZZPPMMNNN");

// The partner of the "(" at open, counting nested pairs; -1 when it has none.
int closingParen(const QString &text, int open)
{
    // The "(" at open is counted too: for "(a+(b))" the depth runs 1, 2, 1, 0, and the last ")" is
    // the partner.
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace

// Operand list k belongs to piece k, the text in front of it. "[XIC(a),XIO(b)]OTE(c);" leaves the
// pieces "[XIC", ",XIO", "]OTE" and ";", which give elements 2, 4 and 6, the branch marks taking
// 1, 3 and 5. The last piece has no operand list and is dropped.
std::vector<RungInstruction> rungInstructions(const QString &rungText)
{
    QString text = rungText;
    text.remove(u' ');
    QStringList operandLists;
    while (text.contains(u'(') && text.contains(u')')) {
        const int open = text.indexOf(u'(');
        const int close = closingParen(text, open);
        if (close < 0)
            break; // a damaged rung: keep what came before
        operandLists << text.mid(open + 1, close - open - 1);
        // The outermost pair goes together with all it encloses, so the inner parentheses of
        // "CPT(x,(a+b))" stay in the operand list. Each round removes at least one "(", which ends
        // the loop.
        text = text.left(open) + kMarker + text.mid(close + 1);
    }
    const QStringList pieces = text.split(kMarker);
    std::vector<RungInstruction> out;
    int counter = 0;
    for (int k = 0; k < operandLists.size(); ++k) {
        QString piece = pieces[k];
        int stripped = 0;
        while (stripped < piece.size() && (piece[stripped] == u'[' || piece[stripped] == u',' || piece[stripped] == u']'))
            ++stripped;
        // One element for the instruction and one for each mark before it, added to the running
        // count of the rung.
        counter += 1 + stripped;
        // An empty list, as in "NOP()", gives an empty operand but still a node and an element
        // number.
        out.push_back({operandLists[k].section(u',', 0, 0), piece.mid(stripped), counter});
    }
    return out;
}

// first stays at the row where the name first came up, while last and the texts follow each later
// row. A name in rows 3 and 8 ends with first 3, last 8 and the texts of row 8. Lookups compare a
// member's last with its owner's first to see that the member occurs below the owner.
void DescrIndex::note(Table &t, const QString &name, int row, const QString &descr, const QString &type)
{
    auto it = t.find(name);
    if (it == t.end())
        it = t.insert(name, Rows{row, row, {}, {}});
    it->last = row;
    it->descr = descr;
    it->type = type;
}

DescrIndex::DescrIndex(const Simulator &sim)
{
    // Every row is read, the last one included, those of element runs too,
    // each numbered as the record it stands for.
    int i = 0;
    // Row 0 is counted but not indexed, in line with the loops below that start at 1. Both tag
    // tables use the same row numbers.
    sim.TagStaging.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        if (i > 0) {
            note(m_tags, t.Name, i, t.Description, t.DataType);
            note(m_tags2, u.MemberName, i, u.MemberDescription, u.MemberType);
        }
        ++i;
        return true;
    });
    const auto &udt = sim.Types.UDTData;
    for (std::size_t i = 1; i < udt.size(); ++i) {
        // Only a row with a type name makes a header, but every row notes its member, if need be
        // under an empty name. That is why typeLookups tests for an empty member first.
        if (!udt[i][udtfield::Name].isEmpty())
            note(m_udtHeaders, udt[i][udtfield::Name], int(i), udt[i][udtfield::Description]);
        note(m_udtMembers, udt[i][udtfield::MemberName], int(i), udt[i][udtfield::MemberDescription]);
    }
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        note(m_aoiDefns, sim.Types.AOIDefns[i][defnfield::Name], int(i), sim.Types.AOIDefns[i][defnfield::Description]);
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i) {
        const auto &r = sim.Types.AOIPars[i];
        m_aoiParts.insert(r[parfield::Owner] + u'\n' + r[parfield::Name], r[parfield::Description]);
    }
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i) {
        const auto &r = sim.Types.AOITags[i];
        // Inserted after the parameters, so a local tag with the same owner and name replaces the
        // parameter's text.
        m_aoiParts.insert(r[aoitagfield::Owner] + u'\n' + r[aoitagfield::Name], r[aoitagfield::Description]);
    }
}

// d and q change only on a match, so what the caller found earlier stays when the type is unknown.
// An Add-On Instruction's text replaces that of a data type with the same name.
void DescrIndex::typeLookups(const QString &type, const QString &member, QString &d, QString &q) const
{
    if (const auto h = m_udtHeaders.find(type); h != m_udtHeaders.end()) {
        d = h->descr;
        if (!member.isEmpty())
            if (const auto m = m_udtMembers.find(member); m != m_udtMembers.end() && m->last > h->first)
                q = m->descr;
    }
    if (const auto a = m_aoiDefns.find(type); a != m_aoiDefns.end())
        d = a->descr;
    if (const auto p = m_aoiParts.find(type + u'\n' + member); p != m_aoiParts.end())
        q = *p;
}

// Later matches win: first the two tag tables, then the data type of the tag found, then the name
// itself read as a type. The separating space is always there, so an unknown name gives " " and
// not an empty string.
QString DescrIndex::LookUpDescr(const QString &text) const
{
    QString p = text.trimmed();
    QString m;
    if (p.contains(u'.')) {
        m = p.mid(p.lastIndexOf(u'.') + 1);
        bool numeric = false;
        m.toDouble(&numeric);
        p = p.left(p.lastIndexOf(u'.'));
        // A number at the end is not a member name, so the part before it is used: "Tank.Status.3"
        // looks up "Tank" with member "Status", and "Word.3" looks up "Word" alone. "A.B.C" keeps
        // "A.B" with member "C".
        if (numeric) {
            m.clear();
            if (p.contains(u'.')) {
                m = p.mid(p.lastIndexOf(u'.') + 1);
                p = p.left(p.lastIndexOf(u'.'));
            }
        }
    }
    QString d, q, t;
    for (const Table *table : {&m_tags, &m_tags2}) {
        const auto named = table->find(p);
        if (named == table->end())
            continue;
        d = named->descr;
        t = named->type;
        if (!m.isEmpty())
            if (const auto mem = table->find(m); mem != table->end() && mem->last > named->first)
                q = mem->descr;
    }
    if (!t.isEmpty())
        typeLookups(t, m, d, q);
    // An empty name names nothing (an instruction without operands).
    if (!p.isEmpty())
        typeLookups(p, m, d, q);
    return d + u' ' + q;
}

// Find Next searches this joined string, so a search text may run across two columns, such as an
// operand followed by its mnemonic.
QString BrowseNode::text() const
{
    return logic + u' ' + langElem + u' ' + descr;
}

namespace {

// Position 0 is taken by "Main Task", so a 0 in m_aoiNodes or m_taskNodes means that no node has
// been made yet; the two folders use -1 for this. run moves the list out, so an object is good for
// one run.
class TreeFill {
public:
    explicit TreeFill(const Simulator &sim) : m_sim(sim), m_descr(sim) {}

    std::vector<BrowseNode> run()
    {
        m_nodes.push_back(node(BrowseKind::Task, -1, browseimage::Task, QStringLiteral("Main Task")));
        // Has to come before the first program row, because holderOf reads the schedule it
        // collects.
        noteSchedules();
        int routineNode = -1;
        bool aoiRoutine = false;
        QString program, mainRoutine, aoi;
        for (const ProgRow &row : m_sim.ProgData) {
            // One row may name a program, name a routine and hold a rung all at once, so these are
            // three separate tests, in the order in which the nodes nest.
            if (!row[progfield::ProgName].isEmpty()) {
                program = row[progfield::ProgName];
                mainRoutine = row[progfield::MainRoutine];
                m_programNode = add(node(BrowseKind::Program, holderOf(program), browseimage::Program, program));
                m_nodes[std::size_t(m_programNode)].program = program;
                // Without this, rungs ahead of the new program's first routine would be hung under
                // the previous program's last one; now they are skipped.
                routineNode = -1;
            }
            if (const QString rout = row[progfield::RoutName]; !rout.isEmpty()) {
                aoiRoutine = rout.startsWith(QLatin1String("AOI_"));
                routineNode = aoiRoutine ? addAOIRoutine(program, rout, aoi) : addRoutine(program, rout, mainRoutine);
            }
            if (!row[progfield::RungText].isEmpty() && routineNode >= 0)
                addRung(routineNode, row, aoiRoutine ? aoi : QString());
        }
        return std::move(m_nodes);
    }

private:
    static BrowseNode node(BrowseKind kind, int parent, int image, const QString &logic)
    {
        BrowseNode n;
        n.kind = kind;
        n.parent = parent;
        n.image = image;
        n.logic = logic;
        return n;
    }
    int add(BrowseNode n)
    {
        m_nodes.push_back(std::move(n));
        return int(m_nodes.size()) - 1;
    }
    // Which task schedules each program (the first that does, names
    // compared ignoring case as the organizer does), and which task is the
    // one the scan runs: its programs stand under "Main Task".
    void noteSchedules()
    {
        // A task name holds for the rows below it until the next name. With no continuous task
        // m_mainTask stays empty, equals no noted task, and each scheduling task gets its own
        // node.
        QString task;
        for (const TaskRow &row : m_sim.TaskData) {
            if (!row[taskfield::Name].isEmpty()) {
                task = row[taskfield::Name];
                if (m_mainTask.isEmpty() && row[taskfield::Type].toUpper() == QLatin1String("CONTINUOUS"))
                    m_mainTask = task;
            }
            if (const QString prog = row[taskfield::ScheduledProgram]; !prog.isEmpty() && !task.isEmpty()
                && !m_taskOf.contains(prog.toLower()))
                m_taskOf.insert(prog.toLower(), task);
        }
    }
    // The node a program stands under: "Main Task" for the scanned task's,
    // a node of its own task's name for another task's, the unscheduled
    // folder for a program no task schedules.
    int holderOf(const QString &program)
    {
        const auto task = m_taskOf.constFind(program.toLower());
        if (task == m_taskOf.cend())
            return unscheduledFolder();
        if (*task == m_mainTask)
            return 0;
        // The reference stays good across add, which grows m_nodes and not this hash.
        int &holder = m_taskNodes[*task];
        if (holder == 0)
            holder = add(node(BrowseKind::Task, -1, browseimage::Task, *task));
        return holder;
    }
    int unscheduledFolder()
    {
        if (m_unscheduledFolder < 0)
            m_unscheduledFolder =
                add(node(BrowseKind::Folder, 0, browseimage::Program, QStringLiteral("Unscheduled Programs / Phases")));
        return m_unscheduledFolder;
    }
    int addRoutine(const QString &program, const QString &rout, const QString &mainRoutine)
    {
        // This comparison heeds case, unlike the program names in holderOf.
        BrowseNode n = node(BrowseKind::Routine, m_programNode,
                            rout == mainRoutine ? browseimage::MainRoutine : browseimage::Routine, rout);
        n.descr = m_descr.LookUpDescr(rout);
        n.program = program;
        n.routine = rout;
        n.rungIndex = 0;
        return add(n);
    }
    int addAOIRoutine(const QString &program, const QString &rout, QString &aoi)
    {
        // The split is at the last underscore, so an instruction's name may contain some: in
        // "AOI_My_Valve_Logic" last is 12, aoi becomes "My_Valve" and own "Logic". In "AOI_Logic"
        // the only underscore is the prefix's, at 3, and aoi is empty. The caller keeps aoi for
        // the rungs that follow.
        const int last = rout.lastIndexOf(u'_');
        aoi = last > 3 ? rout.mid(4, last - 4) : QString();
        const QString own = rout.mid(last + 1);
        if (m_aoiFolder < 0) {
            // Called for its side effect: the unscheduled folder then stands before this one, even
            // if it holds no program.
            unscheduledFolder();
            m_aoiFolder = add(node(BrowseKind::Folder, 0, browseimage::Program, QStringLiteral("Add-On Instructions")));
        }
        int &aoiNode = m_aoiNodes[aoi];
        if (aoiNode == 0) {
            // The first routine met lends the instruction's node its identity, so Go To on that
            // node opens this routine.
            BrowseNode a = node(BrowseKind::AOI, m_aoiFolder, browseimage::AOI, aoi);
            a.descr = m_descr.LookUpDescr(aoi + u'.' + own);
            a.program = program;
            a.routine = rout;
            a.rungIndex = 0;
            aoiNode = add(a);
        }
        BrowseNode r = node(BrowseKind::AOIRoutine, aoiNode,
                            own == QLatin1String("Logic") ? browseimage::MainRoutine : browseimage::Routine, own);
        r.program = program;
        r.routine = rout;
        r.rungIndex = 0;
        return add(r);
    }
    void addRung(int routineNode, const ProgRow &row, const QString &aoi)
    {
        // This reference points into m_nodes, which add may reallocate. Program and routine are
        // therefore copied into rung first, and the instructions below read them from rung.
        const BrowseNode &routine = m_nodes[std::size_t(routineNode)];
        QString number = row[progfield::RungNumber];
        if (number.isEmpty())
            number = QStringLiteral("0");
        BrowseNode rung = node(BrowseKind::Rung, routineNode, browseimage::Rung, QStringLiteral("Rung ") + number);
        rung.program = routine.program;
        rung.routine = routine.routine;
        rung.rungIndex = number.toInt();
        const int rungNode = add(rung);
        for (const RungInstruction &instr : rungInstructions(row[progfield::RungText])) {
            BrowseNode n = node(BrowseKind::Instruction, rungNode, browseimage::Instruction, instr.operand);
            n.langElem = instr.mnemonic;
            // Inside an Add-On Instruction an operand is one of its parts: "Start" in "Motor" is
            // looked up as "Motor.Start".
            n.descr = m_descr.LookUpDescr(aoi.isEmpty() ? instr.operand : aoi + u'.' + instr.operand);
            n.program = rung.program;
            n.routine = rung.routine;
            n.rungIndex = rung.rungIndex;
            n.elem = instr.elem;
            add(n);
        }
    }

    const Simulator &m_sim;
    DescrIndex m_descr;
    std::vector<BrowseNode> m_nodes;
    int m_programNode = 0;
    int m_aoiFolder = -1;
    int m_unscheduledFolder = -1;
    QHash<QString, int> m_aoiNodes;
    QHash<QString, QString> m_taskOf; // program name in small letters -> task
    QString m_mainTask;
    QHash<QString, int> m_taskNodes;
};

} // namespace

std::vector<BrowseNode> FillLogicTree(const Simulator &sim)
{
    return TreeFill(sim).run();
}

// The second pass covers the selected node again, so a sole match is found each time. An empty
// text would match any node; the caller has to rule it out.
std::optional<int> findNextNode(const std::vector<BrowseNode> &nodes, int selected, const QString &findText)
{
    const QString wanted = findText.toUpper();
    const auto search = [&](int from) -> std::optional<int> {
        for (int i = from; i < int(nodes.size()); ++i)
            if (nodes[std::size_t(i)].text().toUpper().contains(wanted))
                return i;
        return std::nullopt;
    };
    if (selected >= 0)
        if (const auto hit = search(selected + 1))
            return hit;
    return search(1);
}

QString notFoundMessage(const QString &findText)
{
    return u'\'' + findText + QStringLiteral("' was not found.");
}

// Task, folder and program nodes have no routine and give nullopt. A routine node gives rung 0 and
// element 0, an instruction node its own rung and element.
std::optional<BrowseTarget> goToTarget(const std::vector<BrowseNode> &nodes, int selected)
{
    if (selected < 0 || selected >= int(nodes.size()))
        return std::nullopt;
    const BrowseNode &n = nodes[std::size_t(selected)];
    if (n.routine.isEmpty())
        return std::nullopt;
    return BrowseTarget{n.program, n.routine, std::max(n.rungIndex, 0), n.elem};
}

} // namespace varnholt
