#pragma once
// The installed I/O forces (Simulator::Forces): upkeep when one force is
// installed, changed or removed, and the lookups of the value access.

#include <QString>

namespace varnholt {

class Simulator;
struct ForceTables;
class SymbolTable;

// The force value of Tag (input forces first); empty when not forced. Exact
// text: "(C)" is not removed.
QString LookUpForce(const ForceTables &forces, const QString &tag);
// Follows tagName through the alias table to the "Local:" point it stands
// for (tagName itself when it holds "Local:"); false, with tagName at the
// last name reached, when the chain ends before one. A member or bit of an
// alias is that member of the alias's base (InWord.5 of an alias of
// Local:3:I.Data is Local:3:I.Data.5).
[[nodiscard]] bool ForcePointOf(const SymbolTable &symbols, QString &tagName);
// Whether a force can be entered for tagName ("(C)" cut): it stands for a
// bit or a whole word of a digital module, or an analog channel.
[[nodiscard]] bool IsForceable(const SymbolTable &symbols, QString tagName);
// Installs (fm not empty) or removes (fm empty) the force of tagName and of
// every alias of its point (aliases of aliases included); tagName comes back
// as the "Local:" base when it named an alias that resolves. True when some
// entry was installed, changed or removed. Walks are bounded (see AliasWalk).
bool UpdateForceTables(ForceTables &forces, const SymbolTable &symbols, QString &tagName, const QString &fm);
void RemoveInputForce(ForceTables &forces, const QString &tagText);
void RemoveOutputForce(ForceTables &forces, const QString &tagText);
bool AnyForcesInstalled(const ForceTables &forces);

} // namespace varnholt
