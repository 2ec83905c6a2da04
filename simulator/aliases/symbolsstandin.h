#pragma once
// STAND-IN until the tag values area (simulator/values) lands: the symbol
// table of alias names and their bases, with SetSymbol and FindBaseTag as the
// alias set-up calls them. The tag values area owns the real table in the
// process state; AliasRowsSetup then calls its SetSymbol and FindBaseTag in
// place of these two (recordSymbol and baseOf in aliasrowssetup.cpp).

#include <QString>

#include <functional>
#include <vector>

namespace varnholt {

struct SymbolEntryStandIn {
    QString alias;
    QString base;
};
using SymbolsStandIn = std::vector<SymbolEntryStandIn>;

// The base path of a target text, from the tag database.
using BaseTagFinder = std::function<QString(const QString &)>;

// Records aliasTagname with the base of theAlias (the finder's answer, or
// theAlias itself when that is empty); both cut before a "(C)", theAlias in
// the caller's text too. An existing entry of the name gets the new base.
void SetSymbolStandIn(SymbolsStandIn &symbols, QString &theAlias, const QString &aliasTagname,
                      const BaseTagFinder &findBaseTagC);

// The path with its root replaced by the root's recorded base.
QString FindBaseTagStandIn(const SymbolsStandIn &symbols, const QString &tag);

} // namespace varnholt
