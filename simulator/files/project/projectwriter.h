#pragma once
// Writing the open project as one project file (.V5X, or an .L5X export:
// the same document): the controller with its sections, the fixed modules,
// the tags of every scope from the tag database, the programs with their
// routines and rungs, the tasks and the trends.
//
// The document is computed from the project without changing it and saved
// atomically: a failed save leaves the old file as it was. The outcome comes
// back as a status with the reasons, for the save command to show.

#include "platform/paths/atomicfile.h"
#include "platform/xml/xmldocument.h"
#include "simulator/files/project/aoipars.h"
#include "simulator/files/project/aoiwriter.h"
#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/files/project/tagwriter.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/state/projecttables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace varnholt {

class Simulator;
class SavedImage;
struct ReadBackRecords;

// One trend: name and settings, nine pen slots of thirteen fields from
// field 9, further settings up to field 139.
using TrendRow = TextRow<140>;
using TrendTable = TextTable<140>;

// The writers of what other areas own: the data types, the Add-On
// Instruction definitions, the operand lists of Add-On Instruction calls in
// rung text and the tags of structured types.
class ComponentWriters {
public:
    virtual ~ComponentWriters() = default;
    // Each appends its section element to controller.
    virtual void ExportUDTs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) = 0;
    virtual void ExportAOIs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) = 0;
    // Called once before a save writes anything, so what the save needs of
    // the tables is gathered once. The rows each image of a structured tag
    // is built from go into kept (the state's ImagedRows).
    virtual void beginSave(const Simulator &, ImagedRows * /*kept*/) {}
    // What the section writers of this save could not write as stored (a
    // value written as its type's default), one line each for the report.
    virtual QStringList problems() const { return {}; }
    // True when the data types and instructions are written from the tables
    // (a save's read-back compares them with the tables then).
    virtual bool writesDefinitions() const { return false; }
    // The AOIRouts rows this save wrote as the empty rung ";" from the
    // placeholder; a save that replaced the file stores them so (StoreEmptyRungs).
    virtual std::vector<std::size_t> emptyRungRows() const { return {}; }
    // The AOITags rows written with their type's default Radix
    // (StoreDefaultRadixes).
    virtual std::vector<std::size_t> defaultRadixRows() const { return {}; }
    // A rung text as the file keeps it.
    virtual QString ConvertAOIPars(const QString &rungText, const Simulator &sim) = 0;
    // A tag of a user-defined or Add-On Instruction type.
    virtual TagWriteResult SetOther(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args,
                                    const TagSource &src) = 0;
};

// Writers of no component: empty DataTypes and AddOnInstructionDefinitions
// elements, rung texts unchanged, and a structured tag reported as not
// written (never silently dropped). Tests of the other sections use it; a
// save uses ProjectComponentWriters below.
class ComponentWritersStandIn : public ComponentWriters {
public:
    void ExportUDTs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) override;
    void ExportAOIs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) override;
    QString ConvertAOIPars(const QString &rungText, const Simulator &) override { return rungText; }
    TagWriteResult SetOther(XmlBuilder &, platform::xml::Node, const TagRowArgs &args, const TagSource &) override
    {
        return TagWriteResult::failure(QStringLiteral("tags of the data type %1 cannot be written yet")
                                           .arg(args.FrontPart));
    }
};

// The writers a save uses: the data types and the instruction definitions
// from the tables, the tags of structured types with their members and the
// operand lists of instruction calls in the file form.
class ProjectComponentWriters : public ComponentWritersStandIn {
public:
    void beginSave(const Simulator &sim, ImagedRows *kept) override;
    QStringList problems() const override { return m_problems; }
    bool writesDefinitions() const override { return true; }
    std::vector<std::size_t> emptyRungRows() const override { return m_emptyRungRows; }
    std::vector<std::size_t> defaultRadixRows() const override { return m_defaultRadixRows; }
    void ExportAOIs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) override;
    QString ConvertAOIPars(const QString &rungText, const Simulator &sim) override;
    void ExportUDTs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) override;
    TagWriteResult SetOther(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args,
                            const TagSource &src) override;

private:
    InstanceImages m_images;
    std::optional<TypeTables> m_runningTypes; // of the save under way, when any default is kept
    std::optional<AOIParConverter> m_calls; // of the save under way
    DefinitionImages m_localImages;
    QStringList m_problems;
    std::vector<std::size_t> m_emptyRungRows;
    std::vector<std::size_t> m_defaultRadixRows;
};

// How long a save's steps took, for the benchmark that holds the read-back
// to its share of the save.
struct SaveTiming {
    double seconds = 0;         // the whole save
    double readBackSeconds = 0; // reading the file written back and comparing it, once the file is written
    // Of the read-back, waiting for the controller's Tags section read back
    // piece by piece beside its writing, and joining its pieces.
    double tagsJoinSeconds = 0;
};

// Frees what a save read back on a thread of its own, so the save does not
// wait for it: the project read back holds as many records as the project
// saved. It takes the records alone (no part of any project, nothing else
// touches them), and the freeing before is joined before the next is taken,
// before the next save reads back, and when the release goes.
class ReadBackRelease {
public:
    ReadBackRelease() = default;
    ReadBackRelease(const ReadBackRelease &) = delete;
    ReadBackRelease &operator=(const ReadBackRelease &) = delete;
    ~ReadBackRelease();
    // Frees records off the caller's thread; on this thread when no thread
    // could be started.
    void release(std::unique_ptr<ReadBackRecords> records);
    // Waits for the freeing under way, if any.
    void join();

private:
    std::thread m_thread;
};

struct ProjectWriteContext {
    Simulator &sim;
    ComponentWriters &components;
    // The time of the save (ExportDate, LastModifiedDate, and the creation
    // date of a new project); tests fix it.
    QDateTime now = QDateTime::currentDateTime();
    const platform::paths::FileOps &ops = platform::paths::systemFileOps();
    SaveTiming *timing = nullptr; // filled when given
    // Frees the project read back off the save's way when given; without
    // one the save frees it before it returns.
    ReadBackRelease *release = nullptr;
    // Told, when given, as the controller's Tags section is about to be
    // written (all before it written already), after each of its tags, and
    // once it is written whole: the save reads the section back as it goes.
    enum class TagsMark { Begun, TagWritten, Ended };
    std::function<void(TagsMark)> controllerTags = nullptr;
    // The bytes of the controller's tags the read-back reads at a time, at
    // least (the last piece may be less); tests make pieces of single tags.
    qint64 tagsPieceBytes = qint64(1) << 20;
};

struct [[nodiscard]] WriteStatus {
    bool ok = true;
    QString error; // every reason, one to a line, for the student
    QStringList tagsNotWritten; // "Tank (MainProgram): its value 'x' is no DINT"
    explicit operator bool() const { return ok; }
};

// The whole document, and the tags it could not hold. With a sink, the
// document's bytes go to it as they are built, the Tags sections tag by tag
// and the routines one by one, and doc keeps nothing.
struct [[nodiscard]] BuiltDocument {
    platform::xml::Document doc;
    QStringList tagsNotWritten;
    QString error; // a document operation that failed: no file may be saved
    qint64 tagBytes = 0;  // what the Tags sections take of the file
    qint64 rungBytes = 0; // what the Routines sections take
};
// With image, the writers tell it what they wrote, as the project held it.
BuiltDocument BuildProjectDocument(ProjectWriteContext &ctx, const platform::xml::DocumentStream::Sink &sink = {},
                                   SavedImage *image = nullptr);

// True for the Controller sections the writer writes itself (upper-cased
// names). Sections the open project kept from its file (SectionsKept) are
// written back: one of these names in place of the writer's own, any other
// after the writer's section that stood before it in the file.
bool isWriterSection(const QString &upperName);

// Builds the document and saves it to path, in these steps: the project is
// judged by the rule the open judges a file by (projectrule.h); the document
// is written into a file beside path; that file is read back by the project
// reader and compared with what was written (readBackSavedFile); only then
// does it replace path. A project the rule refuses, a save that could not
// write every tag, a file the open would refuse as too large, a file that
// does not read back as the project saved, a document or disk failure: each
// leaves the old file as it was and is reported as failed, naming why. On
// any failure the project stays marked changed (FileChgd), whatever the
// caller set before.
WriteStatus WriteProjectXML(ProjectWriteContext &ctx, const QString &path);
// The same with the project's component writers, the project's trends and the clock.
WriteStatus WriteProjectXML(Simulator &sim, const QString &path, ReadBackRelease *release = nullptr);

// Dates of the project file: "Wed Dec 16 14:05:09 2026", English day and
// month names whatever the locale, as the readers of the file expect.
QString projectDateText(const QDateTime &when);
// A held date passed through that format; a text that is no such date is
// kept unchanged.
QString reformatProjectDate(const QString &held);

} // namespace varnholt
