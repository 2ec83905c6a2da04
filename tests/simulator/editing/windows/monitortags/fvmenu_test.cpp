// The Monitor Tags row menu: captions and states per row, the pop-up shown,
// and the commands' hand-overs.

#include "simulator/editing/windows/monitortags/fvmenu.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/values/tagtables.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using namespace fvmenu;

// Runs the row menu's logic without a window: fvMenuAsLoaded builds the entries, prepareFvMenu
// fits them to a row, and RunFvCommand carries one out. ScriptHooks takes the view's place. Its
// action overrides append a line to calls, so a test compares the exact sequence of hand-overs,
// while value and names script what a command reads back. Commands also change the Simulator they
// are given, so the clipboard tests check its TagClip and database besides the calls.
struct ScriptHooks : SimulatorFvHooks {
    explicit ScriptHooks(Simulator &s) : SimulatorFvHooks(s) {}
    QStringList calls;
    // The answer lookUpVal gives for whichever tag is asked. setTheVal only records, so a write
    // does not change it.
    QString value;
    // An entry's index is its grid row, with the heading cell "Name" as row 0. "Pump" at index 2
    // is therefore expected as "row 2"; inserting a name before it shifts the expected rows.
    QStringList names{u"Name"_qs, u"Other"_qs, u"Pump"_qs, u"Pump.PRE"_qs};
    void showNewTag() override { calls << u"NewTag"_qs; }
    void EditTagsClick() override { calls << u"EditTags"_qs; }
    void showTagProperties(const QString &name) override { calls << QStringLiteral("Properties ") + name; }
    void selectRow(int row) override { calls << QStringLiteral("row ") + QString::number(row); }
    // Records ClickedOnTag as it stands at the moment of the call, which proves that EditTag sets
    // it before asking for the rebuild.
    void rebuildGrid() override { calls << QStringLiteral("rebuild ") + m_sim.ClickedOnTag; }
    QStringList nameCells() const override { return names; }
    TagGridViews *views() override { return nullptr; }
    QString lookUpVal(const QString &tag) override
    {
        calls << QStringLiteral("read ") + tag;
        return value;
    }
    void setTheVal(const QString &tag, const QString &v) override { calls << QStringLiteral("set ") + tag + u' ' + v; }
    void enterForce(const QString &tag, const QString &v) override { calls << QStringLiteral("force ") + tag + u' ' + v; }
    void trend(const QString &tag, const QString &scope) override { calls << QStringLiteral("trend ") + tag + u' ' + scope; }
    void crossRef(const QString &name) override { calls << QStringLiteral("crossref ") + name; }
    void goTo(const QString &name) override { calls << QStringLiteral("goto ") + name; }
    void editDataType(const QString &type) override { calls << QStringLiteral("datatype ") + type; }
    void editDefinition(const QString &name) override { calls << QStringLiteral("definition ") + name; }
};

// Registers one data type and one instruction, so that "MotorType" and "Valve" are found by name
// and TrendOrEditor becomes an editor entry for their rows. Changes the Simulator in place and
// returns the same reference.
Simulator &withTypes(Simulator &sim)
{
    // Value-initialised, so every field but the name stays empty.
    TextRow<14> udt{};
    udt[udtfield::Name] = u"MotorType"_qs;
    sim.Types.UDTData.push_back(udt);
    TextRow<17> aoi{};
    aoi[defnfield::Name] = u"Valve"_qs;
    sim.Types.AOIDefns.push_back(aoi);
    return sim;
}

TEST(FvMenu, EntriesAsLoadedKeepTheirBlanksAndSplitIntoHints)
{
    const FvMenu menu = fvMenuAsLoaded();
    // The shortcut is part of the loaded caption, behind a run of blanks. The run has its own
    // length per entry and cannot be worked out from the caption: 10 + 37 = 47 characters before
    // "Ctrl+W", but 3 + 49 = 52 before "Ctrl+X".
    EXPECT_EQ(menu[NewTag].caption, QStringLiteral("New Tag...") + QString(37, u' ') + QStringLiteral("Ctrl+W"));
    EXPECT_EQ(menu[Cut].caption, QStringLiteral("Cut") + QString(49, u' ') + QStringLiteral("Ctrl+X"));
    EXPECT_EQ(menu[Delete].caption, QStringLiteral("Delete") + QString(45, u' ') + QStringLiteral("Del"));
    for (int i : {Cut, Paste, PastePassThrough, Delete, ToggleBit, ForceOn, ForceOff, RemoveForce})
        EXPECT_FALSE(menu[std::size_t(i)].enabled) << i;
    const platform::PopupMenu popup = toPopupMenu(u"menufv"_qs, menu);
    ASSERT_EQ(popup.count(), kFvMenuEntries);
    // toPopupMenu cuts the caption at the run of blanks, giving text and shortcut separately.
    EXPECT_EQ(popup.item(Copy)->caption, u"Copy"_qs);
    EXPECT_EQ(popup.item(Copy)->shortcut, u"Ctrl+C"_qs);
    // A separator takes up an index of its own, so it counts in kFvMenuEntries.
    EXPECT_TRUE(popup.item(7)->isSeparator());
    EXPECT_FALSE(popup.isChoosable(Cut));
}

TEST(FvMenu, RowGivesCaptionsAndStates)
{
    // Forcing needs a BOOL whose name or alias base is an I/O bit. "Lamp" is no such name, but its
    // base "Local:2:O.Data.0" is, so it can be forced, and as a project tag also copied. "Flag"
    // toggles without being forceable, and "BOOL[32]" does not count as a bit.
    struct Case {
        const char *name, *type, *base;
        bool copy, toggle, force;
        const char *entry4;
    } cases[] = {
        {"Local:1:I.Data.5", "BOOL", "", false, true, true, "Trend \"Local:1:I.Data.5\""},
        {"Local:1:I.Data", "DINT", "", false, false, false, "Trend \"Local:1:I.Data\""},
        {"Local:7:I.Ch0Data", "REAL", "", false, false, false, "Trend \"Local:7:I.Ch0Data\""},
        {"Local:1:I.Data.5(C)", "BOOL", "", false, true, true, "Trend \"Local:1:I.Data.5(C)\""},
        {"Pump(C)", "DINT", "", true, false, false, "Trend \"Pump(C)\""},
        {"Lamp", "BOOL", "Local:2:O.Data.0", true, true, true, "Trend \"Lamp\""},
        {"Flag", "BOOL", "", true, true, false, "Trend \"Flag\""},
        {"Bits", "BOOL[32]", "", true, false, false, "Trend \"Bits\""},
        {"T", "TIMER", "", true, false, false, "Trend \"T\""},
        {"Vals", "DINT[8]", "", true, false, false, "Trend \"Vals\""},
        {"Motor", "MotorType[4]", "", true, false, false, "Edit \"MotorType[4]\" Data Type"},
        {"V1", "Valve", "", true, false, false, "Edit \"Valve\" Definition"},
        {"T.PRE", "DINT", "", true, false, false, "Trend \"T.PRE\""},
        {"Vals[3]", "DINT", "", true, false, false, "Trend \"Vals[3]\""},
        {"T.PRE.5", "BOOL", "", true, true, false, "Trend \"T.PRE.5\""},
    };
    Simulator sim;
    withTypes(sim);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // prepareFvMenu changes the menu in place, so each row starts from a fresh one and
        // inherits no state from the row before.
        FvMenu menu = fvMenuAsLoaded();
        const QString name = QString::fromLatin1(c.name);
        prepareFvMenu(menu, sim, {name, QString::fromLatin1(c.type), QString::fromLatin1(c.base)});
        EXPECT_EQ(menu[Copy].enabled, c.copy);
        EXPECT_EQ(menu[ToggleBit].enabled, c.toggle);
        for (int force : {ForceOn, ForceOff, RemoveForce})
            EXPECT_EQ(menu[std::size_t(force)].enabled, c.force) << force;
        // The caption is set even where the entry ends up disabled, as for "T". The type keeps its
        // subscript here: "MotorType[4]".
        EXPECT_EQ(menu[TrendOrEditor].caption, QString::fromLatin1(c.entry4));
        // A quick trend shows a plain value, arrays and structures are not
        // offered; a data type or an instruction opens its editor (the view
        // disables the item without one).
        const bool offered = !QStringList{"Bits", "T", "Vals"}.contains(name);
        EXPECT_EQ(menu[TrendOrEditor].enabled, offered);
        // prepareFvMenu leaves these disabled for every row of the table. The flag does not bind
        // RunFvCommand, which still hands over CrossReference and GoTo when called directly.
        for (int never : {Cut, Paste, PastePassThrough, Delete, CrossReference, GoTo, FindAll})
            EXPECT_FALSE(menu[std::size_t(never)].enabled) << never;
        EXPECT_EQ(menu[EditTag].caption, QStringLiteral("Edit \"") + name + u'"');
        EXPECT_EQ(menu[Properties].caption, QStringLiteral("Edit \"") + name + QStringLiteral("\" Properties") + QString(24, u' ') + QStringLiteral("Alt+Enter"));
        EXPECT_EQ(menu[CrossReference].caption,
                  QStringLiteral("Go To Cross Reference for \"") + name + u'"' + QString(10, u' ') + QStringLiteral("Ctrl+E"));
        EXPECT_EQ(menu[FindAll].caption, QStringLiteral("Find All \"") + name + u'"');
        // The expected text calls baseTypeOf itself, so this checks that the caption uses it, not
        // what it returns.
        EXPECT_EQ(menu[Filter].caption, QStringLiteral("Filter on \"") + baseTypeOf(QString::fromLatin1(c.type)) + u'"');
    }
}

TEST(FvMenu, IOBitTextRule)
{
    // Tag names are case-blind: an alias's base typed "local:1:i.data.5" is
    // that point, and its row can be forced.
    for (const char *yes : {"Local:1:I.Data.5", "Local:2:O.Data.31(C)", "Local:1:I.Data.0", "local:1:I.Data.5",
                            "LOCAL:2:o.data.3(C)"})
        EXPECT_TRUE(isIOBitText(QString::fromLatin1(yes))) << yes;
    // Each lacks one part of the pattern: "Local:1:I.Data" has no bit number, "Tank.5" no module
    // address, and "local:1:i.fault.5" names a member other than Data. Empty text is simply no
    // match.
    for (const char *no : {"Local:1:I.Data", "Local:7:I.Ch0Data", "Tank.5", "Local:1:I", "local:1:i.fault.5", ""})
        EXPECT_FALSE(isIOBitText(QString::fromLatin1(no))) << no;
}

TEST(FvMenu, CommandsHandTheRowOver)
{
    Simulator sim;
    // value is what the scripted read returns. Only "1" toggles to 0; "0", an empty text and "?"
    // all lead to 1.
    struct Case {
        int index;
        const char *name, *type, *base, *value;
        // An empty list means that nothing may be handed over. RunFvCommand judges the row itself:
        // ForceOn on a DINT word and ToggleBit on "BOOL[32]" do nothing, though no menu was
        // prepared to disable them.
        QStringList calls;
    } cases[] = {
        {ForceOn, "Local:1:I.Data.5", "BOOL", "", "", {u"force Local:1:I.Data.5 1"_qs}},
        {ForceOff, "Lamp(C)", "BOOL", "Local:2:O.Data.0", "", {u"force Lamp(C) 0"_qs}},
        {RemoveForce, "Lamp", "BOOL", "Local:2:O.Data.0", "", {u"force Lamp ."_qs}},
        {ForceOn, "Local:1:I.Data", "DINT", "", "", {}},
        {ToggleBit, "Flag", "BOOL", "", "1", {u"read Flag"_qs, u"set Flag 0"_qs}},
        {ToggleBit, "Flag", "BOOL", "", "0", {u"read Flag"_qs, u"set Flag 1"_qs}},
        {ToggleBit, "Flag", "BOOL", "", "", {u"read Flag"_qs, u"set Flag 1"_qs}},
        {ToggleBit, "Flag", "BOOL", "", "?", {u"read Flag"_qs, u"set Flag 1"_qs}},
        {ToggleBit, "Bits", "BOOL[32]", "", "1", {}},
        {NewTag, "Flag", "BOOL", "", "", {u"NewTag"_qs}},
        {Properties, "Flag", "BOOL", "", "", {u"Properties Flag"_qs}},
        {EditTag, "Flag", "BOOL", "", "", {u"EditTags"_qs, u"rebuild   Flag "_qs}},
        {Cut, "Flag", "BOOL", "", "", {}},
        {Delete, "Flag", "BOOL", "", "", {}},
        {CrossReference, "Flag", "BOOL", "", "", {u"crossref Flag"_qs}},
        {GoTo, "Flag", "BOOL", "", "", {u"goto Flag"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // The index alone does not tell the four ToggleBit cases on "Flag" apart; the value does.
        SCOPED_TRACE(c.value);
        // New hooks give each case an empty call list, while the Simulator is shared by all of
        // them.
        ScriptHooks hooks(sim);
        hooks.value = QString::fromLatin1(c.value);
        const QString name = QString::fromLatin1(c.name);
        // The cell text is passed with blanks around it, apart from the trimmed name. EditTag puts
        // the untrimmed text into ClickedOnTag, hence the extra blanks in its expected "rebuild"
        // line.
        RunFvCommand(sim, c.index, {name, QString::fromLatin1(c.type), QString::fromLatin1(c.base)},
                     QStringLiteral("  ") + name + u' ', hooks);
        EXPECT_EQ(hooks.calls, c.calls);
    }
}

TEST(FvMenu, CopyWritesTheClipboardDiscardingAHeldCutAndSelectsTheRow)
{
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    const QString cut = kCutMarkerName.toString();
    // A pending cut has two halves: this row under the marker name and the Held::Cut state set
    // below. ?1 is bound once and fills both Tagname and Name0.
    ASSERT_TRUE(sim.conn.exec(u"INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) VALUES (?1, ?1, ?2, 'DINT')"_qs,
                              {cut, kControllerScope})
                    .ok);
    sim.TagClip.held = TagClipboard::Held::Cut;
    sim.TagClip.name = u"Held"_qs;
    sim.TagClip.scope = kControllerScope;
    // The copy must take this scope, replacing the controller scope left by the cut.
    sim.ProgTagsVisible = u"MainProgram"_qs;
    ScriptHooks hooks(sim);
    RunFvCommand(sim, Copy, {u"Pump"_qs, u"DINT"_qs, {}}, u"Pump"_qs, hooks);
    EXPECT_EQ(hooks.calls, QStringList{u"row 2"_qs});
    EXPECT_EQ(TagNameToCopy(sim), u"Pump"_qs);
    EXPECT_EQ(sim.TagClip.scope, u"MainProgram"_qs);
    // The marker row must be gone from the table, not merely forgotten by the clipboard.
    const auto left = sim.conn.query(u"SELECT COUNT(*) AS n FROM Table00 WHERE Tagname = ?"_qs, {cut});
    EXPECT_EQ(left.rows.front()[QStringLiteral("n")], u"0"_qs);

    // A member row is held as it is, its row selected again (its Paste
    // finds no tag of that name and says so).
    hooks.calls.clear();
    RunFvCommand(sim, Copy, {u"Pump.PRE"_qs, u"DINT"_qs, {}}, u"Pump.PRE"_qs, hooks);
    EXPECT_EQ(hooks.calls, QStringList{u"row 3"_qs});
    EXPECT_EQ(TagNameToCopy(sim), u"Pump.PRE"_qs);
    // A controller tag seen from a program: copied by its own name.
    hooks.calls.clear();
    hooks.names << u"Ctl(C)"_qs;
    RunFvCommand(sim, Copy, {u"Ctl(C)"_qs, u"DINT"_qs, {}}, u"Ctl(C)"_qs, hooks);
    // The "(C)" mark is dropped for the clipboard, yet the row is found by the name as shown,
    // appended above at index 4.
    EXPECT_EQ(TagNameToCopy(sim), u"Ctl"_qs);
    EXPECT_EQ(hooks.calls, QStringList{u"row 4"_qs});
    // A module point is no tag of the project: nothing is copied.
    hooks.calls.clear();
    RunFvCommand(sim, Copy, {u"Local:1:I.Data.3"_qs, u"BOOL"_qs, {}}, u"Local:1:I.Data.3"_qs, hooks);
    EXPECT_TRUE(hooks.calls.isEmpty());
    // Still the tag of the previous step, so this check depends on the order of the copies.
    EXPECT_EQ(TagNameToCopy(sim), u"Ctl"_qs);
}

TEST(FvMenu, TrendHandsOverTheTagInItsOwnScope)
{
    Simulator sim;
    sim.ProgTagsVisible = u"MainProgram"_qs;
    ScriptHooks hooks(sim);
    RunFvCommand(sim, TrendOrEditor, {u"Level"_qs, u"REAL"_qs, {}}, u"Level"_qs, hooks);
    // A controller tag seen from a program is trended in the controller's scope.
    RunFvCommand(sim, TrendOrEditor, {u"Pump(C)"_qs, u"DINT"_qs, {}}, u"Pump(C)"_qs, hooks);
    // A structure has no single value to trend, so this run adds no call and the list below holds
    // two.
    RunFvCommand(sim, TrendOrEditor, {u"T"_qs, u"TIMER"_qs, {}}, u"T"_qs, hooks);
    EXPECT_EQ(hooks.calls, (QStringList{u"trend Level MainProgram"_qs, u"trend Pump CONTRFLAGX45BZ"_qs}));
}

TEST(FvMenu, EditorItemOpensTheTypeOrTheInstruction)
{
    Simulator sim;
    withTypes(sim);
    ScriptHooks hooks(sim);
    RunFvCommand(sim, TrendOrEditor, {u"V1"_qs, u"Valve"_qs, {}}, u"V1"_qs, hooks);
    // The subscript is dropped before the editor is asked: "Valve[3]" opens "Valve", although the
    // menu's caption would keep it.
    RunFvCommand(sim, TrendOrEditor, {u"Vs"_qs, u"Valve[3]"_qs, {}}, u"Vs"_qs, hooks);
    RunFvCommand(sim, TrendOrEditor, {u"Motor"_qs, u"MotorType[4]"_qs, {}}, u"Motor"_qs, hooks);
    EXPECT_EQ(hooks.calls, (QStringList{u"definition Valve"_qs, u"definition Valve"_qs, u"datatype MotorType"_qs}));
}

} // namespace
} // namespace varnholt
