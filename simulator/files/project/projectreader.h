#pragma once
// Reading a project file (.V5X, or an .L5X project export: the same XML
// layout) into the open project: the program and task tables, the staging
// records of the tags, the tag database, the value arrays.
//
// ReadProjectXML is the acceptance check the open command makes before it
// resets the open project (a full read into a state of its own);
// ReadProjectSections is the full read after the reset. A full read that fails reports the file and the reason in a message
// box and leaves an empty project, never part of one, so that a later save
// cannot write half a project over the file.

#include "platform/xml/xmldocument.h"
#include "simulator/files/project/opennotes.h"
#include "simulator/files/project/projecthooks.h"
#include "simulator/state/projectheader.h"
#include "simulator/state/stagingrecords.h"
#include "simulator/state/tagvalues.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/valuetext/heldvalue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnholt {

class OpenNotes;
class Simulator;
struct TypeTables;

// Sizes from a file are bounded: an array holds at most this many elements
// in all its dimensions together, a project at most this many PID blocks.
inline constexpr std::int64_t kMaxArrayElements = 1'000'000;
inline constexpr std::int64_t kMaxPIDBlocks = 32'767;

// Everything the full read calls beyond the state.
struct ProjectReadContext {
    Simulator &sim;
    AliasSetup &aliases;
    TagValueStore &values;
    ComponentReaders &components;
    LoadSteps &steps;
};

// The outcome of a reader: ok, or the reason it stopped.
struct [[nodiscard]] ReadStatus {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static ReadStatus failure(const QString &why) { return {false, why}; }
};

// The document of a file that passed the acceptance check, kept for the
// full read of the same open so that the file is read from the disk and
// parsed once. Taken once; a check of another file, or a failed one,
// replaces or drops it.
class CheckedProjectFile {
public:
    struct Loaded {
        platform::xml::Document doc;
        platform::xml::Node controller;
        ReadStatus status;
    };

    void keep(const QString &path, Loaded &&file)
    {
        m_path = path;
        m_file.emplace(std::move(file));
    }
    // The document kept for path, once; nullopt for any other path.
    std::optional<Loaded> take(const QString &path)
    {
        std::optional<Loaded> out;
        if (m_file && m_path == path)
            out = std::move(m_file);
        clear();
        return out;
    }
    void clear()
    {
        m_file.reset();
        m_path.clear();
    }
    bool holds() const { return m_file.has_value(); }

private:
    QString m_path;
    std::optional<Loaded> m_file;
};

// The acceptance check made before the open project is given up: the file
// is parsed and its sections read in full into a state of their own, so
// every refusal of the full read (a file that is no well-formed UTF-8 XML
// within the size cap, a component export, a size the program cannot hold)
// comes here, with "Failed to open file '<path>'" and the reason, and the
// open project, its header included, stays exactly as it was. An accepted
// file's header goes into header (when given) and, for ReadProjectXML,
// into sim.ProjectHeader: the open that follows replaces it anyway.
// With checked, an accepted file's document is kept there for the full read.
ReadStatus CheckProjectFile(const QString &path, ComponentReaders &components, ProjectHeaderRecord *header = nullptr,
                            CheckedProjectFile *checked = nullptr);
bool ReadProjectXML(Simulator &sim, const QString &path, ComponentReaders &components,
                    CheckedProjectFile *checked = nullptr);
// The same with the stand-in component readers.
bool ReadProjectXML(Simulator &sim, const QString &path);

// The sections of the file read into sim (a project of its own, fresh) as
// the acceptance check reads them, with the given readers and steps (only
// those a read of the sections runs): the open's refusals come back, nothing
// is told, no tag database is filled and no step after the sections runs.
// The save reads back with it what it wrote: the project read is only
// compared with the one saved, so its staging records leave out what only
// the steps after the sections read (OpenNotes::comparesOnly), and no node
// of the file knows its line.
ReadStatus ReadSectionsInto(Simulator &sim, const QString &path, ComponentReaders &components, LoadSteps &steps);

// A Tags section read in pieces as its bytes come, each piece (whole Tag
// elements in file order) on a thread of its own into records of its own,
// the pieces then joined in file order into the records and the first
// refusal a read of the whole section in one run gives: a save's read-back
// reads the controller's tags so while the save still writes the sections
// after them. Only for a read that only compares (OpenNotes::comparesOnly).
class TagsReadInPieces {
public:
    explicit TagsReadInPieces(QString scope);
    TagsReadInPieces(const TagsReadInPieces &) = delete;
    TagsReadInPieces &operator=(const TagsReadInPieces &) = delete;
    ~TagsReadInPieces();
    // The next piece: bytes gives it (on the piece's own thread) as the file
    // holds it, the section's start or end tag in it left out; nothing when
    // it cannot.
    void add(std::function<std::optional<QByteArray>()> bytes);
    // Every piece read, joined into staging (record 0 only before). A piece
    // that could not be read so (its bytes not whole Tag elements, or a tag
    // the notes of a read in one run would hear of by its place) fails with
    // pieceFault set: the caller then reads the section whole.
    [[nodiscard]] ReadStatus finish(StagingRecords &staging, bool &pieceFault);

private:
    struct Piece;
    QString m_scope;
    std::vector<std::unique_ptr<Piece>> m_pieces;
};

// The controller's Tags section of a file read apart from the rest of it
// (TagsReadInPieces), as ReadSectionsInto would read it within the whole file.
struct ControllerTagsApart {
    StagingRecords staging;
    OpenNotes notes{OpenNotes::ComparesOnly{}};
    bool taken = false; // the read of the rest holds the records
};

// ReadSectionsInto for a file whose controller Tags section was read apart:
// bytes are the file's with that section left empty
// ("<Tags/>"), and the read takes apart's records and notes where the
// section stands. apart.taken says whether it did: a read that stops before
// the section, or finds records made before it, does not, and the caller
// reads the whole file instead.
ReadStatus ReadSectionsInto(Simulator &sim, const QByteArray &bytes, ControllerTagsApart &apart,
                            ComponentReaders &components, LoadSteps &steps);

// The full read of the file into the (reset) open project, then the load
// chain. A failure (only a file changed since its check) shows "Failed to
// open file '<path>'" with the reason, and leaves the project tables and
// staging records empty. Sections no reader takes are kept in SectionsKept.
// With checked holding the document of path's check, that document is read
// instead of the file.
ReadStatus ReadProjectSections(ProjectReadContext &ctx, const QString &path, CheckedProjectFile *checked = nullptr);

// Section readers, each called with its element.
ReadStatus ReadXMLPrograms(Simulator &sim, const platform::xml::Node &programs, OpenNotes *notes = nullptr);
void ReadXMLTasks(Simulator &sim, const platform::xml::Node &tasks);

// Sizes PIDControlBlocks to one block per "PID(" of the rung text plus block 0.
ReadStatus SizePIDBlocks(Simulator &sim);

// Appends one staging record per named Tag element of tags (with its member
// and element records), each with the scope given: the scope of the element
// that holds the Tags section. Refuses a tag whose dimensions are not a size
// this program can hold. notes (when given) hears of every value and of the
// members of structured tags, to tell what the types cannot hold.
// A read that only compares (a save's read-back) reads a large section in
// parts, as DoTagsInParts does.
ReadStatus DoTags(StagingRecords &staging, const platform::xml::Node &tags, const QString &scope,
                  OpenNotes *notes = nullptr);
// The same read of the section's Tag elements in parts runs of them, each
// read on a thread of its own into records of its own and appended in file
// order: the records and the refusal of the first tag refused are those of
// the read in one run. In one run all the same when notes are given that
// tell what they hear, or would hear of a member's record by its place (a
// tag with data of a type that is not built in).
ReadStatus DoTagsInParts(StagingRecords &staging, const platform::xml::Node &tags, const QString &scope,
                         OpenNotes *notes, int parts);

// Once every section is read: a tag's data type is a built-in type (in any
// letter case, mended as it is read) or one the project defines, in any
// letter case, and takes its spelling. A tag of any other type is told to
// notes and kept as the file has it when the file gives it data, and
// refused, named, when it gives none (no save could write it). typesRead:
// no section of data types or instructions was kept unread (one kept holds
// types no table knows, and its tags are kept with it, untold).
ReadStatus SettleTagTypes(StagingRecords &staging, const TypeTables &types, bool typesRead, OpenNotes *notes);

// A single tag of an Add-On Instruction's type the file gives no data gets
// a member record for every parameter but an InOut, holding the
// definition's default, so that it opens, runs and is saved as a tag the
// file gave whole.
void CompleteInstanceTags(StagingRecords &staging, const TypeTables &types);
// A tag of a data type that the file gives no data (no Data element, or one
// without members) holds every member of every element with its type's
// default, as a new tag of the type does: records made as the file's
// decorated data of such a tag would make them, each element's comment on
// its record, so the tag views open its members and a save writes it whole
// (its element descriptions included). Such a tag whose data gives some of
// its members or elements only gets the others' records the same way.
void CompleteStructureTags(StagingRecords &staging, const TypeTables &types);

// The value arrays, lists and TIMER/COUNTER/CONTROL records from the staging
// records, after the tag database is filled.
void FillValueArrays(const Simulator &sim, StagingRecords &staging, TagValueStore &values);
// The same for the local tags of Add-On Instruction instances (rows of the
// instance table, 15 texts each).
void FillAOITagValueArrays(const TextTable<15> &instanceTags, TagValueStore &values);
// The same for the parameters of the instances (AOIProps), keyed
// "instance.parameter": data type and style entries, and a value entry for a
// value of its type written as a plain number (a failed value adds none); a
// parameter that is the alias of a tag gets that tag's name as its value in
// AOIProps, and so no value entry. No TIMER, COUNTER or CONTROL records. No
// step of the open calls it.
void FillAOIParValueArrays(TextTable<23> &AOIProps, const SymbolTable &symbols, TagValueStore &values);


} // namespace varnholt
