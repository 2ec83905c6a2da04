#pragma once
// The removals of a parameter or local tag from the definition tables, on
// the tables the rewrite builds aside, used when an entry changes its kind.
// Names are compared exactly. The instance rows need no removal: the rewrite
// rebuilds them in one pass.
//
// STAND-IN: the definition editor commands (DeleteLTFromAOITags,
// DeleteFromAOIPars) replace these when they are merged; until then these do
// the same on the given tables.

#include "simulator/state/projecttables.h"

#include <QString>

namespace varnholt::aoi::members {

// The first local-tag entry of aoi named name, with its continuation rows.
void removeLocalTagEntry(AOITagTable &tags, const QString &aoi, const QString &name);
// The parameter rows of aoi named name.
void removeParameterRows(AOIParTable &pars, const QString &aoi, const QString &name);

} // namespace varnholt::aoi::members
