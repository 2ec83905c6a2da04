#pragma once
// The alias set-up the tag database fill talks to, with the real symbol table
// behind SetSymbol: aliases the fill resolves are recorded in
// Simulator::Tags.Symbols, the alias rows are left to the wrapped set-up.

#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/values/symbols.h"

namespace varnholt {

class Simulator;

class SymbolRecorder : public AliasSetup {
public:
    // rows builds the alias rows; findBaseTagC gives the base of a target
    // from the tag database (the target itself when not given).
    SymbolRecorder(Simulator &sim, AliasSetup &rows, BaseTagFinder findBaseTagC = {});

    platform::db::Status SetAliasC(const QString &theAlias, const QString &aliasTagname) override;
    void SetSymbol(QString &aliasFor, const QString &aliasName) override;

private:
    Simulator &m_sim;
    AliasSetup &m_rows;
    BaseTagFinder m_find;
};

} // namespace varnholt
