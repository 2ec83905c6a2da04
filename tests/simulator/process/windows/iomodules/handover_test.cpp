// The hand-over rule on its own: (tab, selection) to type and revision texts.

#include "simulator/process/windows/iomodules/handover.h"
#include "simulator/process/windows/iomodules/modulecatalog.h"

#include <gtest/gtest.h>

using namespace varnholt::iomodules;

// Checks which texts go on when a module is chosen, from a tree node or from a favourite. Real
// node texts from the catalog feed the tree cases, so the cut before the vendor is tried on the
// true column layout. An empty optional means that nothing is handed on.
TEST(HandOver, FromTheTreesOnlyModuleNodesAreHandedOn)
{
    const QString byCategory = categoryTreeNodes()[6].text; // 5120-IF8
    const QString byVendor = vendorTreeNodes()[49].text;    // 5120-IF8
    // The flag in TreeSelection tells a module node from a category or vendor node. A category
    // text is cut at 81 characters, just before the vendor, while a vendor-tree text has no such
    // column and passes whole.
    const struct {
        const char *name;
        int tab;
        std::optional<TreeSelection> selection;
        std::optional<QString> typeText;
    } cases[] = {
        {"nothing selected", 0, std::nullopt, std::nullopt},
        {"category node", 0, TreeSelection{"Analog", false}, std::nullopt},
        {"module by category", 0, TreeSelection{byCategory, true}, byCategory.left(81)},
        {"vendor node", 1, TreeSelection{kVendor, false}, std::nullopt},
        {"module by vendor", 1, TreeSelection{byVendor, true}, byVendor},
        {"a tree on the favourites tab", 2, TreeSelection{byVendor, true}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ModuleHandOver> handed = handOverFromTree(c.tab, c.selection);
        // Stops the case on a mismatch, so the expected text below is not read from an empty
        // optional.
        ASSERT_EQ(handed.has_value(), c.typeText.has_value());
        if (handed) {
            EXPECT_EQ(handed->typeText, *c.typeText);
            EXPECT_FALSE(handed->revision) << "New Module keeps its own revision";
        }
    }
    EXPECT_EQ(byCategory.left(81).size(), 81);
    // The cut does not trim: this description ends at 22 + 51 = 73, and the 8 blanks up to 81 stay
    // in the text.
    EXPECT_TRUE(byCategory.left(81).endsWith(QStringLiteral("        ")));
}

TEST(HandOver, AFavouriteHandsItsDescriptionAloneAndItsRevision)
{
    const Favorite favorite{"5120-CN2/B", "3", "5120 ControlNet Bridge"};
    const std::optional<ModuleHandOver> handed = handOverFromFavorite(&favorite);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->typeText, QStringLiteral("5120 ControlNet Bridge"));
    EXPECT_EQ(handed->revision, QStringLiteral("3"));
    // A null pointer is a valid argument and gives an empty result, so callers need no check of
    // their own.
    EXPECT_FALSE(handOverFromFavorite(nullptr)) << "header row or empty list";
}
