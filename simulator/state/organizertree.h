#pragma once
// The organizer tree as data: every node the controller organizer shows, in
// the order it was added (the node commands and the I/O module windows
// address the skeleton by position), with its key, text, picture, parent,
// kind and owner. The pane frmCOTree only copies this into its tree control.
//
// Keys: a node takes the key the node commands look for (a task's name,
// "<task>\<program>", "AOI<name>" ...). Names are the student's, so two nodes
// of different kinds or owners may want the same key (a routine named like its
// program, a data type and an Add-On Instruction of one name, a task called
// "Trends"); the later node then gets a key qualified by its kind and owner,
// so the fill never stops half way and every node is still found by kind,
// owner and text.

#include "simulator/state/simulator.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace varnholt {

enum class OrgKind {
    Skeleton,
    Task,
    Program,
    ProgramTags,
    Routine,
    Category,
    DataType,
    AOIType,
    AOI,
    AOITags,
    AOIRoutine,
    Trend,
};

// Picture numbers of the organizer's image list (1-based).
namespace orgimage {
inline constexpr int Folder = 1, FolderOpen = 2, EventTask = 3, ContinuousTask = 4, PeriodicTask = 5, Program = 6,
                     Tags = 7, MainRoutine = 8, Routine = 9, Category = 10, Type = 11, PrescanOn = 13, PostscanOn = 14,
                     EnableInFalseOn = 15, PrescanOff = 16, PostscanOff = 17, EnableInFalseOff = 18, Trend = 19;
}

struct OrgNode {
    QString key;
    QString text;
    int parent = -1; // index into nodes(); -1 for a root
    int image = orgimage::Folder;
    int expandedImage = 0;
    bool expanded = false;
    OrgKind kind = OrgKind::Skeleton;
    // The task of a program, the program of a routine or tag collection,
    // the instruction of its routines; empty for the rest.
    QString owner;
};

class OrganizerTree {
public:
    // The fixed skeleton of 22 nodes, all expanded, nothing else.
    void LoadTreeView();
    // The project's own nodes below the skeleton (LoadTreeView first).
    // trendNames: one name per pen row of the trend list, in list order.
    void FillTreeView(const Simulator &sim, const QStringList &trendNames = {});

    // The controller node's text and the caption after the project took
    // another name (Save As): the rest of the tree stays as it is.
    void showProjectName(const Simulator &sim);
    const std::vector<OrgNode> &nodes() const { return m_nodes; }
    int count() const { return int(m_nodes.size()); }
    // Index of the node under key, -1 when none.
    int find(const QString &key) const { return m_byKey.value(key, -1); }
    // The first node of that kind, owner and text; -1 when none.
    int find(OrgKind kind, const QString &owner, const QString &text) const;
    // Children of a node in their shown order (-1: the roots).
    std::vector<int> children(int parent) const;
    // Takes the node under key out with every node below it; the nodes
    // after it move up, their order kept. Returns, per old index, the new
    // one (-1 for a node taken out); empty when no node has that key.
    std::vector<int> remove(const QString &key);
    QString caption() const { return m_caption; }

private:
    enum class Place { LastChild, Before, After };
    int add(int relative, Place place, OrgKind kind, const QString &owner, const QString &key, const QString &text,
            int image);
    QString uniqueKey(OrgKind kind, const QString &owner, const QString &key) const;
    void addRoutine(int program, int tagsNode, const QString &prefix, const QString &owner, const QString &mainRout,
                    const QString &rout);
    void walkProgram(const Simulator &sim, std::size_t progRow, int programNode, int tagsNode, const QString &prefix,
                    const QString &owner);

    std::vector<OrgNode> m_nodes;
    // Sibling order (node indexes) per parent; key -1 holds the roots.
    QHash<int, std::vector<int>> m_children;
    QHash<QString, int> m_byKey;
    QString m_caption;
};

} // namespace varnholt
