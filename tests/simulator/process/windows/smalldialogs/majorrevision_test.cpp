// Select Major Revision: what the caller reads back after each way out.

#include "simulator/process/windows/smalldialogs/frmselma.h"
#include "simulator/process/windows/smalldialogs/majorrevision.h"

#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using testsupport::ScriptedDialogs;

namespace {

// Works the Select Major Revision dialog through each way of closing it and checks the string
// askMajorRevision returns. That call blocks in a modal loop, so the action that closes the dialog
// is registered before it. Choosing an entry takes two steps here: setCurrentIndex moves the box,
// but Qt emits activated only for a user's choice, so it is emitted by hand. Indexes count from 0
// and revisions from 1, so index 11 is revision 12.
void choose(frmSelMa &form, int index)
{
    form.ComboA->setCurrentIndex(index);
    emit form.ComboA->activated(index);
}

} // namespace

TEST(MajorRevision, EveryWayOutGivesItsAnswer)
{
    const struct {
        const char *name;
        std::function<void(frmSelMa &)> drive;
        const char *expected;
    } cases[] = {
        {"OK untouched", [](frmSelMa &f) { f.cmdOK->click(); }, "1"},
        {"12 and OK", [](frmSelMa &f) { choose(f, 11); f.cmdOK->click(); }, "12"},
        {"Cancel", [](frmSelMa &f) { choose(f, 11); f.cmdCancel->click(); }, "XXXX"},
        // Escape leaves the revision chosen in the list standing, as OK does.
        {"5 and Escape", [](frmSelMa &f) { choose(f, 4); QTest::keyClick(f.ComboA, Qt::Key_Escape); }, "5"},
        {"Escape untouched", [](frmSelMa &f) { QTest::keyClick(f.ComboA, Qt::Key_Escape); }, "1"},
        // Typed text is no choice, even where the box completes it to an
        // entry and Enter or Escape follows.
        {"typed text does not count",
         [](frmSelMa &f) {
             // Sets revision 3 first, so that the answer shows whether the typed 33, itself an
             // entry of the list, replaced it.
             choose(f, 2);
             f.ComboA->lineEdit()->selectAll();
             QTest::keyClicks(f.ComboA->lineEdit(), QStringLiteral("33"));
             QTest::keyClick(f.ComboA->lineEdit(), Qt::Key_Return);
             QTest::keyClick(f.ComboA, Qt::Key_Escape);
         },
         "3"},
        {"an arrow key after typing chooses",
         [](frmSelMa &f) {
             // Down steps from the entry still current, index 0, to index 1. The answer is
             // therefore 2 and not 8, the entry after the typed 7.
             QTest::keyClicks(f.ComboA->lineEdit(), QStringLiteral("7"));
             QTest::keyClick(f.ComboA, Qt::Key_Down);
             f.cmdOK->click();
         },
         "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // The cast relies on the name: only a frmSelMa may be handed to this script.
        dialogs.expectModal("frmSelMa", [&c](QDialog &w) { c.drive(static_cast<frmSelMa &>(w)); });
        EXPECT_EQ(askMajorRevision(QStringLiteral("5120-IB16"), nullptr), QString::fromLatin1(c.expected));
    }
}

// The close box, as the desktop sends it to the dialog in its own modal
// loop, closes it with the revision chosen in the list: it is no Cancel.
TEST(MajorRevision, TheCloseBoxKeepsTheChosenRevision)
{
    testsupport::OnScreenModals screen;
    screen.when("frmSelMa", [](QWidget &w) {
        auto &form = static_cast<frmSelMa &>(w);
        // Three steps down from index 0 reach index 3, revision 4, which differs from the
        // untouched answer of 1.
        for (int i = 0; i < 3; ++i)
            testsupport::OnScreenModals::key(*form.ComboA, Qt::Key_Down);
        ASSERT_NE(w.windowHandle(), nullptr);
        // Closing the native window sends the dialog a close event, a different path from clicking
        // cmdCancel, which gives "XXXX".
        w.windowHandle()->close();
    });
    EXPECT_EQ(askMajorRevision(QStringLiteral("5120-IB16"), nullptr), QStringLiteral("4"));
    EXPECT_EQ(screen.stepsLeft(), 0);
}

TEST(MajorRevision, OffersOneToNinetyNineAndNamesTheModule)
{
    // Built directly and not run modally, so its controls can be read without a script to close
    // it.
    frmSelMa form(QStringLiteral("5120-IB16"), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Major Revision"));
    EXPECT_EQ(form.lblSelect->text(), QStringLiteral("Select major revision for the 5120-IB16 module favorite."));
    // Plain text keeps a module name from being read as markup.
    EXPECT_EQ(form.lblSelect->textFormat(), Qt::PlainText);
    ASSERT_EQ(form.ComboA->count(), 99);
    EXPECT_EQ(form.ComboA->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(form.ComboA->itemText(98), QStringLiteral("99"));
    EXPECT_EQ(form.ComboA->currentIndex(), 0);
    EXPECT_EQ(form.choice().ChosenRev, QStringLiteral("1"));

    MajorRevisionChoice choice;
    // The valid indexes are 0 to 98. Index 99 would mean revision 100 and -1 revision 0; both are
    // ignored and the starting "1" stands.
    choice.choose(99);
    choice.choose(-1);
    EXPECT_EQ(choice.ChosenRev, QStringLiteral("1")) << "no 0 and no 100";

    // Has to exist before the Help click, since the request is read back from it.
    ScriptedDialogs dialogs;
    form.cmdHelp->click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, QStringLiteral("ru5000/Create_Modules.htm"));

    form.show();
    ASSERT_TRUE(form.grab().toImage().save(QDir::current().filePath("select-major-revision.png")));
}
