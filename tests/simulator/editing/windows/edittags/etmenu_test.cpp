// The Edit Tags menus as data: captions and states per row, clipboard and
// editing state, and the commands' hand-overs and clipboard flows.

#include "simulator/editing/windows/edittags/etmenu.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/values/ladderops.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

QString padded(const char *label, int blanks, const char *hint)
{
    return QString::fromLatin1(label) + QString(blanks, u' ') + QString::fromLatin1(hint);
}

struct ScriptHooks : EtCommandHooks, TagGridViews {
    QStringList calls;
    QStringList names{u"Name"_s, u"    Counter"_s, u"    T1"_s, u"        T1.PRE"_s, QString()};
    Simulator *sim = nullptr;
    void MonitorClick() override { calls << u"MonitorClick "_s + sim->ClickedOnTag; }
    void clickMonitorGrid() override { calls << u"click "_s + sim->ClickedOnTag; }
    void startNewAlias(const QString &target) override { calls << u"alias "_s + target; }
    void showTagProperties(const QString &name) override { calls << u"Properties "_s + name; }
    void selectRow(int row) override { calls << u"row "_s + QString::number(row); }
    QStringList nameCells() const override { return names; }
    void focusGrid() override { calls << u"focus"_s; }
    void trend(const QString &tag, const QString &scope) override { calls << u"trend "_s + tag + u' ' + scope; }
    void crossRef(const QString &name) override { calls << u"crossref "_s + name; }
    void goTo(const QString &name) override { calls << u"goto "_s + name; }
    TagGridViews *views() override { return this; }
    bool editTagsVisible() const override { return true; }
    void refreshEditTags() override { calls << u"refresh"_s; }
    bool monitorTagsVisible() const override { return false; }
    void refreshMonitorTags() override {}
};

TEST(EtMenu, EntriesAsLoadedKeepTheirBlanks)
{
    using namespace etmenu;
    const EtTagMenu tag = etTagMenuAsLoaded();
    EXPECT_EQ(tag[Monitor].caption, u"MonitorTag"_s);
    EXPECT_EQ(tag[Properties].caption, padded("Edit Tag Properties", 28, "Alt+Enter"));
    EXPECT_EQ(tag[CrossReference].caption, padded("Go to Cross Reference for tag", 10, "Ctrl+E"));
    EXPECT_EQ(tag[GoTo].caption, padded("&Go To...", 43, "Ctrl+G"));
    EXPECT_EQ(tag[Cut].caption, padded("Cut", 53, "Ctrl+X"));
    EXPECT_EQ(tag[Copy].caption, padded("Copy", 50, "Ctrl+C"));
    EXPECT_EQ(tag[Paste].caption, padded("Paste", 49, "Ctrl+V"));
    EXPECT_EQ(tag[Delete].caption, padded("Delete", 48, "Del"));
    EXPECT_FALSE(tag[Paste].enabled);
    EXPECT_FALSE(tag[PastePassThrough].enabled);
    const EtBotMenu bot = etBotMenuAsLoaded();
    EXPECT_EQ(bot[etbotmenu::GoTo].caption, padded("&Go To...", 42, "Ctrl+G"));
    EXPECT_EQ(bot[etbotmenu::Cut].caption, padded("Cut", 52, "Ctrl+X"));
    EXPECT_EQ(bot[etbotmenu::Copy].caption, padded("Copy", 49, "Ctrl+C"));
    EXPECT_EQ(bot[etbotmenu::Paste].caption, padded("Paste", 49, "Ctrl+V"));
    const platform::PopupMenu popup = toPopupMenu(u"menuTagRClick"_s, tag);
    ASSERT_EQ(popup.count(), kEtTagMenuEntries);
    EXPECT_TRUE(popup.item(5)->isSeparator());
    EXPECT_EQ(popup.item(Cut)->caption, u"Cut"_s);
    EXPECT_EQ(popup.item(Cut)->shortcut, u"Ctrl+X"_s);
}

TEST(EtMenu, WhichMenuARightClickBringsUp)
{
    // Rows: header, two tags, the new-tag row.
    EXPECT_EQ(etMenuKind(0, 4, false), EtMenuKind::None);
    EXPECT_EQ(etMenuKind(2, 4, false), EtMenuKind::TagRow);
    EXPECT_EQ(etMenuKind(3, 4, false), EtMenuKind::NewTagRow);
    // While the new-tag row is being edited no menu at all.
    EXPECT_EQ(etMenuKind(2, 4, true), EtMenuKind::None);
    EXPECT_EQ(etMenuKind(3, 4, true), EtMenuKind::None);
}

TEST(EtMenu, RowClipboardAndReachGiveCaptionsAndStates)
{
    using namespace etmenu;
    TypeTables types;
    TextRow<14> udt{};
    udt[udtfield::Name] = u"Motor"_s;
    types.UDTData.push_back(udt);
    TextRow<17> aoi{};
    aoi[defnfield::Name] = u"Valve"_s;
    types.AOIDefns.push_back(aoi);
    struct Case {
        const char *name, *type;
        bool clipboardRow; // Cut and Copy
        bool deletable;    // Delete: every row but an I/O word's
        const char *entry3;
    } cases[] = {
        {"Flag", "BOOL", true, true, "Trend \"Flag\""},
        {"Bits", "BOOL[32]", true, true, "Trend \"Bits\""},
        {"T", "TIMER", true, true, "Trend \"T\""},
        {"Arr", "DINT[8]", true, true, "Trend \"Arr\""},
        {"Motors", "Motor[4]", true, true, "Edit \"Motor[4]\" Data Type"},
        {"V1", "Valve", true, true, "Edit \"Valve\" Definition"},
        {"Local:1:I", "KM:5120_DI:I:0", false, false, "Trend \"Local:1:I\""},
        {"Local:1:I.Data.5", "BOOL", false, false, "Trend \"Local:1:I.Data.5\""},
        {"T.PRE", "DINT", false, true, "Trend \"T.PRE\""},
        {"Arr[3]", "DINT", false, true, "Trend \"Arr[3]\""},
    };
    for (const bool clipboardFull : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (clipboardFull ? " full" : " empty"));
            EtTagMenu menu = etTagMenuAsLoaded();
            const QString name = QString::fromLatin1(c.name);
            prepareEtTagMenu(menu, types, {name, QString::fromLatin1(c.type)}, clipboardFull, {true, true});
            EXPECT_EQ(menu[Cut].enabled, c.clipboardRow);
            EXPECT_EQ(menu[Copy].enabled, c.clipboardRow);
            EXPECT_EQ(menu[Delete].enabled, c.deletable);
            EXPECT_EQ(menu[Paste].enabled, clipboardFull);
            EXPECT_FALSE(menu[PastePassThrough].enabled);
            EXPECT_EQ(menu[TrendOrEditor].caption, QString::fromUtf8(c.entry3));
            // No trend window reached here; no editor, cross reference, Find
            // All or Go To window yet.
            for (int i : {TrendOrEditor, CrossReference, FindAll, GoTo})
                EXPECT_FALSE(menu[std::size_t(i)].enabled) << i;
            // With the trend window, a quick trend of a plain value only.
            EtTagMenu withTrend = etTagMenuAsLoaded();
            prepareEtTagMenu(withTrend, types, {name, QString::fromLatin1(c.type)}, clipboardFull, {true, true, true});
            EXPECT_FALSE(withTrend[CrossReference].enabled || withTrend[GoTo].enabled);
            EtTagMenu withCrossRef = etTagMenuAsLoaded();
            prepareEtTagMenu(withCrossRef, types, {name, QString::fromLatin1(c.type)}, clipboardFull,
                             {true, true, false, false, true});
            EXPECT_TRUE(withCrossRef[CrossReference].enabled && withCrossRef[GoTo].enabled);
            const bool plainValue = QStringList{"Flag", "Local:1:I.Data.5", "T.PRE", "Arr[3]"}.contains(name);
            EXPECT_EQ(withTrend[TrendOrEditor].enabled, plainValue);
            // With the data type editor, the data type rows only.
            EtTagMenu withEditor = etTagMenuAsLoaded();
            EtMenuReach editorReach{true, true};
            editorReach.dataType = true;
            prepareEtTagMenu(withEditor, types, {name, QString::fromLatin1(c.type)}, clipboardFull, editorReach);
            EXPECT_EQ(withEditor[TrendOrEditor].enabled, name == u"Motors");
            // With the definition window, the instruction rows only.
            EtTagMenu withDefinition = etTagMenuAsLoaded();
            EtMenuReach definitionReach{true, true};
            definitionReach.definition = true;
            prepareEtTagMenu(withDefinition, types, {name, QString::fromLatin1(c.type)}, clipboardFull, definitionReach);
            EXPECT_EQ(withDefinition[TrendOrEditor].enabled, name == u"V1");
            EXPECT_TRUE(menu[Monitor].enabled);
            EXPECT_TRUE(menu[NewAlias].enabled);
            EXPECT_EQ(menu[Monitor].caption, u"Monitor \""_s + name + u'"');
            EXPECT_EQ(menu[NewAlias].caption, u"New Tag which aliases \""_s + name + u'"');
            EXPECT_EQ(menu[Properties].caption,
                      u"Edit \""_s + name + u"\" Properties"_s + QString(24, u' ') + u"Alt+Enter"_s);
            EXPECT_EQ(menu[CrossReference].caption,
                      u"Go To Cross Reference for \""_s + name + u'"' + QString(10, u' ') + u"Ctrl+E"_s);
            EXPECT_EQ(menu[FindAll].caption, u"Find All \""_s + name + u'"');
            EXPECT_EQ(menu[GoTo].caption, etTagMenuAsLoaded()[GoTo].caption);
        }
    }
    // Without the work area and the dialogs nothing is offered that would open nothing.
    EtTagMenu menu = etTagMenuAsLoaded();
    prepareEtTagMenu(menu, types, {u"Flag"_s, u"BOOL"_s}, false, {});
    EXPECT_FALSE(menu[Monitor].enabled);
    EXPECT_FALSE(menu[Properties].enabled);

    // The new-tag row: Monitor, and Paste with a tag on the clipboard.
    for (const bool full : {false, true}) {
        EtBotMenu bot = etBotMenuAsLoaded();
        prepareEtBotMenu(bot, full, {true, true});
        EXPECT_TRUE(bot[etbotmenu::Monitor].enabled);
        EXPECT_EQ(bot[etbotmenu::Paste].enabled, full);
        for (int i : {etbotmenu::GoTo, etbotmenu::Cut, etbotmenu::Copy, etbotmenu::PastePassThrough})
            EXPECT_FALSE(bot[std::size_t(i)].enabled) << i;
    }
}

class EtCommandTest : public ::testing::Test, public EditsFixture {
protected:
    void SetUp() override
    {
        tag(u"Counter"_s, u"DINT"_s, u"5"_s);
        tag(u"T1"_s, u"TIMER"_s);
        hooks.sim = &sim;
        ProgRow rung{};
        rung[progfield::RungText] = u"XIC(T1.DN)OTE(Out);"_s;
        sim.ProgData.push_back(rung);
    }
    ScriptHooks hooks;
};

TEST_F(EtCommandTest, HandOversOfTheTagRowsMenu)
{
    using namespace etmenu;
    const EtMenuRow row{u"Counter"_s, u"DINT"_s};
    EXPECT_FALSE(RunEtTagCommand(sim, Monitor, row, u"    Counter"_s, hooks));
    EXPECT_TRUE(RunEtTagCommand(sim, NewAlias, row, u"    Counter"_s, hooks));
    EXPECT_FALSE(RunEtTagCommand(sim, Properties, row, u"    Counter"_s, hooks));
    // The entries without a window yet do nothing; the cross reference and
    // Go To take the name without its blanks.
    for (int i : {CrossReference, FindAll, GoTo, PastePassThrough, 5, 8, 13})
        EXPECT_FALSE(RunEtTagCommand(sim, i, i == FindAll ? row : EtMenuRow{u"  Counter "_s, u"DINT"_s},
                                     u"    Counter"_s, hooks));
    EXPECT_EQ(hooks.calls, (QStringList{u"MonitorClick "_s, u"click     Counter"_s, u"alias Counter"_s,
                                        u"Properties Counter"_s, u"crossref Counter"_s, u"goto Counter"_s}));
    // Trend hands the tag over in the scope shown, a "(C)" tag in the controller's.
    hooks.calls.clear();
    sim.ProgTagsVisible = u"Mixer"_s;
    EXPECT_FALSE(RunEtTagCommand(sim, TrendOrEditor, row, u"    Counter"_s, hooks));
    EXPECT_FALSE(RunEtTagCommand(sim, TrendOrEditor, {u"Flow(C)"_s, u"REAL"_s}, u"Flow(C)"_s, hooks));
    EXPECT_FALSE(RunEtTagCommand(sim, TrendOrEditor, {u"Arr"_s, u"DINT[4]"_s}, u"Arr"_s, hooks));
    EXPECT_EQ(hooks.calls, (QStringList{u"trend Counter Mixer"_s, u"trend Flow CONTRFLAGX45BZ"_s}));
    // The new-tag row: Monitor with the row's (empty) name, Paste only with a tag held.
    hooks.calls.clear();
    EXPECT_FALSE(RunEtBotCommand(sim, etbotmenu::Monitor, QString(), hooks));
    EXPECT_FALSE(RunEtBotCommand(sim, etbotmenu::Paste, QString(), hooks));
    EXPECT_EQ(hooks.calls, QStringList{u"MonitorClick "_s});
}

TEST_F(EtCommandTest, CopyPasteCutOfWholeTagsOnlyDeleteOfAllButIOWords)
{
    using namespace etmenu;
    // Member rows and I/O words: nothing cut or copied (T of T1.PRE least of
    // all), and an I/O word not deleted.
    for (const char *path : {"T1.PRE", "Local:1:I"}) {
        const EtMenuRow member{QString::fromLatin1(path), u"DINT"_s};
        for (int i : {Cut, Copy})
            EXPECT_FALSE(RunEtTagCommand(sim, i, member, QString::fromLatin1(path), hooks)) << path << ' ' << i;
    }
    EXPECT_FALSE(RunEtTagCommand(sim, Delete, {u"Local:1:I"_s, u"DINT"_s}, u"Local:1:I"_s, hooks));
    EXPECT_EQ(col(0, u"T1"_s, u"DataType"_s), u"TIMER"_s);
    EXPECT_TRUE(sim.TagClip.empty());

    // Copy selects the copied row; a paste on the new-tag row takes the first free name.
    EXPECT_TRUE(RunEtTagCommand(sim, Copy, {u"T1"_s, u"TIMER"_s}, u"    T1"_s, hooks));
    EXPECT_EQ(TagNameToCopy(sim), u"T1"_s);
    EXPECT_TRUE(RunEtBotCommand(sim, etbotmenu::Paste, QString(), hooks));
    EXPECT_EQ(col(0, u"T11"_s, u"DataType"_s), u"TIMER"_s);
    EXPECT_EQ(col(1, u"T11.PRE"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(hooks.calls, (QStringList{u"row 2"_s, u"refresh"_s, u"focus"_s}));

    // Cut goes through the view's rename: the rung names the marker until the paste.
    hooks.calls.clear();
    EXPECT_TRUE(RunEtTagCommand(sim, Cut, {u"T1"_s, u"TIMER"_s}, u"    T1"_s, hooks));
    EXPECT_EQ(TagNameToCopy(sim), kCutMarkerName.toString());
    EXPECT_EQ(col(0, u"T1"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(sim.ProgData.back()[progfield::RungText], u"XIC("_s + kCutMarkerName.toString() + u".DN)OTE(Out);"_s);
    EXPECT_TRUE(RunEtTagCommand(sim, Paste, {u"Counter"_s, u"DINT"_s}, u"    Counter"_s, hooks));
    EXPECT_EQ(col(0, u"T1"_s, u"DataType"_s), u"TIMER"_s);
    EXPECT_EQ(sim.ProgData.back()[progfield::RungText], u"XIC(T1.DN)OTE(Out);"_s);

    // Delete in the scope shown.
    EXPECT_FALSE(RunEtTagCommand(sim, Delete, {u"Counter"_s, u"DINT"_s}, u"    Counter"_s, hooks));
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    // A member row deletes the tag it belongs to; an element row is refused.
    EXPECT_FALSE(RunEtTagCommand(sim, Delete, {u"T1.PRE"_s, u"DINT"_s}, u"    T1.PRE"_s, hooks));
    EXPECT_EQ(col(0, u"T1"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(col(1, u"T1.PRE"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(sim.ClickedOnTag, u"T1"_s);
}

} // namespace
} // namespace varnholt::testing
