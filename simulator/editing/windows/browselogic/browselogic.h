#pragma once
// Browse Logic as data: the tasks' programs (the scanned continuous task's
// under "Main Task", another task's under a node of that task's name, a
// program no task schedules in "Unscheduled Programs / Phases"), their
// routines, rungs and instructions, and the Add-On Instructions with
// theirs, as one list of
// nodes in the order they are shown, each carrying its identity (program,
// routine, rung, element) so Go To never has to rebuild it from texts. The
// tree is built from the tables as they are and never writes them.

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

// One instruction of a rung: its first operand, its mnemonic and its index
// in the rung's element grid (instructions and branch marks from 1).
struct RungInstruction {
    QString operand;
    QString mnemonic;
    int elem = 0;
    bool operator==(const RungInstruction &) const = default;
};
// Unbalanced text (from a damaged file) lists the instructions before the
// first parenthesis that has no partner.
std::vector<RungInstruction> rungInstructions(const QString &rungText);

// The descriptions shown after a name: tags and their members, data types
// and their members, Add-On Instructions with their parameters and local
// tags. The tables are indexed once; where names repeat, later rows win.
class DescrIndex {
public:
    explicit DescrIndex(const Simulator &sim);
    QString LookUpDescr(const QString &text) const;

private:
    // Where a name occurs in one table: its first and last row, and the
    // texts of its last row.
    struct Rows {
        int first = 0;
        int last = 0;
        QString descr;
        QString type;
    };
    using Table = QHash<QString, Rows>;
    static void note(Table &t, const QString &name, int row, const QString &descr, const QString &type = {});
    void typeLookups(const QString &type, const QString &member, QString &d, QString &q) const;

    Table m_tags, m_tags2, m_udtHeaders, m_udtMembers, m_aoiDefns;
    QHash<QString, QString> m_aoiParts; // "aoi\nname" (parameters, then local tags)
};

enum class BrowseKind { Task, Program, Folder, AOI, AOIRoutine, Routine, Rung, Instruction };

namespace browseimage {
inline constexpr int Task = 4, Program = 6, Instruction = 7, Rung = 8, MainRoutine = 9, Routine = 10, AOI = 13;
}

struct BrowseNode {
    BrowseKind kind = BrowseKind::Task;
    int parent = -1;
    int image = browseimage::Task;
    QString logic;    // first column
    QString langElem; // an instruction's mnemonic
    QString descr;
    // Identity: the routine as ProgData names it ("AOI_<aoi>_<routine>" for
    // an Add-On Instruction's), its program, the rung's index and number
    // text, the element. Empty routine: a node that opens nothing.
    QString program;
    QString routine;
    int rungIndex = -1;
    int elem = 0;

    QString text() const;
};

std::vector<BrowseNode> FillLogicTree(const Simulator &sim);

// Find Next from the selected node (-1: none): the nodes after it, then
// from the second node; the root is never searched. nullopt: not found, the
// root is selected and the message says so.
std::optional<int> findNextNode(const std::vector<BrowseNode> &nodes, int selected, const QString &findText);
QString notFoundMessage(const QString &findText);

// Where Go To goes: the routine to open and the rung and element to select.
struct BrowseTarget {
    QString program;
    QString routine;
    int rung = 0;
    int elem = 0;
    bool operator==(const BrowseTarget &) const = default;
};
std::optional<BrowseTarget> goToTarget(const std::vector<BrowseNode> &nodes, int selected);

} // namespace varnholt
