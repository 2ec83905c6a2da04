#pragma once
// The removals of a parameter or local tag from the definition and instance
// tables, on tables the rewrite builds aside. Names are compared exactly.
//
// STAND-IN: the definition editor commands (DeleteLTFromAOITags,
// DeleteFromAOIPars, DeleteFromAOIInstanceTags, DeleteFromAOIProps) replace
// these when they are merged; until then these do the same on the given
// tables.

#include "simulator/aoi/aoiprops.h"
#include "simulator/state/projecttables.h"

#include <QString>

namespace varnholt::aoi::members {

// The first local-tag entry of aoi named name, with its continuation rows.
void removeLocalTagEntry(AOITagTable &tags, const QString &aoi, const QString &name);
// The parameter rows of aoi named name.
void removeParameterRows(AOIParTable &pars, const QString &aoi, const QString &name);
// In every instance of aoi: its local-tag entry "<instance>.<name>" with its
// continuation rows.
void removeInstanceLocalTag(InstanceTagTable &tags, const QString &aoi, const QString &name);
// In every instance of aoi: its parameter rows named name.
void removeInstanceParameter(PropTable &props, const QString &aoi, const QString &name);

} // namespace varnholt::aoi::members
