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
// Installs (fm not empty) or removes (fm empty) the force of tagName and of
// the alias chain that leads to it; tagName comes back as the "Local:" base
// when it named an alias that resolves. Walks are bounded (see AliasWalk).
void UpdateForceTables(ForceTables &forces, const SymbolTable &symbols, QString &tagName, const QString &fm);
void RemoveInputForce(ForceTables &forces, const QString &tagText);
void RemoveOutputForce(ForceTables &forces, const QString &tagText);
bool AnyForcesInstalled(const ForceTables &forces);

} // namespace varnholt
