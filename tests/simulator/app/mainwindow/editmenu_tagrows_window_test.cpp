// The Edit menu's tag-row commands on the main window: Toggle Bit and the
// three force items read the current row of the Edit Tags grid when it is on
// view (an alias row forced through its Base Tag column), and each command
// takes the grid it asks for first when both could answer.

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h" // ResetTagTables
#include "simulator/tags/values/valueaccess.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// The Edit Tags view as docked: its current row's Name and Base Tag cells.
class EditTagsRow : public DockedTagView {
public:
    QWidget &view() override { return *m_view; } // owned by the window once docked
    int gridHeight() const override { return 0; }
    void setGridSize(QSize) override {}
    void CloseAll() override {}
    void refresh() override {}
    QString currentTag() const override { return tag; }
    QString currentBaseTag() const override { return baseTag; }

    QString tag;
    QString baseTag;

private:
    QWidget *m_view = new QWidget;
};

class EditTagsRowCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        // Offline the values are read from and written to the tag database.
        const TagTable &t = tagTable(1);
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                                      .arg(t.table, t.pathColumn, t.column(u"ProgName"), t.column(u"DataType"),
                                           t.column(u"Value")),
                                  {QStringLiteral("Count"), kControllerScope, QStringLiteral("DINT"),
                                   QStringLiteral("5")}));
        ResetTagTables(sim.Tags);
        QString base = QStringLiteral("Local:1:I.Data.3");
        SetSymbol(sim.Tags.Symbols, base, QStringLiteral("StartButton"));
        // Tag names are case-blind: this alias's base was typed in lower case.
        QString typed = QStringLiteral("local:1:i.data.4");
        SetSymbol(sim.Tags.Symbols, typed, QStringLiteral("LowButton"));
        window.setEditTagsView(&et);
        window.workArea().EditTagsClick();
        ASSERT_TRUE(window.ETVisible);
        ASSERT_FALSE(window.FVVisible);
    }
    void TearDown() override { window.setEditTagsView(nullptr); }

    void onRow(const char *tag, const char *baseTag = "")
    {
        et.tag = QStringLiteral("  ") + QLatin1String(tag);
        et.baseTag = QLatin1String(baseTag);
    }
    QString value(const char *tag)
    {
        QString t = QLatin1String(tag);
        return LookUpVal(sim, t);
    }
    // The input force table, "tag=value" in table order.
    QString inputForces() const
    {
        QStringList out;
        for (const ForceEntry &f : sim.Forces.InputForces)
            out << f.Tag + u'=' + f.Value;
        return out.join(u' ');
    }

    Simulator sim;
    EditTagsRow et;
    frmVarnholt window{sim};
};

TEST_F(EditTagsRowCommands, ToggleBitWritesOneUnlessTheRowHoldsOne)
{
    onRow("Count");
    for (const char *expected : {"1", "0", "1"}) {
        window.editCommands().click(QStringLiteral("Toggle Bit"));
        EXPECT_EQ(value("Count"), QLatin1String(expected));
    }
    // The new-tag row holds no name: nothing is written.
    onRow("");
    window.editCommands().click(QStringLiteral("Toggle Bit"));
    EXPECT_EQ(value("Count"), "1");
}

TEST_F(EditTagsRowCommands, ForcesReachAnAliasRowThroughItsBaseTag)
{
    struct Case {
        const char *name;
        const char *tag;
        const char *baseTag;
        const char *caption;
        const char *forces; // the input force table afterwards
    };
    const Case cases[] = {
        {"alias of an input bit, on", "StartButton", "Local:1:I.Data.3", "Force On",
         "Local:1:I.Data.3=1 StartButton=1"},
        {"alias, off", "StartButton", "Local:1:I.Data.3", "Force Off", "Local:1:I.Data.3=0 StartButton=0"},
        {"alias, removed", "StartButton", "Local:1:I.Data.3", "Remove Force", ""},
        {"alias whose base is typed in lower case, on", "LowButton", "local:1:i.data.4", "Force On",
         "Local:1:I.Data.4=1 LowButton=1"},
        {"that alias, removed", "LowButton", "local:1:i.data.4", "Remove Force", ""},
        {"the bit itself", "Local:1:I.Data.5", "", "Force On", "Local:1:I.Data.5=1"},
        {"a tag that is no I/O point", "Count", "", "Force On", "Local:1:I.Data.5=1"},
        {"the bit's force removed", "Local:1:I.Data.5", "", "Remove Force", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        onRow(c.tag, c.baseTag);
        window.editCommands().click(QLatin1String(c.caption));
        EXPECT_EQ(inputForces(), QLatin1String(c.forces));
    }
    EXPECT_EQ(value("Count"), "5");
}

TEST_F(EditTagsRowCommands, ForceOffForcesWhateverTheRowHoldsOrSaysWhyNot)
{
    platform::StatusBar &bar = window.mainStatusBar();
    // A tag that is no I/O point takes no force: the status line says so.
    onRow("Count");
    window.editCommands().click(QStringLiteral("Force Off"));
    EXPECT_EQ(inputForces(), "");
    EXPECT_TRUE(bar.simpleText().startsWith(QStringLiteral("Count cannot be forced"))) << bar.simpleText().toStdString();

    // The whole word is forced off, every bit of it, and nothing is told.
    bar.setSimpleText(QString());
    onRow("Local:1:I.Data.5");
    window.editCommands().click(QStringLiteral("Force On"));
    onRow("Local:1:I.Data");
    window.editCommands().click(QStringLiteral("Force Off"));
    QStringList off;
    for (int bit = 0; bit < 32; ++bit)
        off << QStringLiteral("Local:1:I.Data.%1=0").arg(bit);
    // The aliases of bits 3 and 4 follow their bases.
    off << QStringLiteral("StartButton=0") << QStringLiteral("LowButton=0");
    QStringList forces = inputForces().split(u' ');
    forces.sort();
    off.sort();
    EXPECT_EQ(forces.join(u' ').toStdString(), off.join(u' ').toStdString());
    EXPECT_EQ(bar.simpleText(), QString());
}

TEST_F(EditTagsRowCommands, EachCommandAsksItsOwnGridFirst)
{
    // Both grids able to answer: Toggle Bit reads Edit Tags first, the
    // forces Monitor Tags first.
    platform::FlexGrid &monitor = *window.fv().monitorGrid;
    monitor.setRows(2);
    monitor.setCols(12);
    monitor.setTextMatrix(1, 1, QStringLiteral("  Local:1:I.Data.2"));
    monitor.setRow(1);
    window.FVVisible = true;
    onRow("StartButton", "Local:1:I.Data.3");
    const EditMenuWindow &commands = window.editCommands();
    ASSERT_TRUE(commands.currentRow(false).has_value());
    EXPECT_EQ(commands.currentRow(false)->tag, "StartButton");
    EXPECT_EQ(commands.currentRow(false)->baseTag, "Local:1:I.Data.3");
    ASSERT_TRUE(commands.currentRow(true).has_value());
    EXPECT_EQ(commands.currentRow(true)->tag, "Local:1:I.Data.2");
    window.FVVisible = false;
    EXPECT_EQ(commands.currentRow(true)->tag, "StartButton") << "Monitor Tags hidden: the Edit Tags row";
    window.ETVisible = false;
    EXPECT_FALSE(commands.currentRow(true).has_value());
    EXPECT_FALSE(commands.currentRow(false).has_value());
}

} // namespace
} // namespace varnholt
