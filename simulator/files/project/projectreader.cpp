// The project file as a whole: acceptance check, header, the sections in
// document order, and the load chain that turns the read tables into an open
// project.

#include "simulator/files/project/projectreader.h"
#include "platform/dialogs/helptopics.h"

#include "platform/clock/busyanswer.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/files/project/opennotes.h"
#include "simulator/ladder/model/operandcounts.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typeswritable.h"
#include "simulator/files/project/xmlread.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/stagingsteps.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/tags/typetables/componentfile.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/typetables/savedsize.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace varnholt {

using namespace projectxml;
using namespace Qt::StringLiterals;

namespace {

using LoadedFile = CheckedProjectFile::Loaded;

// Reads the header of a loaded document into a fresh ProjectHeader (every
// file is judged by its own attributes alone) and finds its Controller.
void readHeaders(Simulator &sim, LoadedFile &file)
{
    sim.ProjectHeader = {};
    if (!file.status)
        return;
    const Node root = file.doc.documentElement();
    readRootHeader(sim.ProjectHeader, root);
    file.controller = firstContentChild(root);
    if (!file.controller || file.controller.kind() != NodeKind::Element) {
        file.status = ReadStatus::failure(QStringLiteral("The file holds no Controller element."));
        file.controller = {};
        return;
    }
    readControllerHeader(sim.ProjectHeader, file.controller);
}

// Loads the file and reads its header; positions: know where each node
// stands, for what the open tells.
platform::xml::LoadOptions projectLoadOptions(bool positions)
{
    platform::xml::LoadOptions options;
    options.keepWhitespaceText = false;
    options.normalizeLineEnds = true; // LF inside the program, whatever the file holds
    options.positions = positions;
    return options;
}

LoadedFile loadProjectFile(Simulator &sim, const QString &path, bool positions = true)
{
    LoadedFile file;
    const platform::xml::Status loaded = file.doc.load(path, projectLoadOptions(positions));
    if (!loaded)
        file.status = ReadStatus::failure(loaded.error);
    readHeaders(sim, file);
    return file;
}

QString failedToOpen(const QString &path) { return QStringLiteral("Failed to open file '") + path + u'\''; }

const QString kNotControllerExport = QStringLiteral("The specified V5X file does not contain a Controller export.");

// Empties what a full read fills, so that a failed read leaves no part of
// the file behind.
void clearReadTables(Simulator &sim)
{
    sim.ProgData.assign(1, ProgRow{});
    sim.TaskData.assign(1, TaskRow{});
    sim.Types.resetProject();
    sim.TagStaging.reset();
    sim.PIDControlBlocks.assign(1, PIDControlBlock{});
    sim.SectionsKept.clear();
    sim.HoldPTV = kControllerScope;
    sim.AOIProps.assign(1, {});
    sim.AOIInstanceTags.assign(1, {});
}

// A section no reader took, kept for the next save. Only a section the
// writer does not write itself needs its neighbour to find its place.
void keep(Simulator &sim, const Node &section, const QString &after)
{
    const bool ownPlace = isWriterSection(upperName(section));
    sim.SectionsKept.push_back({section.name(), ownPlace ? QString() : after, section.toXml()});
}

// The sections of the Controller in document order, from the document
// source; notes hears what the open will tell.
// apart: the controller's Tags section read on its own, taken where the
// file's (left empty) stands.
ReadStatus readSections(ProjectReadContext &ctx, const Node &controller, const platform::xml::Document &source,
                        OpenNotes &notes, ControllerTagsApart *apart = nullptr)
{
    Simulator &sim = ctx.sim;
    // The readers of other areas say where what they tell stands in the file.
    struct Reading {
        ComponentReaders &readers;
        Reading(ComponentReaders &r, const platform::xml::Document &doc) : readers(r)
        {
            readers.readingFrom(&doc);
            readers.beginFileRead();
        }
        ~Reading() { readers.readingFrom(nullptr); }
    } reading(ctx.components, source);
    QString after; // the last section before this one that the writer writes itself
    QHash<QString, Node> replacing; // the Programs or Tasks section read last
    for (const Node &section : elementChildren(controller)) {
        const QString name = upperName(section);
        // A later Programs or Tasks section replaces what the one before it
        // read: that is told, with both places.
        if (name == u"PROGRAMS" || name == u"TASKS") {
            if (const auto earlier = replacing.constFind(name); earlier != replacing.cend()) {
                const QString first = notes.placeOf(*earlier), second = notes.placeOf(section);
                notes.tell(QStringLiteral("The %1 section%2 is replaced by the one%3 after it; its %4 are left out.")
                               .arg(section.name(), first.isEmpty() ? QString() : QStringLiteral(" at ") + first,
                                    second.isEmpty() ? QString() : QStringLiteral(" at ") + second,
                                    name == u"PROGRAMS" ? QStringLiteral("programs") : QStringLiteral("tasks")));
            }
            replacing.insert(name, section);
        }
        if (name == u"DESCRIPTION") {
            sim.ProjectHeader.Description = textOf(section);
        } else if (name == u"TAGS" && apart && !apart->taken) {
            // The records read apart are the project's only as the first
            // records of the read, where the empty section stands.
            if (hasElementChild(section) || sim.TagStaging.size() != 1)
                return ReadStatus::failure(QStringLiteral("The controller's tags were read apart from a file that "
                                                          "holds other records before them."));
            sim.TagStaging = std::move(apart->staging);
            apart->taken = true;
        } else if (name == u"TAGS") {
            // Controller tags are controller scope wherever the section stands.
            if (ReadStatus read = DoTags(sim.TagStaging, section, kControllerScope, &notes); !read)
                return read;
        } else if (name == u"PROGRAMS") {
            if (ReadStatus read = ReadXMLPrograms(sim, section, &notes); !read)
                return read;
            if (hasElementChild(section))
                for (const QString &line : ctx.steps.SetAOIPars(sim))
                    notes.tell(line);
        } else if (name == u"TASKS") {
            ReadXMLTasks(sim, section);
        } else if (name == u"DATATYPES") {
            if (!ctx.components.DoUDTs(section, sim) && hasElementChild(section))
                keep(sim, section, after);
        } else if (name == u"ADDONINSTRUCTIONDEFINITIONS") {
            if (!ctx.components.DoAOIs(section, sim) && hasElementChild(section))
                keep(sim, section, after);
        } else if (name == u"TRENDS") {
            // Each Trends section starts the trend tables afresh: the trends
            // of one before it are left out, and told by name.
            if (const auto earlier = replacing.constFind(name); earlier != replacing.cend()) {
                QStringList dropped;
                for (const TrendRow &trend : sim.COTree.TrendData)
                    if (!trend[trendfield::Name].isEmpty())
                        dropped << u'\'' + trend[trendfield::Name] + u'\'';
                if (!dropped.isEmpty()) {
                    const QString first = notes.placeOf(*earlier), second = notes.placeOf(section);
                    notes.tell(QStringLiteral("The %1 section%2 is replaced by the one%3 after it; its trends %4 are "
                                              "left out.")
                                   .arg(section.name(), first.isEmpty() ? QString() : QStringLiteral(" at ") + first,
                                        second.isEmpty() ? QString() : QStringLiteral(" at ") + second,
                                        dropped.join(QStringLiteral(", "))));
                }
                sim.COTree.TrendData = TrendTable(1);
                sim.COTree.ListofTrends.assign(1, TrendPenRow{});
            }
            replacing.insert(name, section);
            if (!ctx.components.DoTrends(section, sim) && hasElementChild(section))
                keep(sim, section, after);
        } else if (!isWriterSection(name)) {
            keep(sim, section, after);
        }
        if (isWriterSection(name))
            after = name;
    }
    // The tag records as the tag database takes them: the reader kept
    // every Tags child and every data text as the file gives them.
    PassOverUnreadRecords(sim.TagStaging);
    // Rungs whose instructions lack operands they take are kept as read,
    // every definition known by now, and told (a read that only compares
    // tells nothing, and the rungs it compares are kept as read alike).
    if (!notes.comparesOnly())
        for (const OperandCountFault &fault : operandCountFaults(sim))
            notes.tellOperandCount(operandCountLine(fault));
    // What the project may hold (projectrule.h), asked as the editors ask it.
    ProjectRule rule(sim.Types);
    if (const QString refused = rule.cycleRefusal(); !refused.isEmpty())
        return ReadStatus::failure(refused);
    const bool typesRead = std::none_of(sim.SectionsKept.begin(), sim.SectionsKept.end(), [](const auto &kept) {
        const QString name = kept.name.toUpper();
        return name == u"DATATYPES" || name == u"ADDONINSTRUCTIONDEFINITIONS";
    });
    platform::answerIfDue();
    if (ReadStatus typed = SettleTagTypes(sim.TagStaging, sim.Types, typesRead, &notes); !typed)
        return typed;
    platform::answerIfDue();
    // Instruction tags against their definitions, wherever the sections stood.
    notes.checkInstanceMembers(sim.TagStaging, sim.Types);
    notes.leaveOutTold(sim.TagStaging);
    platform::answerIfDue();
    CompleteInstanceTags(sim.TagStaging, sim.Types);
    platform::answerIfDue();
    const std::vector<RuleTag> tags = stagedRuleTags(sim.TagStaging);
    if (const QString refused = ProjectRule::namesRefusal(tags); !refused.isEmpty())
        return ReadStatus::failure(refused);
    if (const QString refused = rule.instancesRefusal(tags); !refused.isEmpty())
        return ReadStatus::failure(refused);
    platform::answerIfDue();
    // The whole project's tag data, its structured tags sized by the types
    // read (the Tags sections bounded the tags they complete as they went),
    // then what the save will write of them, their data types' and
    // instructions' definitions and the rungs included.
    if (const QString refused = rule.totalsRefusal(tags, savedRungBytes(sim.ProgData, sim.Types)); !refused.isEmpty())
        return ReadStatus::failure(refused);
    // A tag within the bounds whose values lie deeper than the tag database
    // keeps them (a tag past a bound is told by its size first).
    for (const RuleTag &tag : tags)
        if (const QString refused = rule.depthRefusal(tag); !refused.isEmpty())
            return ReadStatus::failure(refused);
    // Types and tags no save could write at all.
    if (const QString refused = rule.definitionsRefusal(); !refused.isEmpty())
        return ReadStatus::failure(refused);
    for (const RuleTag &tag : tags)
        if (const QString refused = rule.typeRefusal(tag); !refused.isEmpty())
            return ReadStatus::failure(refused);
    const bool instructionsKept = std::any_of(sim.SectionsKept.begin(), sim.SectionsKept.end(), [](const auto &kept) {
        return kept.name.toUpper() == u"ADDONINSTRUCTIONDEFINITIONS";
    });
    const QString unread = ctx.components.unreadInstructions();
    if (ReadStatus writable = checkTagsOfUnreadInstructions(
            sim.TagStaging, sim.Types,
            !instructionsKept ? QString() : unread.isEmpty() ? QStringLiteral("their section is kept as read") : unread);
        !writable)
        return writable;
    // The project may hold every tag as it is: the tags of data types the
    // file gives no data get their members.
    CompleteStructureTags(sim.TagStaging, sim.Types);
    return {};
}

std::vector<TypeDescription> aoiDescriptions(const TypeTables &types)
{
    std::vector<TypeDescription> out;
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty())
            out.push_back({types.AOIDefns[i][defnfield::Name], types.AOIDefns[i][defnfield::Description]});
    return out;
}

std::vector<TypeDescription> udtDescriptions(const TypeTables &types)
{
    std::vector<TypeDescription> out;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (!types.UDTData[i][udtfield::Name].isEmpty())
            out.push_back({types.UDTData[i][udtfield::Name], types.UDTData[i][udtfield::Description]});
    return out;
}

// Steps of the load after the sections are read, in the order the later
// steps need: tags complete before the database fill, instance records before
// their values, values before the alias values go.
void runLoadChain(ProjectReadContext &ctx, const OpenNotes &notes)
{
    Simulator &sim = ctx.sim;
    if (sim.TagStaging.size() == 1)
        sim.TagStaging.grow(); // record 0 is never a tag, also in a file without tags
    IOTags(sim.TagStaging);
    DescrsToProgAttrs(sim.TagStaging, aoiDescriptions(sim.Types), udtDescriptions(sim.Types));
    ctx.steps.AddParDescrs(sim);
    FillContext fill{sim.conn, sim, sim.TagStaging, ctx.aliases};
    const FillReport report = FillTables(fill);
    if (!report.ok())
        platform::MsgBox(QStringLiteral("The tag database could not take every tag of the project:\n")
                             + report.errors().join(u'\n'),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    // The fill wrote what each value runs as; a value kept keeps the file's
    // text (a fill that failed has told already).
    if (const platform::db::Status kept = notes.keepInDatabase(sim.conn); !kept && report.ok())
        platform::MsgBox(QStringLiteral("The tag database could not keep the values of the file that are not values "
                                        "of their types: ")
                             + kept.error,
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    ctx.steps.FillTreeView(sim);
    ctx.steps.SaveUndo(sim);
    ctx.steps.AddAOIRouts(sim);
    const TextTable<15> instanceTags = ctx.steps.AddAOIProps(sim);
    ctx.steps.DeselectNode(sim);
    FillValueArrays(sim, sim.TagStaging, ctx.values);
    FillAOITagValueArrays(instanceTags, ctx.values);
    ctx.values.DelAliasValues();
    ctx.steps.CalcSizes(sim);
    if (const QString told = notes.message(); !told.isEmpty())
        platform::MsgBox(told, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

} // namespace

ReadStatus CheckProjectFile(const QString &path, ComponentReaders &components, ProjectHeaderRecord *header,
                            CheckedProjectFile *checked)
{
    // A state of its own takes this read: the open project, its header
    // included, stays exactly as it is until the file has passed.
    Simulator scratch;
    if (checked)
        checked->clear();
    LoadedFile file = loadProjectFile(scratch, path);
    if (!file.status)
        return file.status;
    // Any other well-formed XML is no project, however its elements nest.
    const bool project = upperName(file.doc.documentElement()) == u"REZUZER5000CONTENT"
                         && upperName(file.controller) == u"CONTROLLER";
    if (!project || scratch.ProjectHeader.Use == u"Context")
        return ReadStatus::failure(kNotControllerExport);
    const ProjectHeaderRecord attributes = scratch.ProjectHeader; // the root's and the Controller's only
    AliasSetupStandIn aliases;
    TagValueStoreStandIn values;
    LoadStepsStandIn steps;
    ProjectReadContext ctx{scratch, aliases, values, components, steps};
    OpenNotes notes; // the full read tells them
    const ReadStatus status = readSections(ctx, file.controller, file.doc, notes);
    if (status && header)
        *header = attributes;
    if (status && checked)
        checked->keep(path, std::move(file));
    return status;
}

ReadStatus ReadSectionsInto(Simulator &sim, const QString &path, ComponentReaders &components, LoadSteps &steps)
{
    // Its notes tell nothing, of no place.
    LoadedFile file = loadProjectFile(sim, path, false);
    if (!file.status)
        return file.status;
    AliasSetupStandIn aliases;
    TagValueStoreStandIn values;
    ProjectReadContext ctx{sim, aliases, values, components, steps};
    // The save's own file: what the open would tell is no news here, and
    // the project read is only compared with the one saved.
    OpenNotes notes{OpenNotes::ComparesOnly{}};
    return readSections(ctx, file.controller, file.doc, notes);
}

ReadStatus ReadSectionsInto(Simulator &sim, const QByteArray &bytes, ControllerTagsApart &apart,
                            ComponentReaders &components, LoadSteps &steps)
{
    LoadedFile file;
    if (const platform::xml::Status loaded = file.doc.loadBytes(bytes, projectLoadOptions(false)); !loaded)
        file.status = ReadStatus::failure(loaded.error);
    readHeaders(sim, file);
    if (!file.status)
        return file.status;
    AliasSetupStandIn aliases;
    TagValueStoreStandIn values;
    ProjectReadContext ctx{sim, aliases, values, components, steps};
    return readSections(ctx, file.controller, file.doc, apart.notes, &apart);
}

bool ReadProjectXML(Simulator &sim, const QString &path, ComponentReaders &components, CheckedProjectFile *checked)
{
    const ReadStatus status = CheckProjectFile(path, components, &sim.ProjectHeader, checked);
    if (status)
        return true;
    platform::MessageBoxRequest box;
    box.text = failedToOpen(path) + u'\n' + status.error;
    box.icon = platform::MsgIcon::Exclamation;
    if (status.error == kNotControllerExport) {
        box.helpFile = QString(platform::help::kRU5000);
        box.helpTopic = platform::help::kCantOpenImportFile.page;
    }
    platform::dialogs().messageBox(box);
    return false;
}

bool ReadProjectXML(Simulator &sim, const QString &path)
{
    ComponentReadersStandIn components;
    return ReadProjectXML(sim, path, components);
}

ReadStatus ReadProjectSections(ProjectReadContext &ctx, const QString &path, CheckedProjectFile *checked)
{
    Simulator &sim = ctx.sim;
    // The instance records are built from this file alone.
    sim.AOIProps.assign(1, {});
    sim.AOIInstanceTags.assign(1, {});
    // The document the check loaded, when it checked this file: the file is
    // read from the disk once per open.
    std::optional<LoadedFile> taken = checked ? checked->take(path) : std::nullopt;
    LoadedFile file;
    if (taken) {
        file = std::move(*taken);
        taken.reset();
        readHeaders(sim, file);
    } else {
        file = loadProjectFile(sim, path);
    }
    ReadStatus status = file.status;
    OpenNotes notes(&file.doc);
    if (status)
        status = readSections(ctx, file.controller, file.doc, notes);
    // Everything the load chain needs has been read out of the document (a
    // kept section as its own bytes): it goes before the tag database is
    // filled, which is when the open needs the most memory.
    file = LoadedFile{};
    if (!status) {
        clearReadTables(sim);
        platform::MsgBox(failedToOpen(path) + u'\n' + status.error, platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        return status;
    }
    runLoadChain(ctx, notes);
    return status;
}

} // namespace varnholt
