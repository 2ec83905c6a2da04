#pragma once
// Splitting one element of the open routine into the current instruction,
// and the small text queries on elements. A split only reads the grid: an
// element with surplus operands is corrected when rungs are loaded or
// rebuilt (NormalisedElement of the ladder model), never while it is drawn.

#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/sources.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

namespace varnholt::ladder {


enum class SplitKind {
    Display, // values formatted in each operand's display style
    Scan,    // values as the value lookup gives them
    // The operand texts, captions and box lines only: no value, style or
    // alias is looked up (a running box reads its live values afterwards).
    Operands,
};

// Fills ci from element elem of rung rung. Element 0 or -1, or rung -1: only
// ParCount (0) and CurTag (empty) change.
void SplitInstr(CurrentInstruction &ci, const RoutineSource &routine, int rung, int elem,
                const RenderValues &values, const TypeTables &types, SplitKind kind = SplitKind::Display);


// Element text queries of the open routine.
QString DrawElemCmd(const RoutineSource &routine, int drawRung, int drawElem);
QString DrawElemText(const RoutineSource &routine, int drawRung, int drawElem);
QString PrevElemCmd(const RoutineSource &routine, int drawRung, int drawElem);
bool IsItInputInstr(const RoutineSource &routine, int drawRung, int drawElem);
QString ReturnCmd(const RoutineSource &routine, int rungSel, int instrSel);
QString ReturnSelCmd(const RoutineSource &routine, int rungSel, int instrSel);
QString PrevSelCmd(const RoutineSource &routine, int rungSel, int instrSel);
QString NextSelCmd(const RoutineSource &routine, int rungSel, int instrSel);

} // namespace varnholt::ladder
