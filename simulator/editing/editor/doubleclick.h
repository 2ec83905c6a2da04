#pragma once
// The double click on the ladder picture as a function: from the selection
// the click before it made, what opens and where. The entry box lies over
// the operand name, the symbol, the box title or the box line the student
// clicked; a rung comment opens its editor, the expression line of a CPT the
// expression editor, the setup line of a PID its setup window (its control
// block words read first). Positions are pixels of the ladder picture.
//
//   DblClickResult r = DblClick(ctx, queries);
//   if (r.opens == DblClickOpens::EntryBox) entryBox.open(r.entry);

#include "simulator/editing/editor/operandentry.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/projectheader.h"

#include <QRect>
#include <QString>

#include <functional>

namespace varnholt {

class Simulator;

namespace editor {

// Where the entry box goes and what it holds.
struct EntryBoxPlacement {
    QRect box;           // txtLabel
    QPoint browse;       // top-left of picLabel
    bool browseRule = false; // the line's rule allows the browse button
    QString text;
    QString EntrySlot;   // slot key of the box line, "Param(0)" for the title
    bool SWPBEdit = false;
    EntryLine line = EntryLine::None;
    int ParamSel = -1;

    bool operator==(const EntryBoxPlacement &) const = default;
};

enum class DblClickOpens { Nothing, EntryBox, RungComment, ExpressionEditor, PIDSetup };

struct DblClickResult {
    DblClickOpens opens = DblClickOpens::Nothing;
    EntryBoxPlacement entry;
    QString expression; // the CPT expression for its editor
    int pidBlock = -1;  // the PID's control block number
    int ParamSel = -1;  // the selection's box line after the click (-1 for a line past the box)
};

// The selection the double click works on: what the click before it left.
struct DblClickContext {
    int RungSel = -1;
    int InstrSel = -1;
    int ParamSel = -1;
    double ClickX = 0;
    double ClickY = 0;
    const LadderMarks *marks = nullptr;
    ElemPosn hit;                            // the selected element's position entry
    QString element;                         // its stored text
    const CurrentInstruction *ci = nullptr;  // its split (operands, values, captions, slots)
    bool instanceView = false;               // an Add-On Instruction instance is shown
    QString instance;                        // the instance of the data-context selector
    QString openAOI;                         // the Add-On Instruction whose routine is shown
    bool SettingNewTag = false;              // the New Tag dialog is making a tag
};

class DblClickQueries {
public:
    virtual ~DblClickQueries() = default;
    virtual bool TagExists(const QString &tag) const = 0;
    virtual bool IsAOIOperand(const QString &aoi, const QString &prefix, const QString &operand) const = 0;
    virtual bool LookUpHasLine(const QString &cmd, int parNo) const = 0;
    // Pixel width of a mnemonic in the picture's current font, and of a
    // caption at size 8, normal weight.
    virtual int titleWidth(const QString &text) const = 0;
    virtual int captionWidth(const QString &text) const = 0;
};

DblClickResult DblClick(const DblClickContext &ctx, const DblClickQueries &q);

// The browse button rule of line n of a box (entry n of its slots).
bool browseButtonRule(const QString &cmd, int n, const QString &slotKey);

// The control block a PID's setup line opens, or why it opens none. The
// number is a whole number from 0; one above the table's last block (a
// project whose PIDs were numbered by hand) opens the last block.
struct PIDBlockChoice {
    std::optional<int> block;
    QString refusal; // set when block is not
};
[[nodiscard]] PIDBlockChoice pidBlockNumber(const QString &text, int blocks);

// Reads the 26 words of block pidNo for its setup window: words 0 to 22
// from the control block tag, 23 its first element again, 24 the process
// and 25 the control variable, each as a 16-bit number (limited, rounded
// half to even). Param as split: 1 the block tag, 2 PV, 3 CV.
using ValueText = std::function<QString(const QString &tag)>;
void FillPIDBlockForSetup(PIDControlBlock &block, const QString &blockTag, const QString &pv, const QString &cv,
                          const ValueText &lookUp);

// The setup line of the selected PID: its block number checked against the
// control block table, then the block's words read through the value
// engine. The block read, or why the line names none (nothing read).
[[nodiscard]] PIDBlockChoice PreparePIDSetup(Simulator &sim, const CurrentInstruction &ci);

} // namespace editor
} // namespace varnholt
