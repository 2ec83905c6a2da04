#pragma once
// Where the project uses a component whose name collides with an import:
// the narrow query the collision windows ask (ladder calls and operands with
// their program and routine names, and the tags of a data type from the tag
// database), and the rows of their Project References grids built from its
// answers. The query returns plain lists and writes no shared table, so
// opening a window leaves the call lists other windows keep as they were.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <vector>

namespace varnholt {

class Simulator;

// One element of the ladder that calls an instruction.
struct CallingRung {
    QString program;
    QString routine;
    int rung = 0;
    bool operator==(const CallingRung &) const = default;
};

// One operand of a ladder element that uses a name.
struct OperandUse {
    QString mnemonic;
    QString routine; // the routine's full name ("AOI_Mixer_Logic")
    int rung = 0;
    QString operand; // as the ladder holds it
    QString baseTag; // the operand with an alias root resolved
};

// A tag whose data type is a given type (an array of it included).
struct TypedTag {
    QString scope;    // as the tag database stores it
    QString name;
    QString aliasFor; // empty for a base tag
    QString baseTag;
};

struct [[nodiscard]] TypedTags {
    platform::db::Status status = platform::db::Status::success();
    std::vector<TypedTag> tags;
};

class CollisionReferences {
public:
    virtual ~CollisionReferences() = default;
    // Every element that calls the instruction aoi (its whole mnemonic, as
    // the project defines it) with an instance tag entered, in grid order.
    [[nodiscard]] virtual std::vector<CallingRung> callsOf(const QString &aoi) const = 0;
    // Every operand of each ladder element whose text holds name (case
    // counting, Par1 within Par10 too), in every routine of every program,
    // in ladder order.
    [[nodiscard]] virtual std::vector<OperandUse> usesOf(const QString &name) const = 0;
    // The tags of every scope whose data type is type, aliases included,
    // from the tag database as it is now.
    [[nodiscard]] virtual TypedTags tagsOfType(const QString &type) const = 0;
    // What the student calls a scope: the controller's name for controller
    // scope, else the program's name.
    [[nodiscard]] virtual QString scopeName(const QString &scope) const = 0;
};

// The query over the open project: its element grid, routine tables, alias
// symbols and tag database connection.
class ProjectReferences final : public CollisionReferences {
public:
    explicit ProjectReferences(Simulator &sim) : m_sim(sim) {}
    [[nodiscard]] std::vector<CallingRung> callsOf(const QString &aoi) const override;
    [[nodiscard]] std::vector<OperandUse> usesOf(const QString &name) const override;
    [[nodiscard]] TypedTags tagsOfType(const QString &type) const override;
    [[nodiscard]] QString scopeName(const QString &scope) const override;

private:
    Simulator &m_sim;
};

// The pictures of the references grids, by role; the window draws them.
enum class ReferencePicture {
    None,
    Instruction, // the Add-On Instruction as container
    Program,
    Routine,
    MainRoutine, // an instruction's Logic routine
    Prescan,
    PrescanPaused, // the scan-mode routine is not executed
    Postscan,
    PostscanPaused,
    EnableInFalse,
    EnableInFalsePaused,
};

struct ReferenceCell {
    QString text;
    ReferencePicture picture = ReferencePicture::None;
    bool operator==(const ReferenceCell &) const = default;
};

// A Project References grid: headers and widths (twips), the reference rows,
// the empty rows kept below them, and what the query could not read.
struct ReferenceSheet {
    std::vector<QString> headers;
    std::vector<int> widths;
    std::vector<std::vector<ReferenceCell>> rows;
    int blankRows = 0;
    QString failure; // for the student; empty when the list is whole
    // The grid leaves the whole list selected, the first cell current; else
    // only row 1 is current.
    bool selectAll = false;

    // The texts of column col, rows in order.
    [[nodiscard]] std::vector<QString> column(int col) const;
};

// The data type window: the tags of the type, their scope by name, aliases
// with their target.
[[nodiscard]] ReferenceSheet FillReferences(const CollisionReferences &refs, const QString &typeName);

// The tag window: the operands of the elements that hold the member's name,
// sorted by the texts of routine, location ("Rung 10" before "Rung 2") and
// operand, ignoring case.
// project: the project's instruction row (its name and scan-mode flags).
[[nodiscard]] ReferenceSheet tagReferences(const CollisionReferences &refs, const AOIDefnRow &project,
                                           const QString &member);

// True when rows already list that program, routine and rung.
[[nodiscard]] bool ReferenceRowExists(const std::vector<CallingRung> &rows, const QString &program,
                                      const QString &routine, int rung);
// The rungs that call the instruction, one row per rung, sorted by the texts
// of program, routine and location ("Rung 10" before "Rung 2"), case
// counting.
[[nodiscard]] std::vector<CallingRung> callingRungs(const CollisionReferences &refs, const QString &aoi);

// The instruction window: one row per calling rung, the whole list selected.
[[nodiscard]] ReferenceSheet aoiReferences(const CollisionReferences &refs, const QString &aoi);
// The routine window: the rungs that call the routine's instruction.
[[nodiscard]] ReferenceSheet routineReferences(const CollisionReferences &refs, const QString &aoi);

} // namespace varnholt
