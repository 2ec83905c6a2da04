/*
 * Checks the data behind the Search Item Browser without opening a window. searchItemNodes builds
 * the catalogue in a grouped and a flat view, and nodeWord and nodePick take from a node the word
 * to match and the text to hand on. completionPrefix and completeIn turn a typed character into a
 * row, and searchScopeQuery turns a scope entry into a query rule.
 */
#include "simulator/ladder/search/languageelementcatalog.h"
#include "simulator/ladder/tagpicker/searchitem.h"
#include "tests/simulator/ladder/search/elementfakes.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

using namespace varnholt::tagpicker;

TEST(SearchItemCatalogue, IndexesAndPicksOfBothViews)
{
    TypeTables tables;
    addAOI(tables, "Debug", "Named like a group");
    const ElementNodes grouped = searchItemNodes(tables, true);
    // The cases below read up to index 204, so a shorter list has to stop the test here.
    ASSERT_GE(grouped.size(), 204u);
    // Indexes count from 1 in the browser.
    struct Case {
        int index;
        const char *word;
        std::optional<QString> pick;
    };
    // A structural node picks nothing, while a group picks its first word, as "Add-On" shows.
    // nodePick counts from 0, hence the index - 1.
    const std::vector<Case> cases = {
        {1, "Rung", std::nullopt},          {3, "Branch", std::nullopt}, // "Branch Level": structural
        {4, "Alarms", QStringLiteral("Alarms")},        {5, "ALMD", QStringLiteral("ALMD")},
        {203, "Add-On", QStringLiteral("Add-On")},      {204, "Debug", QStringLiteral("Debug")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const ElementNode &node = grouped[std::size_t(c.index - 1)];
        EXPECT_EQ(nodeWord(node), QString::fromLatin1(c.word));
        EXPECT_EQ(nodePick(grouped, c.index - 1), c.pick);
    }
    EXPECT_TRUE(grouped[0].grey && grouped[1].grey && grouped[2].grey);
    EXPECT_EQ(grouped[4].text, QStringLiteral("ALMD") + QString(40, u' ') + QStringLiteral("Digital Alarm"));
    const auto program = std::find_if(grouped.begin(), grouped.end(),
                                      [](const ElementNode &n) { return n.text == u"Program Control"; });
    ASSERT_NE(program, grouped.end());
    EXPECT_EQ(nodePick(grouped, int(program - grouped.begin())), QStringLiteral("Program"))
        << "a group hands on its first word";

    const ElementNodes flat = searchItemNodes(tables, false);
    ASSERT_EQ(flat.size(), 175u);
    EXPECT_EQ(nodeWord(flat[3]), QStringLiteral("ABL"));
    EXPECT_EQ(nodeWord(flat.back()), QStringLiteral("XPY"));
    QStringList words;
    for (const ElementNode &n : flat)
        words << nodeWord(n);
    // The order isn't strictly alphabetical, and it matters because completion takes the first
    // match: typing MAH reaches MAHD.
    EXPECT_LT(words.indexOf(QStringLiteral("MAHD")), words.indexOf(QStringLiteral("MAH")));
    EXPECT_FALSE(words.contains(QStringLiteral("Debug"))) << "Add-On Instructions only in the grouped view";
}

TEST(SearchItemCompletion, Table)
{
    const QStringList tags{QStringLiteral("    Counter"), QStringLiteral("        Counter.0"), QStringLiteral("Local:1:I"),
                           QStringLiteral("real1")};
    struct Case {
        const char *name;
        const char *text;
        int selection;
        QChar typed;
        std::optional<int> row;
    };
    // The number is the length of the selected tail, which the typed character replaces: "Counter"
    // with 6 selected leaves "C", so o looks for "Co". Blanks that indent a tag are ignored in the
    // comparison.
    const std::vector<Case> cases = {
        {"first letter, either case", "", 0, u'c', 0},
        {"next character keeps it", "Counter", 6, u'o', 0},
        {"dot reaches the member", "Counter", 0, u'.', 1},
        {"colon takes part", "Local", 0, u':', 2},
        {"blank box starts afresh", "   ", 3, u'R', 3},
        {"no match", "", 0, u'z', std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString prefix = completionPrefix(QString::fromLatin1(c.text), c.selection);
        EXPECT_EQ(completeIn(tags, prefix, c.typed), c.row);
    }
    // These characters go into the box without a search.
    for (QChar ch : {u'[', u',', u' ', u'\b'})
        EXPECT_FALSE(completesWith(ch));
    for (QChar ch : {u'a', u'Z', u'0', u'_', u':', u'.'})
        EXPECT_TRUE(completesWith(ch));
}

TEST(SearchItemScopes, EntriesAndQueries)
{
    // The empty program name gets no entry, so Mixer, third in the list given, becomes entry 2.
    const QStringList entries = searchScopeEntries(QStringLiteral("Plant"), {QStringLiteral("Main"), QString(),
                                                                              QStringLiteral("Mixer")});
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Plant (controller)"), QStringLiteral("Main"), QStringLiteral("Mixer")}));
    EXPECT_EQ(searchScopeQuery(0, entries).rule, ScopeRule::ControllerOnly);
    for (int program : {1, 2})
        EXPECT_EQ(searchScopeQuery(program, entries).rule, ScopeRule::AnyProgram)
            << "every program entry lists the program tags of all programs";
}

} // namespace
} // namespace varnholt::testing
