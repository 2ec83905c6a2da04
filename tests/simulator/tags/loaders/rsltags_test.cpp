/*
 * Checks how RSLTags turns imported data tables into staging records, and which rows the fill
 * makes from them. smallImport builds the tables, and RSLTags stages them and also writes
 * completed values and new symbol names back into them. findTag then locates a tag's record, from
 * which its elements and members are checked by offset. The last test goes on through IOTags and
 * FillTables and reads the levels back.
 */
#include "tests/support/fillfixture.h"
#include "simulator/tags/loaders/rsltags.h"

namespace varnholt {
namespace {

using testing::FillFixture;

// A small import: word files of upper bound 3 (elements 0 to 2), two timers,
// one counter, one control, and symbols with a name used three times.
RslDataFiles smallImport()
{
    // Each word list has one entry more than the file has elements: four entries mean upper bound
    // 3 and elements 0 to 2. The 9 in B3 sits at the upper bound, so it must not become an
    // element. Empty entries have to come out as 0, or 0.0 in F8.
    RslDataFiles files;
    files.BinaryB3 = {u"5"_qs, {}, u"-1"_qs, u"9"_qs};
    files.IntegerN7 = {u"12"_qs, u"-3"_qs, {}, {}};
    files.FloatF8 = {u"1.5"_qs, {}, u"2.25"_qs, {}};
    files.StatusSUpperBound = 2;
    files.TimerT4PRE = {u"1000"_qs, {}, {}};
    files.TimerT4ACC = {u"120"_qs}; // shorter than the file: the rest are 0
    files.CounterC5PRE = {u"10"_qs, {}};
    files.CounterC5ACC = {u"3"_qs, {}};
    files.ControlR6LEN = {{}, {}};
    files.InputWordsUpperBound = 2;
    files.OutputWordsUpperBound = 2;
    files.Symbols = {{}, {u"Start"_qs, u"B3[0].0"_qs}, {u"Fill"_qs, u"N7[0]"_qs}, {u"Fill"_qs, u"N7[1]"_qs},
                     {u"Stop"_qs, u"B3[0].1"_qs}, {u"Fill"_qs, u"N7[2]"_qs}, {}};
    return files;
}

// Returns the first record with this name, or nullptr. The index is written only on a hit, so
// callers assert the result before using offsets from it. The pointer refers into s, so take it
// after staging is done.
const TagDataRecord *findTag(const StagingRecords &s, const QString &name, std::size_t *index = nullptr)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s.TagData[i].Name == name) {
            if (index)
                *index = i;
            return &s.TagData[i];
        }
    return nullptr;
}

TEST(RSLTags, StagesOneTagPerDataFileAndOneAliasPerSymbol)
{
    StagingRecords s;
    RslDataFiles files = smallImport();
    RSLTags(s, files);

    EXPECT_TRUE(s.TagData[0].Name.isEmpty());
    EXPECT_EQ(s.TagData[1].Name, u"B3");
    EXPECT_TRUE(s.TagData[s.upperBound()].Name.isEmpty());
    EXPECT_TRUE(s.TagData2[s.upperBound()].Scope.isEmpty());
    EXPECT_EQ(s.TagData.size(), s.TagData2.size());

    QStringList names;
    for (const auto &t : s.TagData)
        if (!t.Name.isEmpty())
            names << t.Name;
    EXPECT_EQ(names, (QStringList{u"B3"_qs, u"C5"_qs, u"F8"_qs, u"N7"_qs, u"R6"_qs, u"S"_qs, u"S24"_qs, u"T4"_qs,
                                  u"Start"_qs, u"Fill_3"_qs, u"Fill_5"_qs, u"Stop"_qs, u"Fill"_qs, u"I"_qs, u"O"_qs}));
    // A repeated name takes the index of its next occurrence as suffix: Fill at 2 becomes Fill_3,
    // Fill at 3 becomes Fill_5, and the last one at 5 keeps its name.
    EXPECT_EQ(files.Symbols[2].alias, u"Fill_3");
    EXPECT_EQ(files.Symbols[3].alias, u"Fill_5");
    EXPECT_EQ(files.Symbols[5].alias, u"Fill");

    std::size_t b3 = 0;
    const TagDataRecord *b3Tag = findTag(s, u"B3"_qs, &b3);
    ASSERT_TRUE(b3Tag);
    EXPECT_EQ(b3Tag->Dimensions, u"3");
    EXPECT_EQ(b3Tag->Depth, u"UDTMember");
    EXPECT_EQ(s.TagData2[b3].MemberType, u"INT");
    EXPECT_EQ(s.TagData2[b3].MemberRadix, u"Binary");
    // Element records follow their tag directly, so element n is at b3 + 1 + n. Here that is [1],
    // whose empty entry has become 0.
    EXPECT_EQ(s.TagData2[b3 + 2].Index, u"[1]");
    EXPECT_EQ(s.TagData2[b3 + 2].Value, u"0");
    EXPECT_EQ(s.TagData[b3 + 2].Depth, u"UDTMember2");
    EXPECT_TRUE(s.TagData[b3 + 4].Name == u"C5"); // three elements, the last entry is none
    EXPECT_EQ(files.BinaryB3[1], u"0");           // the import table is completed too
    EXPECT_TRUE(files.BinaryB3[3] == u"9");
    EXPECT_EQ(files.FloatF8[1], u"0.0");

    std::size_t t4 = 0;
    ASSERT_TRUE(findTag(s, u"T4"_qs, &t4));
    EXPECT_EQ(s.TagData2[t4].Value, kStructValue);
    EXPECT_EQ(s.TagData[t4].Dimensions, u"2");
    EXPECT_EQ(s.TagData2[t4 + 1].Index, u"[0]");
    EXPECT_EQ(s.TagData2[t4 + 2].MemberName, u"PRE");
    EXPECT_EQ(s.TagData2[t4 + 2].Value, u"1000");
    EXPECT_EQ(s.TagData[t4 + 2].Depth, u"UDTMember3");
    EXPECT_EQ(s.TagData2[t4 + 3].MemberName, u"ACC");
    EXPECT_EQ(s.TagData2[t4 + 3].Value, u"120");
    // One timer takes six records, its element and five members, so the second PRE is at t4 + 2 +
    // 6.
    EXPECT_EQ(s.TagData2[t4 + 8].MemberName, u"PRE"); // second timer: element record, then members
    EXPECT_EQ(s.TagData2[t4 + 8].Value, u"0");
    EXPECT_EQ(s.TagData2[t4 + 9].Value, u"0");
    std::size_t c5 = 0;
    ASSERT_TRUE(findTag(s, u"C5"_qs, &c5));
    EXPECT_EQ(s.TagData2[c5 + 3].MemberName, u"ACC");
    EXPECT_EQ(s.TagData2[c5 + 3].Value, u"3");

    std::size_t alias = 0;
    const TagDataRecord *fill = findTag(s, u"Fill_3"_qs, &alias);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->TagType, u"Alias");
    EXPECT_EQ(fill->AliasFor, u"N7[0]");
    EXPECT_EQ(s.TagData2[alias].Scope, kRslProgram);

    std::size_t input = 0;
    ASSERT_TRUE(findTag(s, u"I"_qs, &input));
    EXPECT_EQ(s.TagData2[input].Scope, kControllerScope);
    EXPECT_EQ(s.TagData[input].Radix, u"Binary");
}

TEST(RSLTags, NoSymbolsNoAliases)
{
    StagingRecords s;
    RslDataFiles files = smallImport();
    files.Symbols.clear();
    RSLTags(s, files);
    for (const auto &t : s.TagData)
        EXPECT_NE(t.TagType, u"Alias");
}

TEST(RSLTags, FillsTheTagDatabase)
{
    FillFixture f;
    f.staging.reset();
    RslDataFiles files = smallImport();
    RSLTags(f.staging, files);
    IOTags(f.staging);
    const FillReport report = FillTables(f.ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    EXPECT_EQ(f.column(0, u"B3"_qs, u"DataType0"_qs), QStringList{u"INT[3]"_qs});
    EXPECT_EQ(f.column(0, u"T4"_qs, u"ProgName0"_qs), QStringList{kRslProgram});
    EXPECT_EQ(f.column(1, u"N7[1]"_qs, u"Value1"_qs), QStringList{u"-3"_qs});
    // B3[2] holds -1, which sets all sixteen bits, so the sign bit 15 reads 1.
    EXPECT_EQ(f.column(2, u"B3[2].15"_qs, u"Value2"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(f.column(2, u"T4[0].PRE"_qs, u"Value2"_qs), QStringList{u"1000"_qs});
    EXPECT_EQ(f.column(2, u"R6[0].LEN"_qs, u"HasTags2"_qs), QStringList{u"99"_qs});
    // 1000 is 512 + 256 + 128 + 64 + 32 + 8, so bit 3 is set.
    EXPECT_EQ(f.column(3, u"T4[0].PRE.3"_qs, u"Value3"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(f.column(3, u"C5[0].PRE.1"_qs, u"PrevCol2"_qs), QStringList{u"C5[0].PRE"_qs});
    // REAL elements have no bit rows, so F8 adds nothing at this level.
    EXPECT_EQ(f.count(2, u"PrevC0 = 'F8'"_qs), 0);
    EXPECT_EQ(f.aliases.aliasCalls.size(), 5u);
    EXPECT_EQ(f.aliases.Symbols.size(), 5u);
}

} // namespace
} // namespace varnholt
