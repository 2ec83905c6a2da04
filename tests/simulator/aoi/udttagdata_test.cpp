// Loading a tag of a data type from the tag database (or its type's
// defaults), its raw data image and member writers, and the staged rows of
// an instruction instance with its structure members.

#include "tests/simulator/aoi/udttagdatafixture.h"
#include "tests/support/queryplan.h"

#include "simulator/aoi/udttagdata.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace imagefixture;
using namespace udtfixture;
using namespace varnholt::aoi;
using varnholt::TypeTables;
using namespace Qt::StringLiterals;

const QString kProgram = QStringLiteral("MainProgram");

// --- Loading -------------------------------------------------------------------

class UDTLoad : public UDTDb {
protected:
    UDTTagData load(const char *tag, const char *type, const QString &scope = kController)
    {
        return LoadTagFromDB(db, types, QString::fromUtf8(tag), QString::fromUtf8(type), scope);
    }
    TypeTables types;
};

// A tag in a program with an integer (and its bit rows), a BOOL, a TIMER
// and a DINT array; a tag of the same name in controller scope lends none
// of its rows. Members come in the order they were stored, not by name.
TEST_F(UDTLoad, TagWithItsRowsDepthFirstInStoredOrderAndItsScopeOnly)
{
    put(u"Line"_s, u"Line"_s, {}, kProgram);
    putWithBits(u"Line.Count"_s, u"DINT"_s, u"7"_s, kProgram);
    put(u"Line.Done"_s, u"BOOL"_s, u"1"_s, kProgram);
    putTimer(u"Line.T"_s, "1000", "250", "1", "1", "0", kProgram);
    put(u"Line.Arr"_s, u"DINT[10]"_s, {}, kProgram);
    for (int i = 0; i < 10; ++i)
        putWithBits(u"Line.Arr[%1]"_s.arg(i), u"DINT"_s, QString::number(i * 10), kProgram);
    put(u"Line"_s, u"Line"_s);
    put(u"Line.Other"_s, u"DINT"_s, u"99"_s);

    const UDTTagData got = load("Line", "Line", kProgram);
    ASSERT_TRUE(got.ok()) << got.error.toStdString();
    std::string expected = "0 Line Line [] = UDTMember2\n"
                           "1 Count DINT [] =7 UDTMember2\n"
                           "1 Done BOOL [] =1 UDTMember2\n"
                           "1 T TIMER [] = UDTMember2\n"
                           "2 PRE DINT [] =1000 UDTMember3\n"
                           "2 ACC DINT [] =250 UDTMember3\n"
                           "2 EN BOOL [] =1 UDTMember3\n"
                           "2 TT BOOL [] =1 UDTMember3\n"
                           "2 DN BOOL [] =0 UDTMember3\n"
                           "1 Arr DINT [10] = UDTMember2\n";
    for (int i = 0; i < 10; ++i)
        expected += "2 Arr[" + std::to_string(i) + "] DINT [] [" + std::to_string(i) + "] =" + std::to_string(i * 10) +
                    " UDTMember3\n";
    EXPECT_EQ(dump(got), expected);
    EXPECT_EQ(got.records.front().scope, kProgram);

    const UDTTagData controller = load("Line", "Line");
    EXPECT_EQ(dump(controller), "0 Line Line [] = UDTMember2\n1 Other DINT [] =99 UDTMember2\n");
}

// An element of an array of a data type is loaded as its own level-1 row;
// a member path strips only the parents' paths, so tag T's member ST keeps
// the name of its PRE member.
// Loading a tag of a big project reads its own rows, found through the path
// or parent index, never every row of the scope.
TEST_F(UDTLoad, EveryLookupGoesByAnIndex)
{
    for (const QString &sql : UDTTagDataStatementTexts())
        varnholt::testing::expectLookupByIndex(db, sql);
}

TEST_F(UDTLoad, ElementAndMemberPathsNameEachRecordByItsLastComponent)
{
    put(u"Motors"_s, u"Motor[4]"_s);
    put(u"Motors[3]"_s, u"Motor"_s);
    putWithBits(u"Motors[3].Speed"_s, u"DINT"_s, u"12"_s);
    put(u"Motors[3].Run"_s, u"BOOL"_s, u"1"_s);
    EXPECT_EQ(dump(load("Motors[3]", "Motor")), "0 Motors[3] Motor [] [3] = UDTMember2\n"
                                                "1 Speed DINT [] =12 UDTMember3\n"
                                                "1 Run BOOL [] =1 UDTMember3\n");

    put(u"T"_s, u"Holder"_s);
    putTimer(u"T.ST"_s, "5", "6", "0", "0", "1");
    put(u"T.T"_s, u"DINT"_s, u"3"_s);
    const UDTTagData t = load("T", "Holder");
    ASSERT_EQ(t.records.size(), 8u) << dump(t);
    EXPECT_EQ(t.records[1].name, u"ST"_s);
    EXPECT_EQ(t.records[2].name, u"PRE"_s);
    EXPECT_EQ(t.records[7].name, u"T"_s);
}

// A tag the database does not hold: its type's members with their default
// values, an array's element records each with its TIMER members, a nested
// type's members beneath it.
TEST_F(UDTLoad, TagMissingFromTheDatabaseTakesItsTypesDefaults)
{
    defineUDT(types, "Pos", {{"X", "DINT", "0"}});
    defineUDT(types, "Tank", {{"T", "TIMER[3]", "3"}, {"Level", "REAL", "0"}, {"P", "Pos", "0"}});
    types.UDTData[types.UDTData.size() - 2][udtfield::Radix] = u"Float"_s;
    const UDTTagData got = load("Tank1", "Tank");
    std::string expected = "0 Tank1 Tank [] = UDTMember\n1 T TIMER [3] = UDTMember2\n";
    for (int i = 0; i < 3; ++i)
        expected += "2 T[" + std::to_string(i) + "] TIMER [] [" + std::to_string(i) +
                    "] = UDTMember3\n"
                    "3 PRE DINT [] =0 UDTMember4\n3 ACC DINT [] =0 UDTMember4\n3 EN BOOL [] =0 UDTMember4\n"
                    "3 TT BOOL [] =0 UDTMember4\n3 DN BOOL [] =0 UDTMember4\n";
    expected += "1 Level REAL [] =0.0 UDTMember2\n1 P Pos [] = UDTMember2\n2 X DINT [] =0 UDTMember3\n";
    EXPECT_EQ(dump(got), expected);
    EXPECT_EQ(got.records[got.records.size() - 3].style, u"Float"_s);
    EXPECT_TRUE(got.records[got.records.size() - 2].style.isEmpty()) << "a structure member has no radix";

    EXPECT_TRUE(load("Nothing", "NoType").records.empty()) << "no row and no type: nothing to image";
}

// The defaults of a type are what a save holds a tag's own rows against
// (a tag of a type edited since is written as the type is now): they must
// name every row a tag of the type holds, each element of an array member
// and every member of a type inside a type at any depth, or the save would
// take the tag for one of an edited type and write those members at their
// defaults.
TEST_F(UDTLoad, DefaultsNameEveryRowOfATagOfTheType)
{
    defineUDT(types, "Pos", {{"X", "DINT", "0"}, {"T", "TIMER", "0"}});
    defineUDT(types, "Tank", {{"T", "TIMER[2]", "2"}, {"Arr", "DINT[2]", "2"}, {"P", "Pos", "0"}});
    put(u"Tank1"_s, u"Tank"_s);
    put(u"Tank1.T"_s, u"TIMER[2]"_s);
    putTimer(u"Tank1.T[0]"_s, "100", "1", "0", "0", "0");
    putTimer(u"Tank1.T[1]"_s, "200", "2", "0", "0", "0");
    put(u"Tank1.Arr"_s, u"DINT[2]"_s);
    putWithBits(u"Tank1.Arr[0]"_s, u"DINT"_s, u"33"_s);
    putWithBits(u"Tank1.Arr[1]"_s, u"DINT"_s, u"34"_s);
    put(u"Tank1.P"_s, u"Pos"_s);
    putWithBits(u"Tank1.P.X"_s, u"DINT"_s, u"5"_s);
    putTimer(u"Tank1.P.T"_s, "300", "3", "0", "0", "0");

    // Each record as its path below the tag, its type and dimensions.
    const auto shape = [](const UDTTagData &data) {
        std::string out;
        std::vector<QString> at{u"Tank1"_s};
        for (std::size_t i = 1; i < data.records.size(); ++i) {
            const UDTTagRecord &r = data.records[i];
            at.resize(std::size_t(r.depth));
            at.push_back(r.subscript.isEmpty() ? at.back() + u'.' + r.name : at.back() + r.subscript);
            out += at.back().toStdString() + " " + r.type.toStdString() + " [" + r.dims.toStdString() + "]\n";
        }
        return out;
    };
    const UDTTagData loaded = load("Tank1", "Tank");
    ASSERT_TRUE(loaded.hasData()) << loaded.error.toStdString();
    const std::string expected = shape(loaded);
    EXPECT_NE(expected.find("Tank1.T[1].PRE DINT"), std::string::npos) << expected;
    EXPECT_NE(expected.find("Tank1.P.T.DN BOOL"), std::string::npos) << expected;
    EXPECT_EQ(shape(udtTagDataFromDefinitions(types, u"Tank1"_s, u"Tank"_s)), expected);
}

// A database that does not answer gives no records at all, never part of
// a tag, and the image names the reason.
TEST_F(UDTLoad, DatabaseFailureGivesNoPartialRecords)
{
    defineUDT(types, "Holder", {{"ST", "TIMER", "0"}});
    put(u"H"_s, u"Holder"_s);
    putTimer(u"H.ST"_s, "5", "6", "0", "0", "1");
    ASSERT_TRUE(db.exec(u"DROP TABLE Table02"_s));
    const UDTTagData got = load("H", "Holder");
    EXPECT_FALSE(got.ok());
    EXPECT_TRUE(got.records.empty());
    // The rows an earlier image left in the state go: none stand for this tag.
    varnholt::ImagedRows kept;
    kept.UDTTagData.front()[varnholt::udttagfield::Name] = u"Earlier"_s;
    const UDTInstanceImage image = CalcBytesInstance(db, types, kController, u"Holder"_s, u"H"_s, &kept);
    EXPECT_EQ(kept.UDTTagData, varnholt::TextTable<14>(1));
    EXPECT_EQ(image.image.sizeText(), u"??"_s);
    EXPECT_TRUE(image.image.error.contains(u"tag database"_s)) << image.image.error.toStdString();
}

// --- The image of a tag ----------------------------------------------------------

struct ImageCase {
    const char *name;
    std::vector<std::array<const char *, 3>> members;
    std::vector<Rec> below; // the records beneath the tag
    const char *image;      // nullptr: no image
};

TEST(UDTTagImage, MembersPackedAsTheTypeLiesInAnInstruction)
{
    const std::vector<ImageCase> cases = {
        {"a DINT", {{"V", "DINT", "0"}}, {{1, "V", "DINT", "", "5"}}, "05 00 00 00"},
        {"BOOLs then a DINT",
         {{"A", "BOOL", "0"}, {"B", "BOOL", "0"}, {"C", "BOOL", "0"}, {"D", "DINT", "0"}},
         {{1, "A", "BOOL", "", "1"}, {1, "B", "BOOL", "", "0"}, {1, "C", "BOOL", "", "1"}, {1, "D", "DINT", "", "5"}},
         "05 00 00 00 05 00 00 00"},
        {"any number but 0 sets a BOOL", {{"A", "BOOL", "0"}, {"B", "BOOL", "0"}},
         {{1, "A", "BOOL", "", "5"}, {1, "B", "BOOL", "", "0"}}, "01 00 00 00"},
        {"a BOOL that is no number", {{"A", "BOOL", "0"}}, {{1, "A", "BOOL", "", "yes"}}, nullptr},
        {"SINT and INT share a word", {{"S", "SINT", "0"}, {"I", "INT", "0"}},
         {{1, "S", "SINT", "", "-1"}, {1, "I", "INT", "", "300"}}, "FF 00 2C 01"},
        {"a Hex SINT", {{"S", "SINT", "0"}, {"D", "DINT", "0"}},
         {{1, "S", "SINT", "", "16#7F"}, {1, "D", "DINT", "", "9"}}, "7F 00 00 00 09 00 00 00"},
        {"a REAL", {{"R", "REAL", "0"}}, {{1, "R", "REAL", "", "1.5"}}, "00 00 C0 3F"},
        {"a TIMER",
         {{"T", "TIMER", "0"}, {"N", "DINT", "0"}},
         {{1, "T", "TIMER"},
          {2, "PRE", "DINT", "", "1000"},
          {2, "ACC", "DINT", "", "250"},
          {2, "EN", "BOOL", "", "1"},
          {2, "TT", "BOOL", "", "1"},
          {2, "DN", "BOOL", "", "0"},
          {1, "N", "DINT", "", "2"}},
         "00 00 00 C0 E8 03 00 00 FA 00 00 00 02 00 00 00"},
        {"a DINT array then a DINT",
         {{"A", "DINT[3]", "3"}, {"N", "DINT", "0"}},
         {{1, "A", "DINT", "3"},
          {2, "A[0]", "DINT", "", "1"},
          {2, "A[1]", "DINT", "", "2"},
          {2, "A[2]", "DINT", "", "3"},
          {1, "N", "DINT", "", "4"}},
         "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"},
        {"SINT and INT arrays",
         {{"S", "SINT[5]", "5"}, {"I", "INT[3]", "3"}},
         {{1, "S", "SINT", "5"},
          {2, "S[0]", "SINT", "", "1"},
          {2, "S[1]", "SINT", "", "2"},
          {2, "S[2]", "SINT", "", "3"},
          {2, "S[3]", "SINT", "", "4"},
          {2, "S[4]", "SINT", "", "5"},
          {1, "I", "INT", "3"},
          {2, "I[0]", "INT", "", "1"},
          {2, "I[1]", "INT", "", "2"},
          {2, "I[2]", "INT", "", "3"}},
         "01 02 03 04 05 00 00 00 01 00 02 00 03 00 00 00"},
        {"a module type", {{"M", "KM:5120_DI:I:0", "0"}}, {{1, "M", "KM:5120_DI:I:0"}}, "00 00 00 00 00 00 00 00"},
        {"a SINT that is no number", {{"S", "SINT", "0"}}, {{1, "S", "SINT", "", "abc"}}, nullptr},
        {"an array with fewer element records than elements",
         {{"A", "DINT[3]", "3"}},
         {{1, "A", "DINT", "3"}, {2, "A[0]", "DINT", "", "1"}},
         nullptr},
        {"a member of a type no table knows", {{"U", "Nowhere", "0"}}, {{1, "U", "Nowhere"}}, nullptr},
    };
    for (const ImageCase &c : cases) {
        TypeTables types;
        defineUDT(types, "Cell", {});
        for (const auto &m : c.members) {
            varnholt::UDTRow row;
            row[udtfield::MemberName] = QString::fromUtf8(m[0]);
            row[udtfield::DataType] = QString::fromUtf8(m[1]);
            row[udtfield::Dimensions] = QString::fromUtf8(m[2]);
            types.UDTData.push_back(row);
        }
        std::vector<Rec> all{{0, "C1", "Cell"}};
        all.insert(all.end(), c.below.begin(), c.below.end());
        UDTTagData data;
        for (const Rec &r : all)
            data.records.push_back(records({r}).records.front());
        const ImageResult got = HandleUDTTag(types, data);
        if (!c.image) {
            EXPECT_FALSE(got.ok()) << c.name;
            EXPECT_EQ(got.sizeText(), u"??"_s) << c.name;
            EXPECT_TRUE(got.text().isEmpty()) << c.name << ": no partial image";
            continue;
        }
        EXPECT_TRUE(got.ok()) << c.name << ": " << got.error.toStdString();
        EXPECT_EQ(got.text().toStdString(), c.image) << c.name;
        EXPECT_EQ(got.sizeText(), QString::number(got.bytes.size())) << c.name;
    }
}

// A tag whose database rows hold no members images its type's defaults:
// the image is always as long as the type.
TEST(UDTTagImage, TagWithoutMemberRecordsHasItsTypesDefaults)
{
    TypeTables types;
    defineUDT(types, "Cell", {{"V", "DINT", "0"}, {"On", "BOOL", "0"}});
    const ImageResult got = HandleUDTTag(types, records({{0, "C1", "Cell"}}));
    EXPECT_EQ(got.text(), u"00 00 00 00 00 00 00 00"_s);
    EXPECT_EQ(got.sizeText(), u"8"_s);
    EXPECT_TRUE(HandleUDTTag(types, UDTTagData{}).bytes.empty());
}

// --- The member writers ------------------------------------------------------------

struct WriterCase {
    const char *name;
    ImageResult (*writer)(const TypeTables &, const UDTTagData &, std::size_t);
    std::vector<Rec> recs; // record 0 is the member
    const char *piece;     // nullptr: refused
};

TEST(UDTTagWriters, PiecesOfStructuresAndArrays)
{
    const std::vector<WriterCase> cases = {
        {"TIMER", ImageTimerTag,
         {{0, "T", "TIMER"}, {1, "PRE", "DINT", "", "1000"}, {1, "ACC", "DINT", "", "250"}, {1, "EN", "BOOL", "", "1"},
          {1, "TT", "BOOL", "", "1"}, {1, "DN", "BOOL", "", "0"}},
         "00 00 00 C0 E8 03 00 00 FA 00 00 00"},
        {"TIMER members in another order are taken by name", ImageTimerTag,
         {{0, "T", "TIMER"}, {1, "DN", "BOOL", "", "0"}, {1, "TT", "BOOL", "", "1"}, {1, "EN", "BOOL", "", "1"},
          {1, "ACC", "DINT", "", "250"}, {1, "PRE", "DINT", "", "1000"}},
         "00 00 00 C0 E8 03 00 00 FA 00 00 00"},
        {"TIMER all empty", ImageTimerTag,
         {{0, "T", "TIMER"}, {1, "PRE", "DINT"}, {1, "ACC", "DINT"}, {1, "EN", "BOOL"}, {1, "TT", "BOOL"},
          {1, "DN", "BOOL"}},
         "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"status 01 and True are clear", ImageTimerTag,
         {{0, "T", "TIMER"}, {1, "PRE", "DINT", "", "0"}, {1, "ACC", "DINT", "", "0"}, {1, "EN", "BOOL", "", "01"},
          {1, "TT", "BOOL", "", "True"}, {1, "DN", "BOOL", "", "1"}},
         "00 00 00 20 00 00 00 00 00 00 00 00"},
        {"COUNTER", ImageCounterTag,
         {{0, "C", "COUNTER"}, {1, "PRE", "DINT", "", "10"}, {1, "ACC", "DINT", "", "3"}, {1, "CU", "BOOL", "", "1"},
          {1, "CD", "BOOL", "", "0"}, {1, "DN", "BOOL", "", "1"}, {1, "OV", "BOOL", "", "0"},
          {1, "UN", "BOOL", "", "0"}},
         "00 00 00 A0 0A 00 00 00 03 00 00 00"},
        {"CONTROL", ImageControlTag,
         {{0, "R", "CONTROL"}, {1, "LEN", "DINT", "", "8"}, {1, "POS", "DINT", "", "2"}, {1, "EN", "BOOL", "", "1"},
          {1, "EU", "BOOL", "", "0"}, {1, "DN", "BOOL", "", "1"}, {1, "EM", "BOOL", "", "0"},
          {1, "ER", "BOOL", "", "0"}, {1, "UL", "BOOL", "", "0"}, {1, "IN", "BOOL", "", "0"},
          {1, "FD", "BOOL", "", "1"}},
         "00 00 00 A1 08 00 00 00 02 00 00 00"},
        {"a TIMER with a PRE that is no number", ImageTimerTag,
         {{0, "T", "TIMER"}, {1, "PRE", "DINT", "", "x"}}, nullptr},
        {"TIMER array of two", ImageTimerArrayTag,
         {{0, "T", "TIMER", "2"}, {1, "T[0]", "TIMER"}, {2, "PRE", "DINT", "", "1"}, {2, "ACC", "DINT", "", "2"},
          {2, "EN", "BOOL", "", "0"}, {2, "TT", "BOOL", "", "0"}, {2, "DN", "BOOL", "", "0"}, {1, "T[1]", "TIMER"},
          {2, "PRE", "DINT", "", "3"}, {2, "ACC", "DINT", "", "4"}, {2, "EN", "BOOL", "", "1"},
          {2, "TT", "BOOL", "", "0"}, {2, "DN", "BOOL", "", "0"}},
         "00 00 00 00 01 00 00 00 02 00 00 00 00 00 00 80 03 00 00 00 04 00 00 00"},
        {"BOOL[32]", ImageBoolArrayTag, {}, "01 02 00 00"},
        {"BOOL[64]", ImageBoolArrayTag, {}, "00 00 00 00 00 00 00 80"},
        {"BOOL[3]", ImageBoolArrayTag,
         {{0, "B", "BOOL", "3"}, {1, "B[0]", "BOOL", "", "1"}, {1, "B[1]", "BOOL", "", "1"},
          {1, "B[2]", "BOOL", "", "0"}},
         "03 00 00 00"},
        {"SINT negatives", ImageSintArrayTag,
         {{0, "S", "SINT", "3"}, {1, "S[0]", "SINT", "", "-1"}, {1, "S[1]", "SINT", "", "2"},
          {1, "S[2]", "SINT", "", "3"}},
         "FF 02 03 00"},
        {"INT negatives", ImageIntArrayTag,
         {{0, "I", "INT", "3"}, {1, "I[0]", "INT", "", "1"}, {1, "I[1]", "INT", "", "-2"},
          {1, "I[2]", "INT", "", "3"}},
         "01 00 FE FF 03 00 00 00"},
        {"DINT radix", ImageDintArrayTag, {{0, "D", "DINT", "1"}, {1, "D[0]", "DINT", "", "16#FF"}}, "FF 00 00 00"},
        {"REAL", ImageRealArrayTag, {{0, "R", "REAL", "1"}, {1, "R[0]", "REAL", "", "1.5"}}, "00 00 C0 3F"},
        {"count 0", ImageDintArrayTag, {{0, "D", "DINT", "0"}}, ""},
        {"an element that is no number", ImageDintArrayTag,
         {{0, "D", "DINT", "2"}, {1, "D[0]", "DINT", "", "1"}, {1, "D[1]", "DINT", "", "one"}}, nullptr},
        {"a count no array may have", ImageDintArrayTag, {{0, "D", "DINT", "99999999"}}, nullptr},
    };
    for (WriterCase c : cases) {
        if (c.recs.empty()) {
            // BOOL[32] with elements 0 and 9 set, BOOL[64] with element 63.
            const bool wide = std::string(c.name) == "BOOL[64]";
            static std::vector<std::string> names;
            names.clear();
            const int n = wide ? 64 : 32;
            for (int i = 0; i < n; ++i)
                names.push_back("B[" + std::to_string(i) + "]");
            c.recs.push_back({0, "B", "BOOL", wide ? "64" : "32"});
            for (int i = 0; i < n; ++i)
                c.recs.push_back({1, names[std::size_t(i)].c_str(), "BOOL", "",
                                  (wide ? i == 63 : (i == 0 || i == 9)) ? "1" : "0"});
        }
        UDTTagData data{records({{0, "Tag", "Cell"}})};
        for (Rec r : c.recs) {
            r.depth += 1;
            data.records.push_back(records({r}).records.front());
        }
        const TypeTables types;
        const ImageResult got = c.writer(types, data, 1);
        if (!c.piece) {
            EXPECT_FALSE(got.ok()) << c.name;
            continue;
        }
        EXPECT_TRUE(got.ok()) << c.name << ": " << got.error.toStdString();
        EXPECT_EQ(got.text().toStdString(), c.piece) << c.name;
    }
}

// --- A whole tag from the database ----------------------------------------------------

// One type with every kind of member: packed small values, a DINT, a TIMER,
// a DINT array, a BOOL array of 40, a nested type, an instruction member
// (its parameters as stored, then its local tags' defaults) and an array of
// the nested type.
TEST_F(UDTLoad, GoldenImageOfATypeWithEveryKindOfMember)
{
    defineUDT(types, "Pos", {{"X", "DINT", "0"}, {"Y", "REAL", "0"}});
    defineAOI(types, "Ramp", {par("Ramp", "Rate", "DINT", "0")}, {local("Ramp", "Acc", "DINT", "7")});
    defineUDT(types, "Cell",
              {{"On", "BOOL", "0"},
               {"Lvl", "SINT", "0"},
               {"Cnt", "INT", "0"},
               {"Sp", "DINT", "0"},
               {"Tm", "TIMER", "0"},
               {"Arr", "DINT[3]", "3"},
               {"Flags", "BOOL[40]", "40"},
               {"P", "Pos", "0"},
               {"Ins", "Ramp", "0"},
               {"Ps", "Pos[2]", "2"}});
    put(u"C1"_s, u"Cell"_s);
    put(u"C1.On"_s, u"BOOL"_s, u"1"_s);
    putWithBits(u"C1.Lvl"_s, u"SINT"_s, u"-2"_s);
    putWithBits(u"C1.Cnt"_s, u"INT"_s, u"258"_s);
    putWithBits(u"C1.Sp"_s, u"DINT"_s, u"100000"_s);
    putTimer(u"C1.Tm"_s, "500", "20", "0", "0", "1");
    put(u"C1.Arr"_s, u"DINT[3]"_s);
    for (const auto &[i, v] : {std::pair{0, "1"}, {1, "-1"}, {2, "256"}})
        putWithBits(u"C1.Arr[%1]"_s.arg(i), u"DINT"_s, QString::fromUtf8(v));
    put(u"C1.Flags"_s, u"BOOL[40]"_s);
    for (int i = 0; i < 40; ++i)
        put(u"C1.Flags[%1]"_s.arg(i), u"BOOL"_s, i == 0 || i == 39 ? u"1"_s : u"0"_s);
    put(u"C1.P"_s, u"Pos"_s);
    put(u"C1.P.X"_s, u"DINT"_s, u"5"_s);
    put(u"C1.P.Y"_s, u"REAL"_s, u"2.0"_s);
    put(u"C1.Ins"_s, u"Ramp"_s);
    put(u"C1.Ins.EnableIn"_s, u"BOOL"_s, u"1"_s);
    put(u"C1.Ins.EnableOut"_s, u"BOOL"_s, u"0"_s);
    put(u"C1.Ins.Rate"_s, u"DINT"_s, u"3"_s);
    put(u"C1.Ps"_s, u"Pos[2]"_s);
    for (const auto &[i, x, y] : {std::tuple{0, "1", "0.0"}, {1, "2", "0.5"}}) {
        put(u"C1.Ps[%1]"_s.arg(i), u"Pos"_s);
        put(u"C1.Ps[%1].X"_s.arg(i), u"DINT"_s, QString::fromUtf8(x));
        put(u"C1.Ps[%1].Y"_s.arg(i), u"REAL"_s, QString::fromUtf8(y));
    }

    const UDTInstanceImage got = CalcBytesInstance(db, types, kController, u"Cell"_s, u"C1"_s);
    ASSERT_TRUE(got.image.ok()) << got.image.error.toStdString();
    EXPECT_EQ(got.image.text().toStdString(),
              "01 FE 02 01 "                                     // On, Lvl, Cnt in one word
              "A0 86 01 00 "                                     // Sp
              "00 00 00 20 F4 01 00 00 14 00 00 00 "             // Tm: DN, PRE 500, ACC 20
              "01 00 00 00 FF FF FF FF 00 01 00 00 "             // Arr
              "01 00 00 00 80 00 00 00 "                         // Flags 0 and 39
              "05 00 00 00 00 00 00 40 "                         // P
              "01 00 00 00 03 00 00 00 07 00 00 00 "             // Ins: EnableIn, Rate, local Acc
              "01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 3F"); // Ps
    EXPECT_EQ(got.image.sizeText(), u"76"_s);
    EXPECT_EQ(got.tagData.records.front().name, u"C1"_s);

    // The same tag missing from the database: as long, with the defaults
    // (the instruction's EnableIn default 1, its local tag's 7).
    const UDTInstanceImage fresh = CalcBytesInstance(db, types, kProgram, u"Cell"_s, u"C1"_s);
    ASSERT_TRUE(fresh.image.ok()) << fresh.image.error.toStdString();
    EXPECT_EQ(fresh.image.bytes.size(), 76u);
    EXPECT_EQ(fresh.tagData.records.front().marker, u"UDTMember"_s);
}

// --- Staging an instance -----------------------------------------------------------------

class UDTStaging : public ::testing::Test {
protected:
    UDTStaging()
    {
        defineUDT(types, "Pos", {{"X", "DINT", "0"}, {"Y", "REAL", "0"}});
        defineAOI(types, "Ramp", {par("Ramp", "Rate", "DINT", "0")},
                  rows({{local("Ramp", "Acc", "DINT", "7"), local("Ramp", "Hist", "DINT", "0", "2")},
                        {element("[0]", "1"), element("[1]", "2")}}));
        defineAOI(types, "Other", {}, {local("Other", "Z", "DINT", "9")});
    }

    void add(const char *tag, const char *name, const char *type, const char *usage, const char *value,
             const char *marker = "", const char *owner = "Mixer")
    {
        varnholt::AOIParRow r{};
        r[parfield::Owner] = QString::fromUtf8(owner);
        r[parfield::Name] = QString::fromUtf8(name);
        r[parfield::DataType] = QString::fromUtf8(type);
        r[parfield::Usage] = QString::fromUtf8(usage);
        r[parfield::Value] = QString::fromUtf8(value);
        r[propfield::Instance] = QString::fromUtf8(tag);
        r[parfield::Depth] = QString::fromUtf8(marker);
        props.push_back(r);
    }

    // name=value per staged row.
    std::string fill(std::size_t start)
    {
        const UDTParData got = FillUDTParData(types, props, start, [this](const QString &path) {
            const auto it = values.find(path);
            return it == values.end() ? QStringLiteral("?") : it->second;
        });
        EXPECT_TRUE(got.error.isEmpty()) << got.error.toStdString();
        std::string out;
        for (const auto &r : got.rows)
            out += r[propfield::Member].toStdString() + "=" + r[propfield::Value].toStdString() + " ";
        return out;
    }

    TypeTables types;
    TextTable<23> props{1};
    std::map<QString, QString> values;
};

// Atomic parameters are copied but the InOut ones; a radix value comes in
// decimal, a text that is no number as 0; the instance ends at the next
// tag's rows.
TEST_F(UDTStaging, ParametersOfOneInstanceWithoutInOuts)
{
    add("M1", "EnableIn", "BOOL", "Input", "1");
    add("M1", "Rate", "DINT", "Input", "16#10");
    add("M1", "Link", "DINT", "InOut", "Other");
    add("M1", "Gain", "REAL", "Output", "2.5");
    add("M1", "Mode", "DINT", "Input", "fast");
    add("M2", "EnableIn", "BOOL", "Input", "0");
    EXPECT_EQ(fill(1), "EnableIn=1 Rate=16 Gain=2.5 Mode=0 ");
    EXPECT_EQ(fill(5), "Mode=0 ") << "the last row of an instance alone";
}

// A structure row marked for its level is followed by its type's members,
// each valued from this instance's member (never a tag of the member's
// name), and the row after it is classified and copied like any other.
TEST_F(UDTStaging, DataTypeRowIsFollowedByItsMembersLookedUpByInstancePath)
{
    values = {{u"M1.Pt.X"_s, u"11"_s}, {u"M1.Pt.Y"_s, u"1.5"_s}, {u"X"_s, u"999"_s}};
    add("M1", "Pt", "Pos", "Input", "", "UDTMember2");
    add("M1", "Pt.X", "DINT", "", "11", "UDTMember3");
    add("M1", "Rate", "DINT", "Input", "4");
    EXPECT_EQ(fill(1), "Pt= X=11 Y=1.5 Pt.X=11 Rate=4 ");

    props.resize(1);
    add("M1", "Pt", "Pos", "Input", "", "UDTMember2");
    add("M1", "Rate", "DINT", "Input", "4");
    EXPECT_EQ(fill(1), "Pt= X=11 Y=1.5 Rate=4 ") << "the row after a structure with no local tags is kept";

    // A member stored in a radix is staged as its number, like a copied value.
    values[u"M1.Pt.X"_s] = u"16#0000_00FF"_s;
    EXPECT_EQ(fill(1), "Pt= X=255 Y=1.5 Rate=4 ");
}

// An instruction-typed row is followed by its local tags with their
// elements, unless the next row lies a level deeper; a row of no type
// whose owner names a data type expands that type.
TEST_F(UDTStaging, InstructionRowIsFollowedByItsLocalTags)
{
    add("M1", "Ramp1", "Ramp", "Input", "", "UDTMember3");
    add("M1", "Rate", "DINT", "Input", "4", "UDTMember3");
    EXPECT_EQ(fill(1), "Ramp1= Acc=7 Hist=0 =1 =2 Rate=4 ");

    props.resize(1);
    add("M1", "Ramp1", "Ramp", "Input", "", "UDTMember3");
    add("M1", "Ramp1.Rate", "DINT", "", "4", "UDTMember4");
    EXPECT_EQ(fill(1), "Ramp1= Ramp1.Rate=4 ") << "the deeper rows hold it";

    props.resize(1);
    values = {{u"M1.Q.X"_s, u"3"_s}, {u"M1.Q.Y"_s, u"0.0"_s}};
    add("M1", "Q", "", "", "", "UDTMember2", "Pos");
    EXPECT_EQ(fill(1), "Q= X=3 Y=0.0 ");

    props.resize(1);
    add("M1", "Z1", "Other", "Input", "", "UDTMember6");
    EXPECT_EQ(fill(1), "Z1= ") << "the deepest marker asks for nothing";
}

} // namespace
