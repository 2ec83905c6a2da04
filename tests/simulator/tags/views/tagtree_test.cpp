#include "simulator/tags/views/tagtree.h"
#include "tagviewsfixture.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

class TagTreeTest : public TagViewsFixture {};

struct ToggleCase {
    const char *name;
    std::vector<const char *> clicks; // in order
    int level;
    const char *path;
    const char *expected; // ClickedN of that row afterwards ("<null>" when never written)
};

TEST_F(TagTreeTest, ToggleTable)
{
    const std::vector<ToggleCase> cases = {
        {"expand base", {"Counter"}, 0, "Counter", "88"},
        {"expand base shows members", {"Counter"}, 1, "Counter.0", "1"},
        {"collapse base", {"Counter", "Counter"}, 0, "Counter", ""},
        {"collapse hides members", {"Counter", "Counter"}, 1, "Counter.1", ""},
        {"blanks around the path", {"    Counter  "}, 0, "Counter", "88"},
        {"expand element", {"Arr", "Arr[0]"}, 1, "Arr[0]", "-1"},
        {"element's bits shown", {"Arr", "Arr[0]"}, 2, "Arr[0].0", "2"},
        {"collapse element", {"Arr", "Arr[0]", "Arr[0]"}, 1, "Arr[0]", "1"},
        {"collapse element hides bits", {"Arr", "Arr[0]", "Arr[0]"}, 2, "Arr[0].0", ""},
        {"element without members", {"Arr", "Arr[1]"}, 1, "Arr[1]", "1"},
        {"base without members", {"real1"}, 0, "real1", "<null>"},
        {"level 3 opens level 4", {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C"}, 4, "Deep.A.B.C.D", "4"},
        {"level 3 marked open", {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C"}, 3, "Deep.A.B.C", "-3"},
        {"level 4 opens its bits", {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D"}, 4, "Deep.A.B.C.D", "-4"},
        {"level 5 bits shown", {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D"}, 5, "Deep.A.B.C.D.1", "5"},
        {"level 4 closes its bits",
         {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D", "Deep.A.B.C.D"}, 5, "Deep.A.B.C.D.0", ""},
        {"a bit opens nothing",
         {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D", "Deep.A.B.C.D.0"}, 5, "Deep.A.B.C.D.0", "5"},
        {"collapse base clears every level",
         {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep"}, 4, "Deep.A.B.C.D", ""},
        {"collapse base clears the bits",
         {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D", "Deep"}, 5, "Deep.A.B.C.D.0", ""},
        {"reopen shows direct members only",
         {"Deep", "Deep.A", "Deep.A.B", "Deep", "Deep"}, 2, "Deep.A.B", ""},
        {"reopen keeps member closed", {"Deep", "Deep.A", "Deep", "Deep"}, 1, "Deep.A", "1"},
        {"path with a quote", {"Count'er"}, 0, "Counter", "<null>"},
        {"unknown path", {"Nothing"}, 0, "Counter", "<null>"},
    };
    for (const ToggleCase &tc : cases) {
        SCOPED_TRACE(tc.name);
        ASSERT_TRUE(db.exec(QStringLiteral("BEGIN")));
        for (const char *click : tc.clicks)
            ASSERT_TRUE(ToggleTagRow(db, QString::fromLatin1(click)).status.ok);
        EXPECT_EQ(clicked(tc.level, QString::fromLatin1(tc.path)), QString::fromLatin1(tc.expected));
        ASSERT_TRUE(db.exec(QStringLiteral("ROLLBACK")));
    }
}

// The tag views open a path in every scope at once; the tag picker, listing
// two scopes side by side, opens a row in its own scope only.
TEST_F(TagTreeTest, ViewsToggleAPathInEveryScopeThePickerInOne)
{
    struct Click {
        const char *scope; // nullptr: the tag views' toggle
        const char *path;
    };
    struct Case {
        const char *name;
        std::vector<Click> clicks;
        int level;
        const char *path;
        const char *scope;
        const char *expected;
    };
    const char *ctrl = "CONTRFLAGX45BZ";
    const char *prog = "MainProgram";
    const std::vector<Case> cases = {
        {"opened in the controller, open in the program", {{nullptr, "Counter"}}, 0, "Counter", prog, "88"},
        {"the program's members shown", {{nullptr, "Counter"}}, 1, "Counter.1", prog, "1"},
        {"the controller's own row open", {{nullptr, "Counter"}}, 0, "Counter", ctrl, "88"},
        {"closed again in both", {{nullptr, "Counter"}, {nullptr, "Counter"}}, 0, "Counter", prog, ""},
        {"members hidden in both", {{nullptr, "Counter"}, {nullptr, "Counter"}}, 1, "Counter.0", prog, ""},
        {"open in one scope: the click closes", {{prog, "Counter"}, {nullptr, "Counter"}}, 0, "Counter", ctrl, ""},
        {"a path of one scope only", {{nullptr, "T1"}}, 1, "T1.PRE", ctrl, "1"},
        {"picker: the program's row opens", {{prog, "Counter"}}, 0, "Counter", prog, "88"},
        {"picker: the controller's stays", {{prog, "Counter"}}, 0, "Counter", ctrl, "<null>"},
        {"picker: its members stay hidden", {{prog, "Counter"}}, 1, "Counter.0", ctrl, "<null>"},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        ASSERT_TRUE(db.exec(QStringLiteral("BEGIN")));
        for (const Click &c : tc.clicks) {
            const QString path = QString::fromLatin1(c.path);
            const ToggleResult r = c.scope ? ToggleTagRow(db, QString::fromLatin1(c.scope), path) : ToggleTagRow(db, path);
            ASSERT_TRUE(r.status.ok);
        }
        EXPECT_EQ(clicked(tc.level, QString::fromLatin1(tc.path), QString::fromLatin1(tc.scope)),
                  QString::fromLatin1(tc.expected));
        ASSERT_TRUE(db.exec(QStringLiteral("ROLLBACK")));
    }
    EXPECT_EQ(ToggleTagRow(db, QStringLiteral("Counter")).outcome, ToggleOutcome::Expanded);
    EXPECT_EQ(visible(kProg), (QStringList{"Counter", "Counter.0", "Counter.1"}));
    EXPECT_EQ(ToggleTagRow(db, kProg, QStringLiteral("real1")).outcome, ToggleOutcome::NotFound);
}

TEST_F(TagTreeTest, ToggleReportsDatabaseFailure)
{
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Table01 BEGIN "
                                       "SELECT RAISE(ABORT, 'refused'); END")));
    const ToggleResult r = ToggleTagRow(db, QStringLiteral("Counter"));
    EXPECT_FALSE(r.status.ok);
    // One transaction: the base row's mark went back with the refused member update.
    EXPECT_EQ(clicked(0, QStringLiteral("Counter")), QStringLiteral("<null>"));
}

TEST_F(TagTreeTest, QueryListsScopeParentsFirstAndHidesCutRows)
{
    EXPECT_EQ(visible(), (QStringList{"Arr", "Counter", "Deep", "Local:1:I", "OutBit", "real1", "T1"}));
    EXPECT_EQ(visible(kProg), (QStringList{"Counter"}));
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Arr")).status);
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Arr[0]")).status);
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral(" ") + kCutTagMarker).status);
    EXPECT_EQ(visible(), (QStringList{"Arr", "Arr[0]", "Arr[0].0", "Arr[1]", "Arr[2]", "Counter", "Deep",
                                      "Local:1:I", "OutBit", "real1", "T1"}));
    EXPECT_EQ(visible(kProg), (QStringList{"Counter"}));
}

TEST_F(TagTreeTest, FilterRestrictsBaseTagsOnly)
{
    // The open array's elements stay listed whatever the filter says of the array.
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Arr")).status);
    TagFilter dints;
    dints.TypeNames = {QStringLiteral("DINT")};
    EXPECT_EQ(visible(kControllerScope, dints), (QStringList{"Arr", "Arr[0]", "Arr[1]", "Arr[2]", "Counter"}));
    TagFilter timers;
    timers.TypeNames = {QStringLiteral("timer"), QStringLiteral("REAL")};
    EXPECT_EQ(visible(kControllerScope, timers), (QStringList{"Arr[0]", "Arr[1]", "Arr[2]", "real1", "T1"}));
    TagFilter forced;
    forced.CanBeForced = true;
    EXPECT_EQ(visible(kControllerScope, forced), (QStringList{"Arr[0]", "Arr[1]", "Arr[2]", "Local:1:I", "OutBit"}));
    forced.TypeNames = {QStringLiteral("BOOL")};
    EXPECT_EQ(visible(kControllerScope, forced), (QStringList{"Arr[0]", "Arr[1]", "Arr[2]", "OutBit"}));
}

TEST_F(TagTreeTest, FilterTypeIsAValueNotStatementText)
{
    TagFilter quote;
    quote.TypeNames = {QStringLiteral("O'Brien"), QStringLiteral("x') OR 1=1 OR ('")};
    EXPECT_EQ(visible(kControllerScope, quote), QStringList{});
    addRow(0, QStringLiteral("Pat"), {{"ProgName", kControllerScope}, {"DataType", "O'Brien"}, {"Name", "pat"}});
    EXPECT_EQ(visible(kControllerScope, quote), QStringList{"Pat"});
}

} // namespace
} // namespace varnholt::testing
