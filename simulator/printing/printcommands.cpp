/*
 * Prints listings for the organizer: a request or a tree node becomes a listing function and a
 * document name, and print() runs that function on a printer or, without one, into a PDF file.
 * printTags() turns its node into a request for run(), so both entries meet the same refusal while
 * the scan is on.
 */
#include "simulator/printing/printcommands.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/pdfsave.h"
#include "simulator/printing/colisting.h"
#include "simulator/printing/contrprops.h"
#include "simulator/printing/taglistings.h"
#include "simulator/printing/typesheets.h"

#include <QRegularExpression>

namespace varnholt::printing {

// Nodes of a program lead to the project's tags. An instruction's own node carries the instruction
// name in text, while its tags and routines carry it in owner.
TagListingChoice tagListingFor(const NodeTarget &node)
{
    using K = TagListingChoice::Kind;
    switch (node.kind) {
    case OrgKind::Skeleton:
        if (node.key == u"Controller" || node.key == u"Controller Tags")
            return {K::Project, QString()};
        // Other skeleton nodes have no tag listing.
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

PrintCommands::PrintCommands(Simulator &sim, QWidget *owner)
    : m_sim(sim), m_owner(owner)
{
}

PrintCommands::~PrintCommands() = default;

// The cases here must match those in run(): a command accepted here but not handled there would
// end in notFound().
bool PrintCommands::handles(OrgCommand cmd)
{
    switch (cmd) {
    case OrgCommand::PrintProjTags:
    case OrgCommand::PrintAOITags:
    case OrgCommand::PrintUDTSheet:
    case OrgCommand::PrintAOIDTSheet:
    case OrgCommand::PrintContrProps:
    case OrgCommand::PrintCOListing:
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
    default:
        return notFound(QString());
    }
}

PrintResult PrintCommands::printTags(const NodeTarget &node)
{
    // Only the instruction name is set on the request; program stays empty, so run() falls back to
    // name for the AOI listing.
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

PrintResult PrintCommands::print(const Listing &listing, const QString &documentName)
{
    // Checked before a printer is opened or a file name asked for, so a refusal leaves nothing
    // behind.
    if (m_sim.ScanningIsOn) {
        (void)platform::MsgBox(kRefusedWhileRunning, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return {PrintStatus::Refused, kRefusedWhileRunning};
    }
    // A test printer goes before the installed one. The default printer is created on first use
    // and kept for later prints; if none comes of it, the PDF path below is taken.
    platform::PrinterSurface *printer = m_testPrinter;
    if (!printer && platform::printerInstalled()) {
        if (!m_printer)
            m_printer = platform::PrinterSurface::createDefault();
        printer = m_printer.get();
    }
    if (printer) {
        PrintContext ctx{*printer, m_sim, m_now};
        return report(listing(ctx), *printer);
    }
    // No printer on this desktop: the pages go into a PDF file.
    QString proposed = oneLine(documentName).trimmed();
    // Characters outside the listed set become "_", so "A/B Tags" is proposed as "A_B Tags.pdf".
    proposed.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_ .-]")), QStringLiteral("_"));
    auto pdf = platform::PdfSave::ask(proposed + QStringLiteral(".pdf"), m_owner);
    if (!pdf)
        return {PrintStatus::Cancelled, QString()};
    PrintContext ctx{pdf->surface(), m_sim, m_now};
    PrintResult result = report(listing(ctx), pdf->surface());
    // A listing that did not print must not leave a partial file, so the PDF is dropped before
    // commit().
    if (!result.printed()) {
        pdf->discard();
        return result;
    }
    // An empty text from commit() means success. Any other text turns a listing that printed into
    // a failed one.
    if (const QString why = pdf->commit(); !why.isEmpty()) {
        (void)platform::MsgBox(why, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return {PrintStatus::Failed, why};
    }
    return result;
}

PrintResult PrintCommands::report(const PrintResult &result, platform::PrinterSurface &printer)
{
    if (result.status == PrintStatus::Failed) {
        // The error is cleared once shown because the printer object can serve the next print too.
        platform::showSpoolerError(m_owner);
        printer.clearError();
    }
    return result;
}

} // namespace varnholt::printing
