#pragma once
// The tag database fill: turns the staging records of a freshly read project
// into the rows of Table00 to Table05, marks the rows that have children and
// resolves the aliases.
//
// Each level loader makes one pass over the staging records and appends
// rows through one prepared statement. FillTables runs them all inside one
// transaction; a loader that fails ends there (its rows so far stay) and the
// next loader still runs, as the tables are rebuilt on every open anyway.
// Failures are returned, never dropped.

#include "platform/db/database.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/loaders/stagingsteps.h"

#include <cstdint>
#include <vector>

namespace varnholt {

class Simulator;

// What one loader run did.
struct [[nodiscard]] LoadResult {
    platform::db::Status status = platform::db::Status::success();
    std::int64_t rows = 0;
    explicit operator bool() const { return status.ok; }
};

// Everything a fill works on. HoldPTV and HighestTagNo of the state are read
// and written as the loaders go.
struct FillContext {
    platform::db::Database &db;
    Simulator &sim;
    StagingRecords &staging;
    AliasSetup &aliases;
};

LoadResult FillTable00(FillContext &ctx);
LoadResult FillTable01(FillContext &ctx);
LoadResult FillTable02(FillContext &ctx);
LoadResult FillTable03(FillContext &ctx);
// Also the bit rows of level-4 integers, on level 5.
LoadResult FillTable04(FillContext &ctx);

// Sets the child flag "99" on every row of Table00 to Table03 that is the
// parent of at least one row one level down; other flags stay as they are.
platform::db::Status MarkChildRows(platform::db::Database &db);

// An alias whose set-up failed: none of its rows stay.
struct AliasFailure {
    QString alias;
    QString scope;
    QString target;
    platform::db::Status status;
};

// Builds the rows of every alias tag (through the alias set-up) and records
// every staged alias in the symbol table. Each alias is set up inside its own
// transaction: one that fails leaves nothing of itself, is listed in
// failures, and the next alias still runs. rows counts the aliases set up.
LoadResult ResolveAliases(FillContext &ctx, std::vector<AliasFailure> *failures = nullptr);

struct [[nodiscard]] FillReport {
    LoadResult tables[5];
    platform::db::Status marks = platform::db::Status::success();
    LoadResult aliases;
    std::vector<AliasFailure> aliasFailures;
    platform::db::Status commit = platform::db::Status::success();

    bool ok() const;
    // Every failure, one line each ("Table02: <reason>", "alias Cnt in
    // MainProgram (target Count): <reason>").
    QStringList errors() const;
    std::int64_t rows() const;
};

// Fills the (empty) level tables from the staging records.
FillReport FillTables(FillContext &ctx);

// Deletes every row of Table00 to Table05. Stops at
// the first failing table.
platform::db::Status DelTables(platform::db::Database &db);

} // namespace varnholt
