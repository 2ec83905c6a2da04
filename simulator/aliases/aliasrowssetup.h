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

#include "simulator/tags/loaders/aliassetup.h"

#include <QString>

#include <cstdint>

namespace varnholt {

class Simulator;

// The base type and the three dimension texts of a data type text:
// "DINT[2,3]" gives "DINT", "2", "3", "". Sizes may be separated by commas,
// commas and blanks, or blanks alone.
struct DataTypeSplit {
    QString baseType, dimx, dimy, dimz;
};
DataTypeSplit splitDataType(const QString &dataType);

class AliasRowsSetup : public AliasSetup {
public:
    // An alias whose rows would pass this many is refused with a message
    // and gets none: a three-dimensional CONTROL array of 100 a side would
    // need 75 million rows and hold up the opening of the project for hours.
    // Every one-dimensional array of up to 32767 elements stays below it.
    static constexpr std::int64_t kRowLimit = 2'500'000;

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
