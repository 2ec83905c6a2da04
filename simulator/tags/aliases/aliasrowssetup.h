#pragma once
// The alias set-up the tag database fill runs after the level tables are
// filled: every alias tag is recorded in the state's symbol table
// (Simulator::Tags.Symbols, through SetSymbol with FindBaseTagC finding the
// base), its own row is completed from its target (type, style, value,
// description, child flag, target and base path) and the rows below it are
// written by the writer of the target's base type. It records the symbols
// itself, so it needs no SymbolRecorder around it.
//
// Whoever fills the tag database from a project (the project reader, a new
// project, the .RSL import) passes one of these in the FillContext:
//
//     AliasRowsSetup aliases(sim);
//     FillContext ctx{sim.conn, sim, sim.TagStaging, aliases};
//     const FillReport report = FillTables(ctx);

#include "simulator/tags/definition/rowlimit.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/typetext/typedims.h"

#include <QString>

#include <cstdint>

namespace varnholt {

class Simulator;

class AliasRowsSetup : public AliasSetup {
public:
    // An alias whose rows would pass the tag row limit is refused with a
    // message and gets none (simulator/tags/definition/rowlimit.h).
    static constexpr std::int64_t kRowLimit = kTagRowLimit;

    // On the state's connection.
    explicit AliasRowsSetup(Simulator &sim);
    // On another connection (tests, the fill of a second database).
    AliasRowsSetup(platform::db::Database &db, Simulator &sim);

    platform::db::Status SetAliasC(const QString &theAlias, const QString &aliasTagname) override;
    void SetSymbol(QString &aliasFor, const QString &aliasName) override;

private:
    QString findBase(const QString &tag, const QString &preferredScope);
    void recordSymbol(QString &theAlias, const QString &aliasName, const QString &preferredScope);

    platform::db::Database &m_db;
    Simulator &m_sim;
};

} // namespace varnholt
