#include "simulator/files/printing/ladderpages.h"

#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/files/printing/ladderpicture.h"
#include "simulator/files/printing/rungcount.h"
#include "simulator/ladder/renderer/sources.h"
#include "simulator/state/progfields.h"

namespace varnholt::printing {

namespace {

const QColor kDescriptionBand{220, 220, 220};

int programNumber(const Simulator &sim, const QString &program)
{
    const auto &names = sim.Routines.ProgNames;
    for (std::size_t p = 1; p < names.size(); ++p)
        if (names[p] == program)
            return int(p);
    return 0;
}

QString programDescription(const Simulator &sim, const QString &program)
{
    for (const ProgRow &row : sim.ProgData)
        if (row[progfield::ProgName] == program)
            return row[progfield::ProgDesc];
    return QString();
}

// The description of a program above the picture: one shaded band per line,
// each line centred on the picture's width.
void descriptionBlock(platform::PrinterSurface &p, const QString &description, double width)
{
    p.setCurrentY(p.CurrentY() + 20);
    p.setFontSize(6);
    const double band = p.TextHeight(QString());
    const QStringList parts = cleanLines(description).split(u'\n');
    for (const QString &raw : parts) {
        const QString part = parts.size() > 1 ? raw.trimmed() : raw;
        const double x = p.CurrentX();
        const double y = p.CurrentY();
        p.filledBox(x, y, width + x - 100, y + band - 1, kDescriptionBand);
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.setFontTransparent(true);
        p.setCurrentX((width - p.TextWidth(part)) / 2);
        p.print(part);
    }
}

} // namespace

std::optional<RoutineToPrint> findRoutine(const Simulator &sim, const QString &progName, const QString &routName)
{
    if (progName.isEmpty() || routName.isEmpty())
        return std::nullopt;
    // An instruction's routine rows stand in whichever program was current
    // when it was added: every program is looked through.
    if (IsAOI(sim.Types, progName)) {
        const QString name = QStringLiteral("AOI_") + progName + u'_' + routName;
        for (int prog = 1; prog < int(sim.Routines.ProgNames.size()); ++prog)
            if (const int rout = RoutNo4Name(sim, prog, name))
                return RoutineToPrint{prog, rout, name, sim.Routines.ProgNames[std::size_t(prog)], progName};
    }
    const int prog = programNumber(sim, progName);
    if (const int rout = RoutNo4Name(sim, prog, routName); rout > 0 && !routName.startsWith(u"AOI_"))
        return RoutineToPrint{prog, rout, routName, progName, QString()};
    return std::nullopt;
}

QString taskOfProgram(const Simulator &sim, const QString &program)
{
    const TaskTable &tasks = sim.TaskData;
    QString task;
    for (const TaskRow &row : tasks) {
        const QString type = row[taskfield::Type].toUpper();
        if (!row[taskfield::Name].isEmpty() && (type == u"CONTINUOUS" || type == u"PERIODIC" || type == u"EVENT"))
            task = row[taskfield::Name];
        else if (!row[taskfield::ScheduledProgram].isEmpty() && !task.isEmpty()
                 && row[taskfield::ScheduledProgram].compare(program, Qt::CaseInsensitive) == 0)
            return task;
    }
    return QString();
}

QSizeF fittedPicture(double printableWidth, double printableHeight)
{
    const double r = double(kSourceHeight) / kSourceWidth;
    if (printableHeight / printableWidth > r)
        return {printableWidth, r * printableWidth};
    return {printableHeight / r, printableHeight};
}

PrintResult printRoutinePages(PrintContext &ctx, const RoutineToPrint &routine, FrameSpec frame,
                              const QString &description, bool endJob)
{
    platform::PrinterSurface &p = ctx.printer;
    // The ladder draws every rung as wide as its widest one: a routine with
    // rungs too wide for the pane is drawn twice, once whole (the wide rungs
    // come from it, cut into pieces that keep the page's scale) and once
    // with those rungs left empty, so the other rungs keep the pane's width.
    // Comments are folded to the pane first: a long one would widen its rung.
    LadderPicture whole, narrow;
    std::vector<bool> wide;
    auto draw = [&](const ladder::RenderValues &values) {
        const ladder::GridRoutine grid(ctx.sim.Routines.LADS, routine.prog, routine.rout);
        const ladder::VectorRoutine source = foldedComments(grid);
        whole = drawRoutine(ctx.sim, source, routine.gridName, values);
        if (whole.railX <= kPaneLadderWidth)
            return;
        wide = wideRungs(ctx.sim, source, routine.gridName, values);
        ladder::VectorRoutine rest;
        for (int r = 0; r < source.rungBound(); ++r) {
            std::vector<QString> cells = source.rungCells(r);
            if (r < int(wide.size()) && wide[std::size_t(r)])
                cells = {cells.empty() ? QString() : cells[0], kEmptyRungElement};
            rest.rungs.push_back(std::move(cells));
        }
        rest.elementBound = source.maxElemNo();
        narrow = drawRoutine(ctx.sim, rest, routine.gridName, values);
    };
    if (ctx.ladderValues) {
        ctx.ladderValues(routine.program, draw);
    } else {
        const ladder::MapValues none;
        draw(none);
    }

    // The pane's width fills the fitted picture, for every rung: a wide
    // rung prints in pieces one below the other, between the page's rails.
    const QSizeF fitted = fittedPicture(p.printableWidth(), p.printableHeight());
    const bool split = !narrow.rungTops.empty();
    const LadderPicture &pane = split ? narrow : whole;
    const double scale = fitted.width() / std::max(kSourceWidth, pane.size.width());
    std::vector<RungBand> bands;
    for (int r = 0; r < whole.rungCount(); ++r) {
        const bool isWide = split && r < int(wide.size()) && wide[std::size_t(r)];
        if (!isWide) {
            const LadderPicture &from = !split || r >= narrow.rungCount() ? whole : narrow;
            bands.push_back({&from, from.rungTops[std::size_t(r)], from.rungTops[std::size_t(r) + 1], scale, 0.0});
            continue;
        }
        // A wide rung prints in pieces; one whose instructions fit before
        // the page's rail is a single piece (no cuts).
        const std::vector<int> cuts = rungCuts(whole, r, narrow.railX);
        const int top = whole.rungTops[std::size_t(r)], bottom = whole.rungTops[std::size_t(r) + 1];
        const int commentEnd = whole.commentEnds[std::size_t(r)];
        std::vector<int> edges{0};
        edges.insert(edges.end(), cuts.begin(), cuts.end());
        edges.push_back(whole.size.width() + 1);
        for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
            const bool first = k == 0, last = k + 2 == edges.size();
            RungBand piece{&whole, first ? top : commentEnd, bottom, scale};
            piece.piece = true;
            piece.commentEnd = commentEnd;
            piece.from = edges[k];
            piece.to = edges[k + 1];
            piece.rightRail = narrow.railX;
            piece.continued = !first;
            piece.continues = !last;
            // The first piece stands where the rung would; the last ends at
            // the page's right rail; the others begin a little right of the left one.
            int shift = first ? 0 : kPieceLeft - edges[k];
            if (last) {
                const int railed = narrow.railX - whole.railX;
                if (!first && edges[k] + railed >= kPieceLeft)
                    shift = railed;
                else
                    piece.to = narrow.railX - shift; // its wire ends at the page's rail
            }
            piece.left = shift * scale;
            piece.commentShift = (narrow.size.width() - whole.size.width()) / 2.0;
            bands.push_back(piece);
        }
    }
    if (frame.width <= 0)
        frame.width = fitted.width();
    if (frame.footerWidth <= 0)
        frame.footerWidth = fitted.width();

    ListingFrame page(ctx, frame);
    auto top = [&] {
        if (!description.isEmpty())
            descriptionBlock(p, description, page.width());
        return p.CurrentY() + 40;
    };
    page.begin();
    double y = top();
    // Rungs stop one line above the footer's rule.
    const double room = page.footerTop() - p.TextHeight(QString()) - y;
    const std::vector<std::size_t> starts = bandPageStarts(bands, room);
    for (std::size_t i = 0; i < starts.size() && p.ok(); ++i) {
        if (i > 0) {
            page.pageBreak();
            y = top();
        }
        const std::size_t last = i + 1 < starts.size() ? starts[i + 1] : bands.size();
        for (std::size_t b = starts[i]; b < last; ++b) {
            paintBand(bands[b], p.pages(), y);
            y += bands[b].height();
        }
    }
    p.newLine();
    return page.finish(endJob);
}

PrintResult PrintLadder(PrintContext &ctx, const QString &progName, const QString &routName, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    const std::optional<RoutineToPrint> routine = findRoutine(ctx.sim, progName, routName);
    if (!routine)
        return notFound(QStringLiteral("routine ") + routName + QStringLiteral(" of ") + progName);
    const Simulator &sim = ctx.sim;
    const bool aoi = !routine->instruction.isEmpty();
    const QString owner = aoi ? routine->instruction : routine->program;
    // A stored count that is no number gives way to the rungs the routine holds.
    const int rungs = RungCount4Rout(sim.ProgData, owner, routName)
                          .value_or(std::max(0, sim.Routines.LADS.rungCount(routine->prog, routine->rout) - 1));

    FrameSpec frame;
    frame.title = (aoi ? routine->instruction : routName) + QStringLiteral(" - Ladder Diagram");
    frame.context = aoi ? sim.ProjectName + u':' + routine->instruction
                        : sim.ProjectName + u':' + taskOfProgram(sim, routine->program) + u':' + routine->program;
    frame.date = generalDateText(ctx.now(), ctx.locale);
    frame.lines = {{QStringLiteral("Total number of rungs in routine: ") + QString::number(rungs), false},
                   {sim.ProjFilePath, true}};
    if (aoi)
        frame.lines.push_back({QStringLiteral("Data Context: ") + routine->instruction + QStringLiteral(" <definition>"), false});
    frame.margin = 60;
    frame.footerOnPrintableHeight = true;
    // An instruction's routine belongs to no program: no description.
    const QString description = aoi ? QString() : programDescription(sim, routine->program);
    return printRoutinePages(ctx, *routine, frame, description, endJob);
}

} // namespace varnholt::printing
