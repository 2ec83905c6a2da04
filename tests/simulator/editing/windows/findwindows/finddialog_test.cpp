// The find and replace dialogs over a fake main window: the text they open
// with, the histories, which buttons the text enables, what each button
// hands over, Find Within, Help and Escape; and screenshots of all four.

#include "simulator/editing/windows/findwindows/finddialog.h"

#include "platform/forms/formlayout.h"

#include "simulator/state/simulator.h"
#include "simulator/ladder/windows/tagpickerwindow/frmsib.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

using namespace varnholt;

namespace {

// Stands in for the main window. Each request is written to calls as a short text, in order:
// searching for "a" upwards gives "next:a:up", and replacing it by "b" gives "replace:a>b". Blanks
// are kept as received, so a test can see whether the dialog trimmed the text. The dialog kind is
// not recorded.
class FakeHost : public FindDialogHost {
public:
    PrefillSources prefillSources() const override { return sources; }
    // Hands out a reference, so histories and options changed by a dialog stay in the host and can
    // be checked there.
    SearchState &searchState() override { return search; }
    void findNext(FindDialogKind, const DialogValues &v) override { calls << "next:" + v.findText + (v.up ? ":up" : ":down"); }
    void findAll(FindDialogKind, const QString &text) override { calls << "all:" + text; }
    void replace(FindDialogKind, const DialogValues &v) override { calls << "replace:" + v.findText + ">" + v.replaceText; }
    void replaceAll(FindDialogKind, const DialogValues &v) override
    {
        calls << "replaceAll:" + v.findText + ">" + v.replaceText;
    }
    void switchToReplace(FindDialogKind, const QString &text) override { calls << "switch:" + text; }
    void dialogClosed(FindDialogKind) override { calls << "closed"; }

    PrefillSources sources;
    SearchState search;
    QStringList calls;
};

QStringList items(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// One situation in front of the user and the text each dialog should open with. findTag is used
// for both tag dialogs, which follow the same rule.
struct PrefillCase {
    const char *name;
    PrefillSources sources;
    QString findRout, replaceRout, findTag;
};

TEST(FindDialogModel, PrefillRules)
{
    PrefillSources et;
    // The blanks on both sides show who trims: Find in Routines and the tag dialogs give "Tank1",
    // while Replace in Routines keeps "  Tank1  ".
    et.etName = "  Tank1  ";
    et.ladderShown = true;
    PrefillSources ladder;
    ladder.ladderShown = true;
    ladder.selectedOperand = " Motor ";
    ladder.searchBox = " Pump ";
    PrefillSources operandOnly = ladder;
    // The box holds only blanks and counts as empty, so Find falls back to the operand and gives
    // "Motor" instead of "Pump".
    operandOnly.searchBox = "   ";
    // Keeps the tag name as well, to show that the Add-On Instruction's name wins over it. That
    // name is trimmed even in Replace in Routines.
    PrefillSources aoi = et;
    aoi.aoiName = " Local1 ";
    PrefillSources hiddenLadder = ladder;
    // The operand and the search box are still filled, but they count only while the ladder is
    // shown, so every dialog opens empty.
    hiddenLadder.ladderShown = false;
    const std::vector<PrefillCase> cases = {
        {"tag row: Replace in Routines untrimmed", et, "Tank1", "  Tank1  ", "Tank1"},
        {"ladder: the search box wins in Find", ladder, "Pump", " Motor ", "Motor"},
        {"ladder: a blank box gives the operand", operandOnly, "Motor", " Motor ", "Motor"},
        {"an Add-On Instruction view replaces the text", aoi, "Local1", "Local1", "Local1"},
        {"nothing in front", hiddenLadder, "", "", ""},
    };
    for (const PrefillCase &c : cases) {
        EXPECT_EQ(prefillText(FindDialogKind::FindRout, c.sources), c.findRout) << c.name;
        EXPECT_EQ(prefillText(FindDialogKind::ReplaceRout, c.sources), c.replaceRout) << c.name;
        EXPECT_EQ(prefillText(FindDialogKind::FindTag, c.sources), c.findTag) << c.name;
        EXPECT_EQ(prefillText(FindDialogKind::ReplaceTag, c.sources), c.findTag) << c.name;
    }
}

TEST(FindDialogModel, ButtonsFollowTheText)
{
    const DialogButtons none{false, false, false, false, false};
    const DialogButtons all{true, true, true, true, true};
    EXPECT_EQ(buttonsFor(FindDialogKind::ReplaceRout, ""), none);
    // The text is not trimmed before the test: two blanks are something to search for and enable
    // all five buttons.
    EXPECT_EQ(buttonsFor(FindDialogKind::ReplaceRout, "  "), all);
    EXPECT_EQ(buttonsFor(FindDialogKind::ReplaceTag, "x"), all);
    // Find dialogs: Replace only switches dialogs and stays enabled.
    EXPECT_EQ(buttonsFor(FindDialogKind::FindRout, ""), (DialogButtons{false, false, true, false, false}));
    // Compared with the empty text above, the first two flags turn on. The last two stay off in a
    // Find dialog whatever is typed.
    EXPECT_EQ(buttonsFor(FindDialogKind::FindTag, "a"), (DialogButtons{true, true, true, false, false}));
}

TEST(FindDialogModel, ReplaceHistoryKeepsCaseApartAndTen)
{
    ReplaceHistory h;
    EXPECT_TRUE(h.AddToReplaceHistory("Motor"));
    EXPECT_TRUE(h.AddToReplaceHistory("motor"));
    // A repeated text returns false and is not moved to the front, so "motor" stays the newest
    // entry.
    EXPECT_FALSE(h.AddToReplaceHistory("Motor")); // kept, order unchanged
    EXPECT_FALSE(h.AddToReplaceHistory("   "));
    EXPECT_EQ(h.entries(), (QStringList{"motor", "Motor"}));
    // Nine more texts on top of the two make eleven. The oldest, "Motor", falls out, leaving T9
    // down to T1 and then "motor".
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(h.AddToReplaceHistory(QString("T%1").arg(i)));
    EXPECT_EQ(h.entries().size(), 10);
    EXPECT_EQ(h.entries().last(), "motor"); // the eleventh text dropped Motor
    EXPECT_EQ(h.entries().first(), "T9");
}

TEST(FindDialogWindow, LoadFillsListsAndPrefills)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    FakeHost host;
    // The history puts the newest text first, so the list opens with "Pump" before "Tank1".
    host.search.History.AddToList("Tank1");
    host.search.History.AddToList("Pump");
    host.search.Replacements.AddToReplaceHistory("Vessel");
    host.sources.etName = "Tank1 ";
    FindReplaceDialog d(sim, FindDialogKind::ReplaceTag, host, nullptr);
    // The first text stands once more at the end, though the history holds it.
    EXPECT_EQ(items(*d.cmbFind), (QStringList{"Pump", "Tank1", "Tank1"}));
    EXPECT_EQ(d.cmbFind->currentText(), "Tank1");
    // The text the dialog opens with also becomes the text of the shared history box, already
    // trimmed from "Tank1 ".
    EXPECT_EQ(host.search.History.boxText(), "Tank1");
    // Replace With opens with the newest replacement from the history.
    EXPECT_EQ(d.cmbReplace->currentText(), "Vessel");
    EXPECT_TRUE(d.cmdReplaceAll->isEnabled());
    EXPECT_TRUE(d.chkName->isChecked());
    EXPECT_FALSE(d.chkAlias->isChecked());
    EXPECT_TRUE(d.optDown->isChecked());
    EXPECT_EQ(d.windowTitle(), "Replace in Tags");
}

TEST(FindDialogWindow, ButtonsFollowTypingAndHandOver)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    FakeHost host;
    // The host has no sources set, so Find What opens empty and the search buttons start disabled.
    FindReplaceDialog d(sim, FindDialogKind::ReplaceRout, host, nullptr);
    d.show();
    EXPECT_FALSE(d.cmdFindN->isEnabled());
    EXPECT_FALSE(d.cmdReplaceAll->isEnabled());
    QTest::keyClicks(d.cmbFind->lineEdit(), "  ");
    EXPECT_TRUE(d.cmdFindN->isEnabled()) << "blanks are a text";
    EXPECT_TRUE(d.cmdReplaceAll->isEnabled());
    d.cmbFind->setEditText("");
    EXPECT_FALSE(d.cmdFindAll->isEnabled());

    // The blanks around the text show what each button hands over: Find Next, Replace and Replace
    // All pass " Motor " unchanged, while Find All passes "Motor".
    d.cmbFind->setEditText(" Motor ");
    QTest::mouseClick(d.optUp, Qt::LeftButton);
    QTest::mouseClick(d.cmdFindN, Qt::LeftButton);
    QTest::mouseClick(d.cmdFindAll, Qt::LeftButton);
    d.cmbReplace->setEditText("Pump");
    QTest::mouseClick(d.cmdReplace, Qt::LeftButton);
    d.cmbReplace->setEditText("pump");
    QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
    EXPECT_EQ(host.calls, (QStringList{"next: Motor :up", "all:Motor", "replace: Motor >Pump", "replaceAll: Motor >pump"}));
    // The two spellings are separate entries. The history has the newest first, whereas the list
    // in the open dialog grows at its end, so the same two texts stand in opposite order.
    EXPECT_EQ(host.search.Replacements.entries(), (QStringList{"pump", "Pump"}));
    EXPECT_EQ(items(*d.cmbReplace), (QStringList{"Pump", "pump"})) << "new entries go to the end of the list";

    // Enter in the Find What box clicks Find Next.
    d.cmbFind->lineEdit()->setFocus();
    QTest::keyClick(d.cmbFind->lineEdit(), Qt::Key_Return);
    // The last call before the key was a replaceAll, so finding a "next" here proves that Enter
    // made a new request.
    EXPECT_EQ(host.calls.last(), "next: Motor :up");
}

// Find What and the toolbar's history hold "motor": "Motor" typed is
// searched for as typed, in the routines' dialogs and the tags' alike.
TEST(FindDialogWindow, ATypedTextKeepsItsLettersOverTheHistory)
{
    for (const FindDialogKind kind : {FindDialogKind::ReplaceRout, FindDialogKind::ReplaceTag}) {
        testsupport::ScriptedDialogs dialogs;
        Simulator sim;
        FakeHost host;
        // An editable QComboBox completes typed text from its list without regard to case, so this
        // entry could change the typed "Motor" into "motor".
        host.search.History.AddToList("motor");
        FindReplaceDialog d(sim, kind, host, nullptr);
        d.show();
        d.activateWindow();
        // The typing has to go through a box that really has the focus, so the test waits until
        // the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.cmbFind->setEditText("");
        d.cmbFind->lineEdit()->setFocus();
        QTest::keyClicks(d.cmbFind->lineEdit(), "Motor");
        EXPECT_EQ(d.cmbFind->currentText(), "Motor");
        d.cmbReplace->setEditText("Mtr");
        // Both the box and the text handed over are checked, because the spelling could also be
        // lost on the way from the box to the host.
        QTest::mouseClick(d.cmdReplaceAll, Qt::LeftButton);
        ASSERT_FALSE(host.calls.isEmpty());
        EXPECT_EQ(host.calls.last(), "replaceAll:Motor>Mtr");
    }
}

TEST(FindDialogWindow, TheBrowseButtonsFillTheirOwnBox)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    // The tag picker reads from the simulator's database, so an empty one is set up in memory and
    // given a single tag to find.
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) "
                                             "VALUES ('Valve', 'Valve', 'CONTRFLAGX45BZ', 'BOOL')")).ok);
    sim.ProjectName = QStringLiteral("Plant");
    FakeHost host;
    for (FindDialogKind kind : {FindDialogKind::FindRout, FindDialogKind::FindTag, FindDialogKind::ReplaceRout,
                                FindDialogKind::ReplaceTag}) {
        FindReplaceDialog d(sim, kind, host, nullptr);
        d.cmbFind->setEditText(QStringLiteral("before"));
        SCOPED_TRACE(d.windowTitle().toStdString());
        ASSERT_TRUE(d.cmdSearch->isEnabled());
        // The picker is modal and opens inside the click on cmdSearch, so its script is registered
        // first. Typing V is enough to reach "Valve", the only tag.
        dialogs.expectModal(QStringLiteral("frmSIB"), [](QDialog &w) {
            auto &b = static_cast<frmSIB &>(w);
            QTest::keyClick(b.Text1, Qt::Key_V);
            b.cmdOK->click();
        });
        d.cmdSearch->click();
        EXPECT_EQ(d.cmbFind->currentText(), QStringLiteral("Valve"));
        // The Find dialogs have no Replace With box and leave this pointer null, so the second
        // half runs for the two Replace dialogs only.
        if (!d.cmdRepW)
            continue;
        // Puts a different text into each box, so a pick that lands in the wrong one is noticed.
        d.cmbFind->setEditText(QStringLiteral("before"));
        d.cmbReplace->setEditText(QStringLiteral("old"));
        ASSERT_TRUE(d.cmdRepW->isEnabled());
        dialogs.expectModal(QStringLiteral("frmSIB"), [](QDialog &w) {
            auto &b = static_cast<frmSIB &>(w);
            EXPECT_TRUE(b.Text1->text().isEmpty()) << "the item box starts empty";
            QTest::keyClick(b.Text1, Qt::Key_Return); // nothing picked in this opening
        });
        d.cmdRepW->click();
        EXPECT_EQ(d.cmbReplace->currentText(), QStringLiteral("Valve")) << "the previous opening's pick";
        EXPECT_EQ(d.cmbFind->currentText(), QStringLiteral("before")) << "Find What stays";
    }
    // Six pickers were scripted, one for each of the four dialogs and a second for the two Replace
    // dialogs, and all of them must have opened.
    EXPECT_EQ(dialogs.pending(), 0);
}

// Collapsed, the client area ends above the Find Within part (Components and
// Options are not seen); Find Within shows them whole. Client heights are
// the window heights less the title bar and borders.
TEST(FindDialogWindow, FindWithinShowsThePartBelowItsLineOnly)
{
    testsupport::ScriptedDialogs dialogs;
    // Each row gives the height before and after Find Within. Opening adds 2775 twips in every
    // dialog, for example 6450 - 3675, and the Replace dialogs are 465 twips taller in both
    // states.
    for (const auto &[kind, clientTwips, openTwips] :
         {std::tuple{FindDialogKind::FindRout, 3675, 6450}, std::tuple{FindDialogKind::ReplaceRout, 4140, 6915},
          std::tuple{FindDialogKind::FindTag, 3675, 6450}, std::tuple{FindDialogKind::ReplaceTag, 4140, 6915}}) {
        SCOPED_TRACE(traitsOf(kind).caption);
        Simulator sim;
        FakeHost host;
        // Created with new and not deleted here, because the dialog deletes itself when it is
        // closed; the QPointer turns null when that has happened.
        auto *d = new FindReplaceDialog(sim, kind, host, nullptr);
        QPointer<FindReplaceDialog> alive(d);
        d->show();
        const auto *components = d->findChild<QWidget *>(QStringLiteral("lblComponents"));
        const auto *list = d->findChild<QWidget *>(QStringLiteral("List1"));
        ASSERT_TRUE(components && list);
        EXPECT_EQ(d->height(), platform::formlayout::twips(0, 0, 0, clientTwips).height());
        // Heights count from 0, so a widget whose top equals the dialog's height already lies just
        // outside it.
        EXPECT_GE(components->geometry().top(), d->height()) << "Components is below the collapsed dialog";
        QTest::mouseClick(d->cmdFindW, Qt::LeftButton);
        EXPECT_EQ(d->height(), platform::formlayout::twips(0, 0, 0, openTwips).height());
        // QRect's bottom() is the last row inside the rectangle, so it must be smaller than the
        // height for the list to be seen whole.
        EXPECT_LT(list->geometry().bottom(), d->height()) << "the Components list is seen whole";
        d->close();
        // The deletion comes after close() has returned, so events have to run first. Waiting here
        // also keeps the dialog from outliving the simulator and host of this round.
        EXPECT_TRUE(testsupport::waitUntil([&] { return alive.isNull(); }));
    }
}

TEST(FindDialogWindow, FindDialogsSwitchWithinHelpAndEscape)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    FakeHost host;
    host.sources.ladderShown = true;
    host.sources.searchBox = "Start";
    auto *d = new FindReplaceDialog(sim, FindDialogKind::FindRout, host, nullptr);
    QPointer<FindReplaceDialog> alive(d);
    d->show();
    EXPECT_EQ(d->cmbFind->currentText(), "Start");
    EXPECT_TRUE(host.search.RoutWrap);
    // In a Find dialog this button replaces nothing: it asks the host to switch and passes the
    // text along, so that the Replace dialog can take it over.
    QTest::mouseClick(d->cmdReplace, Qt::LeftButton);
    EXPECT_EQ(host.calls, QStringList{"switch:Start"});

    const int collapsed = d->height();
    // The button works as a toggle: the first click opens the lower part and turns the arrows
    // round, the second must restore both the height and the caption.
    QTest::mouseClick(d->cmdFindW, Qt::LeftButton);
    EXPECT_EQ(d->cmdFindW->text(), "<< Find Wit&hin");
    EXPECT_GT(d->height(), collapsed);
    QTest::mouseClick(d->cmdFindW, Qt::LeftButton);
    EXPECT_EQ(d->height(), collapsed);
    EXPECT_EQ(d->cmdFindW->text(), "Find Wit&hin >>");

    QTest::mouseClick(d->cmdHelp, Qt::LeftButton);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().front().topic, "ru5000/Conduct_a_Search_Using_Find.htm");

    QTest::keyClick(d, Qt::Key_Escape);
    // The host is told of the close before the dialog is destroyed, so the call is already there
    // while the deletion is still awaited below.
    EXPECT_EQ(host.calls.last(), "closed");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(testsupport::waitUntil([&] { return alive.isNull(); })) << "closing unloads the dialog";
}

TEST(FindDialogWindow, Screenshots)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    FakeHost host;
    host.search.History.AddToList("Tank1");
    host.search.Replacements.AddToReplaceHistory("Vessel");
    host.sources.etName = "Tank1_Level";
    const std::pair<FindDialogKind, const char *> shots[] = {
        {FindDialogKind::FindRout, "find-in-routines.png"},
        {FindDialogKind::ReplaceRout, "replace-in-routines.png"},
        {FindDialogKind::FindTag, "find-in-tags.png"},
        {FindDialogKind::ReplaceTag, "replace-in-tags.png"},
    };
    for (const auto &[kind, file] : shots) {
        FindReplaceDialog d(sim, kind, host, nullptr);
        // Opens the lower part before the dialog is shown, so each picture contains the whole
        // dialog.
        QTest::mouseClick(d.cmdFindW, Qt::LeftButton);
        d.show();
        // The pictures go to the current directory. Only the saving is checked, not what they
        // show.
        ASSERT_TRUE(d.grab().toImage().save(QDir::current().filePath(QString::fromLatin1(file)))) << file;
    }
}

} // namespace
