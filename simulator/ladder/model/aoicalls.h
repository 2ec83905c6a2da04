#pragma once
// The Add-On Instruction call lists: the calls of one instruction grouped by
// instance tag with the entries of the data-context selector, every call of
// every instruction for the scan, the operand references of a parameter
// name, and carrying an instruction rename into the project.

#include <QString>
#include <QStringList>

namespace varnholt {

class Simulator;
struct AOICallRecord;

// True when element calls the Add-On Instruction aoiName: its whole mnemonic
// is the name (an instruction TO is no call of TON).
bool isAOICall(const QString &element, const QString &aoiName);
// The instance tag of a call: its first operand.
QString callInstanceTag(const QString &element);

// Rebuilds AOIInstances and the data-context selector for the instruction of
// AOIDefns row aoiIndex: the definition entry, then the calls sorted by
// instance tag ("?" left out), numbered "[n]" where a tag has several.
void MakeAOIList(Simulator &sim, int aoiIndex);
// The same records without the selector.
void MakeAOIList2(Simulator &sim, int aoiIndex);
// Rebuilds AllAOIInstances with every call of every instruction ("?" tags
// included), walking the grid from its end.
void MakeAllAOIList(Simulator &sim);
// Appends to ParRefs one record per operand of every element that mentions
// parName.
void MakeParRefs(Simulator &sim, const QString &parName);
// True when some element of the routine on view mentions aoiParam.
bool IsItUsed(const Simulator &sim, const QString &aoiParam);
// Renames an Add-On Instruction: its definition, parameter, local tag and
// routine rows, and its calls in the rung texts and the grid. Other names
// that merely contain the old one stay as they are.
void NewAOIName(Simulator &sim, const QString &oldName, const QString &newName);

// Sorts texts ascending by character code, keeping equal texts in order.
void BubbleSort(QStringList &list);

// The call record that the selected entry of the data-context selector
// shows; null for the definition entry or no selection.
const AOICallRecord *selectedContextCall(const Simulator &sim);
// Go to the call selected in the data-context selector: the organizer's
// routine and the rung and element selection become the call's. False when
// no call is selected.
bool GoToContextCall(Simulator &sim);

} // namespace varnholt
