#pragma once
// New Add-On Instruction: what the dialog's boxes accept, the checks of its
// OK, and the one create that adds the definition, its EnableIn and
// EnableOut parameters and its Logic routine to the instruction tables and
// the routine record to the host program, all or nothing.

#include "simulator/state/projecttables.h"
#include "simulator/state/stampdate.h" // AOIDateShown, beside the stamps

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace varnholt {

class Simulator;

// The revision boxes count from 0 to this.
inline constexpr int kMaxAOIRevision = 32767;

// The descriptions and rows of the two system parameters every definition
// holds first: EnableIn (Input, default 1) and EnableOut (Output, default 0).
inline const QString kEnableInText = QStringLiteral("Enable Input - System Defined Parameter");
inline const QString kEnableOutText = QStringLiteral("Enable Output - System Defined Parameter");
[[nodiscard]] AOIParRow systemParameter(const QString &aoi, bool in);

// A character typed into the name box: letters, digits, "_" and Backspace
// pass, Enter is swallowed (std::nullopt), any other becomes "_".
[[nodiscard]] std::optional<QChar> newAOINameKey(QChar typed);
// A character typed into a revision box passes: digits and Backspace.
[[nodiscard]] bool revisionKeyPasses(QChar typed);
// The number a revision box stands for: its digits, 0 when empty, at most
// kMaxAOIRevision.
[[nodiscard]] int revisionNumber(const QString &text);
// The box text after the Up (step 1) or Down (step -1) key: the number one
// up or down, unchanged at 32767 going up and at 0 going down.
[[nodiscard]] QString revisionStepped(const QString &text, int step);

// What the student filled in.
struct NewAOIForm {
    QString name;
    QString description; // line ends as typed
    QString major = QStringLiteral("1");
    QString minor = QStringLiteral("0");
    QString extension;
    QString revisionNote;
    QString vendor;
    bool openRoutine = true;
    bool openDefinition = true;
};

// The box of the first rule the name (trimmed) breaks, in the dialog's
// order; empty when it breaks none. A name may not be an instruction's or
// a data type's, letter case ignored.
[[nodiscard]] QString NewAOINameProblem(const QString &name, const TypeTables &tables);

// The stamps of a definition: the present moment in UTC to the second in
// the tables' date form ("2026-12-18T08:05:09.266Z", always ".266Z"), and
// the author as "<computer>\<user>".
[[nodiscard]] QString AOIStampDate(const QDateTime &now);
// The user is USERNAME, else the login name of the running user.
[[nodiscard]] QString AOIStampAuthor();
// Sets EditedDate and EditedBy, and CreatedDate and CreatedBy as well when
// created, of a definition row.
void StampAOIDefinition(AOIDefnRow &row, const QString &date, const QString &author, bool created);

// Rows first to last of a definition table by Name, character by character
// (upper-case letters before lower-case ones); equal names keep their order.
void SortAOIDefns(AOIDefnTable &table, std::size_t first, std::size_t last);

// Where a routine record named routine goes in the block of the program
// named program (letter case ignored): before the first routine of the
// block whose name sorts after it, letter case ignored, else after the
// block's last row. std::nullopt when no program has that name.
[[nodiscard]] std::optional<std::size_t> AOIRoutinePlace(const TextTable<18> &progData, const QString &program,
                                                         const QString &routine);

// What the create asks of the windows once the tables hold the instruction.
struct NewAOIHooks {
    // The organizer rebuilt from the tables (tree and element grid).
    std::function<void()> refreshOrganizer;
    // The organizer's Open of its current program and routine, and the
    // data-context selector shown beside it.
    std::function<void()> openRoutine;
    // The definition window prepared for the instruction (its parameters
    // and local tags counted as changed) and shown when show is true.
    std::function<void(const QString &name, bool show)> openDefinition;
};

struct [[nodiscard]] NewAOIOutcome {
    bool created = false;
    QString message; // the box for the student when not created
    std::size_t AOIIndex = 0;
};

// The OK of the dialog: checks the name, then adds every row or none
// (a project without a program to hold the Logic routine gets none and a
// message), then refreshes and opens as the form says.
NewAOIOutcome CreateNewAOI(Simulator &sim, const NewAOIForm &form, const QString &date, const QString &author,
                           const NewAOIHooks &hooks);

} // namespace varnholt
