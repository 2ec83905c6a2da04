#pragma once
// What the Cross Reference pane shows, without the pane: the nine item
// types with their tabs, the name lists, the rows of each view as records
// with named fields (the grid's cells are only their picture), the sort,
// and where a row leads. The pane draws these and routes the student's
// input; it never reads a cell back to decide anything.

#include "simulator/editing/crossref/logicrefs.h"
#include "simulator/ladder/tagpicker/pickertree.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {
class Simulator;
}

namespace varnholt::crossref {

// The item types, numbered as the type box lists them (TypeToShow).
enum class RefType { Tag = 0, DataType, Routine, Program, EquipmentPhase, AddOnInstruction, Task, Module, Label };
inline constexpr int kRefTypeCount = 9;

struct RefTypeInfo {
    QString caption;
    QStringList tabs;
    bool hasReferences = true; // false: the pane says the type has no cross reference
};
// nullopt for a number outside 0 to 8.
std::optional<RefTypeInfo> refTypeInfo(int typeToShow);
QStringList refTypeCaptions();

// One row of the grid. cells is what the grid shows; the fields are what
// the commands act on.
struct GridRow {
    QStringList cells;
    QString owner;   // the program or Add-On Instruction of the row (By Logic shows the scope searched)
    QString program; // the program whose records hold the routine (empty: no routine)
    QString routine; // the routine's name as stored
    int rung = -1;   // -1: the row names no rung
    int element = 0; // the instruction within the rung (0: the rung)
    QString tag;     // the tag Edit Tag and Monitor Tag open (empty: none)
    QString scope;   // the tag's own scope (program name or the controller scope)
};

struct RefGrid {
    QStringList headings;
    std::vector<int> widths; // twips, one per heading; the last column takes the rest
    std::vector<GridRow> rows;
    // The columns whose cells show the program (container) picture and the
    // routine picture at their left, in every row that names a container;
    // -1: none. Their texts begin with blanks that leave the picture room.
    int containerPictureCol = -1;
    int routinePictureCol = -1;
    // Said below the grid when it lists nothing for a reason the headings
    // alone would not tell (empty: nothing to say).
    QString notice = {};
};

// The tag's By Logic rows (element, container, routine, location,
// reference, base tag, destructive, description and an empty last column).
// The Container column shows the scope searched; the records keep the
// routine's own program or instruction for the commands.
RefGrid byLogicGrid(const LogicSearch &search);
// The Description column of those rows for the name searched: an instance
// of an Add-On Instruction shows the instruction's description; in an
// instruction's own routine, the description of the parameter or local tag
// of that name.
void describeLogicRows(const Simulator &sim, const QString &name, RefGrid &grid);
// The tag, its base tag and every other alias of that base tag, each with
// its own scope (controller scope shown as projectName).
RefGrid byTagGrid(const Simulator &sim, const QString &name);
// The Tag Hierarchy columns (scope, tag, its data type, base tag) without rows.
RefGrid SetUpHierarchyGrid();
// The tags whose data type is dataType, or holds it one level down (a
// member of a user type, a local tag of an Add-On Instruction) and, for a
// user type, two levels down; then the tags of dataType and last its local
// tags. Each row with its own scope (an instruction's name for a local tag);
// a tag reached twice is listed once.
RefGrid FillTagHierarchy(const Simulator &sim, const QString &dataType);
// The data type of a tag path in a scope (kControllerScope or a program):
// an alias stands for its base tag, a member path for the member's type. A
// program scope sees its own tags, then the controller's; nullopt for a
// name that is no tag there.
std::optional<QString> dataTypeOfTag(const Simulator &sim, const QString &name, const QString &scope);
// The Tag type's Tag Hierarchy tab: the hierarchy of the tag's own data type.
RefGrid tagHierarchyGrid(const Simulator &sim, const QString &name, const QString &scope);
// The calls of an Add-On Instruction in the stored rungs. An instruction
// that is no longer defined lists nothing.
RefGrid aoiCallsGrid(const Simulator &sim, const QString &aoi);
// The instruction-call columns without rows: the Tag type's grid until a
// name is chosen.
RefGrid SetUpAOIGrid();
// The subroutine calls (JSR) of a routine in the rungs of its program (every
// program's when program is empty); when no rung calls it, the notice says so.
RefGrid routineCallsGrid(const Simulator &sim, const QString &routine, const QString &program);
// The component headings of a type whose references are not listed, no
// rows, and a notice that says so, so the empty grid never reads as "not
// used anywhere".
RefGrid noCrossReferenceGrid(RefType type);

// The Show box's tree over the By Logic rows: "Show All", "Destructive",
// "Non-destructive", then the references, containers, routines and
// elements found, each cell's text as the grid holds it (leading blanks
// kept) once, under the first of those four that holds it. Choosing an
// entry shows the rows it names (compared without the blanks).
struct ShowChoice {
    enum Kind { All, Destructive, NonDestructive, Reference, Container, Routine, Element };
    Kind kind = All;
    QString value;
    bool operator==(const ShowChoice &) const = default;
};
struct ShowTree {
    QStringList references, containers, routines, elements;
};
ShowTree FillShowTree(const RefGrid &grid);
bool showsRow(const GridRow &row, const ShowChoice &choice);

// Sorts the rows by a column's trimmed text (numbers in number order), the
// records moving with their cells. A column outside the grid leaves it.
void sortGrid(RefGrid &grid, int column, bool ascending);

// The heading double click: the same column again toggles the order, a new
// column sorts ascending.
struct SortState {
    int column = -1;
    bool ascending = true;
    void clickHeading(int column);
};

// The name box's list for a type; scope narrows the tags (the controller
// scope; any program, which stands for every program's tags; or an Add-On
// Instruction's parameters and local tags)
// and the routines (a program or an instruction). A label is named only by
// the item under study: the Label list holds that one name.
QStringList nameList(const Simulator &sim, RefType type, const QString &scope, const QString &name = {});
// The Routine type's list as the pane opens on routine name, scope being
// the routine's program or Add-On Instruction: name once for each routine of
// that name, whichever program holds it (two programs' Main is listed
// twice); on one of the scope instruction's own routines, that
// instruction's routines in table order.
[[nodiscard]] QStringList routineListAtOpening(const Simulator &sim, const QString &scope, const QString &name);
// The scope tree's entries: the controller (unless routines are listed),
// the organizer's current program (none while there is none), one per
// Add-On Instruction.
struct ScopeEntries {
    bool controller = true;
    QStringList programs;
    QStringList instructions;
};
ScopeEntries scopeEntries(const Simulator &sim, RefType type);

// Where a row leads: an existing routine and, when the row names one, an
// existing rung of it.
struct Location {
    QString program;
    QString routine;
    int rung = -1;
    int element = 0;
    bool operator==(const Location &) const = default;
};
std::optional<Location> locationOf(const Simulator &sim, const GridRow &row);

// The grid's context menu: "Goto Location", "Edit Tag", "Monitor Tag",
// "Trend Tag". row is null on the heading row.
enum class RowCommand { GotoLocation = 0, EditTag, MonitorTag, TrendTag };
bool rowCommandAvailable(const Simulator &sim, const GridRow *row, RowCommand command);

// The scope text a search reads: the project's name means the controller.
QString searchScope(const Simulator &sim, const QString &scopeText);

// What the tag picker opened from the name box lists: for the Tag type, the
// controller's tags when the scope text is the project's name, else the
// program-scope tags of every program. Nothing for another type or an Add-On Instruction's scope,
// which has its own browser.
std::optional<tagpicker::PickerQuery> namePickerQuery(const Simulator &sim, int typeToShow, const QString &scopeText);
// The Add-On Instruction whose tag browser the name box opens: for the Tag
// type, the first definition named exactly as the trimmed scope text;
// empty for another type or scope.
QString nameBrowserInstruction(const Simulator &sim, int typeToShow, const QString &scopeText);

} // namespace varnholt::crossref
