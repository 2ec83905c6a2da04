// The raw data images of Add-On Instructions: the word packer, the member
// writers, the default image of definitions (its size is the size line's
// and field 16's), instance images from the instance records, and the
// member counts over the stored rows.

#include "simulator/aoi/aoiimage.h"

#include "simulator/aoi/aoilayout.h"
#include "tests/simulator/aoi/aoiimagefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace varnholt::aoi {
namespace {

using namespace imagefixture;

// Folds bytes and failure into one string, so a table can state either outcome in one column: hex
// bytes, or \"error: \" and the reason.
std::string text(const ImageResult &r) { return r.ok() ? r.text().toStdString() : "error: " + r.error.toStdString(); }

// --- The word packer ------------------------------------------------------------

TEST(WordPacker, SmallMembersShareWords)
{
    enum Kind { S, I, B };
    struct Member {
        Kind kind;
        // An int holds each kind's value; it is cast down to the member's width only when it is
        // handed to the packer.
        int value;
    };
    // Images are words of four bytes, low byte first. An INT begins at an even byte: after one
    // SINT it skips a byte (01 00 02 00), and after three it no longer fits and opens a new word.
    // BOOLs gather in one byte of the open word even when a SINT comes between them, so BOOL, SINT
    // 5, BOOL gives 03 05: bits 0 and 1, then the SINT.
    const struct Case {
        const char *what;
        std::vector<Member> members;
        const char *image;
    } cases[] = {
        {"SINT SINT INT", {{S, 1}, {S, 2}, {I, 3}}, "01 02 03 00"},
        {"three SINTs then an INT begins a word", {{S, 1}, {S, 2}, {S, 3}, {I, 4}}, "01 02 03 00 04 00 00 00"},
        {"INT SINT SINT", {{I, 1}, {S, 2}, {S, 3}}, "01 00 02 03"},
        {"INT SINT SINT SINT", {{I, 1}, {S, 2}, {S, 3}, {S, 4}}, "01 00 02 03 04 00 00 00"},
        {"SINT INT leaves a fill byte", {{S, 1}, {I, 2}}, "01 00 02 00"},
        {"INT INT", {{I, 1}, {I, 2}}, "01 00 02 00"},
        {"INT alone", {{I, 0xFFFF}}, "FF FF 00 00"},
        {"BOOLs share one byte", {{B, 1}, {B, 0}, {B, 1}}, "05 00 00 00"},
        {"SINT BOOL SINT", {{S, 1}, {B, 1}, {S, 2}}, "01 01 02 00"},
        {"a BOOL byte last keeps the word open for BOOLs only",
         {{S, 1}, {S, 2}, {S, 3}, {B, 1}, {S, 4}},
         "01 02 03 01 04 00 00 00"},
        {"BOOL SINT BOOL", {{B, 1}, {S, 5}, {B, 1}}, "03 05 00 00"},
        {"nine BOOLs: the ninth begins a byte", {{B, 1}, {B, 1}, {B, 1}, {B, 1}, {B, 1}, {B, 1}, {B, 1}, {B, 1}, {B, 1}},
         "FF 01 00 00"},
        {"five SINTs", {{S, 1}, {S, 2}, {S, 3}, {S, 4}, {S, 5}}, "01 02 03 04 05 00 00 00"},
        {"nothing", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the inner block because the packer writes into this vector and the
        // comparison comes after the packer is gone.
        std::vector<std::uint8_t> image;
        {
            // The packer lives in its own block, so the bytes are compared only after its
            // destructor has run.
            WordPacker packer(image);
            for (const Member &m : c.members) {
                if (m.kind == S)
                    packer.sint(std::uint8_t(m.value));
                else if (m.kind == I)
                    packer.intValue(std::uint16_t(m.value));
                else
                    packer.boolMember(m.value != 0);
            }
        }
        // imageText writes the bytes as two-digit hex with blanks between; no members at all give
        // an empty text, not a zero word.
        EXPECT_EQ(imageText(image).toStdString(), c.image);
    }
}

// --- Member writers ---------------------------------------------------------------

// One local tag "V" of instruction "A" with the rows given; its row is 1.
TypeTables oneLocalTag(std::vector<AOITagRow> rows)
{
    // Row 0 of the table is no data row, which is why the tag's head lands on row 1 and its member
    // or element rows follow from row 2.
    TypeTables t;
    defineAOI(t, "A", {}, std::move(rows));
    return t;
}

// Every case goes through two writers, one reading the definition's local tag rows and one reading
// an instance's rows. Both must give the same text, failures included, so a change to one family
// has to be matched in the other.
TEST(MemberWriters, StructuresAndArraysFromTheirRows)
{
    using Writer = ImageResult (*)(const TypeTables &, std::size_t);
    using InstanceWriter = ImageResult (*)(const TypeTables &, const TextTable<15> &, std::size_t);
    // A TIMER is three words: flags, PRE, ACC. PRE 500 is 1F4 hex and shows as F4 01 00 00, and EN
    // is the top bit of the flags, 80 in the last byte. The CONTROL case sets EN, DN and FD, which
    // are 80 + 20 + 01 = A1. Small elements of an array are packed together, and the end is filled
    // up to a whole word: SINT[5] takes eight bytes.
    const struct Case {
        const char *what;
        Writer lt;
        // Takes the rows as a separate table; the type tables are still needed beside it.
        InstanceWriter instance;
        // The head row comes first, then its members or elements in the order a project stores
        // them.
        std::vector<AOITagRow> rows;
        const char *image;
    } cases[] = {
        {"TIMER", ImageTimerLT, ImageTimerInstance,
         rows({{local("A", "V", "TIMER")}, timerMembers("500", "250", "1", "1", "0")}),
         "00 00 00 C0 F4 01 00 00 FA 00 00 00"},
        {"TIMER of empty members", ImageTimerLT, ImageTimerInstance,
         rows({{local("A", "V", "TIMER")}, timerMembers("", "", "", "", "")}), "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"TIMER members found by name, not place", ImageTimerLT, ImageTimerInstance,
         {local("A", "V", "TIMER"), member("EN", "BOOL", "1"), member("ACC", "DINT", "250"), member("PRE", "DINT", "500")},
         "00 00 00 80 F4 01 00 00 FA 00 00 00"},
        {"COUNTER", ImageCounterLT, ImageCounterInstance,
         {local("A", "V", "COUNTER"), member("PRE", "DINT", "10"), member("ACC", "DINT", "3"), member("CU", "BOOL", "1")},
         "00 00 00 80 0A 00 00 00 03 00 00 00"},
        {"CONTROL", ImageControlLT, ImageControlInstance,
         {local("A", "V", "CONTROL"), member("LEN", "DINT", "8"), member("POS", "DINT", "2"), member("EN", "BOOL", "1"),
          member("DN", "BOOL", "1"), member("FD", "BOOL", "1")},
         "00 00 00 A1 08 00 00 00 02 00 00 00"},
        {"TIMER[2]: the element rows' own values count for nothing", ImageTimerArrayLT, ImageTimerArrayInstance,
         rows({{local("A", "V", "TIMER", "0", "2"), element("[0]", "7")}, timerMembers("1", "2", "0", "0", "1"),
               {element("[1]", "9")}, timerMembers("3", "4", "1", "0", "0")}),
         "00 00 00 20 01 00 00 00 02 00 00 00 00 00 00 80 03 00 00 00 04 00 00 00"},
        {"BOOL[32]", ImageBoolArrayLT, ImageBoolArrayInstance,
         rows({{local("A", "V", "BOOL", "0", "32")}, [] {
                   // Writes the 32 element rows with ones at 0 and 9. Element 0 is bit 0 of the
                   // first byte (01) and element 9 is bit 1 of the second (02).
                   std::vector<AOITagRow> e;
                   for (int i = 0; i < 32; ++i)
                       e.push_back(element(("[" + std::to_string(i) + "]").c_str(), i == 0 || i == 9 ? "1" : "0"));
                   return e;
               }()}),
         "01 02 00 00"},
        {"BOOL[10] takes a whole word", ImageBoolArrayLT, ImageBoolArrayInstance,
         {local("A", "V", "BOOL", "0", "10"), element("[0]", "1"), element("[1]", "0"), element("[2]", "0"),
          element("[3]", "0"), element("[4]", "0"), element("[5]", "0"), element("[6]", "0"), element("[7]", "0"),
          element("[8]", "0"), element("[9]", "1")},
         "01 02 00 00"},
        {"SINT[3]", ImageSintArrayLT, ImageSintArrayInstance,
         {local("A", "V", "SINT", "0", "3"), element("[0]", "1"), element("[1]", "-1"), element("[2]", "127")},
         "01 FF 7F 00"},
        {"SINT[5]", ImageSintArrayLT, ImageSintArrayInstance,
         {local("A", "V", "SINT", "0", "5"), element("[0]", "1"), element("[1]", "2"), element("[2]", "3"),
          element("[3]", "4"), element("[4]", "5")},
         "01 02 03 04 05 00 00 00"},
        {"INT[3]", ImageIntArrayLT, ImageIntArrayInstance,
         {local("A", "V", "INT", "0", "3"), element("[0]", "1"), element("[1]", "-2"), element("[2]", "300")},
         "01 00 FE FF 2C 01 00 00"},
        {"DINT[2]", ImageDintArrayLT, ImageDintArrayInstance,
         {local("A", "V", "DINT", "0", "2"), element("[0]", "1"), element("[1]", "-1")}, "01 00 00 00 FF FF FF FF"},
        {"REAL[2]", ImageRealArrayLT, ImageRealArrayInstance,
         {local("A", "V", "REAL", "0", "2"), element("[0]", "1.5"), element("[1]", "-2")}, "00 00 C0 3F 00 00 00 C0"},
        {"an array without element rows holds zeros", ImageDintArrayLT, ImageDintArrayInstance,
         {local("A", "V", "DINT", "0", "2")}, "00 00 00 00 00 00 00 00"},
        {"a PRE that is no number: no image", ImageTimerLT, ImageTimerInstance,
         rows({{local("A", "V", "TIMER")}, timerMembers("x1", "0", "0", "0", "0")}), "error: V.PRE: 'x1' is no DINT value"},
        {"one bad element refuses the whole array", ImageSintArrayLT, ImageSintArrayInstance,
         {local("A", "V", "SINT", "0", "2"), element("[0]", "1"), element("[1]", "300")},
         "error: V[1]: '300' is no SINT value"},
        {"fewer element rows than elements", ImageDintArrayLT, ImageDintArrayInstance,
         {local("A", "V", "DINT", "0", "3"), element("[0]", "1"), element("[1]", "2")},
         "error: V: its rows hold 2 of its 3 elements"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TypeTables t = oneLocalTag(c.rows);
        // Copied before the first writer runs, so that a writer that changes a row is caught at
        // the end of the case.
        const TypeTables before = t;
        // Row 1 is the head of tag V; the writer finds the members and elements from there.
        EXPECT_EQ(text(c.lt(t, 1)), c.image);
        // The instance family reads the same rows from another table.
        TextTable<15> instance(t.AOITags.begin(), t.AOITags.end());
        EXPECT_EQ(text(c.instance(t, instance, 1)), c.image);
        EXPECT_EQ(t.AOITags, before.AOITags) << "the rows are only read";
    }
}

// --- Definitions --------------------------------------------------------------------

struct DefinitionCase {
    const char *what;
    // A function rather than finished tables, since two tests use these cases and each needs fresh
    // tables of its own.
    std::function<void(TypeTables &)> make;
    // The instruction whose image is built; the tables may hold others that it refers to.
    const char *aoi;
    const char *image; // or "error: ..."
};

// An instruction's image opens with the words for its BOOLs: EnableIn is bit 0 with default 1 and
// EnableOut is bit 1 with default 0, so the shortest image is 01 00 00 00. BOOL parameters and
// single BOOL local tags go into these front words wherever they are declared; other members
// follow in order. The error cases name the member by its path.
const DefinitionCase kDefinitions[] = {
    {"EnableIn and EnableOut only", [](TypeTables &t) { defineAOI(t, "A", {}); }, "A", "01 00 00 00"},
    {"33 BOOLs: two words, the 33rd is bit 0 of the second",
     [](TypeTables &t) {
         // B2 to B31 are 30 BOOLs and with the two enables fill all 32 bits of the first word. L32
         // is the next and the only one left at 1, so it alone shows in the second word; the InOut
         // BOOL added last takes no bit.
         std::vector<AOIParRow> pars;
         for (int i = 2; i < 32; ++i)
             pars.push_back(par("A", ("B" + std::to_string(i)).c_str(), "BOOL", "0"));
         defineAOI(t, "A", pars, {local("A", "L32", "BOOL", "1")});
         t.AOIPars[1][parfield::Value] = s("0");
         t.AOIPars.appendRows({par("A", "Ref", "BOOL", "1", "InOut")});
     },
     "A", "00 00 00 00 01 00 00 00"},
    {"EnableIn, EnableOut, a third BOOL and a BOOL local tag",
     [](TypeTables &t) {
         // Bits 0 to 3 are EnableIn 1, EnableOut 1 (set in the next line), C 0 and L 1: 1 + 2 + 8
         // = 0B hex.
         defineAOI(t, "A", {par("A", "C", "BOOL", "0")}, {local("A", "L", "BOOL", "1")});
         t.AOIPars[2][parfield::Value] = s("1");
     },
     "A", "0B 00 00 00"},
    {"SINT SINT DINT",
     [](TypeTables &t) { defineAOI(t, "A", {par("A", "S1", "SINT", "1"), par("A", "S2", "SINT", "2"), par("A", "D", "DINT", "3")}); },
     "A", "01 00 00 00 01 02 00 00 03 00 00 00"},
    {"radix texts and a negative SINT",
     [](TypeTables &t) {
         // 16#1F4 is 500 and images as F4 01 00 00. The SINT -1 is the byte FF and shares its word
         // with the 5.
         defineAOI(t, "A", {par("A", "S1", "SINT", "5"), par("A", "S2", "SINT", "-1"), par("A", "D", "DINT", "16#1F4")});
     },
     "A", "01 00 00 00 05 FF 00 00 F4 01 00 00"},
    {"an InOut parameter takes nothing and leaves the open word",
     [](TypeTables &t) {
         // R stands between the two SINTs but takes no bytes and does not close their word, so
         // they still lie side by side as 01 02.
         defineAOI(t, "A", {par("A", "S1", "SINT", "1"), par("A", "R", "DINT", "9", "InOut"), par("A", "S2", "SINT", "2")});
     },
     "A", "01 00 00 00 01 02 00 00"},
    {"REAL -2 and an empty REAL",
     [](TypeTables &t) { defineAOI(t, "A", {par("A", "R", "REAL", "-2"), par("A", "E", "REAL", "")}); }, "A",
     "01 00 00 00 00 00 00 C0 00 00 00 00"},
    {"parameters and local tags never share a word",
     [](TypeTables &t) { defineAOI(t, "A", {par("A", "S", "SINT", "1")}, {local("A", "L", "SINT", "2")}); }, "A",
     "01 00 00 00 01 00 00 00 02 00 00 00"},
    {"a BOOL local tag between two SINTs changes nothing",
     [](TypeTables &t) {
         // B goes to bit 2 of the front word, 1 + 4 = 05, and the two SINTs around it stay
         // together.
         defineAOI(t, "A", {},
                   {local("A", "S1", "SINT", "1"), local("A", "B", "BOOL", "1"), local("A", "S2", "SINT", "2")});
     },
     "A", "05 00 00 00 01 02 00 00"},
    {"a DINT between two SINT local tags closes the word",
     [](TypeTables &t) {
         // Unlike a BOOL, a DINT needs a word of its own, so S2 cannot go back into the word S1
         // began and opens a third.
         defineAOI(t, "A", {},
                   {local("A", "S1", "SINT", "1"), local("A", "D", "DINT", "7"), local("A", "S2", "SINT", "2")});
     },
     "A", "01 00 00 00 01 00 00 00 07 00 00 00 02 00 00 00"},
    {"BOOL[10] takes a word",
     [](TypeTables &t) { defineAOI(t, "A", {}, {local("A", "F", "BOOL", "0", "10")}); }, "A",
     "01 00 00 00 00 00 00 00"},
    {"a module type takes eight zero bytes",
     [](TypeTables &t) { defineAOI(t, "A", {}, {local("A", "M", "KM:5120_DI:I:0")}); }, "A",
     "01 00 00 00 00 00 00 00 00 00 00 00"},
    {"a TIMER, then the next local tag is read normally",
     [](TypeTables &t) {
         // The tag T covers its head and five member rows. D images as 05 at the end only if the
         // reader steps over all six; otherwise PRE would be taken for a local tag.
         defineAOI(t, "A", {},
                   rows({{local("A", "T", "TIMER")}, timerMembers("500", "250", "1", "1", "0"),
                         {local("A", "D", "DINT", "5")}}));
     },
     "A", "01 00 00 00 00 00 00 C0 F4 01 00 00 FA 00 00 00 05 00 00 00"},
    {"a nested instruction without rows takes its defaults",
     [](TypeTables &t) {
         // With no member rows under In the nested part comes from Inner's definition: its own
         // front word, then K as 7.
         defineAOI(t, "Inner", {par("Inner", "K", "DINT", "7")});
         defineAOI(t, "A", {}, {local("A", "In", "Inner")});
     },
     "A", "01 00 00 00 01 00 00 00 07 00 00 00"},
    {"a data type and an array of it",
     [](TypeTables &t) {
         // In a data type a BOOL is packed where it is declared, not in front: X takes a word,
         // then F and S share the next. Each Pos is eight bytes, so P and the two elements of Ps
         // make 24 after the front word.
         defineUDT(t, "Pos", {{{"X", "DINT", "0"}}, {{"F", "BOOL", "0"}}, {{"S", "SINT", "0"}}});
         defineAOI(t, "A", {},
                   {local("A", "P", "Pos"), member("X", "DINT", "255"), member("F", "BOOL", "1"),
                    member("S", "SINT", "2"), local("A", "Ps", "Pos", "0", "2"), element("[0]"),
                    member("X", "DINT", "1"), member("F", "BOOL", "0"), member("S", "SINT", "3"), element("[1]"),
                    member("X", "DINT", "2"), member("F", "BOOL", "1"), member("S", "SINT", "4")});
     },
     "A", "01 00 00 00 FF 00 00 00 01 02 00 00 01 00 00 00 00 03 00 00 02 00 00 00 01 04 00 00"},
    {"a data type whose member is an array of a type",
     [](TypeTables &t) {
         // Each element of a type's array begins on its own word, so the two INTs take 05 00 00 00
         // 06 00 00 00. In a plain INT array they would share one word.
         defineUDT(t, "Cell", {{{"V", "INT", "0"}}});
         defineUDT(t, "Row", {{{"C", "Cell", "2"}}, {{"N", "SINT", "0"}}});
         defineAOI(t, "A", {},
                   {local("A", "R", "Row"), member("C", "Cell", "0", "2"), element("[0]"), member("V", "INT", "5"),
                    element("[1]"), member("V", "INT", "6"), member("N", "SINT", "7")});
     },
     "A", "01 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00"},
    {"instructions that use each other",
     [](TypeTables &t) {
         // The tables hold types by name, so A may refer to B before B is defined. The build
         // follows A to Other to Back, meets A again and stops with that path instead of going
         // round for ever.
         defineAOI(t, "A", {}, {local("A", "Other", "B")});
         defineAOI(t, "B", {}, {local("B", "Back", "A")});
     },
     "A", "error: Other.Back: the instruction A contains itself"},
    {"a type no table knows",
     [](TypeTables &t) { defineAOI(t, "A", {}, {local("A", "Odd", "NoSuchType")}); }, "A",
     "error: Odd: 'NoSuchType' is no data type or instruction of the project"},
    {"a SINT of 300 is refused, never wrapped",
     [](TypeTables &t) { defineAOI(t, "A", {par("A", "S", "SINT", "300")}); }, "A", "error: S: '300' is no SINT value"},
    {"a BOOL that is no number", [](TypeTables &t) { defineAOI(t, "A", {par("A", "B", "BOOL", "yes")}); }, "A",
     "error: B: 'yes' is no BOOL value"},
    {"a size beyond the rows a tag may have is refused before anything is built",
     [](TypeTables &t) { defineAOI(t, "A", {}, {local("A", "Huge", "DINT", "0", "32767 32767 32767")}); }, "A",
     "error: Huge: '32767 32767 32767' is no size of an array"},
    {"a size that is no number", [](TypeTables &t) { defineAOI(t, "A", {}, {local("A", "N", "DINT", "0", "x")}); },
     "A", "error: N: 'x' is no size of an array"},
    {"a name without rows", [](TypeTables &t) { defineAOI(t, "A", {}); }, "Nobody", ""},
};

// Each case is built twice from the same tables, and the rows are compared with a copy in between,
// so a build that normalises or fills in rows is caught.
TEST(DefinitionImage, DefaultsInTheLayout)
{
    for (const DefinitionCase &c : kDefinitions) {
        SCOPED_TRACE(c.what);
        TypeTables t;
        c.make(t);
        // A copy, not a reference, as it has to show the state before the build.
        const TypeTables before = t;
        const ImageResult image = CalcBytesAOI(t, s(c.aoi));
        EXPECT_EQ(text(image), c.image);
        if (image.ok())
            EXPECT_EQ(image.sizeText(), QString::number(image.bytes.size()));
        else
            EXPECT_EQ(image.sizeText(), u"??"_qs);
        EXPECT_EQ(t.AOIPars, before.AOIPars);
        EXPECT_EQ(t.AOITags, before.AOITags) << "BOOL[10] stays BOOL[10], an empty value stays empty";
        EXPECT_EQ(text(CalcBytesAOI(t, s(c.aoi))), c.image) << "a second build gives the same";
    }
    // An empty name is refused, in contrast to an unknown one, which gives an empty image that is
    // ok.
    EXPECT_FALSE(CalcBytesAOI(TypeTables{}, QString()).ok());
}

// A definition's image is its layout with its defaults: an instruction-typed
// local tag is that instruction's default image, at any depth, whatever its
// own member rows hold; those rows are the local tag's own default data,
// which its image alone and an instance with such records take.
TEST(DefinitionImage, NestedInstructionsTakeTheirDefinitionsDefaults)
{
    // In and H both hold an Inner, one directly and one inside a data type, and their rows carry
    // other values (K is 9 and 8) than Inner's default 7. That tells apart which source a build
    // has used.
    TypeTables t;
    defineAOI(t, "Inner", {par("Inner", "K", "DINT", "7")}, {local("Inner", "Hidden", "SINT", "3")});
    defineUDT(t, "Holder", {{{"I", "Inner", "0"}}});
    defineAOI(t, "A", {},
              {local("A", "In", "Inner"), member("EnableIn", "BOOL", "1"), member("EnableOut", "BOOL", "1"),
               member("K", "DINT", "9"), local("A", "H", "Holder"), member("I", "Inner"),
               member("EnableIn", "BOOL", "0"), member("EnableOut", "BOOL", "1"), member("K", "DINT", "8"),
               local("A", "After", "DINT", "5")});
    // Inner by default: EnableIn, then K 7, then its SINT Hidden in a word of its own, 12 bytes in
    // all.
    const char *inner = "01 00 00 00 07 00 00 00 03 00 00 00";
    const ImageResult image = CalcBytesAOI(t, u"A"_qs);
    // arg() replaces both %1 marks, one for In and one for H. The size is 4 + 12 + 12 + 4 = 32,
    // and neither 9 nor 8 appears.
    EXPECT_EQ(text(image), QStringLiteral("01 00 00 00 %1 %1 05 00 00 00").arg(inner).toStdString());
    EXPECT_EQ(image.sizeText(), u"32"_qs);
    // The same without A's front word, so 28 bytes; A has no BOOL local tag whose bit would be
    // lost.
    EXPECT_EQ(text(CalcBytesAOILTImage(t, u"A"_qs)), QStringLiteral("%1 %1 05 00 00 00").arg(inner).toStdString());

    // Row 2 is In's head, after Hidden, the one local tag row Inner put in the table first. Both
    // enables are 1 there, giving 03, and K is 9. Hidden has no row under In and keeps its default
    // 3.
    EXPECT_EQ(text(HandleUDT(t, 2)), "03 00 00 00 09 00 00 00 03 00 00 00") << "In's own default data";
    Records r;
    // Fills the records of an instance called Tag from the definition's rows; values can be
    // overridden by a further argument.
    r.add(t, "A", "Tag");
    const std::optional<ImageResult> instance = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"Tag"_qs);
    ASSERT_TRUE(instance.has_value());
    // Here the rows count: In has 03 and K 9, while H has EnableIn 0 and EnableOut 1, which is 02,
    // and K 8. The length is the definition's 32 bytes.
    EXPECT_EQ(text(*instance), "01 00 00 00 03 00 00 00 09 00 00 00 03 00 00 00 "
                               "02 00 00 00 08 00 00 00 03 00 00 00 05 00 00 00");
}

// A parameter of a structured type (only a file brings one) takes no space
// in the definition's layout and closes the open word, at the top and in a
// nested instruction; an InOut parameter leaves the word open.
TEST(DefinitionImage, StructuredParametersTakeNoSpace)
{
    TypeTables t;
    defineUDT(t, "Leaf", {{{"V", "DINT", "0"}}});
    // S1 and S2 have a structured parameter between them, S3 and S4 an InOut one, so the two
    // effects on the open word can be compared in one image.
    defineAOI(t, "Valve",
              {par("Valve", "S1", "SINT", "1"), par("Valve", "Cfg", "Leaf", ""), par("Valve", "S2", "SINT", "2"),
               par("Valve", "Odd", "NoSuchType", ""), par("Valve", "D", "DINT", "3"), par("Valve", "S3", "SINT", "4"),
               par("Valve", "Ref", "Leaf", "", "InOut"), par("Valve", "S4", "SINT", "5")});
    // Cfg and Odd take no bytes but end the open word, so S1, S2 and D get a word each. Ref leaves
    // it open, and S3 and S4 share the last one as 04 05. An unknown type is no error in a
    // parameter, though it is one in a local tag.
    const char *valve = "01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 05 00 00";
    const ImageResult image = CalcBytesAOI(t, u"Valve"_qs);
    EXPECT_EQ(text(image), valve);
    EXPECT_EQ(image.sizeText(), u"20"_qs);

    // The nested Valve keeps the very same 20 bytes behind Outer's own front word.
    defineAOI(t, "Outer", {}, {local("Outer", "V", "Valve")});
    EXPECT_EQ(text(CalcBytesAOI(t, u"Outer"_qs)), QStringLiteral("01 00 00 00 %1").arg(valve).toStdString());
}

TEST(DefinitionImage, LocalTagsAloneAndDataTypeMembers)
{
    TypeTables t;
    defineUDT(t, "Pos", {{{"X", "DINT", "0"}}, {{"S", "SINT", "0"}}});
    defineAOI(t, "A", {par("A", "D", "DINT", "4")},
              {local("A", "P", "Pos"), member("X", "DINT", "1"), member("S", "SINT", "2"), local("A", "L", "SINT", "3")});
    // Neither the front word nor the parameter D (4) is in this image, just the eight bytes of P
    // and the word of L.
    EXPECT_EQ(text(CalcBytesAOILTImage(t, u"A"_qs)), "01 00 00 00 02 00 00 00 03 00 00 00");
    // Reading begins at P's head in row 1 and ends with its members; L in the next row is not part
    // of it.
    EXPECT_EQ(text(HandleUDT(t, 1)), "01 00 00 00 02 00 00 00");
    // A member row of a data type: its own rows only, not its sisters'.
    EXPECT_EQ(text(HandleUDTLevel2(t, 2)), "01 00 00 00");
}

// --- Instances ------------------------------------------------------------------------

TEST(InstanceImage, RowsEqualToTheDefaultsGiveTheDefinitionImage)
{
    // Runs the definition cases again through instance records, so one table of expected images
    // holds for both ways of building.
    for (const DefinitionCase &c : kDefinitions) {
        TypeTables t;
        c.make(t);
        // Leaves out the cases that end in an error and the name without rows. The second build
        // gives an ok but empty image, so IsAOI has to be asked as well.
        if (!IsAOI(t, s(c.aoi)) || !CalcBytesAOI(t, s(c.aoi)).ok())
            continue;
        SCOPED_TRACE(c.what);
        Records r;
        r.add(t, c.aoi, "Tag");
        const std::optional<ImageResult> image = CalcBytesInstance(t, r.props, r.tags, s(c.aoi), u"Tag"_qs);
        // Without records there is no value at all; that is different from a value that holds an
        // error.
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(text(*image), c.image);
    }
}

// Three instances with similar tag texts lie in the same records. Each differs in Speed, so bytes
// taken from the wrong one would show.
TEST(InstanceImage, EachTagTakesOnlyItsOwnRows)
{
    TypeTables t;
    defineUDT(t, "Pos", {{{"X", "DINT", "0"}}});
    defineAOI(t, "Inner", {par("Inner", "K", "DINT", "7")});
    defineAOI(t, "A", {par("A", "Speed", "DINT", "0"), par("A", "Ref", "DINT", "0", "InOut")},
              rows({{local("A", "T", "TIMER")}, timerMembers("0", "0", "0", "0", "0"),
                    {local("A", "P", "Pos"), member("X", "DINT", "0")},
                    {local("A", "In", "Inner"), member("EnableIn", "BOOL", "0"), member("EnableOut", "BOOL", "0"),
                     member("K", "DINT", "7")}}));
    Records r;
    r.add(t, "A", "Tag", {{"Speed", "1"}});
    r.add(t, "A", "Tag[1]", {{"Speed", "2"}});
    // EnableOut is overridden as well, which turns the front word from 01 into 03.
    r.add(t, "A", "Tag[2]", {{"Speed", "3"}, {"EnableOut", "1"}});
    r.setLocal("Tag[2]", "PRE", "500");
    // 16#10 is 16, which images as 10 00 00 00.
    r.setLocal("Tag[2]", "X", "16#10");
    r.setLocal("Tag[2]", "K", "9"); // the nested instance's own value
    const std::optional<ImageResult> two = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"Tag[2]"_qs);
    ASSERT_TRUE(two.has_value());
    // In order: the front word 03, Speed 3, the TIMER with PRE 500 (F4 01), X, then the nested
    // Inner with both enables 0 and K 9. Ref is InOut and takes nothing, so the whole is 32 bytes.
    EXPECT_EQ(text(*two), "03 00 00 00 03 00 00 00 00 00 00 00 F4 01 00 00 00 00 00 00 10 00 00 00 "
                          "00 00 00 00 09 00 00 00");
    const std::optional<ImageResult> one = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"Tag[1]"_qs);
    ASSERT_TRUE(one.has_value());
    // The length comes from the definition and not from the values, so two instances of one
    // instruction are equally long.
    EXPECT_EQ(one->bytes.size(), two->bytes.size());
    // Byte 4 is the low byte of Speed, right after the front word; it is 1 in Tag, 2 here and 3 in
    // Tag[2].
    EXPECT_EQ(one->bytes[4], 2);
    // The tag text and the instruction are matched exactly.
    for (const char *other : {"Tag[3]", "tag[1]", "TAG[2]", "Tag[ 1]", "Tag [2]"})
        EXPECT_FALSE(CalcBytesInstance(t, r.props, r.tags, u"A"_qs, QString::fromLatin1(other)).has_value())
            << other << ": no records";
    // Upper and lower case count in the instruction's name as well.
    EXPECT_FALSE(CalcBytesInstance(t, r.props, r.tags, u"a"_qs, u"Tag[2]"_qs).has_value()) << "instruction a";

    // The instance's own rows of a data type local tag.
    std::size_t pRow = 0;
    // Searches from row 1, as row 0 holds no data, for the row of P that belongs to Tag[2]; the
    // path of that row is the bare name of the local tag.
    for (std::size_t i = 1; i < r.tags.size(); ++i)
        if (r.tags[i][instfield::Instance] == u"Tag[2]" && r.tags[i][instfield::Path] == u"P")
            pRow = i;
    EXPECT_EQ(text(HandleUDTInstance(t, r.tags, pRow)), "10 00 00 00");
}

// An empty BOOL or DINT value of an instance images as 0, and its row keeps
// what it holds: the save that builds the image only reads the instance.
TEST(InstanceImage, EmptyValuesImageAsZeroAndStayEmpty)
{
    TypeTables t;
    // The defaults are 5 and 1 on purpose of the comparison: if an empty value fell back to its
    // default, the image would differ from that of the zeros.
    defineAOI(t, "A", {par("A", "Speed", "DINT", "5"), par("A", "Flag", "BOOL", "1")});
    Records r;
    r.add(t, "A", "Empty", {{"Speed", ""}, {"Flag", ""}});
    r.add(t, "A", "Zero", {{"Speed", "0"}, {"Flag", "0"}});
    // The records are copied before either image is built, and each row is compared with the copy
    // at the end.
    const auto before = r.props;
    const std::optional<ImageResult> empty = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"Empty"_qs);
    const std::optional<ImageResult> zero = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"Zero"_qs);
    ASSERT_TRUE(empty.has_value() && zero.has_value());
    EXPECT_TRUE(empty->ok());
    // Comparing two instances avoids spelling out the bytes and shows that empty and 0 cannot be
    // told apart in the image.
    EXPECT_EQ(text(*empty), text(*zero));
    for (std::size_t i = 1; i < r.props.size(); ++i)
        EXPECT_EQ(r.props[i], before[i]) << i;
}

// An instance keeps its definition's layout for a structured parameter,
// whatever records lie below it: a data type parameter adds no bytes and
// leaves the size undetermined (the image is still built), an
// instruction-typed one is that instruction's default image; so a saved
// instance image is as long as its definition's and reads back in place.
TEST(InstanceImage, StructuredParametersKeepTheDefinitionLayout)
{
    TypeTables t;
    defineUDT(t, "Leaf", {{{"V", "DINT", "0"}}});
    // Pair holds a Leaf, so the records below P go two levels down.
    defineUDT(t, "Pair", {{"L", "Leaf", "0"}, {"N", "SINT", "0"}});
    defineAOI(t, "Valve", {par("Valve", "Code", "DINT", "0"), par("Valve", "Cfg", "Leaf", ""),
                           par("Valve", "V", "DINT", "0"), par("Valve", "P", "Pair", "")});
    // Makes one instance record from a parameter row: it stamps the tag name V1 and the depth
    // marker. Rows marked UDTMember2 are the instruction's parameters, and higher numbers are
    // members lying below one of them.
    const auto record = [](const char *aoi, const char *name, const char *type, const char *value,
                           const char *marker) {
        AOIParRow r = par(aoi, name, type, value);
        r[propfield::Instance] = s("V1");
        r[parfield::Depth] = s(marker);
        return r;
    };
    Records r;
    // The instance's own head row: no parameter name and an empty marker.
    r.props.push_back(record("Valve", "", "Valve", "?", ""));
    r.props.push_back(record("Valve", "EnableIn", "BOOL", "1", "UDTMember2"));
    r.props.push_back(record("Valve", "EnableOut", "BOOL", "0", "UDTMember2"));
    r.props.push_back(record("Valve", "Code", "DINT", "16#0000_0041", "UDTMember2"));
    r.props.push_back(record("Valve", "Cfg", "Leaf", "{...}", "UDTMember2"));
    // This V is a member of Cfg and comes before the parameter V of the same name. A search by
    // name alone would stop here and image 12 instead of 5.
    r.props.push_back(record("Valve", "V", "DINT", "12", "UDTMember3"));
    r.props.push_back(record("Valve", "V", "DINT", "5", "UDTMember2"));
    r.props.push_back(record("Valve", "P", "Pair", "{...}", "UDTMember2"));
    r.props.push_back(record("Valve", "L", "Leaf", "{...}", "UDTMember3"));
    r.props.push_back(record("Valve", "V", "DINT", "9", "UDTMember4"));
    r.props.push_back(record("Valve", "N", "SINT", "3", "UDTMember3"));
    const std::optional<ImageResult> image = CalcBytesInstance(t, r.props, r.tags, u"Valve"_qs, u"V1"_qs);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(image->ok()) << image->error.toStdString();
    // The front word, then Code with 16#0000_0041 (41 hex, 65), then V as 5. Underscores inside a
    // radix number are accepted.
    EXPECT_EQ(text(*image), "01 00 00 00 41 00 00 00 05 00 00 00")
        << "the member records of Cfg and P take no bytes; V is the parameter, not Cfg.V";
    EXPECT_EQ(image->sizeText(), u"??"_qs);
    EXPECT_EQ(image->bytes.size(), CalcBytesAOI(t, u"Valve"_qs).bytes.size()) << "the definition's length";

    // Records without member rows (a file saved before they were kept)
    // give the same bytes.
    Records plain;
    // 65 is the same value as 16#0000_0041 above, so the expected bytes can be the same.
    plain.add(t, "Valve", "V1", {{"Code", "65"}, {"V", "5"}});
    const std::optional<ImageResult> defaults = CalcBytesInstance(t, plain.props, plain.tags, u"Valve"_qs, u"V1"_qs);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(text(*defaults), "01 00 00 00 41 00 00 00 05 00 00 00");

    // An instruction-typed parameter: its instruction's default image, the
    // records below it left aside; the size is known.
    TypeTables n;
    defineAOI(n, "Inner", {par("Inner", "K", "DINT", "7")});
    defineAOI(n, "Outer", {par("Outer", "In", "Inner", ""), par("Outer", "D", "DINT", "2")});
    Records o;
    // Uses the record maker above for the instruction Outer; the tag name V1 stays the same.
    const auto outer = [&](const char *name, const char *type, const char *value, const char *marker) {
        return record("Outer", name, type, value, marker);
    };
    o.props.push_back(outer("", "Outer", "?", ""));
    o.props.push_back(outer("EnableIn", "BOOL", "1", "UDTMember2"));
    o.props.push_back(outer("EnableOut", "BOOL", "0", "UDTMember2"));
    o.props.push_back(outer("In", "Inner", "{...}", "UDTMember2"));
    // This 99 lies below In and must not reach the image, where K keeps Inner's default 7.
    o.props.push_back(outer("K", "DINT", "99", "UDTMember3"));
    o.props.push_back(outer("D", "DINT", "3", "UDTMember2"));
    const std::optional<ImageResult> nested = CalcBytesInstance(n, o.props, o.tags, u"Outer"_qs, u"V1"_qs);
    ASSERT_TRUE(nested.has_value());
    ASSERT_TRUE(nested->ok()) << nested->error.toStdString();
    // The front word, Inner's eight bytes (its enables, K 7), then D as 3. D comes from the record
    // and not from its default 2, so the parameters after a nested one are still read.
    EXPECT_EQ(text(*nested), "01 00 00 00 01 00 00 00 07 00 00 00 03 00 00 00");
    EXPECT_EQ(nested->sizeText(), u"16"_qs);
}

TEST(InstanceImage, AFailingValueNamesTheMember)
{
    TypeTables t;
    defineAOI(t, "A", {par("A", "S", "SINT", "1")}, {local("A", "L", "INT", "0")});
    Records r;
    // (A name there is the tag the parameter is bound to, not a value.)
    r.add(t, "A", "Tag", {{"S", "300"}});
    const std::optional<ImageResult> image = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"Tag"_qs);
    // The records exist, so there is a result; the failure is told inside it. An empty optional
    // would mean there was no such instance.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(text(*image), "error: S: '300' is no SINT value");
    // The front word could be built before S fails, but nothing of it may be left for a caller to
    // use.
    EXPECT_TRUE(image->bytes.empty()) << "no partial image";
    EXPECT_EQ(image->sizeText(), u"??"_qs);
}

// --- Member counts ---------------------------------------------------------------------

// A data type's count goes one level down: its header, one row per plain
// member (a TIMER or an array counts once), a data type member's own rows
// and an instruction member's parameter rows, and nothing deeper.
TEST(MemberCounts, ADataTypeCountsItsMembersOneLevelDown)
{
    // These counts come from the type definitions alone; no tag rows are stored here.
    TypeTables t;
    defineUDT(t, "Pair", {{{"A", "DINT", "0"}}, {{"B", "DINT", "0"}}});
    defineUDT(t, "Mix", {{{"D", "DINT", "0"}}, {{"T", "TIMER", "0"}}, {{"P", "Pair", "0"}}, {{"V", "INT", "2"}}});
    // Q is an array of three Pairs and yet adds the 3 rows of one Pair, so Deep comes to 9.
    defineUDT(t, "Deep", {{{"M", "Mix", "0"}}, {{"Q", "Pair", "3"}}});
    // Calls names Four before it is defined, which works because types are looked up by name when
    // the count is made.
    defineUDT(t, "Calls", {{{"F", "Four", "0"}}, {{"E", "BOOL", "0"}}});
    defineUDT(t, "Empty", {});
    // EnableIn and EnableOut are rows too, so Four has five parameter rows: the two enables, X, Y
    // and the InOut R.
    defineAOI(t, "Four", {par("Four", "X", "DINT"), par("Four", "Y", "DINT"), par("Four", "R", "DINT", "0", "InOut")});
    const struct {
        const char *type;
        // At least 1 even for an unknown or empty type.
        std::size_t count;
    } cases[] = {
        {"Pair", 3},    // header and two DINTs
        {"Mix", 7},     // header, D, T, P with its 3, V
        {"Deep", 1 + 5 + 3}, // Mix counts its own 5 rows, not its nested ones
        {"Calls", 1 + 5 + 1}, // the instruction's five parameter rows
        {"Empty", 1},
        {"Four", 1},    // an instruction is no data type
        {"DINT", 1},
        {"", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountUDTMembers(t, QString::fromUtf8(c.type)), c.count) << c.type;
}

TEST(MemberCounts, StepByTheStoredRows)
{
    TypeTables t;
    defineUDT(t, "Pair", {{{"A", "DINT", "0"}}, {{"B", "DINT", "0"}}});
    defineUDT(t, "Mix", {{{"D", "DINT", "0"}}, {{"T", "TIMER", "0"}}, {{"P", "Pair", "0"}}, {{"V", "INT", "2"}}});
    defineAOI(t, "Four", {par("Four", "X", "DINT"), par("Four", "Y", "DINT"), par("Four", "R", "DINT", "0", "InOut")});
    // The rows land like this: D is 1, F is 2 with members 3 to 6, M is 7 with D 8, T 9 and its
    // five members 10 to 14, P 15 to 17 and V 18 to 20, and Last is 21. The row numbers in the
    // tables below refer to this; adding a row here shifts them.
    defineAOI(t, "A", {},
              rows({{local("A", "D", "DINT")},
                    {local("A", "F", "Four"), member("EnableIn", "BOOL"), member("EnableOut", "BOOL"), member("X", "DINT"),
                     member("Y", "DINT")},
                    {local("A", "M", "Mix"), member("D", "DINT"), member("T", "TIMER")},
                    timerMembers("0", "0", "0", "0", "0"),
                    {member("P", "Pair"), member("A", "DINT"), member("B", "DINT"), member("V", "INT", "0", "2"),
                     element("[0]"), element("[1]")},
                    {local("A", "Last", "DINT")}}));
    // A count by the type alone (1 per TIMER or array member, every
    // parameter of an instruction) would end M after 7 rows, inside its
    // TIMER's members, and read them as local tags of their own.
    const struct {
        // The row may be a local tag's head or a member inside one; the count includes that row
        // itself.
        std::size_t row, count;
        const char *what;
    } cases[] = {
        {1, 1, "a DINT"},
        {2, 5, "the instruction and its four members that are not InOut"},
        {7, 14, "D, T with 5, P with 2, V with 2 elements"},
        {9, 6, "a TIMER member inside the data type"},
        {15, 3, "a data type member and its two members"},
        {18, 3, "an array member and its elements"},
        {21, 1, "the last local tag"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemberCountLT(t, c.row), c.count) << c.what;
    // Stepping by the count lands on every local tag and on nothing else.
    std::vector<std::size_t> heads;
    // The count is the loop's step, so it must be at least 1 or the loop would not end. A wrong
    // count shows as a head inside another tag: 1 + 1 = 2, 2 + 5 = 7, 7 + 14 = 21.
    for (std::size_t r = 1; r < t.AOITags.dataEnd(); r += MemberCountLT(t, r))
        heads.push_back(r);
    EXPECT_EQ(heads, (std::vector<std::size_t>{1, 2, 7, 21}));
    EXPECT_EQ(CountUDTMembers(t, u"Nothing"_qs), 1u);
    // Five again, but for another reason than row 2 above: this counts all parameters with the
    // InOut R and no head, while F's stored rows are a head and four members without R.
    EXPECT_EQ(CountAOIPars(t, u"Four"_qs), 5u);
    EXPECT_EQ(CountAOIPars(t, u"Nothing"_qs), 1u);
    // For local tag heads this count agrees with MemberCountLT.
    EXPECT_EQ(CountAOITagRows(t, 2), 5u);
    EXPECT_EQ(CountAOITagRows(t, 1), 1u);
    EXPECT_EQ(CountAOITagRows(t, 7), 14u);
    // An instance's rows end with their last data row, or (a definition's
    // copy) with an empty spare: both count every row of the local tag, the
    // last one included.
    const TextTable<15> copy(t.AOITags.begin(), t.AOITags.end());
    // Rows 0 to 20, so the table stops right after M's last element with neither a next tag nor a
    // spare row to mark the end.
    const TextTable<15> endsWithM(t.AOITags.begin(), t.AOITags.begin() + 21);
    const struct {
        // A reference, so the tables are not copied; both live to the end of the test.
        const TextTable<15> &rows;
        std::size_t row, count;
        const char *what;
    } instanceCases[] = {
        {copy, 7, 14, "up to the next local tag"},
        {copy, 21, 1, "the last local tag, before the spare"},
        {endsWithM, 7, 14, "the table's last row is M's last element"},
        {endsWithM, 2, 5, "an instruction local tag"},
    };
    for (const auto &c : instanceCases)
        EXPECT_EQ(CountInstanceTagRows(c.rows, c.row), c.count) << c.what;
}

} // namespace
} // namespace varnholt::aoi

namespace varnholt::aoi {
namespace {

// Tables of random shapes and values, as files may bring them: every build
// ends with a whole image of whole words or a reason, and an instance
// whose records copy the definition images as the definition does.
TEST(ImageFuzz, RandomTablesBuildWholeWordsOrAReason)
{
    // Elementary types stand in the first five places, as the parameters below draw from those
    // alone. Local tags draw from all twelve, among them a module type, an empty name and one that
    // no table knows.
    static const char *const types[] = {"BOOL", "SINT", "INT", "DINT", "REAL", "TIMER", "COUNTER", "Pos", "Inner",
                                        "KM:x", "", "Nope"};
    // Some of these fit only certain types: 300 is too big for a SINT, and abc is no number at
    // all.
    static const char *const values[] = {"0", "1", "-1", "300", "16#FF", "", "abc", "1.5", "2#101", "1E+40"};
    // The empty size appears three times out of seven, so that plain tags stay common enough for
    // builds to succeed.
    static const char *const dims[] = {"", "", "", "0", "2", "3", "x"};
    // A fixed seed gives the same tables on every run of one build, so a failing round can be met
    // again by its number. The order in which a call's arguments draw from it is left to the
    // compiler.
    std::uint32_t seed = 12345;
    // Gives a number from 0 to n - 1; n must not be 0. The upper half is used because the low bits
    // of such a generator repeat after short periods. Overflow of the unsigned product is well
    // defined and wanted.
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int built = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TypeTables t;
        defineUDT(t, "Pos", {{{"X", "DINT", "0"}}, {{"F", "BOOL", "0"}}, {{"S", "SINT", "0"}}});
        // K may be a value that is no DINT, in which case an otherwise good A fails through its
        // nested Inner.
        defineAOI(t, "Inner", {par("Inner", "K", "DINT", values[next(10)])});
        std::vector<AOIParRow> pars;
        // The limit is drawn once, in the loop's first part; drawing it in the condition would
        // give a new limit on each pass.
        for (std::uint32_t i = 0, n = next(5); i < n; ++i)
            pars.push_back(par("A", ("P" + std::to_string(i)).c_str(), types[next(5)], values[next(10)]));
        std::vector<AOITagRow> tags;
        for (std::uint32_t i = 0, n = next(6); i < n; ++i) {
            // Type, value and size are drawn apart from each other, so they often do not match.
            tags.push_back(local("A", ("L" + std::to_string(i)).c_str(), types[next(12)], values[next(10)], dims[next(7)]));
            for (std::uint32_t k = 0, m = next(5); k < m; ++k) // rows that may or may not fit the type
                tags.push_back(next(2) ? element(("[" + std::to_string(k) + "]").c_str(), values[next(10)])
                                       : member(next(2) ? "X" : "PRE", types[next(5)], values[next(10)]));
        }
        defineAOI(t, "A", pars, tags);
        const ImageResult image = CalcBytesAOI(t, u"A"_qs);
        // A refusal must be complete: no bytes and a reason. The round then ends, as there is no
        // image to compare an instance with.
        if (!image.ok()) {
            EXPECT_TRUE(image.bytes.empty());
            EXPECT_FALSE(image.error.isEmpty());
            continue;
        }
        ++built;
        // Four bytes to a word, whatever small members the tables had.
        EXPECT_EQ(image.bytes.size() % 4, 0u);
        EXPECT_TRUE(isImageText(image.text()));
        Records r;
        // No overrides, so the records hold what the definition holds, odd rows included.
        r.add(t, "A", "T");
        const std::optional<ImageResult> instance = CalcBytesInstance(t, r.props, r.tags, u"A"_qs, u"T"_qs);
        ASSERT_TRUE(instance.has_value());
        // Bytes are compared here rather than texts, and an error on the instance's side would
        // show as a difference in them too.
        EXPECT_EQ(instance->bytes, image.bytes);
    }
    // If nearly every table were refused, the checks on good images would hardly run and the test
    // would still pass; this lower bound out of 300 rounds prevents that.
    EXPECT_GT(built, 30) << "enough random definitions build to mean something";
}

} // namespace
} // namespace varnholt::aoi
