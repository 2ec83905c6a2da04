// Removing an instruction's rows from the project or the import tables.

#include "simulator/files/import/removal.h"

#include "importfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;

namespace {

AOI withRows(const QString &name)
{
    AOI a;
    a.name = name;
    a.pars = {{u"In"_qs}, {u"Out"_qs}};
    a.tags = {{u"Buf"_qs, u"DINT"_qs, u"2"_qs, QString(), u"{...}"_qs, {{u"1"_qs, u"[0]"_qs}, {u"2"_qs, u"[1]"_qs}}},
              {u"Flag"_qs, u"BOOL"_qs}};
    a.routs = {Rout{u"Logic"_qs, {u"NOP();"_qs, u"NOP();"_qs}}, Rout{u"Prescan"_qs}};
    return a;
}

} // namespace

TEST(DeleteAOIRows, EveryRowOfTheNameAndNothingElse)
{
    TypeTables t;
    addAOI(t, Side::Project, withRows(u"Alpha"_qs));
    addAOI(t, Side::Project, withRows(u"MOTOR"_qs));
    addAOI(t, Side::Project, withRows(u"ZZDEL33ZQZ"_qs));
    addAOI(t, Side::Project, withRows(u"Motor"_qs)); // a second definition of one name
    TypeTables expected;
    addAOI(expected, Side::Project, withRows(u"Alpha"_qs));
    addAOI(expected, Side::Project, withRows(u"ZZDEL33ZQZ"_qs));

    EXPECT_TRUE(DeleteAOIRows(t, u"motor"_qs));
    EXPECT_EQ(dumpAll(t), dumpAll(expected));
    EXPECT_EQ(shapeFaults(t), QString());
    EXPECT_FALSE(DeleteAOIRows(t, u"motor"_qs));

    EXPECT_TRUE(DeleteAOIRows(t, u"Alpha"_qs));
    EXPECT_TRUE(DeleteAOIRows(t, u"ZZDEL33ZQZ"_qs));
    // Nothing left: every table back to record 0 alone.
    EXPECT_EQ(dumpAll(t), dumpAll(TypeTables{}));
}

TEST(DeleteAOIRows, EmptyNamesAndTheImportTwins)
{
    TypeTables t;
    addAOI(t, Side::Project, withRows(u"Alpha"_qs));
    addAOI(t, Side::Import, withRows(u"Alpha"_qs));
    addAOI(t, Side::Import, withRows(u"Beta"_qs));
    const QStringList before = dumpAll(t);
    EXPECT_FALSE(DeleteAOIRows(t, QString()));
    EXPECT_FALSE(DeleteAOIRows(t, u"  "_qs));
    EXPECT_FALSE(DeleteImportAOIRows(t, QString()));
    EXPECT_EQ(dumpAll(t), before);

    // A table holding its spare alone is left as record 0 alone.
    TypeTables spareOnly;
    spareOnly.AOIPars.resize(2);
    EXPECT_FALSE(DeleteAOIRows(spareOnly, u"Anything"_qs));
    EXPECT_EQ(spareOnly.AOIPars.size(), 1u);

    EXPECT_TRUE(DeleteImportAOIRows(t, u"ALPHA"_qs));
    TypeTables expected;
    addAOI(expected, Side::Project, withRows(u"Alpha"_qs));
    addAOI(expected, Side::Import, withRows(u"Beta"_qs));
    EXPECT_EQ(dumpAll(t), dumpAll(expected));
    EXPECT_EQ(shapeFaults(t), QString());
}
