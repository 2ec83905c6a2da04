#pragma once
// Small lookups the main window offers many windows: where the data-context
// selector stands (ShowDC), a tag rename carried into the alias table
// (ReplaceAlias). Whether a name is a user-defined data type is IsUDTName
// (simulator/state/projecttables.h).

#include <QPoint>
#include <QString>

namespace varnholt {

class SymbolTable;

// The data-context selector of the ladder view: the instance list, the
// picture beside it and its button, with their places in the main window.
struct DataContextControls {
    bool enabled = true;
    bool visible = false;
    QPoint ImageCombo1;
    QPoint picDataC;
    QPoint cmdDataC;
};

// "Above" (over the tag views of an Add-On Instruction), "RHS" (beside an
// Add-On Instruction routine) or "Hide". The list is enabled whatever the
// word; any other word (compared exactly) changes nothing else.
void ShowDC(DataContextControls &controls, const QString &Activity);

// Carries the rename of a tag into the alias table: every alias name and
// base tag that is the old name, or a member, bit or element path of it
// ("Tank.PRE", "Tank[2]", "Tank.3"), takes the new name as its root. Both
// names are full tag names, trimmed; a new name that breaks the name rule
// changes nothing (false).
bool ReplaceAlias(SymbolTable &symbols, const QString &OldTagIn, const QString &NewTagIn);

} // namespace varnholt
