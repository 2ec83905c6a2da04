// The instruction box of a printed Add-On Instruction definition: its line
// table from the ladder box rules, its lines and texts at their printer
// positions, and the ladder editor's box tables left alone.

#include "printfixture.h"

#include "simulator/files/printing/aoidefn.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QRegularExpression>

using namespace printtest;

namespace {

// End points of one recorded line in printer pixels, filled by position from the four numbers of a
// recorded call, so the member order has to stay x1, y1, x2, y2.
struct Line {
    int x1, y1, x2, y2;
};

class AOIBoxTest : public PrintFixture {
protected:
    // Adds a definition row with just a name and a description; parameters are tied to it later
    // through the Owner text.
    void define(const QString &name, const QString &description)
    {
        AOIDefnRow defn{};
        defn[defnfield::Name] = name;
        defn[defnfield::Description] = description;
        sim.Types.AOIDefns.push_back(defn);
    }
    // The flags are passed as text because the tests depend on their exact spelling: "true" and
    // "True" give different boxes.
    void parameter(const QString &owner, const QString &name, const char *usage, const char *required, const char *visible)
    {
        AOIParRow row{};
        row[parfield::Owner] = owner;
        row[parfield::Name] = name;
        row[parfield::DataType] = QStringLiteral("BOOL");
        row[parfield::Required] = QString::fromLatin1(required);
        row[parfield::Usage] = QString::fromLatin1(usage);
        row[parfield::Visible] = QString::fromLatin1(visible);
        sim.Types.AOIPars.push_back(row);
    }
    // Draws the box 1000 pixels down the page.
    AOIBoxLines draw(const QString &name)
    {
        // Puts a font and a position on the printer before the call. Every y the tests at 600 dpi
        // expect is counted from this 1000.
        printer().setFont({QStringLiteral("Arial"), 10, 400, false});
        printer().setCurrentY(1000);
        return PrintAOIBox(printer(), sim.Types, name);
    }
    // Returns the blue lines in the order they were drawn. The tests pick lines by index, so a
    // change in drawing order breaks them even when the picture looks the same.
    std::vector<Line> lines() const
    {
        // Anchored at the start but open after the colour, so whatever follows the colour in a
        // call does not matter. Minus signs are accepted because a line may start or end left of
        // the page.
        static const QRegularExpression kLine(QStringLiteral(R"re(^line (-?\d+),(-?\d+) (-?\d+),(-?\d+) #0000ff)re"));
        std::vector<Line> out;
        for (const QString &call : m_backendCalls())
            if (const auto m = kLine.match(call); m.hasMatch())
                out.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()});
        return out;
    }
    // lines() is const while backend() is reached through a non-const object, hence the cast. The
    // list is only read, and the reference shows the calls recorded since the last clearCalls().
    const QStringList &m_backendCalls() const { return const_cast<AOIBoxTest *>(this)->backend().calls(); }
    // Leaves the printer on the 8-point font, so it is called before draw(), which sets its own
    // font again.
    double lineHeight8()
    {
        printer().setFont({QStringLiteral("Arial"), 8, 400, false});
        return printer().TextHeight(QString());
    }
};

} // namespace

TEST_F(AOIBoxTest, OperandAndValueLinesStandWhereTheBoxRulesPutThem)
{
    define(QStringLiteral("None"), QStringLiteral("No parameters"));
    define(QStringLiteral("One"), QStringLiteral("One parameter"));
    parameter(QStringLiteral("One"), QStringLiteral("Level"), "Input", "true", "true");
    define(QStringLiteral("Three"), QStringLiteral("Three parameters"));
    parameter(QStringLiteral("Three"), QStringLiteral("Open"), "Input", "true", "true");
    parameter(QStringLiteral("Three"), QStringLiteral("Hidden"), "Input", "true", "True");
    parameter(QStringLiteral("Three"), QStringLiteral("Ref"), "InOut", "true", "true");
    parameter(QStringLiteral("Three"), QStringLiteral("Spare"), "Output", "false", "true");
    // Belongs to an instruction none of the cases draws and shares its name with One's parameter,
    // so a box that ignored the owner would show Level where it does not belong.
    parameter(QStringLiteral("Other"), QStringLiteral("Level"), "Input", "true", "true");

    // Captions and values run in parallel: description, name, then the visible parameters. The
    // slots are longer where a value line exists, as HoldPVal(2) follows Param(2): Three has five
    // captions but six slots.
    const struct {
        const char *name;
        QStringList captions;
        QStringList boxSlots;
        std::vector<bool> values;
    } cases[] = {
        {"None", {"No parameters", "None"}, {"", "Param(1)"}, {false, false}},
        {"One", {"One parameter", "One", "Level"}, {"", "Param(1)", "Param(2)", "HoldPVal(2)"}, {false, false, true}},
        // Only "true" shows a parameter; a required InOut has no value line.
        {"Three",
         {"Three parameters", "Three", "Open", "Ref", "Spare"},
         {"", "Param(1)", "Param(2)", "HoldPVal(2)", "Param(3)", "Param(4)"},
         {false, false, true, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().clearCalls();
        const double h = lineHeight8();
        const AOIBoxLines table = draw(QString::fromLatin1(c.name));
        EXPECT_EQ(QStringList(table.captions.begin(), table.captions.end()), c.captions);
        EXPECT_EQ(QStringList(table.paramSlots.begin(), table.paramSlots.end()), c.boxSlots);
        EXPECT_EQ(table.hasValueLine, c.values);

        const PrintedPage page = pages().front();
        const PrintedText *title = page.find(QString::fromLatin1(c.name));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->y, 1000);
        // The operand lines: 90 below the description, then 75 apart, a
        // value line taking a step of its own.
        int y = 1000 + int(h) + 15 + 15;
        // Follows the last line printed, value lines included, because the bottom border is
        // measured from it.
        int lastY = y;
        // Starts at 1 because caption 0 is the description, which stands above the operand lines.
        // With b = 1030 + h, Three gives its name at b+75, Open at b+150, Open's value at b+225,
        // Ref at b+300 and Spare at b+375, so the bottom border falls at b+490.
        for (qsizetype m = 1; m < c.captions.size(); ++m) {
            y += 75;
            bool found = false;
            // The instruction's name is printed as the title and again as an operand line, so text
            // alone is not enough; x and y must match too. The 328 is 28 pixels inside the box's
            // left edge at 300.
            for (const PrintedText &t : page.texts)
                found = found || (t.text == c.captions[m] && t.x == 328 && t.y == y);
            EXPECT_TRUE(found) << c.captions[m].toStdString() << " at " << y << "\n" << page.calls.join(u'\n').toStdString();
            lastY = y;
            if (c.values[std::size_t(m)]) {
                y += 75;
                lastY = y;
            }
        }
        EXPECT_EQ(page.lines().count(QStringLiteral("??")), std::count(c.values.begin(), c.values.end(), true));
        EXPECT_EQ(page.calls.filter(QStringLiteral("picture ")).size(), 1);

        const std::vector<Line> drawn = lines();
        ASSERT_EQ(drawn.size(), 7u);
        // Rung wires 115 below the title's top, the bottom border 115 below
        // the last line printed.
        EXPECT_EQ(drawn[0].y1, 1115);
        EXPECT_EQ(drawn[0].x1, 0);
        EXPECT_EQ(drawn[0].x2, 300);
        EXPECT_EQ(drawn[1].x1, 1600);
        EXPECT_EQ(drawn[1].x2, 1900);
        EXPECT_EQ(drawn[2].y1, 1039);
        EXPECT_EQ(drawn[4].y1, lastY + 115);
        EXPECT_EQ(drawn[6].x1, 1600);
        EXPECT_EQ(drawn[6].y2, lastY + 115);
    }
}

TEST_F(AOIBoxTest, ALongDescriptionIsShortenedAndAWideTitleRunsPastTheBox)
{
    const QString longText = QStringLiteral("Opens and closes the inlet valve of tank %1 when the level switch and the "
                                            "operator's permissive agree").arg(7);
    define(QStringLiteral("Valve"), longText);
    (void)draw(QStringLiteral("Valve"));
    // Stays empty if no description is found at x 328, and the check for the dots then fails.
    QString shown;
    const PrintedPage page = pages().front();
    for (const PrintedText &t : page.texts)
        if (t.x == 328 && t.text.startsWith(u"Opens"))
            shown = t.text;
    ASSERT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
    const QString kept = shown.chopped(3);
    // TextWidth measures in the current font, so the 8-point font has to be set before the widths
    // are compared.
    printer().setFont({QStringLiteral("Arial"), 8, 400, false});
    EXPECT_LE(printer().TextWidth(kept), 1180);
    // Together with the line above this pins the cut to one place: the kept text fits in 1180
    // pixels and one more character would not. The three dots are not counted in that width.
    EXPECT_GT(printer().TextWidth(longText.left(kept.size() + 1)), 1180);

    const QString wide = QStringLiteral("Very_Long_Instruction_Name_For_Tanks_And_Valves_XYZ");
    define(wide, QString());
    backend().clearCalls();
    (void)draw(wide);
    printer().setFont({QStringLiteral("Arial"), 8, 400, false});
    const double t = printer().TextWidth(wide);
    // Makes sure the name is wide enough for the case. The box spans 300 to 1600 with its centre
    // at 950, and 20 pixels are left on each side of the title: at a width of 1260 the left part
    // ends at 950 - 630 - 20 = 300, exactly on the edge.
    ASSERT_GT(t, 1260);
    const std::vector<Line> drawn = lines();
    ASSERT_EQ(drawn.size(), 7u);
    // Both parts of the top border run outward past the box's edges.
    EXPECT_NEAR(drawn[2].x2, 950 - t / 2 - 20, 1);
    EXPECT_LT(drawn[2].x2, 300);
    EXPECT_NEAR(drawn[3].x1, 950 + t / 2 + 20, 1);
    EXPECT_GT(drawn[3].x1, 1600);
}

TEST_F(AOIBoxTest, TheLadderEditorsBoxTablesStayAsTheyWere)
{
    define(QStringLiteral("Valve"), QStringLiteral("Opens"));
    parameter(QStringLiteral("Valve"), QStringLiteral("Open"), "Input", "true", "true");
    // A reference to the live editor state, filled with a timer's tables that differ from Valve's,
    // so that any overwriting would show. The copy taken below holds the values to compare with.
    CurrentInstruction &editor = sim.LadderView.Instr;
    editor.CurCmd = QStringLiteral("TON");
    editor.InstrCaptions = {QStringLiteral("Timer On Delay"), QStringLiteral("Timer"), QStringLiteral("Preset"),
                            QStringLiteral("Accum")};
    editor.ParamSlots = {QString(), QStringLiteral("Param(1)"), QStringLiteral("Param(2)"), QStringLiteral("Param(3)")};
    editor.ShowParVal = {false, false, true, true};
    const CurrentInstruction before = editor;
    (void)draw(QStringLiteral("Valve"));
    EXPECT_EQ(editor.CurCmd, before.CurCmd);
    EXPECT_EQ(editor.InstrCaptions, before.InstrCaptions);
    EXPECT_EQ(editor.ParamSlots, before.ParamSlots);
    EXPECT_EQ(editor.ShowParVal, before.ShowParVal);
    // An instruction the project does not define draws nothing.
    backend().clearCalls();
    (void)draw(QStringLiteral("Pump"));
    // draw() sets a font and a position even for an unknown name, so this also relies on those two
    // leaving no recorded call by themselves.
    EXPECT_TRUE(backend().calls().isEmpty());
}

TEST_F(AOIBoxTest, OnAFinerPrinterTheLinesKeepTheirPhysicalSpacing)
{
    define(QStringLiteral("One"), QStringLiteral("One parameter"));
    parameter(QStringLiteral("One"), QStringLiteral("Level"), "Input", "true", "true");
    auto backend = std::make_unique<platform::RecordingBackend>(QSize(9600, 12600), 1200.0, 13200);
    // Taken before the backend is moved into the surface. The move hands over ownership but not
    // the object's address, so the reference holds as long as fine lives.
    platform::RecordingBackend &calls = *backend;
    platform::PrinterSurface fine(std::move(backend));
    // The 2000 is the same height on paper as 1000 at 600 dpi.
    fine.setCurrentY(2000);
    (void)PrintAOIBox(fine, sim.Types, QStringLiteral("One"));
    const PrintedPage page = pagesOf(calls.calls()).front();
    const PrintedText *instance = nullptr;
    const PrintedText *level = nullptr;
    for (const PrintedText &t : page.texts) {
        // The name occurs more than once and a later match replaces an earlier one, so instance
        // ends on the last one right of 600. It is expected at 656, twice the 328 of the other
        // tests.
        if (t.text == u"One" && t.x > 600)
            instance = &t;
        if (t.text == u"Level")
            level = &t;
    }
    ASSERT_TRUE(instance && level) << page.calls.join(u'\n').toStdString();
    // Twice the pixels of a 600 dpi printer: the 8-point lines do not overlap.
    EXPECT_EQ(instance->x, 656);
    // One operand step of 75 pixels, doubled.
    EXPECT_EQ(level->y - instance->y, 150);
    fine.setFont({QStringLiteral("Arial"), 8, 400, false});
    EXPECT_GE(level->y - instance->y, fine.TextHeight(QString()));
}
