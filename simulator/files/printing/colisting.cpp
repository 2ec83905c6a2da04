/*
 * Prints the organizer's tree from top to bottom in a single pass, as one section function after
 * another draws through the same TreePrinter. Task, program and routine lines come from an
 * OrganizerTree filled for this print, while the later sections read the type and trend tables
 * directly or print fixed names. The sections share the printer's vertical position and font
 * weight: each starts where the one before it stopped, so their order is the order on paper, and a
 * weight stays set until another call changes it.
 */
#include "simulator/files/printing/colisting.h"

#include "platform/images/images.h"
#include "simulator/state/organizertree.h"
#include "simulator/process/trends/trendclip.h"

namespace varnholt::printing {

namespace {

// An icon is 128 wide and the levels stand 150 apart, so a level 0 icon ends 22 short of a level 1
// icon.
constexpr double kIconSize = 128;
constexpr int kStep = 45;
constexpr int kSmallStep = 15;

// Printed as they stand under "Module-Defined"; the list is fixed and does not follow the project.
const char *const kModuleTypes[] = {
    "KM:5120_DI:C:0",        "KM:5120_DI:I:0",        "KM:5120_DO:C:0",         "KM:5120_DO:I:0",
    "KM:5120_DO:O:0",        "KM:5120_DO_DC_Diag:C:0", "KM:5120_DO_DC_Diag:I:0", "KM:5120_IF4_Float:C:0",
    "KM:5120_IF4_Float:I:0", "KM:5120_NII_Struct:C:0", "KM:5120_NIO_Struct:C:0", "KM:5120_OF4_Float:C:0",
    "KM:5120_OF4_Float:I:0", "KM:5120_OF4_Float:O:0"};

// Slots 1 to 8 only: slot 0 carries the project's name and is printed on its own before these.
const char *const kSlots[] = {"[1] 5120-IB16 I1_IB16", "[2] 5120-OB16D O2_OB16D", "[3] 5120-IB16 I3_IB16",
                              "[4] 5120-OB16D O4_OB16D", "[5] 5120-IG16/A IG16A", "[6] 5120-OG16/A OG16A",
                              "[7] 5120-IF8 IF8",       "[8] 5120-OF4 OF4"};

// Draws the tree: an icon at a level's x, the text at a print column.
class TreePrinter {
public:
    // Keeps references only, so the frame must outlive this object.
    explicit TreePrinter(ListingFrame &frame) : m_frame(frame), m_p(frame.printer()) {}

    bool ok() const { return m_p.ok(); }
    void add(int pixels) { m_p.setCurrentY(m_p.CurrentY() + pixels); }
    void weight(int w) { m_p.setFontWeight(w); }

    // One tree line: icon at level (0, 1, 2), text at column, then add after.
    void line(int icon, int level, int column, const QString &text, int after = kStep)
    {
        // The icon reaches below the text line; both must stay above the footer.
        if (!m_frame.room(2))
            return;
        // An icon number of 0 or less leaves the text alone on the line. Level 2 puts the icon at
        // x = 300.
        if (icon > 0)
            m_p.paintPicture(platform::images::organizerImage(icon),
                             QRectF(150.0 * level, m_p.CurrentY(), kIconSize, kIconSize));
        text_(column, text);
        add(after);
    }
    void text_(int column, const QString &text)
    {
        // The column is reached from x = 0, whatever the icon or earlier text left behind. The tab
        // must come before the print, because the width left for the text is worked out from the
        // position it reaches.
        m_p.setCurrentX(0);
        m_p.tab(column);
        m_p.print(elided(m_p, oneLine(text), m_frame.width() - 100 - m_p.CurrentX()));
    }
    void description(int column, const QString &text)
    {
        // The weight stays at 400 afterwards, also when there is no room, so callers set 700 again
        // before their next name.
        weight(400);
        if (m_frame.room())
            text_(column, text);
    }
    void band(const QString &heading, int column = 1)
    {
        // Lines that follow a band stay bold until a description changes the weight.
        weight(700);
        if (!m_frame.room(2))
            return;
        m_frame.band();
        text_(column, heading);
    }

private:
    ListingFrame &m_frame;
    platform::PrinterSurface &m_p;
};

void tasks(TreePrinter &t, const PrintContext &ctx)
{
    // The tree is local and nodes refers into it, so it has to live until the loops end. The
    // children lists hold indexes into nodes.
    OrganizerTree tree;
    tree.LoadTreeView();
    tree.FillTreeView(ctx.sim, trendNodeNames(ctx.sim));
    const std::vector<OrgNode> &nodes = tree.nodes();
    for (int task : tree.children(tree.find(QStringLiteral("Tasks")))) {
        const OrgNode &node = nodes[std::size_t(task)];
        // A child of "Tasks" that is not itself a task gets the folder icon and a fixed caption in
        // place of its own image and text.
        const bool unscheduled = node.kind != OrgKind::Task;
        t.line(unscheduled ? orgimage::Folder : node.image, 0, 5,
               unscheduled ? QStringLiteral("Unscheduled Programs / Phases") : node.text);
        for (int program : tree.children(task)) {
            t.line(orgimage::Program, 1, 9, nodes[std::size_t(program)].text);
            for (int routine : tree.children(program)) {
                const OrgNode &r = nodes[std::size_t(routine)];
                // Children of a program that are not routines are passed over. An image other than
                // the main routine's prints as the plain routine icon.
                if (r.kind == OrgKind::Routine)
                    t.line(r.image == orgimage::MainRoutine ? orgimage::MainRoutine : orgimage::Routine, 2, 13, r.text);
            }
        }
    }
}

void instructions(TreePrinter &t, const TypeTables &types)
{
    t.band(QStringLiteral("Add-On Instructions"));
    // Goes by the routine table, so an instruction without a routine row gets no lines here. Row 0
    // is skipped, as in the other tables, and an empty table ends the loop at once.
    for (std::size_t i = 1; i < types.AOIRouts.size() && t.ok(); ++i) {
        const QString &aoi = types.AOIRouts[i][routfield::Owner];
        if (aoi.isEmpty())
            continue;
        t.add(kSmallStep);
        t.weight(700);
        t.line(orgimage::Category, 0, 5, aoi, 0);
        // The description is looked up by the owner's name. An owner without a definition row adds
        // no space here: only the 15 below then separates it from its routine.
        for (std::size_t d = 1; d < types.AOIDefns.size(); ++d)
            if (types.AOIDefns[d][defnfield::Name] == aoi) {
                t.add(kSmallStep);
                t.description(5, types.AOIDefns[d][defnfield::Description]);
                t.add(kSmallStep);
            }
        t.add(kSmallStep);
        t.weight(700);
        t.line(orgimage::MainRoutine, 1, 10, types.AOIRouts[i][routfield::Name], 30);
    }
}

void dataTypes(TreePrinter &t, const TypeTables &types)
{
    t.add(kStep);
    t.band(QStringLiteral("Data Types"));
    t.add(kSmallStep);
    t.line(orgimage::Category, 0, 5, QStringLiteral("User-Defined"), 0);
    for (std::size_t i = 1; i < types.UDTData.size() && t.ok(); ++i) {
        const UDTRow &row = types.UDTData[i];
        if (row[udtfield::Name].isEmpty())
            continue;
        // The name line adds 45 after itself and this adds 45 before the next, so two types
        // without descriptions stand 90 plus a text line apart.
        t.add(kStep);
        t.weight(700);
        t.line(orgimage::Type, 1, 9, row[udtfield::Name]);
        if (!row[udtfield::Description].isEmpty())
            t.description(10, oneLine(row[udtfield::Description]));
    }
    t.add(kStep);
    t.weight(700);
    t.line(orgimage::Category, 0, 5, QStringLiteral("Strings"));
    t.line(orgimage::Type, 1, 9, QStringLiteral("STRING"));
    t.line(orgimage::Category, 0, 5, QStringLiteral("Add-On-Defined"), 0);
    for (std::size_t i = 1; i < types.AOIDefns.size() && t.ok(); ++i) {
        const AOIDefnRow &row = types.AOIDefns[i];
        if (row[defnfield::Name].isEmpty())
            continue;
        t.add(kStep);
        t.weight(700);
        // Unlike the user-defined types, no space follows the name; the step is added only when a
        // description comes. Two names without descriptions are thus 45 plus a text line apart,
        // not 90.
        t.line(orgimage::Type, 1, 9, row[defnfield::Name], 0);
        if (!row[defnfield::Description].isEmpty()) {
            t.add(kStep);
            t.description(10, row[defnfield::Description]);
        }
    }
    t.add(kStep);
    t.weight(700);
    t.line(orgimage::Category, 0, 5, QStringLiteral("Module-Defined"));
    for (const char *name : kModuleTypes)
        t.line(orgimage::Type, 1, 9, QString::fromLatin1(name));
}

void trendsAndIO(TreePrinter &t, const PrintContext &ctx)
{
    t.add(kStep);
    t.band(QStringLiteral("Trends"));
    const auto &trends = ctx.sim.COTree.TrendData;
    for (std::size_t i = 1; i < trends.size() && t.ok(); ++i) {
        if (trends[i][trendfield::Name].isEmpty())
            continue;
        t.add(kSmallStep);
        t.weight(700);
        t.line(orgimage::Trend, 0, 5, trends[i][trendfield::Name], 0);
        // The extra step belongs to the description, so a trend without one is followed by the
        // next after a small step of 15.
        if (!trends[i][trendfield::Description].isEmpty()) {
            t.add(kStep);
            t.description(6, trends[i][trendfield::Description]);
        }
    }
    t.add(kStep);
    t.band(QStringLiteral("I/O Configuration"), 5);
    t.add(kStep);
    t.line(orgimage::Folder, 0, 5, QStringLiteral("5120 Backplane, 5120-A10"));
    t.line(orgimage::Type, 1, 9, QStringLiteral("[0] 5120-L63 ") + ctx.sim.ProjectHeader.Name);
    for (const char *slot : kSlots)
        t.line(orgimage::Type, 1, 9, QString::fromLatin1(slot));
}

} // namespace

PrintResult PrintCOListing(PrintContext &ctx, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    // The frame is made only once the print is not refused, and begun before the first line is
    // drawn.
    ListingFrame frame(ctx, frameFor(FrameKind::COListing, ctx));
    frame.setFooterNormalWeight(true);
    frame.begin();
    TreePrinter t(frame);
    t.weight(700);
    t.line(orgimage::FolderOpen, 0, 5, QStringLiteral("Controller ") + ctx.sim.ProjectHeader.Name);
    t.line(orgimage::Folder, 0, 5, QStringLiteral("Controller Fault Handler"));
    t.line(orgimage::Folder, 0, 5, QStringLiteral("Power-Up Handler"));
    t.band(QStringLiteral("Tasks"));
    t.add(kSmallStep);
    tasks(t, ctx);
    t.band(QStringLiteral("Motion Groups"));
    t.add(kStep);
    t.line(orgimage::Folder, 0, 5, QStringLiteral("Ungrouped Axes"));
    instructions(t, ctx.sim.Types);
    dataTypes(t, ctx.sim.Types);
    trendsAndIO(t, ctx);
    return frame.finish(endJob);
}

} // namespace varnholt::printing
