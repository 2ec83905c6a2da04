#include "simulator/files/printing/aoidefn.h"

#include "platform/images/images.h"
#include "simulator/files/printing/ladderpages.h"
#include "simulator/files/printing/rungcount.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/ladder/renderer/instrcatalog.h"

#include <cmath>

namespace varnholt::printing {

namespace {

using platform::LineEnd;

const QColor kBoxBlue{0, 0, 255};

// Box geometry in pixels of a 600 dpi printer: the box from x 300 to 1600,
// its texts from 328, the description at most 1180 wide, the icon E x V, an
// operand line every 75. On a printer of another resolution the geometry
// keeps its physical size, so the 8-point lines never overlap.
constexpr double kBoxLeft = 300, kBoxRight = 1600, kBoxCentre = 950, kTextLeft = 328, kDescriptionWidth = 1180;
constexpr double kIconWidth = 72, kIconHeight = 68, kLineStep = 75;
constexpr double kLanguageIcon = 128;

double unitOf(const platform::Surface &p)
{
    return p.dotsPerInch() / 600.0;
}

const AOIDefnRow *definitionRow(const TypeTables &types, const QString &aoiName)
{
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == aoiName)
            return &types.AOIDefns[i];
    return nullptr;
}

// The fixed headers of the four pages.
struct DefinitionFrames {
    FrameSpec definition, parameters, localTags, logic;
};

DefinitionFrames framesOf(const PrintContext &ctx, const QString &aoi, const AOIDefnRow &row, int logicRungs)
{
    const Simulator &sim = ctx.sim;
    const QString context = sim.ProjectHeader.Name + u':' + aoi;
    const QString date = CreatedDateText(sim.Types, aoi, true);
    const QString path = sim.ProjFilePath;
    const HeaderLine dataContext{QStringLiteral("Data Context: ") + aoi + QStringLiteral(" <definition>"), false};
    DefinitionFrames f;
    f.definition = {aoi + QStringLiteral(" Instruction Definition"), context, date, {{path, true}}};
    f.parameters
        = {aoi + QStringLiteral(" Instruction Definition - Parameter Listing"),
           context,
           date,
           {{QStringLiteral("Data Type Size: ") + row[defnfield::ByteSize] + QStringLiteral(" byte(s)"), false},
            {path, true},
            dataContext}};
    f.localTags = {aoi + QStringLiteral(" Instruction Definition - Local Tag Listing"), context, date,
                   {dataContext, {path, true}}};
    f.logic = {aoi + QStringLiteral(" Instruction Definition - Logic Routine"), sim.ProjectName + u':' + aoi + QStringLiteral(":Logic"),
               date,
               {{QStringLiteral("Total number of rungs in routine: ") + QString::number(logicRungs), false},
                {path, true},
                dataContext}};
    f.logic.margin = 60;
    // The header runs the full width; the footer follows the picture.
    f.logic.width = ctx.printer.printableWidth();
    return f;
}

// A shaded band with its bold heading, then one empty line.
void sectionBand(ListingFrame &frame, const QString &heading)
{
    platform::PrinterSurface &p = frame.printer();
    p.setFontWeight(700);
    if (!frame.room(3))
        return;
    frame.band();
    p.print(heading);
    p.newLine();
}

void line(ListingFrame &frame, const QString &text)
{
    if (frame.room())
        frame.printer().print(oneLine(text));
}

void emptyLines(ListingFrame &frame, int count)
{
    for (int i = 0; i < count && frame.room(); ++i)
        frame.printer().newLine();
}

// A column heading followed by a black rule at the position it leaves.
void ruledHeading(ListingFrame &frame, const std::vector<std::pair<int, QString>> &columns)
{
    platform::PrinterSurface &p = frame.printer();
    p.setFontWeight(700);
    if (!frame.room(2))
        return;
    for (const auto &[column, text] : columns) {
        if (column > 1)
            p.tab(column);
        p.print(text, LineEnd::No);
    }
    p.newLine();
    p.setForeColor(Qt::black);
    const double x = p.CurrentX(), y = p.CurrentY();
    p.line(x, y, frame.width() + x - 100, y, QColor(Qt::black));
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void row(ListingFrame &frame, const std::vector<std::pair<int, QString>> &cells)
{
    platform::PrinterSurface &p = frame.printer();
    if (!frame.room(2))
        return;
    for (const auto &[column, text] : cells) {
        if (column > 1)
            p.tab(column);
        p.print(oneLine(text), LineEnd::No);
    }
    p.newLine();
}

void language(ListingFrame &frame, const QString &picture, const QString &name, int emptyAfter)
{
    platform::PrinterSurface &p = frame.printer();
    // The icon stands beside the name and the lines under it.
    const double icon = kLanguageIcon * unitOf(p);
    if (!frame.room(int(std::ceil(icon / p.TextHeight(QString()))) + 1))
        return;
    const double x = p.CurrentX(), y = p.CurrentY();
    p.paintPicture(platform::images::picture(picture), QRectF(x, y, icon, icon));
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.setFontWeight(400);
    p.tab(5);
    p.print(name);
    emptyLines(frame, emptyAfter);
}

void definitionPage(ListingFrame &frame, const PrintContext &ctx, const QString &aoi, const AOIDefnRow &defn)
{
    platform::PrinterSurface &p = frame.printer();
    const TypeTables &types = ctx.sim.Types;
    p.setFontWeight(400);
    line(frame, aoi + u' ' + defn[defnfield::Revision] + u' ' + defn[defnfield::RevisionExtension]);
    line(frame, defn[defnfield::Vendor]);
    emptyLines(frame, 1);
    if (!defn[defnfield::Description].isEmpty())
        (void)frame.printWrapped(defn[defnfield::Description], 0);
    emptyLines(frame, 1);

    sectionBand(frame, QStringLiteral("Available Languages"));
    language(frame, QStringLiteral("PICRELAY"), QStringLiteral("Relay Ladder"), 1);
    const AOIBoxLines box = aoiBoxLines(types, aoi);
    // The box's height: title, description, every operand and value line.
    int boxLines = 0;
    for (std::size_t m = 1; m < box.captions.size(); ++m)
        boxLines += box.hasValueLine[m] ? 2 : 1;
    p.setFontSize(8);
    const double boxHeight = 3 * p.TextHeight(QString()) + (kLineStep * boxLines + 130) * unitOf(p);
    p.setFontSize(10);
    if (frame.room(int(std::ceil(boxHeight / p.TextHeight(QString())))))
        (void)PrintAOIBox(p, types, aoi);
    p.setForeColor(Qt::black);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.setCurrentX(0);
    emptyLines(frame, 1);
    language(frame, QStringLiteral("PICFB"), QStringLiteral("Function Block"), 2);
    language(frame, QStringLiteral("PICST"), QStringLiteral("Structured Text"), 2);

    sectionBand(frame, QStringLiteral("Parameters"));
    ruledHeading(frame, {{1, QStringLiteral("Required")},
                         {12, QStringLiteral("Name")},
                         {32, QStringLiteral("Data Type")},
                         {44, QStringLiteral("Usage")},
                         {54, QStringLiteral("Description")}});
    p.setFontWeight(700);
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == aoi)
            row(frame, {{1, QStringLiteral("X")},
                        {12, aoi},
                        {32, aoi},
                        {44, QStringLiteral("InOut")},
                        {54, types.AOIDefns[i][defnfield::Description]}});
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &par = types.AOIPars[i];
        if (par[parfield::Owner] != aoi)
            continue;
        row(frame, {{1, par[parfield::Required] == u"true" ? QStringLiteral("X") : QString()},
                    {12, par[parfield::Name]},
                    {32, par[parfield::DataType]},
                    {44, par[parfield::Usage]},
                    {54, par[parfield::Description]}});
    }
    emptyLines(frame, 1);

    sectionBand(frame, QStringLiteral("Extended Description"));
    p.setFontWeight(400);
    if (!defn[defnfield::RevisionExtension].isEmpty())
        line(frame, defn[defnfield::RevisionExtension]);
    emptyLines(frame, 2);

    sectionBand(frame, QStringLiteral("Execution"));
    ruledHeading(frame, {{1, QStringLiteral("Condition")}, {32, QStringLiteral("Description")}});
    p.setFontWeight(400);
    line(frame, QStringLiteral("EnableIn is true"));
    emptyLines(frame, 1);

    sectionBand(frame, QStringLiteral("Revision v") + defn[defnfield::Revision] + u' '
                           + defn[defnfield::RevisionExtension] + QStringLiteral(" Notes"));
    p.setFontWeight(400);
    if (!defn[defnfield::RevisionNote].isEmpty())
        (void)frame.printWrapped(defn[defnfield::RevisionNote], 0);
}

} // namespace

AOIBoxLines aoiBoxLines(const TypeTables &types, const QString &aoiName)
{
    AOIBoxLines lines;
    if (!definitionRow(types, aoiName))
        return lines;
    // The ladder's own box rules on a box of the printer's: the instruction
    // being drawn in the editor keeps its tables.
    CurrentInstruction box;
    box.CurCmd = aoiName;
    ladder::OperandCaptions(box, types);
    lines.captions = box.InstrCaptions;
    lines.paramSlots = box.ParamSlots;
    lines.hasValueLine.assign(lines.captions.size(), false);
    for (const QString &slot : lines.paramSlots)
        if (slot.startsWith(u"HoldPVal(")) {
            const int n = slot.mid(9, slot.size() - 10).toInt();
            if (n > 0 && n < int(lines.hasValueLine.size()))
                lines.hasValueLine[std::size_t(n)] = true;
        }
    return lines;
}

AOIBoxLines PrintAOIBox(platform::PrinterSurface &p, const TypeTables &types, const QString &aoiName)
{
    const AOIBoxLines lines = aoiBoxLines(types, aoiName);
    if (!definitionRow(types, aoiName))
        return lines;
    p.setForeColor(kBoxBlue);
    p.setFontSize(8);
    p.setFontWeight(400);
    const double u = unitOf(p);

    const double titleWidth = p.TextWidth(aoiName);
    p.setCurrentX(kBoxCentre * u - titleWidth / 2);
    const double top = std::nearbyint(p.CurrentY());
    p.print(aoiName);
    p.setCurrentY(p.CurrentY() + 15 * u);

    QString description = oneLine(lines.captions[0]);
    const qsizetype full = description.size();
    while (!description.isEmpty() && p.TextWidth(description) > kDescriptionWidth * u)
        description.chop(1);
    if (description.size() < full)
        description += QStringLiteral("...");
    p.setCurrentX(kTextLeft * u);
    if (!description.isEmpty())
        p.print(description, LineEnd::No);
    p.setCurrentY(p.CurrentY() + 15 * u);

    const double q = p.TextWidth(QStringLiteral("?"));
    const double right = kBoxRight * u, icon = kIconWidth * u;
    for (std::size_t m = 1; m < lines.captions.size(); ++m) {
        p.setCurrentX(kTextLeft * u);
        p.setCurrentY(p.CurrentY() + kLineStep * u);
        const double y = p.CurrentY();
        p.print(oneLine(lines.captions[m]), LineEnd::No);
        p.setCurrentX(right - q - icon - 36 * u);
        p.setCurrentY(y);
        if (!lines.captions[m].isEmpty())
            p.print(QStringLiteral("?"), LineEnd::No);
        if (m == 1)
            p.paintPicture(platform::images::picture(QStringLiteral("PICAOI")),
                           QRectF(right - icon - 20 * u, y, icon, kIconHeight * u));
        p.setCurrentY(y);
        if (lines.hasValueLine[m]) {
            p.setCurrentY(y + kLineStep * u);
            p.setCurrentX(right - q - icon - 74 * u);
            p.print(QStringLiteral("??"), LineEnd::No);
        }
    }

    const double height = std::nearbyint(p.CurrentY() - top + 100 * u);
    const double s = top + 15 * u;
    const double left = kBoxLeft * u, centre = kBoxCentre * u;
    p.line(0, s + 100 * u, left, s + 100 * u, kBoxBlue);
    p.line(right, s + 100 * u, right + 300 * u, s + 100 * u, kBoxBlue);
    p.line(left, s + 24 * u, centre - titleWidth / 2 - 20 * u, s + 24 * u, kBoxBlue);
    p.line(centre + titleWidth / 2 + 20 * u, s + 24 * u, right, s + 24 * u, kBoxBlue);
    p.line(left, s + height, right, s + height, kBoxBlue);
    p.line(left, s + 24 * u, left, s + height, kBoxBlue);
    p.line(right, s + 24 * u, right, s + height, kBoxBlue);
    return lines;
}

PrintResult PrintAOIDefn(PrintContext &ctx, const QString &aoiName, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    const AOIDefnRow *defn = definitionRow(ctx.sim.Types, aoiName);
    if (!defn)
        return notFound(QStringLiteral("Add-On Instruction ") + aoiName);
    const std::optional<RoutineToPrint> logic = findRoutine(ctx.sim, aoiName, QStringLiteral("Logic"));
    if (!logic)
        return notFound(QStringLiteral("routine Logic of the Add-On Instruction ") + aoiName);
    const int rungs = RungCount4Rout(ctx.sim.ProgData, aoiName, QStringLiteral("Logic"))
                          .value_or(std::max(0, ctx.sim.Routines.LADS.rungCount(logic->prog, logic->rout) - 1));
    const DefinitionFrames frames = framesOf(ctx, aoiName, *defn, rungs);

    ListingFrame frame(ctx, frames.definition);
    frame.setFooterNormalWeight(true);
    frame.begin();
    definitionPage(frame, ctx, aoiName, *defn);

    platform::PrinterSurface &p = ctx.printer;
    frame.setHeading([&frame] {
        aoiTagHeading(frame);
        frame.printer().setFontWeight(400);
    });
    frame.pageBreak(frames.parameters);
    (void)printAOIEntries(frame, ctx.sim, aoiName, AOIEntries::Parameters);

    frame.setHeading([&frame] { aoiTagHeading(frame); });
    frame.pageBreak(frames.localTags);
    if (ctx.sim.Types.AOITags.size() <= 1) {
        p.setFontWeight(700);
        if (frame.room())
            p.print(QStringLiteral("No Tags Exist"));
    } else {
        (void)printAOIEntries(frame, ctx.sim, aoiName, AOIEntries::LocalTags);
    }
    emptyLines(frame, 1);
    if (PrintResult done = frame.finish(false); !done.printed())
        return done;
    return printRoutinePages(ctx, *logic, frames.logic, QString(), endJob);
}

} // namespace varnholt::printing
