// The project document: root, Controller and its sections, the tags of
// each scope, and the save.

#include "simulator/files/project/projectwriter.h"
#include "platform/clock/busyanswer.h"
#include "simulator/files/project/modulewriter.h"
#include "simulator/files/project/udtwriter.h"
#include "simulator/files/project/trendfile.h"
#include "simulator/files/project/writersections.h"
#include "simulator/files/project/savedimage.h"

#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/projectrule.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace varnholt {

using platform::xml::Node;

namespace {

const QString kDateFormat = QStringLiteral("ddd MMM dd HH:mm:ss yyyy");

// A kept section as it was read, and the line break after it.
void appendKept(XmlBuilder &out, Node controller, const KeptSection &section)
{
    if (!controller.appendXml(section.xml))
        out.fail(QStringLiteral("The section '%1' could not be written back.").arg(section.name));
    out.crlf(controller);
}

// The kept sections that stand in the writer's own section upperName (read
// by no reader yet), written in its place. False when there is none.
bool writeKeptIn(XmlBuilder &out, Node controller, const KeptSections &kept, QStringView upperName)
{
    bool any = false;
    for (const KeptSection &section : kept)
        if (section.name.compare(upperName, Qt::CaseInsensitive) == 0) {
            appendKept(out, controller, section);
            any = true;
        }
    return any;
}

// The kept sections of names the writer does not write, that stood after
// the writer's section upperName (empty: before any of them).
void writeKeptAfter(XmlBuilder &out, Node controller, const KeptSections &kept, QStringView upperName)
{
    for (const KeptSection &section : kept)
        if (section.after == upperName && !isWriterSection(section.name.toUpper()))
            appendKept(out, controller, section);
}

} // namespace

bool isWriterSection(const QString &upperName)
{
    static const QStringList kWritten{
        QStringLiteral("DESCRIPTION"), QStringLiteral("REDUNDANCYINFO"),
        QStringLiteral("SECURITY"),    QStringLiteral("SAFETYINFO"),
        QStringLiteral("DATATYPES"),   QStringLiteral("MODULES"),
        QStringLiteral("ADDONINSTRUCTIONDEFINITIONS"),
        QStringLiteral("TAGS"),        QStringLiteral("PROGRAMS"),
        QStringLiteral("TASKS"),       QStringLiteral("TRENDS")};
    return kWritten.contains(upperName);
}

QString projectDateText(const QDateTime &when) { return QLocale::c().toString(when, kDateFormat); }

QString reformatProjectDate(const QString &held)
{
    const QDateTime parsed = QLocale::c().toDateTime(held.simplified(), kDateFormat);
    return parsed.isValid() ? projectDateText(parsed) : held;
}

void ComponentWritersStandIn::ExportUDTs(XmlBuilder &out, Node controller, const Simulator &)
{
    out.element(controller, u"DataTypes"_qs);
}

void ProjectComponentWriters::beginSave(const Simulator &sim, ImagedRows *kept)
{
    m_calls.emplace(sim);
    // Images are of the values the program runs; the texts written are the tables'.
    m_runningTypes = runningTypeTables(sim.Types);
    const TypeTables *imaged = m_runningTypes ? &*m_runningTypes : &sim.Types;
    m_images.reset(imaged, &sim.AOIProps, &sim.AOIInstanceTags, kept);
    m_localImages.useRunning(m_runningTypes ? &*m_runningTypes : nullptr);
    m_problems.clear();
    m_emptyRungRows.clear();
    m_defaultRadixRows.clear();
}

void ProjectComponentWriters::ExportUDTs(XmlBuilder &out, Node controller, const Simulator &sim)
{
    varnholt::ExportUDTs(out, controller, sim.Types);
}

QString ProjectComponentWriters::ConvertAOIPars(const QString &rungText, const Simulator &sim)
{
    if (!m_calls)
        m_calls.emplace(sim); // a caller that did not announce its save
    return m_calls->ConvertAOIPars(rungText);
}

TagWriteResult ProjectComponentWriters::SetOther(XmlBuilder &out, Node tags, const TagRowArgs &args,
                                                 const TagSource &src)
{
    return WriteStructuredTagXML(out, tags, args, src, m_images);
}

void ComponentWritersStandIn::ExportAOIs(XmlBuilder &out, Node controller, const Simulator &)
{
    out.element(controller, u"AddOnInstructionDefinitions"_qs);
}

void ProjectComponentWriters::ExportAOIs(XmlBuilder &out, Node controller, const Simulator &sim)
{
    AOIWriteContext ctx{out, sim.Types, m_localImages, m_problems};
    varnholt::ExportAOIs(ctx, controller);
    m_emptyRungRows = std::move(ctx.emptyRungRows);
    m_defaultRadixRows = std::move(ctx.defaultRadixRows);
}

namespace {

// The alias target as the file writes it. The tag database marks a program
// alias of a controller tag with "(C)"; a project file names tags as the
// program sees them, so the mark is written only where a tag of the
// program's own would otherwise take the name.
QString aliasTargetForFile(platform::db::Database &conn, const QString &scope, const QString &aliasFor)
{
    const qsizetype mark = aliasFor.indexOf(kControllerMark);
    if (mark < 0 || scope == kControllerScope)
        return aliasFor;
    QString plain = aliasFor;
    plain.remove(mark, kControllerMark.size());
    const QString root = plain.section(u'.', 0, 0).section(u'[', 0, 0);
    const platform::db::Rows own = conn.query(
        QStringLiteral("SELECT Tagname FROM Table00 WHERE ProgName0 = ?1 AND Tagname = ?2"), {scope, root});
    return own && own.empty() ? plain : aliasFor;
}

} // namespace

std::size_t writeScopeTags(XmlBuilder &out, Node tags, ProjectWriteContext &ctx, const QString &scope,
                           bool excludeModuleTags, QStringList &notWritten)
{
    static const QString kQuery = QStringLiteral(
        "SELECT Tagname, Value0, ForceMask0, Style0, DataType0, Description0, AliasFor0, Attributes0 FROM Table00 "
        "WHERE ProgName0 = ?1 ORDER BY Tagname");
    const bool controller = scope == kControllerScope;
    auto name = [&](const QString &tag) { return controller ? tag : tag + QStringLiteral(" in ") + scope; };
    const platform::db::Rows rows = ctx.sim.conn.query(kQuery, {scope});
    if (!rows) {
        notWritten << name(QStringLiteral("every tag")) + QStringLiteral(": the tag database did not answer: ") +
                          rows.status.error;
        return 0;
    }
    const TagSource src{ctx.sim.conn, scope};
    if (SavedImage *image = out.image())
        image->reserveTags(rows.size());
    for (const platform::db::Row &row : rows.rows) {
        platform::answerIfDue();
        TagRowArgs a;
        a.TagName = row[u"Tagname"];
        a.Value0 = row[u"Value0"];
        a.ForceMask0 = row[u"ForceMask0"];
        a.Style0 = row[u"Style0"];
        a.DataType0 = row[u"DataType0"];
        a.Description0 = row[u"Description0"];
        a.AliasFor0 = aliasTargetForFile(ctx.sim.conn, scope, row[u"AliasFor0"]);
        a.Attributes0 = row[u"Attributes0"];
        splitDataType(a);
        // The module tags travel in the module elements.
        if (excludeModuleTags && a.TagName.contains(u"Local:"))
            continue;
        if (SavedImage *image = out.image()) {
            const ArrayShape shape = arrayShape(a);
            const bool atomic = a.FrontPart == u"REAL" || a.FrontPart == u"BOOL" || a.FrontPart == u"SINT"
                                || a.FrontPart == u"INT" || a.FrontPart == u"DINT";
            // The radix the Tag element carries: an alias's, an atomic tag's.
            const QString radix = !a.AliasFor0.isEmpty() ? aliasRadix(a)
                                  : atomic               ? a.Style0
                                                         : QString();
            image->beginTag(scope, a.TagName, a.AliasFor0.isEmpty() ? a.FrontPart : QString(),
                            shape.dims > 0 ? shape.dimensions(u',') : QString(), radix, a.Description0, a.AliasFor0,
                            a.Attributes0);
        }
        TagWriteResult result;
        const QString &t = a.FrontPart;
        if (!a.AliasFor0.isEmpty())
            result = WriteAliasTagXML(out, tags, a);
        else if (t == u"REAL")
            result = WriteRealTagXML(out, tags, a, src);
        else if (t == u"BOOL")
            result = WriteBoolTagXML(out, tags, a, src);
        else if (t == u"SINT" || t == u"INT" || t == u"DINT")
            result = WriteIntegerTagXML(out, tags, a, src);
        else if (t == u"TIMER")
            result = SetTimer(out, tags, a, src);
        else if (t == u"COUNTER")
            result = SetCounter(out, tags, a, src);
        else if (t == u"CONTROL")
            result = SetControl(out, tags, a, src);
        else
            result = ctx.components.SetOther(out, tags, a, src);
        if (!result.ok)
            notWritten << name(a.TagName) + QStringLiteral(": ") + result.reason;
        out.flush(tags);
        if (controller && ctx.controllerTags)
            ctx.controllerTags(ProjectWriteContext::TagsMark::TagWritten);
    }
    return rows.size();
}

BuiltDocument BuildProjectDocument(ProjectWriteContext &ctx, const platform::xml::DocumentStream::Sink &sink,
                                   SavedImage *image)
{
    const Simulator &sim = ctx.sim;
    BuiltDocument built{NewXMLDoc(), {}, {}};
    ctx.components.beginSave(sim, &ctx.sim.Imaged);
    std::optional<platform::xml::DocumentStream> stream;
    if (sink)
        stream.emplace(built.doc, sink);
    XmlBuilder out(stream ? &*stream : nullptr);
    out.setImage(image);
    if (image && ctx.components.writesDefinitions())
        image->types(sim);
    FileShares shares;
    const QString now = projectDateText(ctx.now);

    Node root = out.element(built.doc.node(), u"REZuzer5000Content"_qs,
                            {{u"SchemaRevision"_qs, u"1.0"_qs},
                             {u"SoftwareRevision"_qs, u"17.00"_qs},
                             {u"TargetName"_qs, sim.ProjectName},
                             {u"TargetType"_qs, u"Controller"_qs},
                             {u"ContainsContext"_qs, u"false"_qs},
                             {u"Owner"_qs, u"Varnholt, Brenmark Inc."_qs},
                             {u"ExportDate"_qs, now},
                             {u"ExportOptions"_qs, u"DecoratedData AllProjDocTrans"_qs}});
    out.crlf(root);
    const QString created = sim.ProjectHeader.ProjectCreationDate.isEmpty()
                                ? now
                                : reformatProjectDate(sim.ProjectHeader.ProjectCreationDate);
    Node controller = out.element(root, u"Controller"_qs,
                                  {{u"Use"_qs, u"Target"_qs},
                                   {u"Name"_qs, sim.ProjectName},
                                   {u"ProcessorType"_qs, u"5120-L63"_qs},
                                   {u"MajorRev"_qs, u"17"_qs},
                                   {u"MinorRev"_qs, u"2"_qs},
                                   {u"TimeSlice"_qs, u"10"_qs},
                                   {u"ShareUnusedTimeSlice"_qs, u"1"_qs},
                                   {u"ProjectCreationDate"_qs, created},
                                   {u"LastModifiedDate"_qs, now},
                                   {u"SFCExecutionControl"_qs, u"CurrentActive"_qs},
                                   {u"SFCRestartPosition"_qs, u"MostRecent"_qs},
                                   {u"SFCLastScan"_qs, u"DontScan"_qs},
                                   {u"CommPath"_qs, u"KM_KT-1\\21\\Backplane\\0"_qs},
                                   {u"ProjectSN"_qs, u"16#0000_0000"_qs},
                                   {u"MatchProjectToController"_qs, u"false"_qs},
                                   {u"InhibitAutomaticFirmwareUpdate"_qs, u"0"_qs}});
    out.crlf(controller);

    const KeptSections &kept = sim.SectionsKept;
    // Each section of the writer, then the kept sections that followed it in the file.
    auto section = [&](QStringView upperName, auto writeOwn) {
        if (!writeKeptIn(out, controller, kept, upperName))
            writeOwn();
        writeKeptAfter(out, controller, kept, upperName);
    };
    writeKeptAfter(out, controller, kept, {});
    section(u"DESCRIPTION", [&] {
        if (!sim.ProjectHeader.Description.isEmpty()) {
            out.cdataBlock(out.element(controller, u"Description"_qs), sim.ProjectHeader.Description);
            out.crlf(controller);
        }
    });
    section(u"REDUNDANCYINFO", [&] {
        out.element(controller, u"RedundancyInfo"_qs,
                    {{u"Enabled"_qs, u"false"_qs},
                     {u"KeepTestEditsOnSwitchOver"_qs, u"false"_qs},
                     {u"IOMemoryPadPercentage"_qs, u"90"_qs},
                     {u"DataTablePadPercentage"_qs, u"50"_qs}});
        out.crlf(controller);
    });
    section(u"SECURITY", [&] {
        out.element(controller, u"Security"_qs, {{u"Code"_qs, u"0"_qs}});
        out.crlf(controller);
    });
    section(u"SAFETYINFO", [&] {
        out.element(controller, u"SafetyInfo"_qs);
        out.crlf(controller);
    });
    section(u"DATATYPES", [&] {
        ctx.components.ExportUDTs(out, controller, sim);
        out.crlf(controller);
    });
    section(u"MODULES", [&] {
        WriteModulesSection(out, out.element(controller, u"Modules"_qs));
        out.crlf(controller);
    });
    section(u"ADDONINSTRUCTIONDEFINITIONS", [&] {
        ctx.components.ExportAOIs(out, controller, sim);
        out.crlf(controller);
    });
    section(u"TAGS", [&] {
        // Everything before the section goes first, so the bytes written
        // next are the section's own.
        if (ctx.controllerTags) {
            out.flush(controller);
            ctx.controllerTags(ProjectWriteContext::TagsMark::Begun);
        }
        Node tags = out.element(controller, u"Tags"_qs);
        writeScopeTags(out, tags, ctx, kControllerScope, true, built.tagsNotWritten);
        out.crlf(tags);
        shares.tags += out.close(tags);
        if (ctx.controllerTags)
            ctx.controllerTags(ProjectWriteContext::TagsMark::Ended);
        out.crlf(controller);
    });
    section(u"PROGRAMS", [&] {
        writePrograms(out, out.element(controller, u"Programs"_qs), ctx, built.tagsNotWritten, shares);
        out.crlf(controller);
    });
    section(u"TASKS", [&] {
        writeTasks(out, out.element(controller, u"Tasks"_qs), sim.TaskData);
        out.crlf(controller);
    });
    section(u"TRENDS", [&] {
        writeTrends(out, out.element(controller, u"Trends"_qs), sim.COTree.TrendData);
        out.crlf(controller);
    });
    out.crlf(root);
    if (stream)
        stream->finish();
    built.tagsNotWritten << ctx.components.problems();
    built.error = out.error();
    built.tagBytes = shares.tags;
    built.rungBytes = shares.rungs;
    return built;
}

// What a save read back and compared, to be freed.
struct ReadBackRecords {
    StagingRecords staging;
    ProgTable programs;
    TypeTables types;
    std::unique_ptr<ControllerTagsApart> tagsApart; // its notes
};

namespace {

// The save's read-back: the file written beside the project's own, read by
// the project reader into a project of its own and compared with what the
// save wrote of the project (savedimage.h). Empty when it reads back as the
// project saved; else what it could not keep, one line each.
// The steps a read of the sections runs, told nothing: the operand lists
// of the calls in memory form, as the open reads them.
class ReadBackSteps : public LoadStepsStandIn {
public:
    QStringList SetAOIPars(Simulator &sim) override
    {
        (void)varnholt::SetAOIPars(sim);
        return {};
    }
};

// The controller's Tags section of the file being written, read back from
// the file piece by piece as the save writes it (TagsReadInPieces), each
// piece once the save has written it. Joined before the read of the rest
// takes it, and when it goes.
class TagsReadBeside {
public:
    explicit TagsReadBeside(QString path) : m_path(std::move(path)) {}

    // A piece of the section: the file's bytes [begin, end). The first
    // begins with the section's start tag and the last ends with its end tag.
    void add(qint64 begin, qint64 end, bool first, bool last)
    {
        if (first)
            m_begin = begin;
        m_end = end;
        m_pieces.add([path = m_path, begin, end, first, last]() -> std::optional<QByteArray> {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || !file.seek(begin))
                return std::nullopt;
            QByteArray bytes = file.read(end - begin);
            if (bytes.size() != end - begin)
                return std::nullopt;
            static constexpr QByteArrayView kStart = "<Tags>", kEnd = "</Tags>";
            if (first && !bytes.startsWith(kStart))
                return std::nullopt;
            if (last && !bytes.endsWith(kEnd))
                return std::nullopt;
            if (last)
                bytes.chop(kEnd.size());
            if (first)
                bytes.remove(0, kStart.size());
            return bytes;
        });
        m_ended = last;
    }
    // The section read, every piece joined, once the last was added and
    // each read as a read of the whole file reads it; else none.
    std::unique_ptr<ControllerTagsApart> take()
    {
        if (!m_ended)
            return nullptr;
        m_ended = false;
        QElapsedTimer clock;
        clock.start();
        auto read = std::make_unique<ControllerTagsApart>();
        bool pieceFault = false;
        const ReadStatus joined = m_pieces.finish(read->staging, pieceFault);
        m_joinSeconds = double(clock.nsecsElapsed()) / 1e9;
        return joined ? std::move(read) : nullptr;
    }
    qint64 begin() const { return m_begin; }
    qint64 end() const { return m_end; }
    double joinSeconds() const { return m_joinSeconds; }

private:
    QString m_path;
    TagsReadInPieces m_pieces{kControllerScope};
    qint64 m_begin = 0;
    qint64 m_end = 0;
    bool m_ended = false;
    double m_joinSeconds = 0;
};

// The file at path without its bytes [begin, end), which hold the
// controller's Tags section: an empty Tags element stands there. Empty when
// the file cannot be read so.
QByteArray fileWithoutTags(const QString &path, qint64 begin, qint64 end)
{
    static constexpr char kEmpty[] = "<Tags/>";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (begin < 0 || end < begin || end > size)
        return {};
    QByteArray out;
    out.resize(qsizetype(begin + qint64(sizeof kEmpty - 1) + size - end));
    char *to = out.data();
    if (file.read(to, begin) != begin)
        return {};
    std::memcpy(to + begin, kEmpty, sizeof kEmpty - 1);
    if (!file.seek(end) || file.read(to + begin + qint64(sizeof kEmpty - 1), size - end) != size - end)
        return {};
    return out;
}

// The save's read-back: the file written beside the project's own, read by
// the project reader into a project of its own and compared with what the
// save wrote of the project (savedimage.h). Empty when it reads back as the
// project saved; else what it could not keep, one line each. With the
// controller's Tags section read beside the writing, the rest of the file
// is read and takes its records; when that read cannot take them, the
// whole file is read.
QStringList readBackSavedFile(const QString &written, const SavedImage &image, ReadBackRelease *release,
                              TagsReadBeside *beside)
{
    std::unique_ptr<ControllerTagsApart> apart = beside ? beside->take() : nullptr;
    // Nothing when the read of the rest could not take the section read apart.
    const auto readOnce = [&](std::unique_ptr<ControllerTagsApart> &tags) -> std::optional<QStringList> {
        Simulator readBack;
        // What the read made, once compared, goes to the release to be freed
        // off the save's way: the records, the rungs and the definitions (the
        // rest of the project read back is next to nothing).
        struct Released {
            Simulator &project;
            ReadBackRelease *release;
            std::unique_ptr<ControllerTagsApart> &tags;
            ~Released()
            {
                if (!release)
                    return;
                auto records = std::make_unique<ReadBackRecords>();
                records->staging = std::move(project.TagStaging);
                records->programs = std::move(project.ProgData);
                records->types = std::move(project.Types);
                records->tagsApart = std::move(tags);
                release->release(std::move(records));
            }
        } released{readBack, release, tags};
        ProjectComponentReaders readers;
        ReadBackSteps steps;
        ReadStatus read;
        if (tags) {
            const QByteArray rest = fileWithoutTags(written, beside->begin(), beside->end());
            if (rest.isEmpty())
                return std::nullopt;
            read = ReadSectionsInto(readBack, rest, *tags, readers, steps);
            if (!tags->taken)
                return std::nullopt;
        } else {
            read = ReadSectionsInto(readBack, written, readers, steps);
        }
        if (!read)
            return QStringList{QStringLiteral("The file written would not open again: ") + read.error};
        QStringList differences = image.differences(readBack);
        // A local tag whose default's data image and decorated values disagree
        // opens with a warning and takes one of the two: the file was not
        // written as the project holds it.
        differences << readers.takeAOIRead().differentImages;
        return differences;
    };
    if (apart)
        if (std::optional<QStringList> differences = readOnce(apart))
            return *std::move(differences);
    apart.reset();
    return *readOnce(apart);
}

} // namespace

ReadBackRelease::~ReadBackRelease() { join(); }

void ReadBackRelease::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ReadBackRelease::release(std::unique_ptr<ReadBackRecords> records)
{
    join();
    try {
        m_thread = std::thread([owned = std::move(records)]() mutable { owned.reset(); });
    } catch (const std::system_error &) {
        // No thread to be had: the records the lambda held are freed here,
        // as the save freed them before there was a release.
    }
}

WriteStatus WriteProjectXML(ProjectWriteContext &ctx, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    struct Timed {
        SaveTiming *timing;
        QElapsedTimer &clock;
        ~Timed()
        {
            if (timing)
                timing->seconds = double(clock.nsecsElapsed()) / 1e9;
        }
    } timed{ctx.timing, clock};
    WriteStatus status;
    // The project the last save read back is freed before this one reads
    // back: two at once would hold the records twice.
    if (ctx.release)
        ctx.release->join();
    // A project the open would refuse is never written: the rule the
    // editors keep says why.
    if (const QString refused = checkProjectForSave(ctx.sim); !refused.isEmpty()) {
        status.ok = false;
        status.error = QStringLiteral("The project cannot be saved, so '%1' was left as it was: %2").arg(path, refused);
        ctx.sim.FileChgd = true;
        return status;
    }
    // The bytes go to a file beside path as they are built, which replaces
    // the old file only once the whole project is written. Whatever the
    // save could not keep stops it there: a file is replaced only by the
    // whole project, and only by one the open takes again, so past the cap
    // nothing more is written and the bytes are only counted, for the
    // reason.
    const qint64 cap = platform::xml::kMaxFileBytes;
    platform::paths::AtomicFileWriter file(path, ctx.ops);
    qint64 total = 0;
    QByteArray pending;
    constexpr qsizetype kChunk = 1 << 16;
    const auto sink = [&](const char *data, std::size_t size) {
        total += qint64(size);
        if (total > cap) {
            pending.clear();
            file.abandon();
            return;
        }
        pending.append(data, qsizetype(size));
        if (pending.size() >= kChunk) {
            file.write(pending.constData(), pending.size());
            pending.clear();
        }
    };
    // The controller's Tags section is read back from the file as it is
    // written, a piece of ctx.tagsPieceBytes or a little more at a time.
    std::optional<TagsReadBeside> beside;
    qint64 pieceBegin = -1;
    bool tagsWhole = true; // every piece of the section was given to the read
    struct Hooks {
        ProjectWriteContext &ctx;
        ~Hooks() { ctx.controllerTags = nullptr; }
    } hooks{ctx};
    ctx.controllerTags = [&](ProjectWriteContext::TagsMark mark) {
        using Mark = ProjectWriteContext::TagsMark;
        if (mark == Mark::Begun) {
            pieceBegin = total;
            return;
        }
        if (pieceBegin < 0 || !tagsWhole || (mark == Mark::TagWritten && total - pieceBegin < ctx.tagsPieceBytes))
            return;
        if (total > cap || !file.status() || file.temporaryPath().isEmpty()) {
            tagsWhole = false;
            return;
        }
        file.write(pending.constData(), pending.size());
        pending.clear();
        const bool first = !beside;
        if (first)
            beside.emplace(file.temporaryPath());
        beside->add(pieceBegin, total, first, mark == Mark::Ended);
        pieceBegin = total;
    };
    SavedImage image;
    const BuiltDocument built = BuildProjectDocument(ctx, sink, &image);
    ctx.controllerTags = nullptr;
    QStringList reasons;
    if (!built.error.isEmpty()) {
        reasons << QStringLiteral("The project could not be written to '%1': %2").arg(path, built.error);
    } else if (!built.tagsNotWritten.isEmpty()) {
        reasons << QStringLiteral("These tags could not be written, so '%1' was left as it was:").arg(path);
        reasons << built.tagsNotWritten;
    } else if (total > cap) {
        reasons << QStringLiteral("The project would take %1 bytes, and a project file larger than %2 bytes cannot be "
                                  "opened again, so '%3' was left as it was. Its rungs take %4 bytes and its tags %5: "
                                  "delete rungs or tags, or make arrays smaller.")
                       .arg(total)
                       .arg(cap)
                       .arg(path)
                       .arg(built.rungBytes)
                       .arg(built.tagBytes);
    } else {
        file.write(pending.constData(), pending.size());
        pending.clear();
        // Read back before it replaces the old file: a file that would open
        // as another project never does.
        if (!file.status()) {
            reasons << QStringLiteral("The project could not be saved to '%1': %2").arg(path, file.status().error);
        } else if (const QStringList lost = [&] {
                       QElapsedTimer readBack;
                       readBack.start();
                       image.squeeze();
                       QStringList differences = readBackSavedFile(file.temporaryPath(), image, ctx.release,
                                                                   beside && tagsWhole ? &*beside : nullptr);
                       if (ctx.timing) {
                           ctx.timing->readBackSeconds = double(readBack.nsecsElapsed()) / 1e9;
                           ctx.timing->tagsJoinSeconds = beside ? beside->joinSeconds() : 0;
                       }
                       return differences;
                   }();
                   !lost.isEmpty()) {
            reasons << QStringLiteral("The project was written, but read back it is not the project saved, so '%1' "
                                      "was left as it was. What could not be kept:")
                           .arg(path);
            reasons << lost;
        } else if (const platform::paths::WriteStatus saved = file.commit(); !saved) {
            reasons << QStringLiteral("The project could not be saved to '%1': %2").arg(path, saved.error);
        }
    }
    if (!reasons.isEmpty())
        file.abandon();
    status.tagsNotWritten = built.tagsNotWritten;
    // The file holds the empty rungs as ";": so do the routines now.
    // and the local tags written with their type's default Radix have it.
    if (reasons.isEmpty()) {
        (void)StoreEmptyRungs(ctx.sim.Types.AOIRouts, ctx.components.emptyRungRows());
        (void)StoreDefaultRadixes(ctx.sim.Types.AOITags, ctx.components.defaultRadixRows());
    }
    if (!reasons.isEmpty()) {
        status.ok = false;
        status.error = reasons.join(u'\n');
        ctx.sim.FileChgd = true;
    }
    return status;
}

WriteStatus WriteProjectXML(Simulator &sim, const QString &path, ReadBackRelease *release)
{
    ProjectComponentWriters components;
    ProjectWriteContext ctx{sim, components};
    ctx.release = release;
    return WriteProjectXML(ctx, path);
}

} // namespace varnholt
