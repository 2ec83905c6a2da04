#pragma once
// Is an imported Add-On Instruction (AOI) or data type the same as the
// project's? The import windows, the collision windows and the import's
// search ask these questions; they read the tables and write nothing. The
// one write is StoreLineEnds, which the windows make as they open.
//
// Each question is asked of a pair: the component in the import tables and
// the project component it meets (the one its final name names; on opening,
// the project's component of the imported name). Names are NameKeys. Every
// comparison walks the two components' rows pairwise over a layout (the
// fields it compares and how two texts count as alike) and a different
// number of rows is a difference: an added parameter, local tag row, member
// or rung is never "the same".

#include "simulator/state/projecttables.h"

#include <QString>

namespace varnholt {

// An imported AOI (AOIImpDefns ...) and the project's (AOIDefns ...).
struct AOIPair {
    QString imported;
    QString project;
};

// An imported data type (UDTImpData) and the project's (UDTData).
struct UDTPair {
    QString imported;
    QString project;
};

// --- Add-On Instructions: true (same) when either side has no definition
// of its name, since there is nothing to differ from.

// Parameters agree in data type (BOOL, BIT and "" alike) and dimensions;
// local tags and their rows in data type and dimensions.
[[nodiscard]] bool StructSame(const TypeTables &tables, const AOIPair &pair);
// Parameters and local tag rows agree in their default values.
[[nodiscard]] bool DataSame(const TypeTables &tables, const AOIPair &pair);
// Parameters and local tags agree in their descriptions, CR LF and LF alike.
[[nodiscard]] bool DescrsSame(const TypeTables &tables, const AOIPair &pair);
// The routine rows agree in rung text, routine description (CR LF and LF
// alike) and rung count (as numbers: " 3" is 3).
[[nodiscard]] bool RoutsSame(const TypeTables &tables, const AOIPair &pair);
// One routine, named as the import names it (field 1 of its AOIImpRouts
// row, "<AOI>_<routine>"), against the project AOI's routine of the same
// own name: rung count, description and the rung texts. True when either
// side has no such routine.
[[nodiscard]] bool RoutineSame(const TypeTables &tables, const AOIPair &pair, const QString &routine);
// One parameter or local tag of the imported AOI against the project AOI's
// member of that name, every compared field; true when either side has no
// such member.
[[nodiscard]] bool ParSame(const TypeTables &tables, const AOIPair &pair, const QString &member);
// Whether the project AOI pair.project has a parameter or local tag named
// member, and a routine of the own name of routine ("<AOI>_<routine>"):
// the import's member or routine the project lacks compares as the same
// above, so the grids ask this first.
[[nodiscard]] bool ProjectHasMember(const TypeTables &tables, const AOIPair &pair, const QString &member);
[[nodiscard]] bool ProjectHasRoutine(const TypeTables &tables, const AOIPair &pair, const QString &routine);

// The descriptions above compare CR LF and LF alike; this stores the LF
// form into the description fields of both instructions of the pair
// (parameters, local tag rows, routine rows), in the project tables and the
// import tables, so that what the import merges and what the project keeps
// hold the form that was compared. The Import Configuration windows do it
// for every instruction of the file as they open. Answers how many fields
// it rewrote.
[[nodiscard]] int StoreLineEnds(TypeTables &tables, const AOIPair &pair);

// --- Data types: false (different) when either side has no such type.

// Members agree in data type (BOOL, BIT and "" alike) and dimension (an
// imported "0" and an empty project dimension alike).
[[nodiscard]] bool StructSame(const TypeTables &tables, const UDTPair &pair);
// Members agree in description, exactly.
[[nodiscard]] bool DescrsSame(const TypeTables &tables, const UDTPair &pair);
// Members agree in display style ("Decimal" and "NullType" each alike with
// an empty style).
[[nodiscard]] bool RadixSame(const TypeTables &tables, const UDTPair &pair);

} // namespace varnholt
