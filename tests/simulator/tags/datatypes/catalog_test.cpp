/*
 * Checks the list of data type names built from the eight built-in types plus the names in a
 * project's type tables, and the lookup that finds a typed name's spelling in such a list. Two
 * helpers append rows to a TypeTables the way a project holds them, and the tests compare the
 * resulting list, including its order. The list is built afresh from the tables on each call, so a
 * change to the tables shows up in the next one.
 */
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/datatypecatalog.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

void addAOI(TypeTables &tables, const QString &name)
{
    AOIDefnRow row;
    row[defnfield::Name] = name;
    tables.AOIDefns.push_back(row);
}

// A type takes one header row followed by its member rows. Only the header fills Name; members
// fill Family instead, and that empty Name is what keeps them out of the catalog.
void addUDT(TypeTables &tables, const QString &name, int members)
{
    UDTRow header;
    header[udtfield::Name] = name;
    tables.UDTData.push_back(header);
    for (int i = 0; i < members; ++i) {
        UDTRow member;
        member[udtfield::Family] = QStringLiteral("Member%1").arg(i);
        tables.UDTData.push_back(member);
    }
}

TEST(DataTypeCatalog, BuiltInsAlone)
{
    const TypeTables empty;
    EXPECT_EQ(DataTypeCatalog(empty), QStringList({"BOOL", "CONTROL", "COUNTER", "DINT", "INT", "REAL", "SINT", "TIMER"}));
}

TEST(DataTypeCatalog, ProjectNamesSortedIgnoringCaseMembersAndEmptyRowsSkipped)
{
    TypeTables tables;
    addAOI(tables, QStringLiteral("Valve"));
    addAOI(tables, QString()); // a deleted definition
    addUDT(tables, QStringLiteral("alpha"), 2);
    addUDT(tables, QStringLiteral("Mixer"), 3);
    EXPECT_EQ(DataTypeCatalog(tables), QStringList({"alpha", "BOOL", "CONTROL", "COUNTER", "DINT", "INT", "Mixer",
                                                    "REAL", "SINT", "TIMER", "Valve"}));
}

TEST(DataTypeCatalog, NamesDifferingInCaseKeepAFixedOrderAndDuplicatesStay)
{
    // "mixer" is stored before "Mixer" but comes out after it, so the order of equal names does
    // not depend on the order of the rows. With the extra DINT the list starts BOOL, CONTROL,
    // COUNTER, DINT, DINT, INT, which puts the two mixers at 6 and 7.
    TypeTables tables;
    addUDT(tables, QStringLiteral("mixer"), 0);
    addUDT(tables, QStringLiteral("Mixer"), 0);
    addAOI(tables, QStringLiteral("DINT"));
    const QStringList names = DataTypeCatalog(tables);
    EXPECT_EQ(names.mid(3, 2), QStringList({"DINT", "DINT"}));
    EXPECT_EQ(names.mid(6, 2), QStringList({"Mixer", "mixer"}));
}

TEST(DataTypeCatalog, ReadsTheTablesWhenAsked)
{
    Simulator sim;
    EXPECT_FALSE(DataTypeCatalog(sim.Types).contains(QStringLiteral("Tank")));
    addUDT(sim.Types, QStringLiteral("Tank"), 1);
    EXPECT_TRUE(DataTypeCatalog(sim.Types).contains(QStringLiteral("Tank"))) << "never a stale copy";
    // Tank's header goes only if a row already stands in front of it in a fresh Simulator: cutting
    // to one row then keeps that row and drops the header with its member.
    sim.Types.UDTData.resize(1);
    EXPECT_FALSE(DataTypeCatalog(sim.Types).contains(QStringLiteral("Tank")));
}

TEST(CatalogSpelling, ExactSpellingFirstThenIgnoringCase)
{
    // Both spellings of mixer are listed so that the two passes can be told apart: "mixer" finds
    // its exact match although "Mixer" stands earlier, while "MIXER" has no exact match and gets
    // the first one that differs only in case.
    const QStringList catalog = {"alpha", "BOOL", "Mixer", "mixer"};
    EXPECT_EQ(catalogSpelling(catalog, u"bool"), std::optional<QString>("BOOL"));
    EXPECT_EQ(catalogSpelling(catalog, u"mixer"), std::optional<QString>("mixer"));
    EXPECT_EQ(catalogSpelling(catalog, u"MIXER"), std::optional<QString>("Mixer"));
    EXPECT_EQ(catalogSpelling(catalog, u"Pump"), std::nullopt);
    EXPECT_EQ(catalogSpelling(catalog, u""), std::nullopt);
}

} // namespace
