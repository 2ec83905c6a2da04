/*
 * Decides what a print request covers and runs it as one job. The single listings, whether asked
 * for by an organizer command or from the toolbar, go through print, while PrintProject goes to
 * onTarget itself. onTarget picks the printer or a PDF file, builds the context, runs the job and
 * passes its result through report. These paths test ScanningIsOn before a listing is composed,
 * and those that open the ladder editor test it before touching the editor. The outcome travels
 * back as a PrintResult.
 */
#include "simulator/app/organizer/printcommands.h"

#include "simulator/app/organizer/nodeclick.h"
#include "simulator/app/organizer/openrout.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/pdfsave.h"
#include "platform/print/printerbackend.h"

#include <QPrinter>
#include "simulator/files/printing/aoidefn.h"
#include "simulator/files/printing/colisting.h"
#include "simulator/files/printing/ladderpages.h"
#include "simulator/files/printing/projectprint.h"
#include "simulator/state/workingfolder.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/state/tagvalues.h"
#include "simulator/files/printing/contrprops.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/files/printing/typesheets.h"

#include <QRegularExpression>

namespace varnholt::printing {

// An instruction is named by the node's text when the node is the instruction itself, and by its
// owner when the node lies beneath it: routine "Logic" owned by "Scale" gives Instruction with
// "Scale". Skeleton nodes are told apart by key, and an empty result means None.
TagListingChoice tagListingFor(const NodeTarget &node)
{
    using K = TagListingChoice::Kind;
    switch (node.kind) {
    case OrgKind::Skeleton:
        if (node.key == u"Controller" || node.key == u"Controller Tags")
            return {K::Project, QString()};
        return {};
    case OrgKind::Program:
    case OrgKind::ProgramTags:
    case OrgKind::Routine:
        return {K::Project, QString()};
    case OrgKind::AOI:
        return {K::Instruction, node.text};
    case OrgKind::AOITags:
    case OrgKind::AOIRoutine:
        return {K::Instruction, node.owner};
    default:
        return {};
    }
}

// The order of the tests decides. A graph window wins even with nothing clicked, and with a tag
// view shown a clicked routine gives its tag listing, not its ladder. TagListing and Routine are
// returned only with clicked set, which printToolbar relies on when it dereferences it.
ToolbarPrint toolbarPrintFor(bool graphWindowInFront, bool tagViewShown, const std::optional<NodeTarget> &clicked)
{
    if (graphWindowInFront)
        return ToolbarPrint::GraphWindow;
    if (!clicked)
        return ToolbarPrint::None;
    if (tagViewShown)
        return tagListingFor(*clicked).kind == TagListingChoice::Kind::None ? ToolbarPrint::None : ToolbarPrint::TagListing;
    if (clicked->kind == OrgKind::Routine || clicked->kind == OrgKind::AOIRoutine)
        return ToolbarPrint::Routine;
    return ToolbarPrint::None;
}

QString toolbarPrintsNothingReason(bool tagViewShown, const std::optional<NodeTarget> &clicked)
{
    if (toolbarPrintFor(false, tagViewShown, clicked) != ToolbarPrint::None)
        return {};
    const QString what = tagViewShown ? QStringLiteral("the controller, a program or an Add-On Instruction")
                                      : QStringLiteral("a routine");
    if (!clicked)
        return QStringLiteral("Print prints what is clicked in the Controller Organizer: click ") + what
               + QStringLiteral(" there first.");
    return QStringLiteral("\"") + clicked->text + QStringLiteral("\" has nothing to print here: click ") + what
           + QStringLiteral(" in the Controller Organizer first.");
}

PrintCommands::PrintCommands(Simulator &sim, QWidget *owner)
    : m_sim(sim), m_owner(owner)
{
}

PrintCommands::~PrintCommands() = default;

// Keep this list in step with the switch in run: a command accepted here without a case there
// would come back as NotFound.
bool PrintCommands::handles(OrgCommand cmd)
{
    switch (cmd) {
    case OrgCommand::PrintProjTags:
    case OrgCommand::PrintAOITags:
    case OrgCommand::PrintUDTSheet:
    case OrgCommand::PrintAOIDTSheet:
    case OrgCommand::PrintContrProps:
    case OrgCommand::PrintCOListing:
    case OrgCommand::PrintLadder:
    case OrgCommand::PrintAOIDefn:
    case OrgCommand::PrintProject:
        return true;
    default:
        return false;
    }
}

PrintResult PrintCommands::run(const OrgRequest &request)
{
    const QString controller = m_sim.ProjectHeader.Name;
    // An instruction's routine names its instruction as its program.
    const QString aoi = request.program.isEmpty() ? request.name : request.program;
    const QString item = request.name;
    switch (request.cmd) {
    case OrgCommand::PrintProjTags:
        return print([](PrintContext &c) { return PrintProjTags(c, true); }, controller + QStringLiteral(" Tags"));
    case OrgCommand::PrintAOITags:
        return print([aoi](PrintContext &c) { return PrintAOITags(c, aoi, true); }, aoi + QStringLiteral(" Tags"));
    case OrgCommand::PrintUDTSheet:
        return print([item](PrintContext &c) { return PrintUDTSheet(c, item, true); }, item);
    case OrgCommand::PrintAOIDTSheet:
        return print([item](PrintContext &c) { return PrintAOIDTSheet(c, item, true); }, item);
    case OrgCommand::PrintContrProps:
        return print([](PrintContext &c) { return PrintContrProps(c, true); },
                     controller + QStringLiteral(" Properties"));
    case OrgCommand::PrintCOListing:
        return print([](PrintContext &c) { return PrintCOListing(c, true); }, controller + QStringLiteral(" Organizer"));
    case OrgCommand::PrintLadder:
        return printRoutine(request.program, request.name);
    case OrgCommand::PrintAOIDefn: {
        // print would refuse too, but only after openInLadder had already changed what the editor
        // shows.
        if (m_sim.ScanningIsOn)
            return refuse();
        openInLadder(item, QStringLiteral("Logic"));
        PrintResult result = print([item](PrintContext &c) { return PrintAOIDefn(c, item, true); },
                                   item + QStringLiteral(" Definition"));
        // Only NotFound still needs a message here: a refusal has been told by refuse and a
        // spooler failure by report. The reason carries the name of what is missing.
        if (result.status == PrintStatus::NotFound)
            (void)platform::MsgBox(QStringLiteral("The project has no %1, so it cannot be printed.").arg(result.reason),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return result;
    }
    case OrgCommand::PrintProject:
        return PrintProject();
    default:
        return notFound(QString());
    }
}

PrintResult PrintCommands::PrintTags2(const NodeTarget &node)
{
    // Refused while the controller runs even where the node has no listing.
    if (m_sim.ScanningIsOn)
        return refuse();
    const TagListingChoice choice = tagListingFor(node);
    OrgRequest request;
    request.name = choice.instruction;
    switch (choice.kind) {
    case TagListingChoice::Kind::Project: request.cmd = OrgCommand::PrintProjTags; break;
    case TagListingChoice::Kind::Instruction: request.cmd = OrgCommand::PrintAOITags; break;
    case TagListingChoice::Kind::None: return notFound(node.text);
    }
    return run(request);
}

PrintResult PrintCommands::printRoutine(const QString &owner, const QString &routine)
{
    // A routine is not printed while the controller runs, and the student
    // is told so at once, as for every other listing: a lab opens Online,
    // and a Print that did nothing would look broken.
    if (m_sim.ScanningIsOn)
        return refuse();
    openInLadder(owner, routine);
    PrintResult result = print([owner, routine](PrintContext &c) { return PrintLadder(c, owner, routine, true); },
                               routine);
    if (result.status == PrintStatus::NotFound)
        (void)platform::MsgBox(QStringLiteral("The project has no %1, so it cannot be printed.").arg(result.reason),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return result;
}

void PrintCommands::openInLadder(const QString &owner, const QString &routine)
{
    // OpeningRoutine guards against re-entry: it is set while the opener runs, so a print started
    // from inside that call does not open a second routine. With no opener set, nothing changes
    // here and the print goes on.
    if (!m_openCurrent || m_sim.COTree.OpeningRoutine)
        return;
    NodeTarget node;
    // An owner with a positive row is taken as an instruction, so an instruction wins over a
    // program of the same name.
    node.kind = AOIRow4Name(m_sim, owner) > 0 ? OrgKind::AOIRoutine : OrgKind::Routine;
    node.text = routine;
    node.owner = owner;
    const std::optional<RoutineRef> where = routineOf(m_sim, node);
    if (!where)
        return; // the print that follows says the project has no such routine
    // The opener takes no argument and shows the current routine, so the routine has to be picked
    // first.
    pickRoutine(m_sim, *where);
    m_sim.COTree.OpeningRoutine = true;
    m_openCurrent();
    m_sim.COTree.OpeningRoutine = false;
}

PrintResult PrintCommands::PrintProject()
{
    if (m_sim.ScanningIsOn)
        return refuse();
    return onTarget(m_sim.ProjectName, [this](PrintContext &target) -> PrintResult {
        // Composing comes before spooling, so after a listing that fails or a declined page
        // question the composed pages are not spooled.
        ComposedProject composed = composeProject(target, projectListings(m_sim));
        if (!composed.result.printed()) {
            const QString why = composed.result.reason.isEmpty() ? QString()
                                                                 : QStringLiteral(" (") + composed.result.reason + u')';
            (void)platform::MsgBox(QStringLiteral("The project was not printed: %1 could not be printed%2.")
                                       .arg(composed.failedListing, why),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            // Reported as Cancelled because the student has just been told; Failed would make
            // report add the spooler message. For a PDF target, onTarget discards the file on
            // either status.
            return {PrintStatus::Cancelled, composed.failedListing};
        }
        const int count = composed.pages->pageCount();
        if (count > kAskAbovePages
            && platform::MsgBox(QStringLiteral("The project prints on %1 pages. Print them all?").arg(count),
                                platform::MsgButtons::OKCancel, platform::MsgIcon::Question)
                   != platform::MsgAnswer::OK)
            return {PrintStatus::Cancelled, QString()};
        composed.pages->spool(target.printer);
        if (!target.printer.ok())
            return {PrintStatus::Failed, target.printer.errorText()};
        return {PrintStatus::Printed, QString()};
    });
}

PrintResult PrintCommands::printToolbar(bool tagViewShown, const std::optional<NodeTarget> &clicked)
{
    // An empty std::function throws when called, so inFront is tested first; without it no graph
    // window counts as in front.
    switch (toolbarPrintFor(m_graphs.inFront && m_graphs.inFront(), tagViewShown, clicked)) {
    case ToolbarPrint::GraphWindow:
        if (m_graphs.print)
            m_graphs.print();
        return {PrintStatus::Printed, QString()};
    case ToolbarPrint::TagListing: return PrintTags2(*clicked);
    case ToolbarPrint::Routine: return printRoutine(clicked->owner, clicked->text);
    case ToolbarPrint::None: break;
    }
    return notFound(QString());
}

bool PrintCommands::toolbarPrints(bool tagViewShown, const std::optional<NodeTarget> &clicked) const
{
    // Takes the same decision as printToolbar but does not look at ScanningIsOn, so it can be true
    // where the print is then refused.
    return toolbarPrintFor(m_graphs.inFront && m_graphs.inFront(), tagViewShown, clicked) != ToolbarPrint::None;
}

PrintContext liveContext(Simulator &sim, platform::PrinterSurface &printer, std::function<QDateTime()> now)
{
    // ladderValues captures sim by reference, so the context must not outlive it. The values
    // object exists only while draw runs, so draw must not keep a reference to it.
    PrintContext ctx{printer, sim, std::move(now)};
    // A routine shows the values of its own program's tags.
    ctx.ladderValues = [&sim](const QString &scope, const std::function<void(const ladder::RenderValues &)> &draw) {
        const ladder::SimulatorValues values(sim, scope);
        draw(values);
    };
    return ctx;
}

PrintResult PrintCommands::print(const Listing &listing, const QString &documentName)
{
    if (m_sim.ScanningIsOn)
        return refuse();
    return onTarget(documentName, listing);
}

QString printDocumentName(const QString &name)
{
    // The name reaches the spooler's queue and a file name: one line of
    // plain characters, never a path.
    QString safe = oneLine(name).trimmed();
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_ .-]")), QStringLiteral("_"));
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    // The cut comes before onTarget adds ".pdf", so the extension survives. A name of dots or
    // blanks alone ends up empty and gets the fallback.
    safe.truncate(80);
    return safe.isEmpty() ? QStringLiteral("Varnholt") : safe;
}

PrintResult PrintCommands::onTarget(const QString &documentName, const std::function<PrintResult(PrintContext &)> &job)
{
    platform::PrinterSurface *printer = m_testPrinter;
    if (!printer && platform::printerInstalled()) {
        // Created at the first job that needs it and kept for later ones, which is why report
        // clears its error.
        if (!m_printer)
            m_printer = platform::defaultPrinterSurface();
        printer = m_printer.get();
        // The job is named on the printer itself, through its own interface.
        if (auto *backend = dynamic_cast<platform::PrinterBackend *>(&printer->pages()); backend && !backend->jobOpen())
            backend->printer().setDocName(printDocumentName(documentName));
    }
    if (printer) {
        PrintContext ctx = liveContext(m_sim, *printer, m_now);
        return report(job(ctx), *printer);
    }
    // No printer on this desktop: the pages go into a PDF file.
    auto pdf = platform::PdfSave::ask(printDocumentName(documentName) + QStringLiteral(".pdf"), workingFolder(m_sim), m_owner);
    if (!pdf)
        return {PrintStatus::Cancelled, QString()};
    PrintContext ctx = liveContext(m_sim, pdf->surface(), m_now);
    PrintResult result = report(job(ctx), pdf->surface());
    // A job that did not print must not leave a partial PDF behind, so the file is discarded and
    // the job's own status is returned.
    if (!result.printed()) {
        pdf->discard();
        return result;
    }
    // commit answers with an error text, empty on success. fileSaved follows only a successful
    // commit, so the simulator is not told of a file that was not written.
    if (const QString why = pdf->commit(); !why.isEmpty()) {
        (void)platform::MsgBox(why, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return {PrintStatus::Failed, why};
    }
    m_sim.fileSaved(pdf->path());
    return result;
}

PrintResult PrintCommands::refuse()
{
    (void)platform::MsgBox(kRefusedWhileRunning, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return {PrintStatus::Refused, kRefusedWhileRunning};
}

// Failed is the only status that shows the spooler message. The error is cleared because the
// printer surface is reused, and one left behind could make the next project print stop at its
// ok() test. The result itself is passed on unchanged.
PrintResult PrintCommands::report(const PrintResult &result, platform::PrinterSurface &printer)
{
    if (result.status == PrintStatus::Failed) {
        platform::showSpoolerError(m_owner);
        printer.clearError();
    }
    return result;
}

} // namespace varnholt::printing
