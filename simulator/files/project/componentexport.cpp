/*
 * Saves one data type or Add-On Instruction, together with everything it uses, as a component
 * file. ExportUDT and ExportAOI find the row by name and pass a build function to
 * runComponentExport, which asks for a path, checks it, builds the whole file in memory and only
 * then writes it. MakeUDTExport and MakeAOIExport do the building: a ContextWalk puts the used
 * components in order, and the UDT and AOI writers append them to one XmlBuilder. The tables are
 * read-only during the build. The row numbers gathered on the way are applied to them only after
 * the file has been written.
 */
#include "simulator/files/project/componentexport.h"
#include "simulator/state/tablefields.h"

#include "platform/dialogs/dialogs.h"
#include "platform/paths/atomicfile.h"
#include "platform/paths/paths.h"
#include "simulator/files/project/aoiwriter.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/udtwriter.h"
#include "simulator/state/simulator.h"

#include <QDir>
#include <QFileInfo>

#include <set>
#include <utility>

namespace varnholt {

using platform::xml::Node;

namespace {


// Finds the first row with exactly this name, starting behind row 0. An empty name is refused up
// front, since it would otherwise match a row whose name is empty.
std::optional<std::size_t> udtRow(const TypeTables &tables, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (std::size_t i = 1; i < tables.UDTData.size(); ++i)
        if (tables.UDTData[i][udtfield::Name] == name)
            return i;
    return std::nullopt;
}

// The same search over the definitions, where a deleted one leaves a row with an empty name.
std::optional<std::size_t> aoiRow(const TypeTables &tables, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (tables.AOIDefns[i][defnfield::Name] == name)
            return i;
    return std::nullopt;
}

// Depth first over what each component uses, so a component lands in its
// list only after everything it uses; the visited set ends cycles and
// keeps each component once.
class ContextWalk {
public:
    // Keeps only a reference, so the tables have to outlive the walk and must not change during
    // it.
    explicit ContextWalk(const TypeTables &tables) : m_tables(tables) {}

    // With exported set, the component is marked as visited and followed but not listed, because
    // the caller writes it itself after the others.
    void visitType(std::size_t row, bool exported)
    {
        // The row is marked before its dependencies are followed. If A uses B and B uses A, the
        // second visit to A stops here; marking it afterwards would recurse without end.
        if (!m_types.insert(row).second)
            return;
        // Following comes before listing, which puts used components first. If A uses B and C, and
        // B uses C, the visit to B lists C and then B, and the later visit to C adds nothing.
        follow(UDTDependencies(m_tables, row));
        if (!exported)
            m_context.dataTypes.push_back(row);
    }
    // The counterpart for instructions. Both kinds share follow, so an instruction can bring in
    // data types and a data type can bring in instructions.
    void visitInstruction(std::size_t row, bool exported)
    {
        if (!m_instructions.insert(row).second)
            return;
        follow(AOIDependencies(m_tables, row));
        if (!exported)
            m_context.instructions.push_back(row);
    }
    // Moves the lists out and leaves the walk empty, so it can be called only on an expiring
    // object, as in std::move(walk).result().
    ComponentContext result() && { return std::move(m_context); }

private:
    void follow(const std::vector<TypeDependency> &dependencies)
    {
        for (const TypeDependency &d : dependencies) {
            // Each dependency that is not a "DataType" is looked up as an instruction. A name
            // without a row is passed over and does not stop the export.
            if (d.type == u"DataType") {
                if (const auto row = udtRow(m_tables, d.name))
                    visitType(*row, false);
            } else if (const auto row = aoiRow(m_tables, d.name)) {
                visitInstruction(*row, false);
            }
        }
    }

    const TypeTables &m_tables;
    // Two sets are needed because types and instructions are numbered in different tables: row 3
    // of one is not row 3 of the other.
    std::set<std::size_t> m_types;
    std::set<std::size_t> m_instructions;
    ComponentContext m_context;
};

// Turns the finished document into either bytes or an error text that starts with what. The
// conversion problems are handed on in both cases, since they do not make the export fail.
ComponentBytes finish(XmlBuilder &out, ComponentFile &file, const QString &what, QStringList problems)
{
    ComponentBytes result;
    result.problems = std::move(problems);
    if (const std::optional<QByteArray> bytes = finishComponentFile(out, file); bytes && out.ok())
        result.bytes = *bytes;
    else
        result.error = QStringLiteral("%1 could not be written: %2").arg(what, out.error());
    return result;
}

} // namespace

// Creates the document with its root and an open Controller element, to which the containers are
// then appended. Attributes appear in the order they are added here.
ComponentFile beginComponentFile(XmlBuilder &out, const ComponentFileHeader &header)
{
    ComponentFile file{NewXMLDoc(), {}, {}};
    file.root = out.element(file.doc.node(), u"REZuzer5000Content"_qs,
                            {{u"SchemaRevision"_qs, u"1.0"_qs},
                             {u"SoftwareRevision"_qs, u"17.00"_qs},
                             {u"TargetName"_qs, header.targetName},
                             {u"TargetType"_qs, header.targetType}});
    // The two target attributes depend on whether a value was given, not on its text: an empty
    // string still writes the attribute, and only nullopt leaves it out, as for a data type.
    if (header.targetRevision)
        out.attribute(file.root, u"TargetRevision"_qs, *header.targetRevision);
    if (header.targetLastEdited)
        out.attribute(file.root, u"TargetLastEdited"_qs, *header.targetLastEdited);
    out.attribute(file.root, u"ContainsContext"_qs, u"true"_qs);
    out.attribute(file.root, u"Owner"_qs, u"Varnholt, Brenmark Inc."_qs);
    out.attribute(file.root, u"ExportDate"_qs, projectDateText(header.now));
    out.attribute(file.root, u"ExportOptions"_qs, u"References DecoratedData Context Dependencies AllProjDocTrans"_qs);
    out.crlf(file.root);
    file.controller =
        out.element(file.root, u"Controller"_qs, {{u"Use"_qs, u"Context"_qs}, {u"Name"_qs, header.projectName}});
    if (header.lineBreakInController)
        out.crlf(file.controller);
    return file;
}

// Opens a section inside Controller. Each call needs a closeContextContainer once the section's
// elements are in, and before the next section is opened.
Node openContextContainer(XmlBuilder &out, ComponentFile &file, const QString &name)
{
    Node container = out.element(file.controller, name, {{u"Use"_qs, u"Context"_qs}});
    out.crlf(container);
    return container;
}

// Adds only the line break that follows the section; the element itself needs no closing step.
void closeContextContainer(XmlBuilder &out, ComponentFile &file) { out.crlf(file.controller); }

// The last step on a document: it adds the break after Controller and turns the tree into bytes.
// If the builder has recorded an error there are no bytes, so a partly built document does not
// reach the disk.
std::optional<QByteArray> finishComponentFile(XmlBuilder &out, ComponentFile &file)
{
    out.crlf(file.root);
    if (!out.ok())
        return std::nullopt;
    return file.doc.toBytes();
}

ComponentContext UDTContext(const TypeTables &tables, std::size_t headerRow)
{
    ContextWalk walk(tables);
    // Passing true keeps the exported type out of its own context, even when something it uses
    // leads back to it.
    walk.visitType(headerRow, true);
    return std::move(walk).result();
}

ComponentContext AOIContext(const TypeTables &tables, std::size_t row)
{
    ContextWalk walk(tables);
    walk.visitInstruction(row, true);
    return std::move(walk).result();
}

// Builds the file for a data type without touching the disk. The types it uses come first and the
// type itself last, so a reader meets each type's parts before the type. The row has to be valid,
// as it is not checked here.
ComponentBytes MakeUDTExport(const ComponentExportInput &input, std::size_t headerRow)
{
    const TypeTables &tables = input.tables;
    const QString name = tables.UDTData[headerRow][udtfield::Name];
    XmlBuilder out;
    // A data type has no revision or edit date to name, so both target attributes are left out.
    ComponentFile file = beginComponentFile(
        out, {name, u"DataType"_qs, std::nullopt, std::nullopt, input.projectName, input.now, false});
    const ComponentContext context = UDTContext(tables, headerRow);

    Node types = openContextContainer(out, file, u"DataTypes"_qs);
    for (std::size_t row : context.dataTypes)
        UDTToXML(out, types, tables, row, u"Target"_qs, false);
    UDTToXML(out, types, tables, headerRow, u"Target"_qs, false);
    closeContextContainer(out, file);

    // Declared outside the block below because the context that fills them exists only inside it.
    QStringList problems;
    std::vector<std::size_t> emptyRungs;
    std::vector<std::size_t> defaultRadixes;
    // The instruction section appears only if the used types lead to an Add-On Instruction;
    // otherwise the file has just the DataTypes section.
    if (!context.instructions.empty()) {
        DefinitionImages images;
        AOIWriteContext ctx{out, tables, images, problems};
        Node instructions = openContextContainer(out, file, u"AddOnInstructionDefinitions"_qs);
        for (std::size_t row : context.instructions)
            AOIToXML(ctx, row, false, false, instructions);
        closeContextContainer(out, file);
        // The context is gone after this block, so its row lists are moved out here for the
        // result.
        emptyRungs = std::move(ctx.emptyRungRows);
        defaultRadixes = std::move(ctx.defaultRadixRows);
    }
    ComponentBytes built = finish(out, file, QStringLiteral("The data type %1").arg(name), std::move(problems));
    built.emptyRungRows = std::move(emptyRungs);
    built.defaultRadixRows = std::move(defaultRadixes);
    return built;
}

// Builds the file for an Add-On Instruction. Unlike MakeUDTExport it writes both sections in any
// case, so an instruction that uses no data type still gets a DataTypes section.
ComponentBytes MakeAOIExport(const ComponentExportInput &input, std::size_t row)
{
    const TypeTables &tables = input.tables;
    const AOIDefnRow &d = tables.AOIDefns[row];
    XmlBuilder out;
    // The target revision joins revision and extension with a blank: "1.2" and "beta" become "1.2
    // beta".
    ComponentFile file = beginComponentFile(
        out, {d[defnfield::Name], u"AddOnInstructionDefinition"_qs,
              d[defnfield::Revision] + u' ' + d[defnfield::RevisionExtension], d[defnfield::EditedDate], input.projectName, input.now,
              true});
    const ComponentContext context = AOIContext(tables, row);

    Node types = openContextContainer(out, file, u"DataTypes"_qs);
    for (std::size_t typeRow : context.dataTypes)
        UDTToXML(out, types, tables, typeRow, u"Target"_qs, false);
    closeContextContainer(out, file);

    QStringList problems;
    // No running tables are set, so the images of structured local tags come from the same tables
    // the definition is written from.
    DefinitionImages images;
    AOIWriteContext ctx{out, tables, images, problems};
    Node instructions = openContextContainer(out, file, u"AddOnInstructionDefinitions"_qs);
    for (std::size_t used : context.instructions)
        AOIToXML(ctx, used, false, false, instructions);
    // The exported instruction comes after those it calls and is the only one written with
    // Use="Target", which tells it apart from its context.
    AOIToXML(ctx, row, true, false, instructions);
    closeContextContainer(out, file);
    // The problems are moved away only now, after the last definition: the context holds a
    // reference to that list and adds to it during the calls above.
    ComponentBytes built =
        finish(out, file, QStringLiteral("The Add-On Instruction %1").arg(d[defnfield::Name]), std::move(problems));
    built.emptyRungRows = std::move(ctx.emptyRungRows);
    built.defaultRadixRows = std::move(ctx.defaultRadixRows);
    return built;
}

// Makes a file name from a component name: "Pump/1" becomes "Pump_1.V5X", and "a..b" becomes
// "a_b.V5X". If the result still cannot be a file name, the proposal is empty and the dialog gets
// none.
QString proposedComponentFileName(const QString &name)
{
    QString safe;
    for (const QChar c : name)
        safe += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? QChar(u'_') : c;
    safe.replace(u".."_qs, u"_"_qs);
    const QString proposed = safe + u".V5X"_qs;
    return platform::paths::isSafeFileName(proposed) ? proposed : QString();
}

// Decides whether the chosen path may be written and under which name. The path in the result is
// to be used only while refusal is empty. When extensionAdded is set, it differs from the one the
// user confirmed.
ComponentPathCheck checkComponentPath(const QString &chosen, const QString &openProjectPath)
{
    ComponentPathCheck check;
    check.path = chosen;
    const QFileInfo info(chosen);
    if (info.fileName().isEmpty()) {
        check.refusal = QStringLiteral("Please choose a file name for the component file.");
        return check;
    }
    // Upper case makes the test accept "pump.v5x" as well. Only the file name is examined, not the
    // folder.
    const QString upper = info.fileName().toUpper();
    // A name without any dot gets the extension: "pump" becomes "pump.V5X". A name with a dot is
    // not extended, so "pump.1" goes on to the test below and is refused.
    if (!info.fileName().contains(u'.')) {
        check.path = chosen + u".V5X"_qs;
        check.extensionAdded = true;
    } else if (!upper.contains(u".V5X"_qs) && !upper.contains(u".L5X"_qs)) {
        // plant.L5X.bak is a component file; pump.xml, thing.RSL, or a
        // name whose folder alone holds .L5X, is none.
        check.refusal = QStringLiteral("%1 was not saved: the name of a component file must contain .V5X or .L5X.")
                            .arg(info.fileName());
        return check;
    }
    // Checks the name in check.path, which may have just been extended, and not the one typed.
    if (!platform::paths::isSafeFileName(QFileInfo(check.path).fileName())) {
        check.refusal = QStringLiteral("%1 was not saved: it is no name a file can have.").arg(info.fileName());
        return check;
    }
    // Keeps an export from overwriting the open project. The absolute paths catch the same
    // spelling; the canonical ones also catch a way through a symbolic link. canonicalFilePath is
    // empty for a file that does not exist, so without the isEmpty test two missing files would
    // count as the same one.
    if (!openProjectPath.isEmpty()) {
        const QString target = QFileInfo(check.path).absoluteFilePath();
        const QString project = QFileInfo(openProjectPath).absoluteFilePath();
        const QString targetReal = QFileInfo(check.path).canonicalFilePath();
        const QString projectReal = QFileInfo(openProjectPath).canonicalFilePath();
        if (target == project || (!targetReal.isEmpty() && targetReal == projectReal))
            check.refusal = QStringLiteral("%1 is the open project. Please choose another name for the component file.")
                                .arg(QFileInfo(check.path).fileName());
    }
    return check;
}

namespace {

// Shows a message with nothing to choose; the answer is dropped.
void tell(const QString &text, QWidget *owner, platform::MsgIcon icon = platform::MsgIcon::Exclamation)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = icon;
    box.owner = owner;
    platform::dialogs().messageBox(box);
}

} // namespace

// Runs the dialog, the checks, the build and the write for both kinds of component. Each step that
// fails ends the export with its own outcome. build is called at most once, and only after the
// path has been settled.
ComponentExportOutcome runComponentExport(Simulator &sim, const QString &name, const QString &title, QWidget *owner,
                                          const std::function<ComponentBytes()> &build)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filters = {QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X")};
    request.defaultExtension = QStringLiteral("*.V5X");
    request.initialFolder = sim.FilePathAlone;
    request.fileName = proposedComponentFileName(name);
    request.owner = owner;
    request.overwritePrompt = true;
    const std::optional<platform::FileDialogResult> answer = platform::dialogs().saveFile(request);
    // Closing the dialog is no error, so no message follows.
    if (!answer)
        return ComponentExportOutcome::Cancelled;

    const ComponentPathCheck check = checkComponentPath(answer->path, sim.ProjFilePath);
    // The user is told why and the export ends; the dialog does not open again.
    if (!check.refusal.isEmpty()) {
        tell(check.refusal, owner);
        return ComponentExportOutcome::Refused;
    }
    // The dialog asked about the name the student typed; the extension added
    // here names another file, which is not replaced unasked.
    if (check.extensionAdded && QFileInfo::exists(check.path)) {
        platform::MessageBoxRequest box;
        box.text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(check.path).fileName());
        box.buttons = platform::MsgButtons::YesNo;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = owner;
        if (platform::dialogs().messageBox(box) != platform::MsgAnswer::Yes)
            return ComponentExportOutcome::Cancelled;
    }

    // Set only once the path is settled, so a cancelled or refused export leaves HoldPTV as it
    // was.
    sim.HoldPTV = sim.ProgTagsVisible;
    // The complete file is built in memory first. If that fails, nothing has been written and a
    // file already at the path keeps its content.
    const ComponentBytes built = build();
    if (!built) {
        tell(QStringLiteral("%1 was not saved.\n%2").arg(QDir::toNativeSeparators(check.path), built.error), owner);
        return ComponentExportOutcome::Failed;
    }
    if (const platform::paths::WriteStatus written = platform::paths::writeFileAtomically(check.path, built.bytes);
        !written) {
        tell(QStringLiteral("%1 was not saved.\n%2").arg(QDir::toNativeSeparators(check.path), written.error), owner);
        return ComponentExportOutcome::Failed;
    }
    // Reached only after a successful write. The changes to the tables below come after it too, so
    // a failed export leaves rungs and radixes as they were.
    sim.fileSaved(check.path);
    // The empty rungs written as ";" read so in the routines too.
    (void)StoreEmptyRungs(sim.Types.AOIRouts, built.emptyRungRows);
    (void)StoreDefaultRadixes(sim.Types.AOITags, built.defaultRadixRows);
    // The file exists at this point, so replaced values are only reported, one per line, and the
    // outcome is still Written.
    if (!built.problems.isEmpty())
        tell(QStringLiteral("%1 was saved; these values were written as their type's default:\n%2")
                 .arg(QFileInfo(check.path).fileName(), built.problems.join(u'\n')),
             owner, platform::MsgIcon::Information);
    return ComponentExportOutcome::Written;
}

// Looks the type up before any dialog opens, so an unknown name returns NotFound without asking
// for a file. The row found here is used after the dialogs, so the rows have to keep their places
// until then.
ComponentExportOutcome ExportUDT(Simulator &sim, const QString &name, QWidget *owner, const QDateTime &now)
{
    const std::optional<std::size_t> row = udtRow(sim.Types, name);
    if (!row)
        return ComponentExportOutcome::NotFound;
    // The function captures by reference, which holds because runComponentExport calls it before
    // returning. The export date is the caller's now, not the moment of writing.
    return runComponentExport(sim, name, QStringLiteral("Export Data Type"), owner,
                     [&] { return MakeUDTExport({sim.Types, sim.ProjectName, now}, *row); });
}

// Works as ExportUDT does, with the definitions searched and MakeAOIExport as the builder.
ComponentExportOutcome ExportAOI(Simulator &sim, const QString &name, QWidget *owner, const QDateTime &now)
{
    const std::optional<std::size_t> row = aoiRow(sim.Types, name);
    if (!row)
        return ComponentExportOutcome::NotFound;
    return runComponentExport(sim, name, QStringLiteral("Export Add-On Instruction"), owner,
                     [&] { return MakeAOIExport({sim.Types, sim.ProjectName, now}, *row); });
}

} // namespace varnholt
