// Force masks in the tag database: the mask text, a force carried to every
// row that shows the same point, the merge into input words, the removal.

#include "valuesfixture.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/forcemasks.h"
#include "tests/support/tagdbfixture.h"
#include "tests/support/tempfolder.h"

#include <map>

namespace varnholt::testing {
namespace {

const QString kCtrl = kControllerScope;

TEST(FormatForceMaskTest, Normalises)
{
    const struct {
        const char *typed;
        QString mask;
    } cases[] = {
        {"", QString()},
        {"....", QString()},
        {"2#...._...._...._...._...._...._...._....", QString()},
        {"1", "2#...._...._...._...._...._...._...._...1"},
        {"2#1111_0000", "2#...._...._...._...._...._...._1111_0000"},
        {"1x0 1", "2#...._...._...._...._...._...._...1_.0.1"},
        {"2#0..._...._...._...._...._...._...._...1", "2#0..._...._...._...._...._...._...._...1"},
        {"10000000000000000000000000000000", "2#1000_0000_0000_0000_0000_0000_0000_0000"},
        // Past 32 characters the first 32 stand: the rest runs past bit 0.
        {"100000000000000000000000000000000", "2#1000_0000_0000_0000_0000_0000_0000_0000"},
        {"2#1_0000_0000_0000_0000_0000_0000_0000_0001", "2#1000_0000_0000_0000_0000_0000_0000_0000"},
        {"000000000000000000000000000000001", QString("2#0000_0000_0000_0000_0000_0000_0000_0000")},
        {"................................1", QString()},
    };
    for (const auto &c : cases) {
        const QString got = FormatForceMask(QString::fromLatin1(c.typed));
        EXPECT_EQ(got, c.mask) << c.typed;
        if (!got.isEmpty()) {
            EXPECT_EQ(FormatForceMask(got), got) << "a normalised mask normalises to itself";
        }
    }
}

// One input word with 32 bit rows, two alias words of it (one in the
// "(C)" form of a program-scope alias) with their own bit rows, an alias of
// bit 3, and an analog channel with an alias.
class ForceMaskStoreTest : public TagDbFixture {
protected:
    void SetUp() override
    {
        TagDbFixture::SetUp();
        addRow(0, "Local:1:I", {{"ProgName", kCtrl}, {"DataType", "KM:5120_DI:I:0"}});
        child(1, "Local:1:I.Data", "Local:1:I", "DINT");
        bits(2, "Local:1:I.Data", "Local:1:I.Data", QString());
        aliasWord("InWord", "Local:1:I.Data", "");
        aliasWord("PrgWord", "Local:1:I.Data", "(C)");
        addRow(0, "StartPB", {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"BaseTag", "Local:1:I.Data.3"}});
        addRow(0, "Local:7:I", {{"ProgName", kCtrl}, {"DataType", "KM:5120_IF4:I:0"}});
        child(1, "Local:7:I.Ch0Data", "Local:7:I", "REAL");
        addRow(0, "Level", {{"ProgName", kCtrl}, {"DataType", "REAL"}, {"BaseTag", "Local:7:I.Ch0Data"}});
    }

    void child(int level, const QString &path, const QString &parent, const QString &type, const QString &base = {})
    {
        RowSpec columns{{"ProgName", kCtrl}, {"DataType", type}, {"Value", "0"}};
        if (!base.isEmpty())
            columns["BaseTag"] = base;
        addRow(level, path, columns);
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.table, t.parentColumn(), t.pathColumn),
                            {parent, path}));
    }
    // Bit rows listed from bit 31 down, so only their numbers order them.
    void bits(int level, const QString &word, const QString &baseWord, const QString &mark)
    {
        for (int n = 31; n >= 0; --n)
            child(level, word + "." + QString::number(n), word, "BOOL",
                  baseWord.isEmpty() ? QString() : baseWord + "." + QString::number(n) + mark);
    }
    void aliasWord(const QString &name, const QString &base, const QString &mark)
    {
        addRow(0, name, {{"ProgName", kCtrl}, {"DataType", "DINT"}, {"BaseTag", base + mark}});
        bits(1, name, base, mark);
    }

    QString mask(int level, const QString &path) { return columnOf(level, path, "ForceMask", kCtrl); }
    static QString word(const std::map<int, QString> &forced)
    {
        QString chars(32, u'.');
        for (const auto &[bit, c] : forced)
            chars[31 - bit] = c[0];
        if (forced.empty())
            return QString();
        QString out = "2#";
        for (int i = 0; i < 32; i += 4)
            out += (i ? "_" : "") + chars.mid(i, 4);
        return out;
    }
    // The word, its bits, both alias words with their bits and the alias of
    // bit 3 all show `forced`. Null and empty both mean "not forced".
    void expectAgree(const std::map<int, QString> &forced, const char *after)
    {
        SCOPED_TRACE(after);
        const auto plain = [](QString m) { return m == "<null>" ? QString() : m; };
        EXPECT_EQ(plain(mask(1, "Local:1:I.Data")), word(forced));
        EXPECT_EQ(plain(mask(0, "InWord")), word(forced));
        EXPECT_EQ(plain(mask(0, "PrgWord")), word(forced));
        for (int n = 0; n < 32; ++n) {
            const QString want = forced.count(n) ? forced.at(n) : QString();
            const QString b = "." + QString::number(n);
            EXPECT_EQ(plain(mask(2, "Local:1:I.Data" + b)), want) << n;
            EXPECT_EQ(plain(mask(1, "InWord" + b)), want) << n;
            EXPECT_EQ(plain(mask(1, "PrgWord" + b)), want) << n;
        }
        EXPECT_EQ(plain(mask(0, "StartPB")), forced.count(3) ? forced.at(3) : QString());
    }
};

TEST_F(ForceMaskStoreTest, EveryKindOfEntryLeavesTheWordItsBitsAndAliasesInAgreement)
{
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:1:I.Data.3", "1"));
    expectAgree({{3, "1"}}, "an I/O bit");
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:1:I.Data(C)", "0..1"));
    expectAgree({{3, "0"}, {0, "1"}}, "an I/O word (the typed mask replaces the word's)");
    ASSERT_TRUE(SetAliasForcesInDB(db, "StartPB", ""));
    expectAgree({{0, "1"}}, "an alias tag of a bit");
    ASSERT_TRUE(SetAliasForcesInDB(db, "InWord.7", "1"));
    expectAgree({{0, "1"}, {7, "1"}}, "a bit of an alias word");
    ASSERT_TRUE(SetAliasForcesInDB(db, "PrgWord", "2#1..."));
    expectAgree({{3, "1"}}, "an alias tag of the word");

    // A bit's text is stored as it comes, and the word rolls it up as it is.
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:1:I.Data.3", "x"));
    EXPECT_EQ(mask(2, "Local:1:I.Data.3"), "x");
    EXPECT_EQ(mask(1, "Local:1:I.Data"), "2#...._...._...._...._...._...._...._x...");
    EXPECT_EQ(mask(0, "StartPB"), "x");
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:1:I.Data.3", "1"));
    expectAgree({{3, "1"}}, "the bit forced on again");
    // Of 33 mask characters the first 32 stand; the last runs past bit 0.
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:1:I.Data", "1" + QString(31, u'.') + "0"));
    expectAgree({{31, "1"}}, "33 mask characters");

    ASSERT_TRUE(SetAliasForcesInDB(db, "InWord", ""));
    expectAgree({}, "an empty mask on an alias word clears everything");
}

TEST_F(ForceMaskStoreTest, AnAliasNameIsTheAliasOfTheScopeShown)
{
    // Horn is a plain tag in one program (stored first) and an alias of an
    // input bit in another: a force entered in either program reaches its
    // own Horn only.
    addRow(0, "Horn", {{"ProgName", "Mixer"}, {"DataType", "BOOL"}});
    addRow(0, "Horn", {{"ProgName", "Pump"}, {"DataType", "BOOL"}, {"BaseTag", "Local:1:I.Data.5(C)"}});
    ASSERT_TRUE(SetAliasForcesInDB(db, "Horn", "1", "Pump"));
    EXPECT_EQ(columnOf(0, "Horn", "ForceMask", "Pump"), "1");
    EXPECT_EQ(columnOf(0, "Horn", "ForceMask", "Mixer"), "<null>");
    expectAgree({{5, "1"}}, "forced through the program's alias");
    // A tag that stands for no point keeps the text on its own row and
    // passes it to nothing.
    ASSERT_TRUE(SetAliasForcesInDB(db, "Horn", "0", "Mixer"));
    EXPECT_EQ(columnOf(0, "Horn", "ForceMask", "Mixer"), "0");
    EXPECT_EQ(columnOf(0, "Horn", "ForceMask", "Pump"), "1");
    expectAgree({{5, "1"}}, "a tag that stands for no point forces nothing else");
}

TEST_F(ForceMaskStoreTest, AChannelForceIsStoredAsEnteredOnTheChannelAndItsAliases)
{
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:7:I.Ch0Data", "12.5"));
    EXPECT_EQ(mask(1, "Local:7:I.Ch0Data"), "12.5");
    EXPECT_EQ(mask(0, "Level"), "12.5");
    ASSERT_TRUE(SetAliasForcesInDB(db, "Level", "3"));
    EXPECT_EQ(mask(1, "Local:7:I.Ch0Data"), "3");
    EXPECT_EQ(mask(0, "Level"), "3");
    EXPECT_EQ(mask(1, "Local:1:I.Data"), "<null>") << "nothing else is written";
}

TEST_F(ForceMaskStoreTest, AShortWordRollsUpIntoAShorterMaskEvenWhenNothingIsForced)
{
    addRow(0, "Small", {{"ProgName", kCtrl}, {"DataType", "SINT"}, {"BaseTag", ""}});
    for (int n = 0; n < 8; ++n)
        child(1, "Small." + QString::number(n), "Small", "BOOL");
    ASSERT_TRUE(db.exec("UPDATE Table01 SET ForceMask1 = '1' WHERE Col1 = 'Small.6'"));
    ASSERT_TRUE(TagBitsToForceMask(db, "Small"));
    EXPECT_EQ(mask(0, "Small"), "2#.1.._....");
    // The clean-up after a store empties the all-dot mask of 32 bits only.
    ASSERT_TRUE(SetAliasForcesInDB(db, "Small.6", ""));
    EXPECT_EQ(mask(1, "Small.6"), "");
    EXPECT_EQ(mask(0, "Small"), "2#...._....");
}

TEST_F(ForceMaskStoreTest, RemoveAllForcesEmptiesEveryMaskColumnAndNothingElse)
{
    ASSERT_TRUE(SetAliasForcesInDB(db, "Local:1:I.Data.3", "1"));
    addRow(0, "Recipe", {{"ProgName", kCtrl}, {"DataType", "MyUDT"}, {"ForceMask", "{...}"}, {"Value", "7"}});
    for (int level = 3; level <= 4; ++level)
        addRow(level, "Deep" + QString::number(level), {{"ProgName", kCtrl}, {"ForceMask", "1"}});
    ASSERT_TRUE(RemoveAllForces(db));
    for (int level = 0; level < 5; ++level) {
        const TagTable &t = tagTable(level);
        const auto left = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 <> ''").arg(t.table, t.column(u"ForceMask")));
        EXPECT_EQ(left.rows[0][u"n"], "0") << t.table.toStdString();
    }
    EXPECT_EQ(columnOf(0, "Recipe", "Value", kCtrl), "7");
    ASSERT_TRUE(RemoveAllForces(db)) << "a second call changes nothing";
}

// The merge of stored masks into input words goes through the value entry,
// which runs on the simulator's connection.
class MergeForcesTest : public SimulatorDbFixture {
protected:
    void dint(int level, const QString &path, const QString &value, const QString &maskText, const QString &base,
              const QString &type = "DINT")
    {
        addRow(level, path, {{"ProgName", kCtrl}, {"DataType", type}, {"Value", value}, {"ForceMask", maskText},
                             {"BaseTag", base}});
    }
    QString value(int level, const QString &path) { return columnOf(level, path, "Value", kCtrl); }
};

TEST_F(MergeForcesTest, MasksForceTheBitsOfInputWordsAndTheirAliasesOnly)
{
    const struct {
        const char *old;
        const char *mask;
        const char *stored;
    } worked[] = {
        {"5", "2#...._...._...._...._...._...._...._..1.", "7"},
        {"12", "2#...._...._...._...._...._...._...._.0.1", "9"},
        {"255", "2#...._...._...._...._...._...1_...._0000", "496"},
        {"-1", "2#0..._...._...._...._...._...._...._....", "2147483647"},
        {"0", "2#1..._...._...._...._...._...._...._....", "-2147483648"},
        {"6", "2#...._...._...._...._...._...._...._....", "6"},
    };
    int i = 0;
    for (const auto &w : worked)
        dint(0, "A" + QString::number(i++), w.old, w.mask, "Local:3:I.Data");
    dint(1, "Local:1:I.Data", "5", "2#...._...._...._...._...._...._...._..1.", "");
    for (int n = 0; n < 32; ++n)
        addRow(2, "Local:1:I.Data." + QString::number(n), {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"Value", "0"}});
    ASSERT_TRUE(db.exec("UPDATE Table02 SET PrevCol1 = 'Local:1:I.Data'"));
    const QString m = "2#1111_1111_1111_1111_1111_1111_1111_1111";
    dint(0, "Out", "1", m, "Local:4:O.Data");
    dint(0, "Plain", "1", m, "");
    dint(0, "Lower", "1", m, "local:3:I.Data");
    dint(1, "Local:7:I.Ch0Data", "1", m, "", "REAL");
    dint(0, "Arr", "1", m, "Local:5:I.Data", "DINT[4]");
    dint(0, "Unreadable", "abc", m, "Local:5:I.Data");
    dint(2, "Deep", "1", m, "Local:5:I.Data");

    const ForceMerge merge = EnableDINTForcesFromDB(sim);
    ASSERT_TRUE(merge.status);
    i = 0;
    for (const auto &w : worked)
        EXPECT_EQ(value(0, "A" + QString::number(i++)), w.stored) << w.mask;
    EXPECT_EQ(value(1, "Local:1:I.Data"), "7");
    EXPECT_EQ(value(2, "Local:1:I.Data.1"), "1") << "the merged value reaches the bit rows";
    EXPECT_EQ(value(2, "Local:1:I.Data.2"), "1");
    for (const char *untouched : {"Out", "Plain", "Arr", "Lower"})
        EXPECT_EQ(value(0, untouched), "1") << untouched;
    EXPECT_EQ(value(1, "Local:7:I.Ch0Data"), "1");
    EXPECT_EQ(value(2, "Deep"), "1");
    EXPECT_EQ(value(0, "Unreadable"), "abc") << "a value that is no number is left as it was";
    // ... and is named, with the value that stopped it, for the student.
    EXPECT_EQ(merge.unmerged, QStringList{"Unreadable (\"abc\")"});
    EXPECT_TRUE(merge.unmergedText().contains("Unreadable (\"abc\"): it is no number")) << merge.unmergedText().toStdString();
}

} // namespace
} // namespace varnholt::testing
