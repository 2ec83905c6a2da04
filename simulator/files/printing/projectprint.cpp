/*
 * Lists what a whole-project print consists of and composes it in memory before anything goes to
 * paper. projectListings() turns the project tables into named print functions, composeProject()
 * runs them in order against a surface backed by a PageBuffer, and spool() replays the recorded
 * pages on the real printer. The buffer takes over the printer's size, resolution and paper
 * height, so the positions the listings compute hold for the real pages too.
 */
#include "simulator/files/printing/projectprint.h"

#include "platform/print/printersurface.h"
#include "simulator/files/printing/aoidefn.h"
#include "simulator/files/printing/colisting.h"
#include "simulator/files/printing/contrprops.h"
#include "simulator/files/printing/ladderpages.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/files/printing/typesheets.h"
#include "simulator/state/progfields.h"

namespace varnholt::printing {

PageBuffer::PageBuffer(const QSize &printable, double dotsPerInch, double paperHeight)
    : m_size(printable), m_dpi(dotsPerInch), m_paperHeight(paperHeight)
{
}

// The call goes to the newest page. The buffer starts with one empty page, so there is a last page
// before newPage() was ever called.
void PageBuffer::draw(const platform::DrawCall &call)
{
    m_pages.back().push_back(call);
}

// Gives a plain white image of the asked size; the recorded calls are not drawn into it.
QImage PageBuffer::grab(const QRect &rect) const
{
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void PageBuffer::spool(platform::PrinterSurface &target) const
{
    for (std::size_t i = 0; i < m_pages.size() && target.ok(); ++i) {
        // The first page goes on the target's current page, so n buffered pages cause n - 1 page
        // changes. The loop stops when the target reports an error, and endJob() is called in
        // either case.
        if (i > 0)
            target.newPage();
        for (const platform::DrawCall &call : m_pages[i])
            target.pages().draw(call);
    }
    target.endJob();
}

std::vector<ProjectListing> projectListings(const Simulator &sim)
{
    std::vector<ProjectListing> out;
    out.push_back({QStringLiteral("the project tag listing"), [](PrintContext &c, bool e) { return PrintProjTags(c, e); }});
    out.push_back({QStringLiteral("the controller organizer listing"),
                   [](PrintContext &c, bool e) { return PrintCOListing(c, e); }});
    out.push_back({QStringLiteral("the controller properties"), [](PrintContext &c, bool e) { return PrintContrProps(c, e); }});

    // The inner function copies both names, because it runs after this function has returned and
    // the loop's variables are gone.
    auto ladder = [&out](const QString &program, const QString &routine) {
        out.push_back({QStringLiteral("the ladder diagram of the routine ") + routine + QStringLiteral(" of ") + program,
                       [program, routine](PrintContext &c, bool e) { return PrintLadder(c, program, routine, e); }});
    };
    // Each program's main routine first, then its other routines in table
    // order; an instruction's routines print with its definition.
    QString program, mainRoutine;
    for (const ProgRow &row : sim.ProgData) {
        // A row with a program name opens that program, and the rows after it with an empty name
        // hold its routines. With main routine R1 and rows R0, R1, R2, the listings come out as
        // R1, R0, R2.
        if (!row[progfield::ProgName].isEmpty()) {
            program = row[progfield::ProgName];
            mainRoutine = row[progfield::MainRoutine];
            if (mainRoutine == u"<none>")
                mainRoutine.clear();
            if (!mainRoutine.isEmpty() && findRoutine(sim, program, mainRoutine))
                ladder(program, mainRoutine);
            continue;
        }
        const QString &routine = row[progfield::RoutName];
        // Skips the main routine, which was added at the program's row, and routine rows that come
        // before any program.
        if (!routine.isEmpty() && !routine.startsWith(u"AOI_") && routine != mainRoutine && !program.isEmpty())
            ladder(program, routine);
    }
    // Starts at row 1 and passes over rows without a name; the data types below are walked the
    // same way.
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (const QString name = sim.Types.AOIDefns[i][defnfield::Name]; !name.isEmpty())
            out.push_back({QStringLiteral("the definition of the Add-On Instruction ") + name,
                           [name](PrintContext &c, bool e) { return PrintAOIDefn(c, name, e); }});
    for (std::size_t i = 1; i < sim.Types.UDTData.size(); ++i)
        if (const QString name = sim.Types.UDTData[i][udtfield::Name]; !name.isEmpty())
            out.push_back({QStringLiteral("the data type sheet of ") + name,
                           [name](PrintContext &c, bool e) { return PrintUDTSheet(c, name, e); }});
    out.push_back({QStringLiteral("the STRING data type sheet"), [](PrintContext &c, bool e) { return PrintStringType(c, e); }});
    return out;
}

ComposedProject composeProject(const PrintContext &like, const std::vector<ProjectListing> &listings)
{
    ComposedProject composed;
    // Checked before a buffer exists, so a refused job comes back with a result and null pages.
    if (auto refused = refusal(like)) {
        composed.result = *refused;
        return composed;
    }
    const platform::PrinterSurface &target = like.printer;
    auto buffer = std::make_unique<PageBuffer>(target.size(), target.dotsPerInch(), target.paperHeight());
    // The surface takes ownership of the buffer in the next line; this plain pointer stays usable
    // as long as the surface lives.
    PageBuffer *pages = buffer.get();
    platform::PrinterSurface surface(std::move(buffer));
    PrintContext ctx{surface, like.sim, like.now, like.ladderValues};
    // The job opens with one empty line: the first listing's header sits one
    // line below the top of the first page, the later ones at their page tops.
    surface.print(QString());
    for (std::size_t i = 0; i < listings.size(); ++i) {
        // The last listing ends the job: no empty page after it.
        const PrintResult result = listings[i].print(ctx, i + 1 == listings.size());
        if (!result.printed()) {
            // Returns with pages still null, so a caller has to look at result before using them.
            // The pages composed so far go away with the surface.
            composed.result = result;
            composed.failedListing = listings[i].name;
            return composed;
        }
    }
    // Printed means here that all listings were composed; paper is reached through spool().
    composed.result = {PrintStatus::Printed, QString()};
    // The surface owns the buffer: the pages are moved out of it.
    composed.pages = std::make_unique<PageBuffer>(std::move(*pages));
    return composed;
}

} // namespace varnholt::printing
