/*
 * Checks what the definition window holds and when it asks about unapplied edits, without opening
 * a window. The first tests load a row of the fixture's tables into a DefinitionSession and
 * compare its texts, scan modes, size and change marks. The later ones drive a DefinitionEditor,
 * which owns such a session, along the paths that leave a definition: loading another one,
 * closing, opening the logic and OK. Message boxes and help requests go to ScriptedDialogs, so an
 * expected answer has to be scripted before the call that asks. Apply, the logic window and the
 * ladder focus are callbacks that only count or record.
 */
#include "simulator/aoi/defeditor.h"
#include "simulator/aoi/defsession.h"

#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include "deffixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::MsgAnswer;
using testsupport::ScriptedDialogs;

namespace {

// Row numbers in AOIDefns, in the order deffixture::tables() appends them. The first definition is
// row 1, not 0.
constexpr std::size_t kMixer = 1, kPump = 2, kValve = 3;

TEST(DefinitionSession, LoadFillsEveryPage)
{
    const TypeTables t = deffixture::tables();
    DefinitionSession s;
    s.load(t, kMixer);
    EXPECT_EQ(s.LoadedAOIName, "Mixer");
    EXPECT_EQ(s.txtName, "Mixer");
    // The edit box needs "\r\n", so the stored line feed is converted on loading.
    EXPECT_EQ(s.txtDescrAOI, "Mixes\r\ntwo lines");
    EXPECT_EQ(s.txtHelpDesc, "Mixes\ntwo lines"); // the Help tab shows it as stored
    EXPECT_EQ(s.txtRevNote, "first\r\nsecond");
    // The stored revision "2.5" is split at the "." into two boxes, each with a text and an
    // up-down position that must agree after a load.
    EXPECT_EQ(s.major.text, "2");
    EXPECT_EQ(s.minor.text, "5");
    EXPECT_EQ(s.major.spin, 2);
    EXPECT_EQ(s.minor.spin, 5);
    EXPECT_EQ(s.caption, "Add-On Instruction Definition - Mixer v2.5 beta");
    EXPECT_EQ(s.txtInstH1, "Mixer v2.5");
    EXPECT_EQ(s.txtInstH2, "Brenmark");
    EXPECT_EQ(s.txtInstH3, kContactText);
    EXPECT_EQ(s.txtExtDesc, "extended help");
    EXPECT_EQ(s.lblCreateBy, "LAB\\ann");
    EXPECT_EQ(s.lblEditDate, "2024-02-03T04:05:06.266Z");
    // Prescan exists and runs, Postscan exists and does not, EnableInFalse
    // does not exist.
    EXPECT_TRUE(s.scanModes[0].executed);
    EXPECT_EQ(s.scanModes[0].picture, 13);
    EXPECT_EQ(s.scanModes[0].newCaption, "Delete");
    EXPECT_FALSE(s.scanModes[1].executed);
    EXPECT_TRUE(s.scanModes[1].checkEnabled);
    EXPECT_EQ(s.scanModes[1].picture, 17);
    EXPECT_FALSE(s.scanModes[2].routineExists);
    EXPECT_FALSE(s.scanModes[2].checkEnabled);
    EXPECT_EQ(s.scanModes[2].newCaption, "New...");
    EXPECT_EQ(s.scanModes[2].picture, 0);
    // Filling the boxes must not count as an edit, or each load would end with a question about
    // changes nobody made.
    EXPECT_FALSE(s.pending());
    EXPECT_FALSE(s.applyEnabled);
}

TEST(DefinitionSession, SecondLoadKeepsNothingOfTheFirst)
{
    TypeTables t = deffixture::tables();
    // The fixture gives each definition the same description, so a text left over from Mixer would
    // look right for Valve. With Valve's cleared, a leftover shows.
    t.AOIDefns[kValve][defnfield::Description] = QString();
    DefinitionSession s;
    s.load(t, kMixer);
    // Set without mark(), so nothing is pending; the second load has to overwrite the box all the
    // same.
    s.txtVendor = "typed";
    s.load(t, kValve);
    // Valve has no scan-mode routines and the revision "7".
    for (const ScanModeState &m : s.scanModes) {
        EXPECT_FALSE(m.checkEnabled);
        EXPECT_FALSE(m.goToEnabled);
        EXPECT_FALSE(m.executed);
        EXPECT_EQ(m.newCaption, "New...");
    }
    EXPECT_EQ(s.major.text, "7");
    // A revision without "." has the minor part 0, which the caption shows as well: "7" becomes
    // v7.0.
    EXPECT_EQ(s.minor.text, "0");
    EXPECT_EQ(s.txtDescrAOI, "");
    EXPECT_EQ(s.txtVendor, "Brenmark");
    EXPECT_EQ(s.caption, "Add-On Instruction Definition - Valve v7.0 beta");
}

TEST(DefinitionSession, RevisionsClampToTheUpDowns)
{
    struct Case {
        const char *stored, *major, *minor;
    };
    // Each part is held to 0 to 32767 on its own: "40000.3" keeps its minor 3 while the major
    // drops to 32767, and "1.999999" the other way round. Parts that are no numbers, and an empty
    // revision, give 0.
    const std::vector<Case> cases{{"2.5", "2", "5"},      {"7", "7", "0"},     {"40000.3", "32767", "3"},
                                  {"1.999999", "1", "32767"}, {"x.y", "0", "0"}, {"", "0", "0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        TypeTables t = deffixture::tables();
        t.AOIDefns[kValve][defnfield::Revision] = QString::fromLatin1(c.stored);
        DefinitionSession s;
        s.load(t, kValve);
        EXPECT_EQ(s.major.text, c.major);
        EXPECT_EQ(s.minor.text, c.minor);
        // A clamped part must leave text and up-down at the same number, or the box would change
        // when it is first left.
        EXPECT_EQ(s.major.spin, s.major.number());
    }
}

TEST(DefinitionSession, SizeLine)
{
    const TypeTables t = deffixture::tables();
    DefinitionSession s;
    s.load(t, kValve);
    // EnableIn and EnableOut share one word; Valve has no local tags.
    EXPECT_EQ(s.lblSize, "4");
    // A member no table can size leaves the size unknown.
    TypeTables unknown = t;
    unknown.AOITags.appendRows({deffixture::tag("Valve", "Odd", "NoSuchType")});
    // Loaded into the same session, so the "4" of the first load has to be replaced as well.
    s.load(unknown, kValve);
    EXPECT_EQ(s.lblSize, "??");
}

// Each edit of the student marks once: the flag, Apply, one "*" on the
// window and on the tab shown; loading or Apply take the marks away.
TEST(DefinitionSession, ChangeMarks)
{
    const TypeTables t = deffixture::tables();
    // par and lt are the flags expected after the edits. starredTab is the index of the one tab
    // that gets the "*"; the loop below checks that the others keep their plain captions.
    struct Case {
        const char *label;
        DefTab tab;
        std::function<void(DefinitionSession &)> edits;
        bool par, lt;
        int starredTab;
    };
    // mark(true) sets ChangedPar and mark(false) sets ChangedLT; clearing the identities counts as
    // the latter. The first two cases edit twice, to show that a second edit adds no second "*".
    const std::vector<Case> cases{
        {"letters on General", DefTab::General, [](DefinitionSession &s) { s.mark(false); s.mark(false); }, false, true, 0},
        {"Clear Identities twice", DefTab::ChangeHistory,
         [](DefinitionSession &s) { s.clearIdentities(); s.clearIdentities(); }, false, true, 4},
        {"a parameter cell", DefTab::Parameters, [](DefinitionSession &s) { s.mark(true); }, true, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        DefinitionSession s;
        s.load(t, kMixer);
        // The tab is chosen before the edits because the "*" goes to the tab shown at that moment.
        s.selectTab(c.tab);
        c.edits(s);
        EXPECT_EQ(s.ChangedPar, c.par);
        EXPECT_EQ(s.ChangedLT, c.lt);
        EXPECT_TRUE(s.applyEnabled);
        EXPECT_EQ(s.caption, "Add-On Instruction Definition - Mixer v2.5 beta*");
        for (int i = 0; i < kTabCount; ++i)
            EXPECT_EQ(s.tabCaptions[std::size_t(i)], tabCaption(DefTab(i)) + (i == c.starredTab ? "*" : ""));
        // Loading the same definition again must also take the marks away, not just loading a
        // different one.
        s.load(t, kMixer);
        EXPECT_FALSE(s.pending());
        EXPECT_EQ(s.tabCaptions[std::size_t(c.starredTab)], tabCaption(DefTab(c.starredTab)));
        EXPECT_FALSE(s.caption.endsWith(u'*'));
    }
    DefinitionSession s;
    s.load(t, kMixer);
    s.clearIdentities();
    EXPECT_EQ(s.lblCreateBy, kNotAvailable);
    EXPECT_EQ(s.lblEditBy, kNotAvailable);
}

// Keys on a revision box: digits and Backspace only; Up and Down step
// within 0 to 32767; the up-down follows when the box is left.
TEST(DefinitionSession, RevisionBoxKeys)
{
    // text is what the box should show at the end, finalSpin where the up-down should stand.
    struct Case {
        const char *label;
        QString start;
        int spin;
        QString keys; // U up, D down, L leave, digits typed at the end
        QString text;
        int finalSpin;
    };
    // Up and Down change the text alone: from 5, "U" gives the text 6 and leaves the up-down at 5,
    // and "UUL" ends with 7 in both. Typing 9999 after 3 makes 39999, which leaving cuts to 32767.
    // An emptied box becomes "0" when it is left with the up-down at 4, but stays empty when the
    // up-down is already at 0. Up on an empty box counts from 0.
    const std::vector<Case> cases{
        {"up", "5", 5, "U", "6", 5},
        {"up on the top", "32767", 32767, "U", "32767", 32767},
        {"down on 0", "0", 0, "D", "0", 0},
        {"up then leave", "5", 5, "UUL", "7", 7},
        {"typed beyond the top, left", "3", 3, "9999L", "32767", 32767},
        {"emptied and left, up-down elsewhere", "", 4, "L", "0", 0},
        {"emptied and left, up-down at 0", "", 0, "L", "", 0},
        {"up on an empty box", "", 0, "U", "1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        RevisionBox box{c.start, c.spin};
        // Characters other than U, D and L are typed only if accepts() lets them through, as a key
        // press would be.
        for (QChar k : c.keys) {
            if (k == u'U')
                box.keyUp();
            else if (k == u'D')
                box.keyDown();
            else if (k == u'L')
                (void)box.leave();
            else if (RevisionBox::accepts(k))
                box.text += k;
        }
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.spin, c.finalSpin);
    }
    EXPECT_FALSE(RevisionBox::accepts(u'.'));
    EXPECT_FALSE(RevisionBox::accepts(u'a'));
    // Backspace arrives as a character, so a filter for digits alone would block deleting.
    EXPECT_TRUE(RevisionBox::accepts(u'\b'));
    // marks() decides from the text whether a change counts as an edit. An emptied box counts; a
    // negative number or a text that is no number does not.
    EXPECT_TRUE(RevisionBox::marks(""));
    EXPECT_TRUE(RevisionBox::marks("0"));
    EXPECT_FALSE(RevisionBox::marks("-1"));
    EXPECT_FALSE(RevisionBox::marks("x"));
}

TEST(DefinitionSession, HelpTopicOfEachTab)
{
    Simulator sim;
    sim.Types = deffixture::tables();
    DefinitionEditor editor(sim);
    ScriptedDialogs dialogs;
    // Pairs in a vector keep the order of the requests, so the recorded topics can be compared by
    // index.
    const std::vector<std::pair<DefTab, QString>> topics{
        {DefTab::General, "Add-On_Instruction_Definition_Editor_Dialog_-_General_Tab_Overview.htm"},
        {DefTab::Parameters, "HIDD_UDI_DEFEDITOR_PARAMETERSTAB.htm"},
        {DefTab::LocalTags, "HIDD_UDI_DEFEDITOR_LOCALTAGSTAB.htm"},
        {DefTab::ScanModes, "Add-On_Instruction_Definition_Editor_Dialog_-_Scan_Modes_Tab_Overview.htm"},
        {DefTab::ChangeHistory, "Add-On_Instruction_Definition_Editor_Dialog_-_Change_History_Tab_Overview.htm"},
        {DefTab::Help, "HIDD_UDI_DEFEDITOR_HELPTAB.htm"},
    };
    // No definition is loaded here: the topic depends on the selected tab alone.
    for (const auto &[tab, topic] : topics) {
        editor.session().selectTab(tab);
        editor.showHelp();
    }
    // An ASSERT, because the loop below indexes the requests and would run past the end if one
    // were absent.
    ASSERT_EQ(dialogs.helpRequests().size(), qsizetype(topics.size()));
    for (std::size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(dialogs.helpRequests()[qsizetype(i)].helpFile, "RU5000.chm");
        EXPECT_EQ(dialogs.helpRequests()[qsizetype(i)].topic, "/ru5000/" + topics[i].second);
    }
}

// The question about unapplied edits on every path that leaves them.
class DefinitionQuestions : public ::testing::Test {
protected:
    DefinitionQuestions()
    {
        // The tables must be in place before PrepareAOI below looks up the row.
        sim.Types = deffixture::tables();
        // The callback reads applyCommits when Apply runs, so a test can switch between a
        // committed and a refused Apply at any time after construction.
        editor.setApply([this] {
            ++applies;
            return applyCommits;
        });
        editor.setOpenLogic([this](std::size_t row, const QString &name) { opened.push_back({row, name}); });
        editor.setFocusLadder([this] { ++ladderFocus; });
        // Each test starts with Mixer loaded and nothing pending. This is an EXPECT because ASSERT
        // macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(editor.PrepareAOI(kMixer));
    }
    // Scripts the answer to the next question, so it must come before the call that leads to the
    // question.
    void expectQuestion(MsgAnswer answer)
    {
        dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                          answer);
    }
    // Members are built in this order and destroyed in reverse. editor takes a reference to sim,
    // so sim has to be declared first.
    Simulator sim;
    ScriptedDialogs dialogs;
    DefinitionEditor editor{sim};
    bool applyCommits = false;
    int applies = 0;
    int ladderFocus = 0;
    // One entry for each time the logic was opened: the definition's row and its name.
    std::vector<std::pair<std::size_t, QString>> opened;
};

TEST_F(DefinitionQuestions, NothingPendingAsksNothing)
{
    // Loading the same row, loading another one and closing all go ahead without a scripted
    // answer.
    EXPECT_TRUE(editor.PrepareAOI(kMixer));
    EXPECT_TRUE(editor.PrepareAOI(kPump));
    EXPECT_EQ(editor.session().LoadedAOIName, "Pump");
    EXPECT_TRUE(editor.requestClose(true));
    EXPECT_EQ(applies, 0);
}

TEST_F(DefinitionQuestions, AnswersOnEveryPath)
{
    // CloseBox and Cancel both call requestClose: true asks about pending edits, false drops them
    // without a question.
    enum class Path { Other, Same, CloseBox, Cancel, Logic };
    struct Case {
        const char *label;
        Path path;
        std::optional<MsgAnswer> answer; // nullopt: no question
        bool commits;
        bool goesOn;   // the load, close or Logic goes ahead
        bool applied;  // Apply ran
    };
    // The pattern behind the table: Cancel stops the action and leaves the edits pending, No drops
    // the edits and goes on, and Yes goes on only if Apply commits. A refused Apply therefore ends
    // like Cancel, except that Apply ran.
    const std::vector<Case> cases{
        {"another definition, Yes, committed", Path::Other, MsgAnswer::Yes, true, true, true},
        {"another definition, Yes, refused", Path::Other, MsgAnswer::Yes, false, false, true},
        {"another definition, No", Path::Other, MsgAnswer::No, false, true, false},
        {"another definition, Cancel", Path::Other, MsgAnswer::Cancel, false, false, false},
        {"the same definition, No", Path::Same, MsgAnswer::No, false, true, false},
        {"close box, Yes, refused", Path::CloseBox, MsgAnswer::Yes, false, false, true},
        {"close box, No", Path::CloseBox, MsgAnswer::No, false, true, false},
        {"close box, Cancel", Path::CloseBox, MsgAnswer::Cancel, false, false, false},
        {"Cancel button drops the edits", Path::Cancel, std::nullopt, false, true, false},
        {"Logic, Cancel", Path::Logic, MsgAnswer::Cancel, false, false, false},
        {"Logic, No", Path::Logic, MsgAnswer::No, false, true, false},
        {"Logic, Yes, refused", Path::Logic, MsgAnswer::Yes, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A case that was stopped leaves its edits pending, and PrepareAOI would then ask about
        // them. Closing with false first drops them, so each case starts from a newly loaded
        // Mixer.
        ASSERT_TRUE(editor.requestClose(false));
        ASSERT_TRUE(editor.PrepareAOI(kMixer));
        // Reset after the two calls above, so that only the path under test is counted.
        applies = ladderFocus = 0;
        opened.clear();
        applyCommits = c.commits;
        editor.session().txtVendor = "edited";
        // Writing to the field marks nothing by itself; without this call there would be no
        // pending edit and no question.
        editor.session().mark(false);
        if (c.answer)
            expectQuestion(*c.answer);
        bool went = false;
        switch (c.path) {
        case Path::Other: went = editor.PrepareAOI(kPump); break;
        case Path::Same: went = editor.PrepareAOI(kMixer); break;
        case Path::CloseBox: went = editor.requestClose(true); break;
        case Path::Cancel: went = editor.requestClose(false); break;
        case Path::Logic: went = editor.logic(); break;
        }
        // Fails if a scripted question never came up, which the return value alone would not show.
        dialogs.verifyAllShown();
        EXPECT_EQ(went, c.goesOn);
        EXPECT_EQ(applies > 0, c.applied);
        // The ladder gets the focus only after a committed Apply, not when the edits are dropped
        // or Apply is refused.
        EXPECT_EQ(ladderFocus > 0, c.applied && c.commits);
        const DefinitionSession &s = editor.session();
        if (!c.goesOn) {
            // The window keeps the definition, its edits and its marks.
            EXPECT_EQ(s.LoadedAOIName, "Mixer");
            EXPECT_EQ(s.AOIIndex, kMixer);
            EXPECT_EQ(s.txtVendor, "edited");
            EXPECT_TRUE(s.ChangedLT);
            EXPECT_TRUE(s.caption.endsWith(u'*'));
            EXPECT_TRUE(opened.empty());
        } else {
            // Whatever the answer was, going ahead leaves no edit behind, whether it was applied
            // or dropped.
            EXPECT_FALSE(s.pending());
        }
        if (c.path == Path::Other && c.goesOn) {
            EXPECT_EQ(s.LoadedAOIName, "Pump");
        }
        if (c.path == Path::Logic && c.goesOn) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], std::make_pair(kMixer, QString("Mixer")));
        }
    }
}

// OK with nothing pending succeeds without calling Apply. With an edit, a refused Apply makes OK
// return false and keeps the mark, so the student can correct the entry and try again; the
// committed second try clears both the flag and the "*".
TEST_F(DefinitionQuestions, OkAppliesOnlyWhatIsPending)
{
    EXPECT_TRUE(editor.ok());
    EXPECT_EQ(applies, 0);
    editor.session().mark(true);
    EXPECT_FALSE(editor.ok());
    EXPECT_EQ(applies, 1);
    EXPECT_TRUE(editor.session().ChangedPar);
    applyCommits = true;
    EXPECT_TRUE(editor.ok());
    EXPECT_FALSE(editor.session().pending());
    EXPECT_FALSE(editor.session().caption.endsWith(u'*'));
}

} // namespace
