#pragma once
// Operand values inside Add-On Instructions: the one reader of operand texts
// written in an instruction's logic, and the one resolver that finds what
// such an operand names, in the definition tables (a default value) or in
// the instance tables (the value of one instance).
//
// An operand is name([subscripts])?(.member)*(.bit)?; "(C)" and what follows
// is cut first. A local tag is resolved through its block of AOITags rows
// (blocknav.h), so members of TIMER, COUNTER, CONTROL and data types are
// found by name and never outside the tag's own rows; a parameter by its
// AOIPars (or AOIProps) row. Values are read and checked with the value-text
// core in the type of the row they go to, so a radix text is read as the
// number it is and a text that is no value of the type is refused.
//
// Every operation answers a typed result (a value, or a refusal with the
// reason in the student's terms); the named procedures on top keep the
// answers the rest of the program compares (an empty text, "??", false).

#include "simulator/aoi/aoireader.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/textrows.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// ---- the operand text ------------------------------------------------------

struct AOIOperand {
    QString name;          // the first name ("Tmr", or the instance in "I.P")
    QString index;         // its subscripts, normalised ("[1,2]"); empty for none
    QStringList members;   // the members after it, in order, each with its own
                           // subscripts where it has some ("L[2]")
    std::optional<int> bit; // a trailing bit number (0 .. 255)
};

enum class OperandProblem {
    None,
    Empty,     // no instruction, no instance or no operand given
    Literal,   // the text is a number, not a tag
    Malformed, // not name([subscripts])?(.member)*(.bit)?
    BitRange,  // a bit number above 255
};

struct [[nodiscard]] ParsedOperand {
    AOIOperand operand;
    OperandProblem problem = OperandProblem::None;
    explicit operator bool() const { return problem == OperandProblem::None; }
};

// The operand of text, "(C)" and what follows cut and blanks at the ends dropped.
ParsedOperand parseAOIOperand(const QString &text);

// ---- typed results ---------------------------------------------------------

enum class Refusal {
    None,
    BadOperand,     // see OperandProblem
    NotFound,       // no local tag or parameter of that name
    NoSuchElement,  // the subscripts name no stored element
    NoSuchMember,   // the member is not one of the value's members
    OtherInstance,  // the path names another instance than the one asked for
    NoBits,         // a bit of a value that has none (a structure, a BOOL member)
    BitBeyondWidth, // a bit number past the type's width
    NoValue,        // a structure or array (its members or elements hold the values)
    NoDefault,      // a parameter without a default of its own (empty, or structured)
    StoredUnreadable, // the stored value does not read as a number of its type
    InOut,          // an InOut parameter holds no value of its own
    Overflow,       // the value typed is no value of the type (too large, not a number)
};
// Why a value typed is no value of its type, as the refusal box's second
// line says it: "Value overflow." only for a number past the type's range.
[[nodiscard]] QString valueFaultLine(const QString &value, const QString &type);

struct [[nodiscard]] AOIValue {
    QString text;                 // the value, when there is one
    Refusal refusal = Refusal::None;
    QString reason;               // why not, for the student
    explicit operator bool() const { return refusal == Refusal::None; }
};

// What a set did: stored, or refused (reason as above).
struct [[nodiscard]] AOIWrite {
    Refusal refusal = Refusal::None;
    QString reason;
    QString stored;   // the text now in the value field
    std::size_t row = 0; // the row written
    bool parameter = false; // the operand is a parameter (else a local tag)
    bool bitWritten = false; // one bit of the value was set or cleared
    QString valueFault; // Overflow: valueFaultLine of the value refused
    explicit operator bool() const { return refusal == Refusal::None; }
};

// What an operand is: its data type ("BOOL" for a bit) and display style.
struct [[nodiscard]] AOIOperandType {
    QString dataType;
    QString style;
    Refusal refusal = Refusal::None;
    QString reason;
    explicit operator bool() const { return refusal == Refusal::None; }
};

// ---- the windows around a write ----------------------------------------------

// What a set asks of the windows: the ladder view takes the focus after a
// refusal box; the definition editor's Local Tags grid and the monitor view
// show a default that frmAOID.SetTheVal wrote. A window that is not shown
// answers false and is not asked to show anything.
class AOIValueViews {
public:
    virtual ~AOIValueViews() = default;
    virtual void focusLadder() {}
    [[nodiscard]] virtual bool localTagsGridVisible() const { return false; }
    // The first grid row whose trimmed name is rowName shows value as default.
    virtual void showLocalTagDefault(const QString & /*rowName*/, const QString & /*value*/) {}
    [[nodiscard]] virtual bool monitorVisible() const { return false; }
    virtual void showMonitorValue(const QString & /*rowName*/, const QString & /*value*/) {}
};

// ---- the definition: defaults ------------------------------------------------

// The default value of an operand of instruction aoi.
AOIValue defaultValue(const TypeTables &types, const QString &aoi, const QString &operand);
// Stores value as that operand's default, checked in the operand's type (a
// bit form sets the bit for "1" and clears it for any other text). No box.
AOIWrite storeDefault(TypeTables &types, const QString &aoi, const QString &operand, const QString &value);
// The data type and style of an operand inside the logic of aoi.
AOIOperandType operandType(const TypeTables &types, const QString &aoi, const QString &operand);

// ---- one instance: current values --------------------------------------------

// The value of an operand inside instance instanceName (I, or I[k] for an
// element of an array instance) of aoi: local tags as L, I.L, L.M, I.L[k] ...;
// parameters as P, I.P, P.n, I.P.n; indexGot is the parameter rows' element
// index. An InOut parameter reads the tag its call passes, through the
// calling instruction when the row names one.
AOIValue instanceValue(Simulator &sim, const QString &aoi, const QString &instanceName, const QString &operand,
                       const QString &indexGot);
// Stores value as that operand's current value, checked in the type of its
// row (bits as in storeDefault). No box.
AOIWrite storeInstanceValue(Simulator &sim, const QString &aoi, const QString &instanceName,
                            const QString &indexGot, const QString &operand, const QString &value);

// ---- the procedures by their names --------------------------------------------

// The default text: the value, "??" for a parameter without a default or of
// a structured type, empty for anything else refused.
[[nodiscard]] QString LookUpValInAOITags(const TypeTables &types, const QString &AOIName, const QString &TagToCheck);
// True when stored. A value that is no value of the operand's type shows
// "Failed to modify the tag value." and why (valueFaultLine) with the
// local-tag or parameter help topic, then views->focusLadder().
[[nodiscard]] bool SetTheValInAOITags(TypeTables &types, const QString &AOIName, const QString &TagToSet,
                                      const QString &ValueToSet, AOIValueViews *views = nullptr);

[[nodiscard]] QString LookUpValInAOIInstanceTags(Simulator &sim, const QString &AOIName, const QString &InstanceName,
                                                 const QString &TagToCheck, const QString &IndexGot);
[[nodiscard]] bool SetTheValInAOIInstanceTags(Simulator &sim, const QString &AOIName, const QString &InstanceName,
                                              const QString &IndexGot, const QString &TagToSet,
                                              const QString &ValueToSet, AOIValueViews *views = nullptr);

// The operand's data type ("BOOL" for a bit); empty when it names nothing.
[[nodiscard]] QString LookUpAOIDT(const TypeTables &types, const QString &AOIName, const QString &TagToCheck);
// Its display style ("Decimal" for a bit); empty when it names nothing.
[[nodiscard]] QString LookupAOIStyle(const TypeTables &types, const QString &AOIName, const QString &TagToCheck);

// The definition editor's writer of a local tag's default: AOIIndex is the
// instruction's AOIDefns row. On success the Local Tags grid and the monitor
// view show the stored text; TagToSet is shortened to the row holding the
// bit when a bit was written while the Local Tags grid shows. The default
// keeps the text as handed in; an element or member operand writes its own
// row; a value outside the type is refused with the reason, a local tag
// whose type is refused shows that check's message.
AOIWrite SetTheVal(TypeTables &types, int AOIIndex, QString &TagToSet, const QString &ValueToSet,
                   AOIValueViews *views = nullptr);

// ---- the rung fill -------------------------------------------------------------

// The preset and accumulator (length and position) operands of timer,
// counter and control instructions in every rung of AOIRouts, from the
// defaults of the structure they name, written as the lookup answers them
// (LookUpValInAOITags: the empty text for a structure the instruction does
// not have). A default that would split the rung's instructions is not
// written. An instruction short of its operands ends the fill there.
void FillAOIRungOperandValues(TypeTables &types);

// One rung filled for instruction aoi; stopped when an instruction short of
// its operands ended the fill in it (text holds what was filled before).
struct RungFill {
    QString text;
    bool stopped = false;
};
[[nodiscard]] RungFill fillRung(const TypeTables &types, const QString &aoi, const QString &rung);

// One rung text with its operands filled for instruction aoi.
[[nodiscard]] QString filledRungText(const TypeTables &types, const QString &aoi, const QString &rung);

// The project reader's: the definitions keep their rungs as the file has
// them (a timer's "?" preset stays "?", and a save writes it so); the copies
// of the routines the ladder shows and the scan runs take the defaults
// (AddAOIRouts, aoirecords.h).
class AOIRungsAsRead : public AOIRungOperandFill {
public:
    void FillAOIRungOperandValues(TypeTables &) override {}
};

// The fill of the rungs themselves (a definition read on its own).
class AOIRungOperands : public AOIRungOperandFill {
public:
    void FillAOIRungOperandValues(TypeTables &tables) override { aoi::FillAOIRungOperandValues(tables); }
};

} // namespace varnholt::aoi
