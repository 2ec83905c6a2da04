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

// The first definition of the name goes, with every parameter, local tag
// and routine row of the name; a second definition stays.
TEST(DeleteAOIRows, TheFirstDefinitionAndEveryRowOfTheName)
{
    TypeTables t;
    addAOI(t, Side::Project, withRows(u"Alpha"_qs));
    addAOI(t, Side::Project, withRows(u"MOTOR"_qs));
    addAOI(t, Side::Project, withRows(u"ZZDEL33ZQZ"_qs));
    addAOI(t, Side::Project, withRows(u"Motor"_qs)); // a second definition of one name
    // The definitions of the table that kept the second Motor; the other
    // tables as if no Motor had been there.
    TypeTables definitions;
    for (const char *name : {"Alpha", "ZZDEL33ZQZ", "Motor"})
        addAOI(definitions, Side::Project, withRows(QString::fromLatin1(name)));
    TypeTables rows;
    for (const char *name : {"Alpha", "ZZDEL33ZQZ"})
        addAOI(rows, Side::Project, withRows(QString::fromLatin1(name)));

    EXPECT_TRUE(DeleteAOIRows(t, u"motor"_qs));
    EXPECT_EQ(dumpTable(u"AOIDefns"_qs, t.AOIDefns), dumpTable(u"AOIDefns"_qs, definitions.AOIDefns));
    EXPECT_EQ(dumpTable(u"AOIPars"_qs, t.AOIPars), dumpTable(u"AOIPars"_qs, rows.AOIPars));
    EXPECT_EQ(dumpTable(u"AOITags"_qs, t.AOITags), dumpTable(u"AOITags"_qs, rows.AOITags));
    EXPECT_EQ(dumpTable(u"AOIRouts"_qs, t.AOIRouts), dumpTable(u"AOIRouts"_qs, rows.AOIRouts));
    EXPECT_EQ(shapeFaults(t), QString());
    // The second definition is the one left; no row of the name is.
    EXPECT_TRUE(DeleteAOIRows(t, u"motor"_qs));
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
