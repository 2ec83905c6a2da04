/*
 * Builds the controller organizer as a flat vector of nodes, with a hash of child lists for the
 * shown order and a hash from key to index. LoadTreeView lays down the fixed skeleton, and
 * FillTreeView then hangs tasks, programs, routines, data types, instructions and trends on it
 * from the project's tables. Both go through add, which settles the key, the parent and the place
 * among the siblings. Nodes refer to one another by vector index, so appending leaves indexes
 * valid while remove renumbers them and rewrites all three containers together.
 */
#include "simulator/state/organizertree.h"

#include "simulator/state/progfields.h"

#include <algorithm>

namespace varnholt {

namespace {

// Must match the skeleton entry letter for letter, since FillTreeView finds that node by this
// text. It also serves as owner and key prefix of the programs listed there.
const QString kUnscheduled = QStringLiteral("Unscheduled Programs/Phases");
const QString kProgramTags = QStringLiteral("Program Tags");
const QString kAoiTags = QStringLiteral("Parameters and Local Tags");

// The skeleton every project shows: key (= text) and the key of its parent.
// The I/O module windows address slots 1 to 4 by position (15 to 18), so the
// order is fixed.
const char *const kSkeleton[][2] = {
    {"Controller", nullptr},
    {"Controller Tags", "Controller"},
    {"Controller Fault Handler", "Controller"},
    {"Power-Up Handler", "Controller"},
    {"Tasks", nullptr},
    {"Unscheduled Programs/Phases", "Tasks"},
    {"Motion Groups", nullptr},
    {"Ungrouped Axes", "Motion Groups"},
    {"Add-On Instructions", nullptr},
    {"Data Types", nullptr},
    {"Trends", nullptr},
    {"I/O Configuration", nullptr},
    {"5120 Backplane, 5120-A10", "I/O Configuration"},
    {"[0] 5120-L63", "5120 Backplane, 5120-A10"},
    {"[1] 5120-IB16", "5120 Backplane, 5120-A10"},
    {"[2] 5120-OB16D", "5120 Backplane, 5120-A10"},
    {"[3] 5120-IB16", "5120 Backplane, 5120-A10"},
    {"[4] 5120-OB16D", "5120 Backplane, 5120-A10"},
    {"[5] 5120-IG16/A", "5120 Backplane, 5120-A10"},
    {"[6] 5120-OG16/A", "5120 Backplane, 5120-A10"},
    {"[7] 5120-IF8", "5120 Backplane, 5120-A10"},
    {"[8] 5120-OF4", "5120 Backplane, 5120-A10"},
};

// The name becomes part of a qualified key, so changing one changes the keys of nodes whose plain
// key was already taken.
QString kindName(OrgKind kind)
{
    switch (kind) {
    case OrgKind::Skeleton: return QStringLiteral("Skeleton");
    case OrgKind::Task: return QStringLiteral("Task");
    case OrgKind::Program: return QStringLiteral("Program");
    case OrgKind::ProgramTags: return QStringLiteral("ProgramTags");
    case OrgKind::Routine: return QStringLiteral("Routine");
    case OrgKind::Category: return QStringLiteral("Category");
    case OrgKind::DataType: return QStringLiteral("DataType");
    case OrgKind::AOIType: return QStringLiteral("AOIType");
    case OrgKind::AOI: return QStringLiteral("AOI");
    case OrgKind::AOITags: return QStringLiteral("AOITags");
    case OrgKind::AOIRoutine: return QStringLiteral("AOIRoutine");
    case OrgKind::Trend: return QStringLiteral("Trend");
    }
    return QString();
}

} // namespace

void OrganizerTree::LoadTreeView()
{
    // All three containers are emptied together. A key left in m_byKey would make uniqueKey
    // qualify the skeleton's keys, and the lookups by plain key would miss them.
    m_nodes.clear();
    m_children.clear();
    m_byKey.clear();
    m_caption.clear();
    for (const auto &entry : kSkeleton) {
        const QString key = QString::fromLatin1(entry[0]);
        const int parent = entry[1] ? find(QString::fromLatin1(entry[1])) : -1;
        const int node = add(parent, Place::LastChild, OrgKind::Skeleton, QString(), key, key, orgimage::Folder);
        m_nodes[std::size_t(node)].expandedImage = orgimage::FolderOpen;
        m_nodes[std::size_t(node)].expanded = true;
    }
}

// Scans by identity rather than key, because a node whose plain key was taken carries a qualified
// one. The comparison is case-sensitive.
int OrganizerTree::find(OrgKind kind, const QString &owner, const QString &text) const
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].kind == kind && m_nodes[i].owner == owner && m_nodes[i].text == text)
            return int(i);
    return -1;
}

std::vector<int> OrganizerTree::children(int parent) const
{
    // A node without children has no entry in the hash, and value then gives an empty list. The
    // result is a copy, so the tree may change while a caller walks it.
    return m_children.value(parent);
}

std::vector<int> OrganizerTree::remove(const QString &key)
{
    const int top = find(key);
    if (top < 0)
        return {};
    // Marks the node and all its descendants first, using a stack instead of recursion; nothing is
    // moved until the whole set is known.
    std::vector<bool> gone(m_nodes.size(), false);
    std::vector<int> stack{top};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        gone[std::size_t(i)] = true;
        for (int child : m_children.value(i))
            stack.push_back(child);
    }
    std::vector<int> newIndex(m_nodes.size(), -1);
    std::vector<OrgNode> kept;
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (!gone[i]) {
            // The size before the push is the node's new index. With six nodes where 2 and its
            // child 4 go, the map becomes 0, 1, -1, 2, -1, 3.
            newIndex[i] = int(kept.size());
            kept.push_back(std::move(m_nodes[i]));
        }
    // The child lists are rebuilt under the new numbers: lists of removed parents are dropped, the
    // removed top node falls out of its parent's list, and the roots keep their key -1.
    QHash<int, std::vector<int>> children;
    for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
        if (it.key() >= 0 && gone[std::size_t(it.key())])
            continue;
        std::vector<int> siblings;
        for (int c : it.value())
            if (!gone[std::size_t(c)])
                siblings.push_back(newIndex[std::size_t(c)]);
        children.insert(it.key() < 0 ? it.key() : newIndex[std::size_t(it.key())], std::move(siblings));
    }
    // Keys stay as they were, including qualified ones, even if the removal has freed the plain
    // key; just the indexes behind them change.
    m_byKey.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        OrgNode &n = kept[i];
        // A node that stays has a parent that stays, since removal takes whole subtrees, so the
        // mapped index is valid here.
        if (n.parent >= 0)
            n.parent = newIndex[std::size_t(n.parent)];
        m_byKey.insert(n.key, int(i));
    }
    m_nodes = std::move(kept);
    m_children = std::move(children);
    return newIndex;
}

// The first node to ask for a key gets it plain. If program Main holds "Main\Main" and its routine
// Main wants the same, the routine gets "Routine:Main\Main\Main"; a further clash on that appends
// "#2", then "#3".
QString OrganizerTree::uniqueKey(OrgKind kind, const QString &owner, const QString &key) const
{
    if (!m_byKey.contains(key))
        return key;
    const QString qualified = kindName(kind) + u':' + owner + u'\\' + key;
    QString candidate = qualified;
    for (int n = 2; m_byKey.contains(candidate); ++n)
        candidate = qualified + u'#' + QString::number(n);
    return candidate;
}

// For LastChild, relative is the parent, or -1 for a root. For Before and After it is a sibling
// and must be a valid index, because its parent is read from it.
int OrganizerTree::add(int relative, Place place, OrgKind kind, const QString &owner, const QString &key,
                       const QString &text, int image)
{
    OrgNode node;
    node.key = uniqueKey(kind, owner, key);
    node.text = text;
    node.image = image;
    node.kind = kind;
    node.owner = owner;
    node.parent = place == Place::LastChild ? relative : m_nodes[std::size_t(relative)].parent;
    const int index = int(m_nodes.size());
    // The index operator creates an empty list when this is the parent's first child.
    std::vector<int> &siblings = m_children[node.parent];
    if (place == Place::LastChild) {
        siblings.push_back(index);
    } else {
        // Only the sibling list records a position between nodes; the vector itself grows at the
        // end, so a task shown before the unscheduled folder still has a higher index than that
        // folder.
        auto at = std::find(siblings.begin(), siblings.end(), relative);
        if (place == Place::After && at != siblings.end())
            ++at;
        siblings.insert(at, index);
    }
    // The key has to be entered before the node is moved into the vector, as the move may leave
    // node.key empty.
    m_byKey.insert(node.key, index);
    m_nodes.push_back(std::move(node));
    return index;
}

void OrganizerTree::addRoutine(int program, int tagsNode, const QString &prefix, const QString &owner,
                               const QString &mainRout, const QString &rout)
{
    // Routines of Add-On Instructions stand under their instruction; their
    // names begin with "AOI_". A routine of the student's own that merely
    // has "AOI_" later in its name (Old_AOI_Test) is listed as any other.
    if (rout.isEmpty() || rout.startsWith(u"AOI_"))
        return;
    const QString key = prefix + u'\\' + rout;
    // The main routine goes directly behind the Program Tags node wherever it stands in the table;
    // the others follow in table order. The name comparison ignores case.
    if (!mainRout.isEmpty() && rout.compare(mainRout, Qt::CaseInsensitive) == 0)
        add(tagsNode, Place::After, OrgKind::Routine, owner, key, rout, orgimage::MainRoutine);
    else
        add(program, Place::LastChild, OrgKind::Routine, owner, key, rout, orgimage::Routine);
}

// A program's rows run from the one after its own to the next row with a program name, or to the
// table's end. Rows in between without a routine name are passed on too, and addRoutine drops
// them.
void OrganizerTree::walkProgram(const Simulator &sim, std::size_t progRow, int programNode, int tagsNode,
                               const QString &prefix, const QString &owner)
{
    const QString mainRout = sim.ProgData[progRow][progfield::MainRoutine];
    std::size_t row = progRow + 1;
    for (; row < sim.ProgData.size() && sim.ProgData[row][progfield::ProgName].isEmpty(); ++row)
        addRoutine(programNode, tagsNode, prefix, owner, mainRout, sim.ProgData[row][progfield::RoutName]);
}

void OrganizerTree::showProjectName(const Simulator &sim)
{
    // The node's text changes but its key stays "Controller", so the lookup works again after
    // another rename.
    if (const int controller = find(QStringLiteral("Controller")); controller >= 0)
        m_nodes[std::size_t(controller)].text = QStringLiteral("Controller ") + sim.ProjectName;
    m_caption = QStringLiteral("  Varnholt  -  ") + sim.ProjectName + QStringLiteral(" in ") + sim.ProjFileName;
}

// Expects a freshly loaded skeleton: the skeleton lookups below index m_nodes without testing for
// -1, and a second fill on the same tree would add the project's nodes again under qualified keys.
void OrganizerTree::FillTreeView(const Simulator &sim, const QStringList &trendNames)
{
    showProjectName(sim);
    m_nodes[std::size_t(find(QStringLiteral("[0] 5120-L63")))].text = QStringLiteral("[0] 5120-L63");

    // The skeleton took its keys first, so a plain lookup finds the folder even when a task bears
    // the same name. The index stays good throughout the fill, which only appends.
    const int unscheduled = find(kUnscheduled);
    const TaskTable &tasks = sim.TaskData;
    const ProgTable &progs = sim.ProgData;

    // Tasks in table order, each followed by the programs it schedules. The
    // table's last row is the readers' spare row, never a task.
    int currentTask = -1;
    const std::size_t last = tasks.empty() ? 0 : tasks.size() - 1;
    std::size_t i = 0;
    while (i < last) {
        const QString type = tasks[i][taskfield::Type].toUpper();
        // The type was put in upper case, so its spelling in the table may vary. Picture 0 stands
        // for a type that gets no node.
        const int image = type == u"EVENT"        ? orgimage::EventTask
                          : type == u"CONTINUOUS" ? orgimage::ContinuousTask
                          : type == u"PERIODIC"   ? orgimage::PeriodicTask
                                                  : 0;
        // Inserting before the unscheduled folder keeps table order and leaves that folder last:
        // tasks A and B give A, B, Unscheduled Programs/Phases.
        if (image != 0)
            currentTask = add(unscheduled, Place::Before, OrgKind::Task, QString(), tasks[i][taskfield::Name],
                              tasks[i][taskfield::Name], image);
        ++i;
        // This loop moves the same i past the program rows, so the outer loop resumes at the next
        // task row. It may reach the table's end, which ends the outer loop as well.
        for (; i < tasks.size() && !tasks[i][taskfield::ScheduledProgram].isEmpty(); ++i) {
            const QString &s = tasks[i][taskfield::ScheduledProgram];
            // Programs scheduled before any known task are listed as unscheduled.
            if (currentTask < 0)
                continue;
            for (std::size_t p = 0; p < progs.size(); ++p) {
                const QString &prog = progs[p][progfield::ProgName];
                if (prog.isEmpty() || prog.compare(s, Qt::CaseInsensitive) != 0)
                    continue;
                // A copy rather than a reference, because add appends to m_nodes and may move the
                // strings' nodes in memory.
                const QString taskName = m_nodes[std::size_t(currentTask)].text;
                const int programNode =
                    add(currentTask, Place::LastChild, OrgKind::Program, taskName, s + u'\\' + prog, prog, orgimage::Program);
                const int tagsNode = add(programNode, Place::LastChild, OrgKind::ProgramTags, prog,
                                         s + u'\\' + prog + QStringLiteral("/Program Tags"), kProgramTags, orgimage::Tags);
                walkProgram(sim, p, programNode, tagsNode, s, prog);
                break;
            }
        }
    }

    // Every program no task shows.
    const int tasksNode = find(QStringLiteral("Tasks"));
    // Asks the tree itself what is shown. The unscheduled folder is a child of Tasks too, so a
    // program name that occurs twice in the table is listed there once.
    auto shown = [&](const QString &prog) {
        for (int task : children(tasksNode))
            for (int program : children(task))
                if (m_nodes[std::size_t(program)].text == prog)
                    return true;
        return false;
    };
    for (std::size_t p = 0; p < progs.size(); ++p) {
        const QString &prog = progs[p][progfield::ProgName];
        if (prog.isEmpty() || shown(prog))
            continue;
        const int programNode = add(unscheduled, Place::LastChild, OrgKind::Program, kUnscheduled,
                                    kUnscheduled + u'\\' + prog, prog, orgimage::Program);
        const int tagsNode = add(programNode, Place::LastChild, OrgKind::ProgramTags, prog,
                                 kUnscheduled + u'\\' + prog + QStringLiteral("/Program Tags"), kProgramTags, orgimage::Tags);
        walkProgram(sim, p, programNode, tagsNode, kUnscheduled, prog);
    }

    // Data types.
    const int dataTypes = find(QStringLiteral("Data Types"));
    // The two categories that receive children are held by index, since a task named like a
    // category may already own the plain key.
    int userDefined = -1, aoiDefined = -1;
    for (const char *category : {"User-Defined", "Strings", "Add-On-Defined", "Predefined", "Module-Defined"}) {
        const QString text = QString::fromLatin1(category);
        const int node = add(dataTypes, Place::LastChild, OrgKind::Category, QString(), text, text, orgimage::Category);
        if (text == u"User-Defined")
            userDefined = node;
        else if (text == u"Add-On-Defined")
            aoiDefined = node;
    }
    m_nodes[std::size_t(userDefined)].expanded = true;
    m_nodes[std::size_t(aoiDefined)].expanded = true;
    const TypeTables &types = sim.Types;
    for (const auto &row : types.UDTData)
        if (!row[udtfield::Name].isEmpty())
            add(userDefined, Place::LastChild, OrgKind::DataType, QString(), row[udtfield::Name], row[udtfield::Name],
                orgimage::Type);
    // Row 0 of the definitions is passed over here and in the instruction loop below.
    for (std::size_t a = 1; a < types.AOIDefns.size(); ++a)
        if (!types.AOIDefns[a][defnfield::Name].isEmpty())
            add(aoiDefined, Place::LastChild, OrgKind::AOIType, QString(), types.AOIDefns[a][defnfield::Name],
                types.AOIDefns[a][defnfield::Name], orgimage::Type);

    // Add-On Instructions with their tags and the scan-mode routines they have.
    const int aois = find(QStringLiteral("Add-On Instructions"));
    for (std::size_t a = 1; a < types.AOIDefns.size(); ++a) {
        const auto &defn = types.AOIDefns[a];
        const QString &aoi = defn[defnfield::Name];
        if (aoi.isEmpty())
            continue;
        // The "AOI" prefix keeps this key apart from the data type node of the same instruction,
        // which asks for the bare name.
        const int node = add(aois, Place::LastChild, OrgKind::AOI, QString(), QStringLiteral("AOI") + aoi, aoi, orgimage::Type);
        m_nodes[std::size_t(node)].expanded = true;
        add(node, Place::LastChild, OrgKind::AOITags, aoi, aoi + u'_' + kAoiTags, kAoiTags, orgimage::Tags);
        // The flags are gathered first so the modes appear in the fixed order of the array,
        // whatever the order of the routine rows. For an instruction Valve, a row named
        // "Valve_Prescan" sets the first flag.
        bool has[3] = {false, false, false};
        const char *const modes[3] = {"Prescan", "Postscan", "EnableInFalse"};
        for (std::size_t r = 1; r < types.AOIRouts.size(); ++r) {
            if (types.AOIRouts[r][routfield::Owner] != aoi)
                continue;
            for (int m = 0; m < 3; ++m)
                if (types.AOIRouts[r][routfield::Name] == aoi + u'_' + QString::fromLatin1(modes[m]))
                    has[m] = true;
        }
        // The Logic node is added without looking for a routine row.
        add(node, Place::LastChild, OrgKind::AOIRoutine, aoi, aoi + QStringLiteral(" Logic"), QStringLiteral("Logic"),
            orgimage::MainRoutine);
        const int onImages[3] = {orgimage::PrescanOn, orgimage::PostscanOn, orgimage::EnableInFalseOn};
        const int offImages[3] = {orgimage::PrescanOff, orgimage::PostscanOff, orgimage::EnableInFalseOff};
        for (int m = 0; m < 3; ++m) {
            if (!has[m])
                continue;
            const QString mode = QString::fromLatin1(modes[m]);
            // Fields 5, 6 and 7 of the definition belong to the three modes in order. For
            // Postscan, m is 1, so field 6 decides: exactly "true" gives picture 14, anything else
            // 17.
            add(node, Place::LastChild, OrgKind::AOIRoutine, aoi, aoi + u' ' + mode, mode,
                defn[std::size_t(5 + m)] == u"true" ? onImages[m] : offImages[m]);
        }
    }

    // Trends: one node per trend, however many pens follow one another.
    const int trends = find(QStringLiteral("Trends"));
    QString previous;
    // Only neighbouring repeats are merged, so the names must come grouped by trend: A, A, B gives
    // two nodes. Empty names at the start are skipped, because previous starts out empty.
    for (const QString &trend : trendNames) {
        if (trend == previous)
            continue;
        add(trends, Place::LastChild, OrgKind::Trend, QString(), QStringLiteral("Trend") + trend, trend, orgimage::Trend);
        previous = trend;
    }
}

} // namespace varnholt
