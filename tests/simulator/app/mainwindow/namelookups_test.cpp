// The small lookups the main window offers many windows: a tag rename
// carried into the alias table, and whether a name is a user-defined data
// type.

#include "simulator/app/mainwindow/namelookups.h"

#include "simulator/state/projecttables.h"
#include "simulator/tags/values/symbols.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(NameLookups, ReplaceAliasRenamesNamesAndTheirPaths)
{
    SymbolTable symbols;
    symbols.append("Level", "Tank");        // alias of the renamed tag
    symbols.append("Tank", "Reservoir");    // the renamed tag is itself an alias
    symbols.append("Done", "Tank.3");       // a bit
    symbols.append("Pre", "Tank[2].PRE");   // an element's member
    symbols.append("Other", "Tank1");       // a longer name stays
    symbols.append("tankAlias", "tank");    // letter case counts
    ReplaceAlias(symbols, " Tank ", "Vessel ");
    const QStringList expected[] = {{"Level", "Vessel"}, {"Vessel", "Reservoir"}, {"Done", "Vessel.3"},
                                    {"Pre", "Vessel[2].PRE"}, {"Other", "Tank1"}, {"tankAlias", "tank"}};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(symbols[i].AliasName, expected[i - 1][0]) << i;
        EXPECT_EQ(symbols[i].BaseTag, expected[i - 1][1]) << i;
    }
    EXPECT_EQ(symbols.byBase("Vessel").size(), 1u) << "the index follows";
}

TEST(NameLookups, ReplaceAliasFollowsWhateverNameTheViewTook)
{
    // The tag is already renamed when this runs: the aliases follow it, so
    // none is left naming a tag that no longer exists.
    SymbolTable symbols;
    symbols.append("Level", "Tank");
    QString from = QStringLiteral("Tank");
    for (const char *to : {"A__B", "Tank_", "_Vessel"}) {
        ReplaceAlias(symbols, from, to);
        EXPECT_EQ(symbols[1].BaseTag, to) << to;
        from = QString::fromLatin1(to);
    }
    ReplaceAlias(symbols, "", "X");
    EXPECT_EQ(symbols[1].AliasName, "Level") << "an empty old name renames nothing";
}

TEST(NameLookups, IsUDTNameIsExact)
{
    TypeTables types;
    types.UDTData.resize(3);
    types.UDTData[1][udtfield::Name] = QStringLiteral("Recipe");
    types.UDTData[2][udtfield::Name] = QString(); // a member row
    EXPECT_TRUE(IsUDTName(types, "Recipe"));
    EXPECT_FALSE(IsUDTName(types, "RECIPE"));
    EXPECT_FALSE(IsUDTName(types, ""));
    EXPECT_FALSE(IsUDTName(types, "Recip"));
}

} // namespace
} // namespace varnholt
