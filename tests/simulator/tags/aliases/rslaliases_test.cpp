// A .RSL import filled with the real alias set-up: every symbol becomes an
// alias with the rows of its target's type.

#include "simulator/tags/loaders/rsltags.h"
#include "tests/simulator/tags/aliases/aliasfill.h"

namespace varnholt {
namespace {

using testing::AliasFill;

TEST(RslAliases, SymbolsGetTheirTargetsRows)
{
    AliasFill f;
    f.staging.reset();
    RslDataFiles files;
    files.BinaryB3 = {u"5"_qs, {}};
    files.IntegerN7 = {u"12"_qs, u"-3"_qs, {}};
    files.StatusSUpperBound = 1;
    files.TimerT4PRE = {u"1000"_qs, {}};
    files.CounterC5PRE = {u"10"_qs, {}};
    files.ControlR6LEN = {{}, {}};
    files.InputWordsUpperBound = 1;
    files.OutputWordsUpperBound = 1;
    // N7 names a data file as well: the alias must not take over its row.
    files.Symbols = {{}, {u"Start"_qs, u"B3[0].0"_qs}, {u"Level"_qs, u"N7[1]"_qs}, {u"Delay"_qs, u"T4[0]"_qs},
                     {u"N7"_qs, u"N7[0]"_qs}, {}};
    RSLTags(f.staging, files);
    IOTags(f.staging);
    const FillReport report = f.fill();
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    EXPECT_EQ(f.own(u"Level"_qs, kRslProgram, u"Value0"_qs), u"-3");
    EXPECT_EQ(f.column(1, u"Level.15"_qs, u"Value1"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(f.rowsBelow(u"Start"_qs, kRslProgram), 0);
    EXPECT_EQ(f.own(u"Delay"_qs, kRslProgram, u"DataType0"_qs), u"TIMER");
    EXPECT_EQ(f.rowsBelow(u"Delay"_qs, kRslProgram), 69);

    const auto n7 = f.db.query(u"SELECT DataType0, AliasFor0 FROM Table00 WHERE Tagname = 'N7' ORDER BY rowid"_qs);
    ASSERT_EQ(n7.size(), 2u);
    EXPECT_EQ(n7.rows[0][u"DataType0"], u"INT[2]"); // the data file keeps its row
    EXPECT_EQ(n7.rows[1][u"DataType0"], u"INT");
    EXPECT_EQ(n7.rows[1][u"AliasFor0"], u"N7[0]");
    EXPECT_EQ(f.column(1, u"N7.2"_qs, u"Value1"_qs), QStringList{u"1"_qs}); // 12 has bit 2 set
    EXPECT_EQ(f.column(1, u"N7[1]"_qs, u"Value1"_qs), QStringList{u"-3"_qs});
}

} // namespace
} // namespace varnholt
