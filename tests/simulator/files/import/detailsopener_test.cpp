// The one opener of the details windows: disabled kinds, the choice as a
// value, and the import row found by Import Name.

#include "simulator/files/import/detailsopener.h"

#include "importfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;

TEST(DetailsOpener, OpensOnlyPluggedKindsAndReturnsTheirChoice)
{
    // A fresh opener has no kind plugged in, so enabled() is false and open() answers nullopt, the
    // same value a window closed without a choice gives.
    DetailsOpener opener;
    EXPECT_FALSE(opener.enabled(DetailsKind::DataTypeCollision));
    EXPECT_EQ(opener.open({DetailsKind::DataTypeCollision, u"Mix"_qs, 1, u"Use Existing"_qs}), std::nullopt);

    // The lambda captures seen by reference, so the checks after open() can tell that name, row
    // and operation reached the window unchanged.
    DetailsRequest seen;
    opener.plugIn(DetailsKind::DataTypeCollision, [&](const DetailsRequest &r) -> DetailsChoice {
        seen = r;
        return u"Overwrite"_qs;
    });
    opener.plugIn(DetailsKind::AOIProperties, [](const DetailsRequest &) -> DetailsChoice { return std::nullopt; });
    EXPECT_TRUE(opener.enabled(DetailsKind::DataTypeCollision));
    EXPECT_FALSE(opener.enabled(DetailsKind::DataTypeProperties));

    EXPECT_EQ(opener.open({DetailsKind::DataTypeCollision, u"Mix"_qs, 3, u"Use Existing"_qs}), u"Overwrite"_qs);
    EXPECT_EQ(seen.importName, u"Mix"_qs);
    EXPECT_EQ(seen.importRow, 3);
    EXPECT_EQ(seen.operation, u"Use Existing"_qs);
    // Close in a window gives nothing to write.
    EXPECT_EQ(opener.open({DetailsKind::AOIProperties, u"Valve"_qs, 1, u"Create"_qs}), std::nullopt);

    // Plugging in an empty function takes the kind out again: enabled() must look at the function,
    // not just at whether a kind was ever registered.
    opener.plugIn(DetailsKind::DataTypeCollision, {});
    EXPECT_FALSE(opener.enabled(DetailsKind::DataTypeCollision));
}

TEST(DetailsOpener, ImportRowGoesByImportNameExactly)
{
    TypeTables t;
    addUDT(t, Side::Import, u"Mix"_qs, {{u"A"_qs}, {u"B"_qs}});
    addUDT(t, Side::Import, u"Tank"_qs, {{u"Level"_qs}});
    // Instructions are counted apart from the type rows and take one row each here: Valve 1, Pump
    // 2. A result of 0 means no row, which is also the answer for ParameterProperties although an
    // instruction named Valve exists.
    addAOI(t, Side::Import, AOI{u"Valve"_qs});
    addAOI(t, Side::Import, AOI{u"Pump"_qs});

    struct Case {
        DetailsKind kind;
        QString name;
        int row;
    };
    const Case cases[] = {
        {DetailsKind::DataTypeCollision, u"Tank"_qs, 4}, // after Mix's header and two members
        {DetailsKind::DataTypeProperties, u"Mix"_qs, 1},
        {DetailsKind::DataTypeProperties, u"tank"_qs, 0}, // exact spelling
        {DetailsKind::DataTypeProperties, QString(), 0},  // never a member row
        {DetailsKind::AOICollision, u"Pump"_qs, 2},
        {DetailsKind::AOIProperties, u"Renamed"_qs, 0},
        {DetailsKind::ParameterProperties, u"Valve"_qs, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(importRowOf(t, c.kind, c.name), c.row) << c.name.toStdString();
}
