// The tag filter without its window: the node list and its rows, the marks
// and pictures, the filter and summary OK makes, the text form and its
// reading back, and what the filter does to a grid query.

#include "simulator/tags/filter/tagfiltermodel.h"
#include "tests/simulator/tags/views/tagviewsfixture.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace varnholt {
inline void PrintTo(const TagFilter &f, std::ostream *os)
{
    *os << (f.CanBeForced ? "{forced; " : "{") << f.TypeNames.join(u", ").toStdString() << "}";
}
} // namespace varnholt

namespace varnholt::testing {
namespace {

using C = FilterCategory;
using P = CategoryPicture;

TypeTables typesWith(const QStringList &udts, const QStringList &aois)
{
    TypeTables t;
    for (const QString &u : udts) {
        UDTRow header{};
        header[udtfield::Name] = u;
        t.UDTData.push_back(header);
        t.UDTData.push_back(UDTRow{}); // a member row: no name in field 0
    }
    for (const QString &a : aois) {
        AOIDefnRow row{};
        row[defnfield::Name] = a;
        t.AOIDefns.push_back(row);
    }
    return t;
}

// The node index of a type in a category.
int nodeOf(const TagFilterModel &m, C c, const QString &text)
{
    const FilterCategoryState &s = m.category(c);
    for (int n = s.Start + 1; n < s.Start + s.Count; ++n)
        if (m.nodes()[std::size_t(n)].text == text)
            return n;
    ADD_FAILURE() << "no node " << text.toStdString();
    return -1;
}

// Opens the category and ticks the named types through their rows.
void tick(TagFilterModel &m, C c, const QStringList &names)
{
    m.setExpanded(c, true);
    for (const QString &n : names)
        m.checkClick(m.rowOfNode(nodeOf(m, c, n)), true);
}


TEST(TagFilterClause, SelectionAndFilterOnGiveTextFilterAndSummary)
{
    struct Case {
        const char *name;
        std::function<void(TagFilterModel &)> select;
        FilterOn on;
        QString dt;
        QString summary;
    };
    const auto bools = [](TagFilterModel &m) { tick(m, C::Predefined, {"BOOL"}); };
    const auto boolDint = [](TagFilterModel &m) { tick(m, C::Predefined, {"BOOL", "DINT"}); };
    const auto everything = [](TagFilterModel &m) {
        for (int c = 0; c < kFilterCategoryCount; ++c)
            m.pictureClick(C(c));
    };
    const auto categoryOnly = [](TagFilterModel &m) { m.pictureClick(C::AddOnDefined); }; // no instructions
    const QString predefinedTerms = QStringLiteral(
        "AND ((DataType0>='BOOL' AND DataType0<'BOOL]') OR (DataType0>='CONTROL' AND DataType0<'CONTROL]') OR "
        "(DataType0>='COUNTER' AND DataType0<'COUNTER]') OR (DataType0>='DINT' AND DataType0<'DINT]') OR "
        "(DataType0>='INT' AND DataType0<'INT]') OR (DataType0>='REAL' AND DataType0<'REAL]') OR "
        "(DataType0>='SINT' AND DataType0<'SINT]') OR (DataType0>='TIMER' AND DataType0<'TIMER]') )");
    const Case cases[] = {
        {"nothing", [](TagFilterModel &) {}, FilterOn::All, QString(), "Show All"},
        // Can Be Forced narrows the types chosen: alone it filters nothing.
        {"nothing, Can Be Forced", [](TagFilterModel &) {}, FilterOn::CanBeForced, QString(), "Show All"},
        {"everything", everything, FilterOn::Consumed, QString(), "Show All"},
        {"everything, Can Be Forced", everything, FilterOn::CanBeForced, QString(), "Show All"},
        {"BOOL", bools, FilterOn::All, "AND ((DataType0>='BOOL' AND DataType0<'BOOL]') )", "BOOL"},
        {"BOOL Unused", bools, FilterOn::Unused, "AND ((DataType0>='BOOL' AND DataType0<'BOOL]') )", "BOOL"},
        {"BOOL Produced", bools, FilterOn::Produced, "AND ((DataType0>='BOOL' AND DataType0<'BOOL]') )", "BOOL"},
        {"BOOL DINT forced", boolDint, FilterOn::CanBeForced,
         "AND ((Tagname>='Local:' AND Tagname<'LocalZ') OR (AliasFor0>='Local:' AND AliasFor0<'LocalZ')) AND "
         "((DataType0>='BOOL' AND DataType0<'BOOL]') OR (DataType0>='DINT' AND DataType0<'DINT]') )",
         "BOOL, DINT"},
        {"Predefined picture", [](TagFilterModel &m) { m.pictureClick(C::Predefined); }, FilterOn::All,
         predefinedTerms, "BOOL, CONTROL, COUNTER, DINT, INT, REAL, SINT, TIMER"},
        {"category only", categoryOnly, FilterOn::All, QString(), QString()},
        {"category only, Can Be Forced", categoryOnly, FilterOn::CanBeForced, "AND " + canBeForcedClause(), "Can Be Forced"},
        {"a quote", [](TagFilterModel &m) { tick(m, C::UserDefined, {"O'Brien"}); }, FilterOn::All,
         "AND ((DataType0>='O''Brien' AND DataType0<'O''Brien]') )", "O'Brien"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TagFilterModel m;
        m.FillDataTypeTree(typesWith({"O'Brien"}, {}), {});
        c.select(m);
        m.setFilterOn(c.on);
        const TagFilter f = m.result();
        EXPECT_EQ(renderDTString(f), c.dt);
        EXPECT_EQ(m.summary(), c.summary);
        EXPECT_EQ(parseDTString(renderDTString(f)), f);
    }
}

TEST(TagFilterClause, TextFormReadsBackEveryName)
{
    const TagFilter cases[] = {
        {},
        {true, {}},
        {false, {QStringLiteral("BOOL")}},
        {true, {QStringLiteral("O'Brien"), QStringLiteral("''x'"), QStringLiteral("KM:5120_DI:C:0")}},
        {false, {QStringLiteral("Pump"), QStringLiteral("Pump")}},
    };
    for (const TagFilter &f : cases) {
        SCOPED_TRACE(renderDTString(f).toStdString());
        EXPECT_EQ(parseDTString(renderDTString(f)), f);
    }
}

TEST(TagFilterPane, NodesRowsAndOpening)
{
    TagFilterModel m;
    m.FillDataTypeTree(typesWith({}, {}), {});
    EXPECT_EQ(m.nodeCount(), 28);
    EXPECT_EQ(m.rowCount(), 5);
    for (int c = 0; c < kFilterCategoryCount; ++c) {
        EXPECT_EQ(m.category(C(c)).Row, c);
        EXPECT_EQ(m.category(C(c)).Picture, P::Def);
    }
    EXPECT_FALSE(m.clearEnabled());
    for (int c = 0; c < kFilterCategoryCount; ++c)
        m.setExpanded(C(c), true);
    EXPECT_EQ(m.rowCount(), 28);
    EXPECT_EQ(m.nodeOfRow(27), 27);
    EXPECT_EQ(m.nodes()[27].text, QStringLiteral("KM:5120_OF4_Float:O:0"));

    // Opening User-Defined with three types moves Strings from row 1 to row 4, and back.
    TagFilterModel three;
    three.FillDataTypeTree(typesWith({"A", "B", "C"}, {}), {});
    EXPECT_EQ(three.category(C::Strings).Row, 1);
    three.setExpanded(C::UserDefined, true);
    EXPECT_EQ(three.category(C::Strings).Row, 4);
    EXPECT_EQ(three.nodes()[std::size_t(three.nodeOfRow(2))].text, QStringLiteral("B"));
    three.setExpanded(C::UserDefined, false);
    EXPECT_EQ(three.category(C::Strings).Row, 1);
    EXPECT_EQ(three.rowOfNode(nodeOf(three, C::UserDefined, "B")), -1);
}

TEST(TagFilterPane, PictureRuleAndMarksAcrossOpenAndClose)
{
    TagFilterModel m;
    m.FillDataTypeTree(typesWith({"A", "B"}, {}), {});
    // Some, All, back to Def, box by box: the category node itself stays unmarked.
    tick(m, C::UserDefined, {"A"});
    EXPECT_EQ(m.category(C::UserDefined).Picture, P::Some);
    tick(m, C::UserDefined, {"B"});
    EXPECT_EQ(m.category(C::UserDefined).Picture, P::All);
    EXPECT_FALSE(m.NodeChecked(m.category(C::UserDefined).Start));
    m.checkClick(m.rowOfNode(nodeOf(m, C::UserDefined, "A")), false);
    m.checkClick(m.rowOfNode(nodeOf(m, C::UserDefined, "B")), false);
    EXPECT_EQ(m.category(C::UserDefined).Picture, P::Def);
    EXPECT_FALSE(m.clearEnabled());

    // A mark survives closing and shows again on opening.
    tick(m, C::ModuleDefined, {"KM:5120_DI:I:0"});
    m.setExpanded(C::ModuleDefined, false);
    EXPECT_TRUE(m.NodeChecked(nodeOf(m, C::ModuleDefined, "KM:5120_DI:I:0")));
    EXPECT_TRUE(m.clearEnabled()); // enabled by a mark in a closed category
    // A tick elsewhere leaves the closed category's picture alone.
    tick(m, C::Strings, {"STRING"});
    EXPECT_EQ(m.category(C::Strings).Picture, P::All);
    EXPECT_EQ(m.category(C::ModuleDefined).Picture, P::Some);

    // The picture: Some selects the whole category with its node, All clears it.
    m.pictureClick(C::ModuleDefined);
    EXPECT_EQ(m.category(C::ModuleDefined).Picture, P::All);
    EXPECT_TRUE(m.NodeChecked(m.category(C::ModuleDefined).Start));
    m.pictureClick(C::ModuleDefined);
    EXPECT_EQ(m.category(C::ModuleDefined).Picture, P::Def);
    EXPECT_FALSE(m.NodeChecked(nodeOf(m, C::ModuleDefined, "KM:5120_DI:I:0")));

    m.setFilterOn(FilterOn::CanBeForced);
    m.clearFilter();
    EXPECT_FALSE(m.clearEnabled());
    EXPECT_EQ(m.category(C::Strings).Picture, P::Def);
    EXPECT_EQ(m.filterOn(), FilterOn::CanBeForced);
}

TEST(TagFilterPane, ReopeningShowsTheFilterInForce)
{
    const TypeTables types = typesWith({"Pump", "Valve"}, {"Pump"});
    // Both types named Pump stay two nodes and are marked and filtered as two.
    TagFilterModel m;
    m.FillDataTypeTree(types, {});
    EXPECT_NE(nodeOf(m, C::UserDefined, "Pump"), nodeOf(m, C::AddOnDefined, "Pump"));
    tick(m, C::AddOnDefined, {"Pump"});
    tick(m, C::Strings, {"STRING"});
    m.setFilterOn(FilterOn::CanBeForced);
    const TagFilter inForce = m.result();
    EXPECT_EQ(inForce.TypeNames, (QStringList{"STRING", "Pump"}));

    // Opened again: the types marked, the Filter On list back on "<all>",
    // so OK without a new choice applies the types alone.
    TagFilterModel again;
    again.FillDataTypeTree(types, parseDTString(renderDTString(inForce)));
    EXPECT_EQ(again.filterOn(), FilterOn::All);
    EXPECT_TRUE(again.clearEnabled());
    EXPECT_EQ(again.category(C::Strings).Picture, P::All);
    EXPECT_EQ(again.result(), (TagFilter{false, inForce.TypeNames}));
    again.setFilterOn(FilterOn::CanBeForced);
    EXPECT_EQ(again.result(), inForce);

    // A name no node has any more is passed over; the others are marked.
    TagFilterModel stale;
    stale.FillDataTypeTree(types, {false, {"Gone", "Valve", "SINT", "sint"}});
    EXPECT_EQ(stale.filterOn(), FilterOn::All);
    EXPECT_EQ(stale.result().TypeNames, (QStringList{"Valve", "SINT"}));
    EXPECT_EQ(stale.category(C::UserDefined).Picture, P::Some);
    EXPECT_EQ(stale.category(C::Predefined).Picture, P::Some);
    EXPECT_EQ(stale.category(C::ModuleDefined).Picture, P::Def);

    // Every module type named: All; Strings without STRING: Def.
    TagFilter modules;
    TagFilterModel all;
    all.FillDataTypeTree(types, {});
    all.pictureClick(C::ModuleDefined);
    modules.TypeNames = all.result().TypeNames;
    all.FillDataTypeTree(types, modules);
    EXPECT_EQ(all.category(C::ModuleDefined).Picture, P::All);
    EXPECT_EQ(all.category(C::Strings).Picture, P::Def);
}

TEST(TagFilterPane, SeventyTypesAndNamesLikeCategories)
{
    QStringList udts, aois;
    for (int i = 0; i < 40; ++i)
        udts << QStringLiteral("U%1").arg(i);
    for (int i = 0; i < 30; ++i)
        aois << QStringLiteral("A%1").arg(i);
    udts << QStringLiteral("Strings") << QStringLiteral("BOOL");
    TagFilterModel m;
    m.FillDataTypeTree(typesWith(udts, aois), {});
    EXPECT_EQ(m.nodeCount(), 28 + 72);
    for (int c = 0; c < kFilterCategoryCount; ++c)
        m.setExpanded(C(c), true);
    EXPECT_EQ(m.rowCount(), 100);
    tick(m, C::AddOnDefined, {"A29"});
    tick(m, C::UserDefined, {"Strings", "BOOL"});
    // A type named like a category is a type; a user BOOL is not the predefined one.
    EXPECT_EQ(m.result().TypeNames, (QStringList{"Strings", "BOOL", "A29"}));
    EXPECT_EQ(m.category(C::Predefined).Picture, P::Def);
    EXPECT_EQ(m.category(C::Strings).Picture, P::Def);
    EXPECT_EQ(m.nodes()[std::size_t(m.nodeOfRow(99))].text, QStringLiteral("KM:5120_OF4_Float:O:0"));
}

TEST(TagFilterMakeLong, HighWordTimes65536PlusSignedLowWord)
{
    struct Case {
        std::int16_t lo, hi;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {1, 1, 65537},        {-1, 1, 65535},          {0, -1, -65536},     {32767, 32767, 2147450879},
        {-1, 0, -1},          {0, -32768, INT32_MIN},  {-1, -32768, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + "," + std::to_string(c.hi));
        EXPECT_EQ(MakeLong(c.lo, c.hi), c.value);
    }
}

// The filter OK makes, bound into the grid query of a database holding
// look-alike type names and "Local" names that are not module tags.
class TagFilterQuery : public TagViewsFixture {
protected:
    void SetUp() override
    {
        TagViewsFixture::SetUp();
        const char *const types[] = {"BOOL", "BOOL[32]", "bool", "BOOLX", "DINT2", "DINT_X"};
        char name[] = "TyA";
        for (const char *type : types) {
            base(kControllerScope, QString::fromLatin1(name), QString::fromLatin1(type), "0", "Decimal");
            ++name[2];
        }
        base(kControllerScope, "LocalCount", "DINT", "0", "Decimal");
        base(kControllerScope, "Local_1", "DINT", "0", "Decimal");
        base(kControllerScope, "InBit", "DINT", "0", "Decimal", false, {{"AliasFor", "local:1:I.Data"}});
    }
    QStringList filtered(const std::function<void(TagFilterModel &)> &select, FilterOn on)
    {
        TagFilterModel m;
        m.FillDataTypeTree(typesWith({}, {}), {});
        select(m);
        m.setFilterOn(on);
        return visible(kControllerScope, m.result());
    }
};

TEST_F(TagFilterQuery, TypesAndCanBeForcedNarrowTheBaseTags)
{
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Local:1:I")).status);
    const auto bools = [](TagFilterModel &m) { tick(m, C::Predefined, {"BOOL"}); };
    // The type and arrays of it, whatever the case; no type that only begins with it.
    EXPECT_EQ(filtered(bools, FilterOn::All), (QStringList{"Local:1:I.Data", "OutBit", "TyA", "TyB", "TyC"}));
    const auto dints = [](TagFilterModel &m) { tick(m, C::Predefined, {"DINT"}); };
    QStringList dintRows = filtered(dints, FilterOn::All);
    dintRows.sort();
    EXPECT_EQ(dintRows, (QStringList{"Arr", "Counter", "InBit", "Local:1:I.Data", "LocalCount", "Local_1"}));
    // Module tags and their aliases only (a category without types marked):
    // LocalCount and Local_1 are user tags.
    EXPECT_EQ(filtered([](TagFilterModel &m) { m.pictureClick(C::AddOnDefined); }, FilterOn::CanBeForced),
              (QStringList{"InBit", "Local:1:I", "Local:1:I.Data", "OutBit"}));
    // Can Be Forced with no type marked lists every tag.
    EXPECT_EQ(filtered([](TagFilterModel &) {}, FilterOn::CanBeForced),
              filtered([](TagFilterModel &) {}, FilterOn::All));
    EXPECT_EQ(filtered(bools, FilterOn::CanBeForced), (QStringList{"Local:1:I.Data", "OutBit"}));
}

} // namespace
} // namespace varnholt::testing
