#pragma once
// The printed tag listings: cross references of tags against the rungs that
// use them. Each listed tag gets an entry block (name, value, data type,
// scope, description and, for an alias, its target and base tag) followed by
// one line per reference: operand - program/routine - rung(instruction),
// with "*" before the rung number where the instruction is no condition.

#include "simulator/files/printing/printframe.h"

namespace varnholt::printing {

// The project's tags against every rung of the program table, the Add-On
// Instructions' routines among them. A program tag is looked for in its own
// program only, a controller tag in every program that has no program tag of
// that name, and an instruction's rungs for every tag but the names of its
// own parameters and local tags. The header and column heading stand on the
// first page; the entries run on over the following pages, and the footer
// closes the last.
PrintResult PrintProjTags(PrintContext &ctx, bool endJob);

// One Add-On Instruction's local tags, then its parameters, against the
// rungs of its own routines ("AOI_<name>_<routine>", the owner exact).
PrintResult PrintAOITags(PrintContext &ctx, const QString &aoiName, bool endJob);

// The body of an instruction's tag listing: the entry blocks and reference
// lines of its local tags, its parameters, or both (local tags first), with
// room made before every line. False once the printer failed.
enum class AOIEntries { LocalTags, Parameters, Both };
bool printAOIEntries(ListingFrame &frame, const Simulator &sim, const QString &aoiName, AOIEntries which);
// The shaded column heading of the instruction's listings: Name, Default,
// Data Type, Scope.
void aoiTagHeading(ListingFrame &frame);

// Reads a stored Boolean text as every yes/no field is read (flagtext.h); other texts give fallback.
bool readBoolText(const QString &text, bool fallback);

} // namespace varnholt::printing
