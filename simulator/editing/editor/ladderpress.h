#pragma once
// A mouse press on the ladder picture as a function: the selection it
// makes, the names it hands to the menu commands, the New Tag proposal and
// the context menu that fits, with its captions and enabled items set for
// this press. The window shows the menu and routes the choice to the
// dispatcher (laddercommands.h).

#include "simulator/editing/editor/laddermenus.h"
#include "simulator/editing/editor/ladderselect.h"

#include <QString>

#include <optional>

namespace varnholt::editor {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// What the press asks about tags and routines.
class PressQueries {
public:
    virtual ~PressQueries() = default;
    virtual bool TagExists(const QString &tag) const = 0;
    // A bit of a local I/O module word, directly or through aliases.
    virtual bool IsIOBitTag(const QString &operand) const = 0;
    virtual bool IsRoutineName(const QString &name) const = 0;
    virtual bool IsAOIOperand(const QString &aoi, const QString &prefix, const QString &operand) const = 0;
    virtual QString LookUpVal(const QString &tag) const = 0;
    // Whether the instance button of a box on operand opens the instance's
    // properties (a tag of the instruction's type; inside an Add-On
    // Instruction routine, a local instance of it).
    virtual bool InstanceHasProps(const QString &operand, const QString &mnemonic, bool inAOIRoutine) const = 0;
};

struct PressInput {
    MouseButton button = MouseButton::Left;
    double X = 0;
    double Y = 0;
    bool ScanningIsOn = false;
    QString routineName;      // the open routine ("AOI_<name>_<routine>" inside an Add-On Instruction)
    bool contextShown = false; // the data-context selector enabled and visible
    QString contextText;       // its selected entry
};

struct NewTagProposal {
    QString name;
    QString dataType;
    bool operator==(const NewTagProposal &) const = default;
};

struct PressResult {
    bool armDrag = false;
    // A right press on a named box line: the entry box goes, unaccepted.
    bool hideEntry = false;
    // The instance button: open the instance's properties and nothing else.
    // The press selects nothing there: what was selected before stays so.
    bool instanceButton = false;
    bool instanceProps = false;
    QString instanceOperand;
    SelectOutcome selection;
    std::optional<NewTagProposal> newTag;
    std::optional<LadderMenuModel> menu;
};

// The Add-On Instruction of the open routine, and the instance prefix the
// data-context selector shows for it.
QString OpenAOIOf(const QString &routineName);
QString InstancePrefixOf(const QString &openAOI, bool contextShown, const QString &contextText);

// A number or a radix literal ("2#", "8#", "16#").
bool isLiteralOperand(const QString &text);
// An operand's root: before its first ".", then before its first "[".
QString rootName(const QString &operand);

PressResult MousePress(LadderSelector &selector, const PressInput &in, const PressQueries &q);

} // namespace varnholt::editor
