#pragma once
// The AddOnInstructionDefinitions element of a project file or of an
// instruction export file read into the instruction tables: definitions,
// parameters with their default values, local tags with the rows of their
// decorated default data, and routines with their rungs.
//
// One walk serves both targets; the project and the import tables differ
// only where the policy says (the import's name, the EnableIn/EnableOut
// parameters, the descriptions of system parameters in local tag defaults).
// A read goes into fresh tables that replace the target tables only when the
// whole element was read, so a broken file never leaves half a definition
// behind. Names from the file become routine names and tag paths, so each
// is checked with the name rules of the organizer's dialogs.

#include "platform/xml/xmldocument.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/typetables/typesizes.h"
#include "simulator/tags/valuetext/bitpatterns.h"

#include <QString>
#include <QStringList>

namespace varnholt {

// Structured default values nest at most this deep below a local tag.
inline constexpr int kMaxDefaultDataDepth = 16;
// An array dimension of a parameter or local tag lies from 0 to this.
inline constexpr int kMaxAOIDimension = 32767;

enum class AOIReadTarget { Project, Import };

// The four tables of one target, read afresh.
struct AOIDefinitionTables {
    AOIDefnTable defns;
    AOIParTable pars;
    AOITagTable tags;
    AOIRoutTable routs;
};

struct [[nodiscard]] AOIReadReport {
    bool ok = true;
    QString element;    // where the read stopped: "AddOnInstructionDefinition 'Valve', LocalTag 'Tmr'"
    QString reason;     // why, in the student's terms
    QStringList warnings; // what was read but not in full
    // Of the warnings, the local tags whose default's data image holds other
    // bytes than its decorated values: a file the program wrote never has one.
    QStringList differentImages;
    explicit operator bool() const { return ok; }
    // "<element>: <reason>" for a failure; empty otherwise.
    QString message() const;
};

// The walk alone: reads definitions into out (emptied first). known gives
// the data types and instructions whose names a file may spell in another
// letter case; they are stored in their own spelling. importedName (import
// only) takes the first definition's name when it is empty. Yes/no
// attributes are stored "true" or "false" however the file spells them
// (one that is neither stays as read and is told among the warnings); an
// InOut parameter is stored required. With source, the document definitions
// belongs to, refusals and warnings say the line and column they concern.
AOIReadReport readAOIDefinitions(const platform::xml::Node &definitions, AOIReadTarget target,
                                 const TypeTables &known, AOIDefinitionTables &out, QString *importedName = nullptr,
                                 const platform::xml::Document *source = nullptr);


// A CreatedDate or EditedDate as the definition tables keep it: the file's
// "yyyy-mm-ddThh:mm:ss.fffZ" text as read (the writer writes it back as it
// stands); any other text that reads as a date and time in that pattern
// with ".266Z", and a text that is no date as read.
[[nodiscard]] QString AOIDateText(const QString &text);

// The operand values of timers, counters and controls in the rungs of the
// instructions' routines, filled once the project's definitions are read.
class AOIRungOperandFill {
public:
    virtual ~AOIRungOperandFill() = default;
    virtual void FillAOIRungOperandValues(TypeTables &tables) = 0;
};

// For tests of the reader alone (the program fills through
// aoi::AOIRungOperands, aoivalues.h): counts its calls and leaves the rungs
// as read.
class AOIRungOperandFillRecorder : public AOIRungOperandFill {
public:
    void FillAOIRungOperandValues(TypeTables &) override { ++calls; }
    int calls = 0;
};

// The byte sizes of what an import read: the data types of UDTImpData and
// the definitions of AOIImpDefns.
class AOIImportSizePass {
public:
    virtual ~AOIImportSizePass() = default;
    virtual void run(TypeTables &tables) = 0;
};

// The program's size pass: data types, definitions, data types,
// definitions, each by the word-counter rules; a definition that cannot be
// sized gets "??" and the others go on.
class AOIImportSizes : public AOIImportSizePass {
public:
    void run(TypeTables &tables) override;
};

// For tests: counts the passes and sizes nothing.
class AOIImportSizePassRecorder : public AOIImportSizePass {
public:
    void run(TypeTables &) override { ++runs; }
    int runs = 0;
};

// The project reader: the project's four instruction tables become exactly
// the definitions of the element (an element without definitions empties
// them), then the rung operand values are filled. On failure the tables
// stay as they were and the report says where and why.
AOIReadReport DoAOIs(const platform::xml::Node &definitions, TypeTables &tables, AOIRungOperandFill &fill,
                     const platform::xml::Document *source = nullptr);

// The import reader: the four import tables become the definitions of the
// element, their rungs as the file has them, then sizes runs. importedName takes the first definition's name
// when it is empty. On failure the import tables are left empty.
AOIReadReport DoAOIImport(const platform::xml::Node &definitions, TypeTables &tables, QString &importedName,
                          AOIImportSizePass &sizes);

// The byte sizes of the project's or the import's definitions (field 16):
// the length of each definition's default image (aoiimage.h); "??" for one
// whose image cannot be built, the others go on.
void StoreAOISizes(TypeTables &tables, TypeSource source = TypeSource::Project);

} // namespace varnholt
