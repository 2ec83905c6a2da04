#pragma once
// The row writers of the alias set-up: each writes the rows below one alias
// tag, under the alias's own name and in its scope, from the base type of
// its target. SetAliasC chooses one per alias; each keeps the name the rest
// of the system knows it by.
//
// Every writer returns its first failure and stops there; the set-up runs
// each alias inside its own transaction, so a failure leaves no rows of that
// alias behind.

#include "simulator/tags/definition/shape.h"
#include "simulator/tags/definition/tagrowwriter.h"

#include <QString>

namespace varnholt {

struct AliasWriterContext {
    TagRowWriter &writer;
    QString scope;          // the alias's scope (HoldPTV), written on every row
    QString targetPath;     // the target text, without "(C)"
    QString targetScope;    // scope of the target's row; empty when not found
};

// The alias's own row: its name in its own scope (a same-named tag of
// another scope is another tag).
struct AliasOwnRow {
    platform::db::Status status = platform::db::Status::success();
    bool found = false;
    qint64 rowid = 0;
    QString value;
    QString style;
};
AliasOwnRow aliasOwnRow(platform::db::Database &db, const QString &name, const QString &scope);

// Element rows of an alias of a REAL array, each with its target element's
// value; where the target has none, "0.0" in the style "Float", else
// "0.00000000e+000". Nothing for a single REAL.
platform::db::Status SetRealC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style,
                              const QString &frontPart, const QString &dimx, const QString &dimy,
                              const QString &dimz);

// Element rows of an alias of a one-dimensional BOOL array: element n holds
// its target element's value; where the target has none, bit n of the
// alias's value, and from 32 on, past the value's one word, "0".
platform::db::Status SetBoolC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style,
                              const QString &frontPart, const QString &dimx, const QString &dimy,
                              const QString &dimz);

// Bit rows of an alias of a single integer (naming the target's bits, with
// no "(C)", as Edit Tags names them), or
// element rows with their bit rows for an array, each element with its
// target element's value (0 where it has none); then the child flag of the
// alias's own row. bits: 8, 16 or 32.
platform::db::Status SetIntegerC(AliasWriterContext &ctx, int bits, const QString &aliasTagname,
                                 const QString &style, const QString &type, const QString &dimx,
                                 const QString &dimy, const QString &dimz, const QString &theAlias,
                                 const QString &baseTag);
platform::db::Status SetSintC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style,
                              const QString &type, const QString &dimx, const QString &dimy, const QString &dimz,
                              const QString &theAlias, const QString &baseTag);
platform::db::Status SetIntC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style,
                             const QString &type, const QString &dimx, const QString &dimy, const QString &dimz,
                             const QString &theAlias, const QString &baseTag);
platform::db::Status SetDintC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style,
                              const QString &type, const QString &dimx, const QString &dimy, const QString &dimz,
                              const QString &theAlias, const QString &baseTag);

// Member and bit rows (and element rows for arrays) of an alias of a TIMER,
// COUNTER or CONTROL, from the member tables.
platform::db::Status SetTimerC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &frontPart,
                               const QString &dimx, const QString &dimy, const QString &dimz);
platform::db::Status SetCounterC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &frontPart,
                                 const QString &dimx, const QString &dimy, const QString &dimz);
platform::db::Status SetControlC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &frontPart,
                                 const QString &dimx, const QString &dimy, const QString &dimz);

// Copies of the rows below the target (its scope only), every path re-rooted
// at the alias: Pump.Cfg.Max becomes P1.Cfg.Max, Arr[0].Mem becomes A1[0].Mem.
platform::db::Status SetOtherC(AliasWriterContext &ctx, const QString &theAlias, const QString &aliasTagname);

// Every row below the alias that names no place of the target yet takes its
// own: Al[1] names Arr[1] in Alias For and Base Tag (the alias's base plus
// the row's path after the alias name), as the rows Edit Tags builds for an
// alias do. Rows a writer already gave a name (the bits of a single
// integer) keep it. theAlias and baseTag are without "(C)": a program alias
// carries the mark on its own row only.
platform::db::Status NameTargetOnRowsBelow(platform::db::Database &db, const QString &aliasTagname,
                                           const QString &scope, const QString &theAlias, const QString &baseTag);

// The texts of the per-alias lookups of the target's rows, for the check
// that each finds them through an index, never by reading a scope.
QStringList AliasWriterStatementTexts();

// Rows the writer of baseType would add for the alias; the status fails when
// a dimension text is no number. Used to refuse an alias before it is built.
struct PlannedRows {
    platform::db::Status status = platform::db::Status::success();
    std::int64_t rows = 0;
};
PlannedRows plannedAliasRows(AliasWriterContext &ctx, const QString &baseType, const QString &dimx,
                             const QString &dimy, const QString &dimz);

// A path below oldRoot ("Pump.Cfg", "Pump[2].X") moved below newRoot; any
// other text unchanged.
QString rerootPath(const QString &path, const QString &oldRoot, const QString &newRoot);

} // namespace varnholt
