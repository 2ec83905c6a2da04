// The module catalog and the node layout of its two trees, which the find
// dialog and the favourites file depend on.

#include "simulator/process/windows/iomodules/modulecatalog.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnholt::iomodules;

namespace {

// Checks the module catalog against the two node lists built from it, one grouped by category and
// one under the vendor. The first test goes through the entries and cuts their texts back into
// number and description; the others take the finished lists and check order, parents and
// positions. Node positions in the tables here are one-based while the vectors are zero-based, so
// node 7 is element 6.
const QString kThreeBlanks = QStringLiteral("   ");

// Gives the one-based position of a key in either node list, not just the category one. A missing
// key gives 0, which no node can have, so a lost module shows up as a wrong position.
int categoryIndexOf(const std::vector<CatalogNode> &nodes, const QString &key)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].key == key)
            return int(i) + 1;
    return 0;
}

} // namespace

TEST(ModuleCatalog, EveryEntryKeepsTheLayoutTheTreesRelyOn)
{
    const auto catalog = ModuleCatalog();
    ASSERT_EQ(catalog.size(), 109u);
    QSet<QString> keys;
    QSet<int> vendorNodes;
    for (const CatalogEntry &entry : catalog) {
        const QString number = QString::fromLatin1(entry.catalogNumber);
        const QString description = QString::fromLatin1(entry.description);
        SCOPED_TRACE(number.toStdString());
        keys.insert(number);
        vendorNodes.insert(entry.vendorNode);

        // The number is padded to 22 characters, the description has room for 58, a blank follows
        // at index 80, and the 13 characters of the vendor from index 81 make 94.
        const QString byCategory = categoryNodeText(entry);
        EXPECT_EQ(byCategory.size(), 94);
        EXPECT_EQ(byCategory.indexOf(kVendor), 81) << "the vendor begins at character 82";
        EXPECT_EQ(byCategory.left(byCategory.indexOf(kThreeBlanks)), number);
        EXPECT_EQ(byCategory.mid(81), kVendor);

        // Same first two columns, but no padding or vendor at the end. The first run of three
        // blanks has to end the number, so a number can take at most 19 of its 22 columns.
        const QString byVendor = vendorNodeText(entry);
        EXPECT_FALSE(byVendor.contains(kVendor));
        EXPECT_EQ(byVendor.left(byVendor.indexOf(kThreeBlanks)), number);
        EXPECT_EQ(byVendor.mid(22), description) << "nothing after the description";
        EXPECT_GT(byVendor.size(), 20);

        // One splitter serves both layouts, so it has to drop the vendor and the padding before it
        // from the category text.
        for (const QString &text : {byCategory, byVendor}) {
            const ModuleFields fields = splitModuleText(text);
            EXPECT_EQ(fields.catalogNumber, number);
            EXPECT_EQ(fields.description, description);
        }
        EXPECT_FALSE(description.contains(QStringLiteral("  ")));
        EXPECT_EQ(description, description.trimmed());
    }
    EXPECT_EQ(keys.size(), 109) << "catalog numbers are unique";
    // 109 different values from 2 to 110 leave no gap; position 1 belongs to the vendor's own
    // node.
    EXPECT_EQ(vendorNodes.size(), 109);
    EXPECT_EQ(*std::min_element(vendorNodes.begin(), vendorNodes.end()), 2);
    EXPECT_EQ(*std::max_element(vendorNodes.begin(), vendorNodes.end()), 110);
}

TEST(ModuleCatalog, VendorOrderIsByCharacterCodeWithTheDcsInterfaceFirst)
{
    const std::vector<CatalogNode> nodes = vendorTreeNodes();
    ASSERT_EQ(nodes.size(), 110u);
    EXPECT_EQ(nodes[0].key, kVendor);
    EXPECT_EQ(nodes[0].text, kVendor);
    EXPECT_EQ(nodes[1].key, QStringLiteral("56AMXN"));
    EXPECT_EQ(nodes[109].key, QStringLiteral("Emulator"));
    // Starts at the third node because 56AMXN stands out of order at the top: by code 5120-IF8
    // would come before it, "1" being less than "6". The strict comparison also rules out equal
    // neighbours.
    for (size_t i = 2; i + 1 < nodes.size(); ++i) {
        // QString compares by UTF-16 code unit: the character code order.
        EXPECT_LT(nodes[i].key, nodes[i + 1].key) << "after " << nodes[i].key.toStdString();
        EXPECT_EQ(nodes[i].parentKey, kVendor);
    }
}

TEST(ModuleCatalog, CategoryTreeHoldsEachCategoryBeforeItsModules)
{
    const std::vector<CatalogNode> nodes = categoryTreeNodes();
    ASSERT_EQ(nodes.size(), 117u);
    // Modules follow directly on their category, so the next category stands at node + modules +
    // 1: Analog at 1 with 15 modules puts Communications at 17. 8 categories and 109 modules make
    // the 117 nodes.
    const struct {
        const char *category;
        int node;
        int modules;
    } categories[] = {{"Analog", 1, 15},  {"Communications", 17, 24}, {"Controllers", 42, 13}, {"Digital", 56, 39},
                      {"Drives", 96, 6},  {"Motion", 103, 7},         {"Other", 111, 1},       {"Specialty", 113, 4}};
    for (const auto &c : categories) {
        SCOPED_TRACE(c.category);
        const CatalogNode &node = nodes[size_t(c.node - 1)];
        EXPECT_EQ(node.key, QString::fromLatin1(c.category));
        EXPECT_EQ(node.text, node.key);
        EXPECT_TRUE(node.parentKey.isEmpty());
        EXPECT_LE(node.text.size(), 14);
        EXPECT_FALSE(node.text.contains(kThreeBlanks));
        for (int i = 1; i <= c.modules; ++i) {
            const CatalogNode &module = nodes[size_t(c.node - 1 + i)];
            EXPECT_EQ(module.parentKey, node.key);
            EXPECT_TRUE(module.text.contains(kVendor)) << "a module node is told by its vendor column";
        }
    }
    EXPECT_EQ(nodes[111].key, QStringLiteral("5120-MODULE")) << "the one module under Other";
}

TEST(ModuleCatalog, SpotChecksOfNodeIndexes)
{
    const std::vector<CatalogNode> byCategory = categoryTreeNodes();
    const std::vector<CatalogNode> byVendor = vendorTreeNodes();
    const struct {
        const char *key;
        int categoryNode;
        int vendorNode;
    } spots[] = {{"56AMXN", 18, 2}, {"5120-IF8", 7, 50}, {"5120-OB16IS", 83, 89}, {"Emulator", 55, 110}};
    for (const auto &spot : spots) {
        SCOPED_TRACE(spot.key);
        const QString key = QString::fromLatin1(spot.key);
        EXPECT_EQ(categoryIndexOf(byCategory, key), spot.categoryNode);
        EXPECT_EQ(categoryIndexOf(byVendor, key), spot.vendorNode);
    }
    // 8 characters and 14 blanks make 22, the description's 51 lead to 73, and 8 more blanks reach
    // the vendor at index 81.
    EXPECT_EQ(byCategory[6].text, QStringLiteral("5120-IF8") + QString(14, QLatin1Char(' '))
                                      + QStringLiteral("8 Channel Non-Isolated Voltage/Current Analog Input")
                                      + QString(8, QLatin1Char(' ')) + kVendor);
    EXPECT_EQ(byVendor[1].text, QStringLiteral("56AMXN") + QString(16, QLatin1Char(' ')) + QStringLiteral("DCSNet Interface"));
    // The longest description leaves a single blank before the vendor.
    EXPECT_EQ(byCategory[82].text.mid(80, 1 + kVendor.size()), QStringLiteral(" ") + kVendor);
    // Element 82 is 5120-OB16IS, whose description fills columns 22 to 79 completely. A longer one
    // would push the vendor off index 81.
    EXPECT_EQ(byCategory[82].text.mid(22, 58).trimmed().size(), 58);
}
