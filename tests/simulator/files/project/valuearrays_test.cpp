// The value arrays after loading: values read in their own type, keys by
// full path, the later value winning, structures, timers and instances.

#include "simulator/files/project/projectreader.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/stagingsteps.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using K = TagValueStoreStandIn::Key;

using platform::xml::Document;

// Values are read as the tag database reads them, so both hold one value: a
// radix text is the type's bit pattern, and a number above the signed range
// has the modulus taken off once.
TEST(ValueInType, RadixTextsAreTheTypesBitPattern)
{
    // Each row is text, type, wanted text. 200 is past a SINT's 127, so 256 comes off and -56 is
    // left; 384 less 256 is 128, still too big, so the result is empty. 70000 as INT gives 70000 -
    // 65536 = 4464. Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14. An empty result
    // means the type takes no value from the text, as for a BOOL of 2 or a REAL too large or too
    // small, whereas "?" and "abc" read as 0.
    struct Case {
        const char *text, *type, *want;
    } cases[] = {
        {"16#FF", "SINT", "-1"},        {"200", "SINT", "-56"},           {"127", "SINT", "127"},
        {"-128", "SINT", "-128"},       {"16#FFFF", "INT", "-1"},      {"40000", "INT", "-25536"},
        {"8#17", "INT", "15"},          {"2#0000_0101", "INT", "5"},   {"16#FFFF_FFFF", "DINT", "-1"},
        {"16#0000_00FF", "DINT", "255"}, {"2147483648", "DINT", "-2147483648"},   {"12.5", "DINT", "12"},
        {"13.5", "DINT", "14"},         {"1", "BOOL", "1"},            {"0", "BOOL", "0"},
        {"2", "BOOL", ""},            {"384", "SINT", ""},           {"70000", "INT", "4464"},              {"2#1", "BOOL", "1"},          {"12.5", "REAL", "12.5"},
        {"1e-46", "REAL", ""},          {"3.5e38", "REAL", ""},        {"", "DINT", ""},
        {"{...}", "DINT", ""},          {"?", "DINT", "0"},             {"abc", "INT", "0"},
        {"5", "TIMER", ""},
    };
    // All rows share one expectation, so the message has to carry the text and the type; without
    // it a failure would not tell which row broke.
    for (const Case &c : cases)
        EXPECT_EQ(valueInType(QLatin1String(c.text), QLatin1String(c.type)).toStdString(), c.want)
            << c.text << " as " << c.type;
}

// Holds a simulator with staged tags and the store they are filled into. Staging happens in the
// constructor and filling waits for fill(), so a test can add a second scope, run the alias step
// or list data types in between.
struct Filled {
    Simulator sim;
    TagValueStoreStandIn values;

    // Stages the tags of one document under the given scope. The checks are EXPECT because the
    // ASSERT macros return from the function, which a constructor does not allow; a document that
    // fails to load is therefore reported, but the test runs on.
    explicit Filled(const QString &tagsXml, const QString &scope = kControllerScope)
    {
        Document doc;
        EXPECT_TRUE(doc.loadBytes(tagsXml.toUtf8()));
        EXPECT_TRUE(DoTags(sim.TagStaging, doc.documentElement(), scope));
    }
    // Anything the fill depends on has to be in sim before this call, the rows of the data type
    // table included.
    void fill() { FillValueArrays(sim, sim.TagStaging, values); }
    QString v(const char *type, const char *name, const QString &scope = kControllerScope) const
    {
        return values.value(QLatin1String(type), scope, QLatin1String(name));
    }
    // Looks up with operator[], so a missing entry reads as empty text, the same as an entry
    // holding none. Where that difference matters the tests ask count() instead.
    QString dt(const char *name) { return values.ListOfDTs[K(kControllerScope, QLatin1String(name))]; }
};

// Count stands twice in the document, first as 16#FF with a Hex radix and last as 7 with no radix,
// so value and style can be followed separately.
TEST(FillValueArrays, AtomicTagsArraysAndTheLaterValueWinning)
{
    Filled f(QStringLiteral(
        "<Tags>"
        "<Tag Name='Count' DataType='DINT' Radix='Hex'><Data Format='Decorated'><DataValue DataType='DINT' Value='16#FF'/></Data></Tag>"
        "<Tag Name='S' DataType='SINT'><Data Format='Decorated'><DataValue DataType='SINT' Value='16#FF'/></Data></Tag>"
        "<Tag Name='I' DataType='INT'><Data Format='Decorated'><DataValue DataType='INT' Value='70000'/></Data></Tag>"
        "<Tag Name='B' DataType='BOOL'><Data Format='Decorated'><DataValue DataType='BOOL' Value='2'/></Data></Tag>"
        "<Tag Name='Buf' DataType='DINT' Dimensions='3'><Data Format='Decorated'><Array DataType='DINT' Dimensions='3'>"
        "<Element Index='[0]' Value='1'/><Element Index='[1]' Value='16#10'/><Element Index='[2]' Value=''/>"
        "</Array></Data></Tag>"
        "<Tag Name='Count' DataType='DINT'><Data Format='Decorated'><DataValue DataType='DINT' Value='7'/></Data></Tag>"
        "</Tags>"));
    f.fill();
    EXPECT_EQ(f.v("SINT", "S"), u"-1");
    EXPECT_EQ(f.v("INT", "I"), u"4464");
    // The type holds no 2, and valueInType gives empty text for it, yet the tag itself still gets
    // an entry, reading 0.
    EXPECT_EQ(f.v("BOOL", "B"), u"0");
    // The array's own name has an entry too, reading 0, next to those of its elements. The
    // elements' values do not show in it.
    EXPECT_EQ(f.v("DINT", "Buf"), u"0");
    EXPECT_EQ(f.v("DINT", "Buf[0]"), u"1");
    EXPECT_EQ(f.v("DINT", "Buf[1]"), u"16");
    EXPECT_EQ(f.v("DINT", "Buf[2]"), u"<none>"); // no value in the file
    EXPECT_EQ(f.dt("Buf"), u"DINT[3]");
    EXPECT_EQ(f.dt("Buf[0]"), u""); // elements are typed through their array
    // Count stands once, with the later value.
    const auto &dints = f.values.Values.at(QStringLiteral("DINT"));
    // Counts the entries in the list itself, since a lookup by name gives one answer and would not
    // show a second Count left behind.
    EXPECT_EQ(std::count_if(dints.begin(), dints.end(), [](const auto &e) { return e.name == u"Count"; }), 1);
    EXPECT_EQ(f.v("DINT", "Count"), u"7");
    // The style comes from the first Count: the later tag gives no radix, and replacing the value
    // does not clear the style already filed.
    EXPECT_EQ(f.values.ListOfStyles[K(kControllerScope, QStringLiteral("Count"))], u"Hex");
}

// Two tags share the name N and the type DINT and differ in scope alone, so a key built without
// the scope would let one value overwrite the other.
TEST(FillValueArrays, ScopesKeepTheirOwnValues)
{
    Filled f(QStringLiteral("<Tags><Tag Name='N' DataType='DINT'><Data Format='Decorated'>"
                            "<DataValue DataType='DINT' Value='1'/></Data></Tag></Tags>"));
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<Tags><Tag Name='N' DataType='DINT'><Data Format='Decorated'>"
                              "<DataValue DataType='DINT' Value='2'/></Data></Tag></Tags>"));
    // Adds to the staging the constructor has already filled. Both scopes then go through the
    // single fill below, which has to keep them apart.
    ASSERT_TRUE(DoTags(f.sim.TagStaging, doc.documentElement(), QStringLiteral("P")));
    f.fill();
    EXPECT_EQ(f.v("DINT", "N"), u"1");
    EXPECT_EQ(f.v("DINT", "N", QStringLiteral("P")), u"2");
}

// A timer array is filed in two ways at once: a record for each element under its indexed name,
// and the members as plain values under their full paths. Element 1 gives PRE alone, so a partly
// given timer is covered as well.
TEST(FillValueArrays, TimerArraysAndRecords)
{
    Filled f(QStringLiteral(
        "<Tags><Tag Name='Tmrs' DataType='TIMER' Dimensions='2'><Data Format='Decorated'><Array DataType='TIMER' Dimensions='2'>"
        "<Element Index='[0]'><Structure DataType='TIMER'>"
        "<DataValueMember Name='PRE' DataType='DINT' Value='16#64'/><DataValueMember Name='ACC' DataType='DINT' Value='{...}'/>"
        "<DataValueMember Name='EN' DataType='BOOL' Value='1'/><DataValueMember Name='TT' DataType='BOOL' Value='0'/>"
        "<DataValueMember Name='DN' DataType='BOOL' Value='0'/></Structure></Element>"
        "<Element Index='[1]'><Structure DataType='TIMER'>"
        "<DataValueMember Name='PRE' DataType='DINT' Value='5'/></Structure></Element>"
        "</Array></Data></Tag></Tags>"));
    f.fill();
    EXPECT_EQ(f.dt("Tmrs"), u"TIMER[2]");
    // The array as a whole has a type entry but no record; records belong to its elements.
    EXPECT_FALSE(f.values.Records.count(K(kControllerScope, QStringLiteral("Tmrs"))));
    const auto &t0 = f.values.Records.at(K(kControllerScope, QStringLiteral("Tmrs[0]")));
    EXPECT_EQ(t0.type, u"TIMER");
    EXPECT_EQ(t0.members.at(QStringLiteral("PRE")), u"100"); // a hex preset does not stop the fill
    // The text {...} is no DINT value, so ACC is left out of the record instead of being filed as
    // 0.
    EXPECT_FALSE(t0.members.count(QStringLiteral("ACC")));
    EXPECT_EQ(f.values.Records.at(K(kControllerScope, QStringLiteral("Tmrs[1]"))).members.at(QStringLiteral("PRE")), u"5");
    // The same preset as in the record, 16#64 = 6 * 16 + 4 = 100, now found as a DINT under its
    // path. A timer that is a member of a user type differs here: its members are in the record
    // alone.
    EXPECT_EQ(f.v("DINT", "Tmrs[0].PRE"), u"100");
    EXPECT_EQ(f.v("BOOL", "Tmrs[0].EN"), u"1");
    EXPECT_EQ(f.v("DINT", "Tmrs[1].PRE"), u"5");
}

// M1 gives every member of Motor and M2 only Speed. Z is placed after the two nested structures,
// so its path comes out right only if both were closed before it.
TEST(FillValueArrays, UserTypeMembersExpansionAndNesting)
{
    Filled f(QStringLiteral(
        "<Tags><Tag Name='M1' DataType='Motor'><Data Format='Decorated'><Structure DataType='Motor'>"
        "<DataValueMember Name='Run' DataType='BOOL' Value='1'/>"
        "<DataValueMember Name='Speed' DataType='REAL' Value='2.5'/>"
        "<StructureMember Name='S' DataType='Sub'><DataValueMember Name='X' DataType='DINT' Value='16#0F'/></StructureMember>"
        "<StructureMember Name='Tmr' DataType='TIMER'><DataValueMember Name='PRE' DataType='DINT' Value='9'/></StructureMember>"
        "<DataValueMember Name='Z' DataType='INT' Radix='Hex' Value='4'/>"
        "</Structure></Data></Tag>"
        "<Tag Name='M2' DataType='Motor'><Data Format='Decorated'><Structure DataType='Motor'>"
        "<DataValueMember Name='Speed' DataType='REAL' Radix='Exponential' Value='1'/>"
        "</Structure></Data></Tag></Tags>"));
    // The data type table: Motor with Run, Speed, S, Tmr, Z.
    auto &udt = f.sim.Types.UDTData;
    // Adds one row to the data type table, with only four of its fields set. A row with a name and
    // no member opens a type; the rows after it leave the name empty and are that type's members,
    // in order.
    auto row = [&](const char *name, const char *member, const char *type, const char *radix) {
        UDTRow r;
        r[udtfield::Name] = QLatin1String(name);
        r[udtfield::MemberName] = QLatin1String(member);
        r[udtfield::DataType] = QLatin1String(type);
        r[udtfield::Radix] = QLatin1String(radix);
        udt.push_back(r);
    };
    // Sub is named below as the type of S but has no rows of its own, which is the unlisted type
    // the style checks at the end rely on.
    row("Motor", "", "", "");
    row("", "Run", "BOOL", "Decimal");
    row("", "Speed", "REAL", "Float");
    row("", "S", "Sub", "");
    row("", "Tmr", "TIMER", "");
    row("", "Z", "INT", "Decimal");
    f.fill();
    EXPECT_EQ(f.v("BOOL", "M1.Run"), u"1");
    EXPECT_EQ(f.v("REAL", "M1.Speed"), u"2.5");
    EXPECT_EQ(f.dt("M1.S"), u"Sub");
    // X is reached through two levels, tag and member S, and its radix text is read as DINT: 16#0F
    // is 15.
    EXPECT_EQ(f.v("DINT", "M1.S.X"), u"15");
    EXPECT_EQ(f.dt("M1.Tmr"), u"TIMER");
    EXPECT_EQ(f.values.Records.at(K(kControllerScope, QStringLiteral("M1.Tmr"))).members.at(QStringLiteral("PRE")), u"9");
    EXPECT_EQ(f.v("DINT", "M1.Tmr.PRE"), u"<none>"); // members of a timer member live in its record
    EXPECT_EQ(f.v("INT", "M1.Z"), u"4");
    // Styles: a REAL member row's own, or Float; an integer member keeps the
    // style its type gives it, and one of a type not listed gets none.
    EXPECT_EQ(f.values.ListOfStyles[K(kControllerScope, QStringLiteral("M1.Speed"))], u"Float");
    EXPECT_EQ(f.values.ListOfStyles[K(kControllerScope, QStringLiteral("M2.Speed"))], u"Exponential");
    // The file writes Z with a Hex radix while the table says Decimal, and the table's style is
    // the one filed.
    EXPECT_EQ(f.values.ListOfStyles[K(kControllerScope, QStringLiteral("M1.Z"))], u"Decimal");
    // Asks count() because operator[] would give empty text for a missing style and for an empty
    // one alike.
    EXPECT_EQ(f.values.ListOfStyles.count(K(kControllerScope, QStringLiteral("M1.S.X"))), 0u);
}

// An array member of an atomic type holds one value per element, which the
// scan reads in memory like the elements of an array tag; the member open
// around such an array is still open after its last element.
TEST(FillValueArrays, ElementsOfArrayMembersAreValuesOfTheirOwn)
{
    Filled f(QStringLiteral(
        "<Tags><Tag Name='Station1' DataType='Station'><Data Format='Decorated'><Structure DataType='Station'>"
        "<ArrayMember Name='Counts' DataType='DINT' Dimensions='3' Radix='Decimal'>"
        "<Element Index='[0]' Value='11'/><Element Index='[1]' Value='16#16'/><Element Index='[2]' Value='33'/>"
        "</ArrayMember>"
        "<StructureMember Name='Pos' DataType='Place'>"
        "<ArrayMember Name='Hist' DataType='REAL' Dimensions='2'>"
        "<Element Index='[0]' Value='1.5'/><Element Index='[1]' Value='-2'/></ArrayMember>"
        "<DataValueMember Name='Y' DataType='DINT' Value='7'/>"
        "</StructureMember>"
        "<DataValueMember Name='Z' DataType='INT' Value='4'/>"
        "</Structure></Data></Tag></Tags>"));
    // The data type table is left empty here, so the paths and types checked below come from the
    // tag's own data.
    f.fill();
    EXPECT_EQ(f.v("DINT", "Station1.Counts[0]"), u"11");
    EXPECT_EQ(f.v("DINT", "Station1.Counts[1]"), u"22");
    EXPECT_EQ(f.v("DINT", "Station1.Counts[2]"), u"33");
    // An element of an array member has a type entry of its own, unlike an element of an array
    // tag, whose type is found through its array.
    EXPECT_EQ(f.dt("Station1.Counts[2]"), u"DINT");
    EXPECT_EQ(f.v("REAL", "Station1.Pos.Hist[0]"), u"1.5");
    EXPECT_EQ(f.v("REAL", "Station1.Pos.Hist[1]"), u"-2");
    // Y follows the array inside Pos. Had the end of Hist closed Pos too, Y would have been filed
    // as Station1.Y; Z below checks in turn that Pos does close.
    EXPECT_EQ(f.v("DINT", "Station1.Pos.Y"), u"7");
    EXPECT_EQ(f.v("INT", "Station1.Z"), u"4");
}

// The alias stands before its target in the document, so its entries cannot depend on T having
// been read first.
TEST(FillValueArrays, AliasesGetTypeAndStyleOnlyAndModuleTagsNothing)
{
    Filled f(QStringLiteral("<Tags><Tag Name='A' TagType='Alias' AliasFor='T' Radix='Hex'/>"
                            "<Tag Name='T' DataType='DINT'><Data Format='Decorated'><DataValue DataType='DINT' Value='3'/></Data></Tag>"
                            "</Tags>"));
    IOTags(f.sim.TagStaging);
    f.fill();
    // The type entry of an alias holds the name of its target, not the target's DINT, so a reader
    // has to look up T to reach the type.
    EXPECT_EQ(f.dt("A"), u"T");
    EXPECT_EQ(f.values.ListOfStyles[K(kControllerScope, QStringLiteral("A"))], u"Hex");
    EXPECT_EQ(f.v("DINT", "A"), u"<none>");
    EXPECT_EQ(f.v("DINT", "T"), u"3");
    EXPECT_EQ(f.dt("Local:1:I"), u"");
}

// Rows stand in for the local tags of one instance, Pump1: a plain value, an array with one
// element given, a timer with its preset, and a BOOL. The entries are filed under an empty scope,
// with the instance name as the start of the path.
TEST(FillAOITagValueArrays, LocalTagsOfInstances)
{
    // The table starts with one empty row and gets another at the end, so the fill has to pass
    // over both without filing anything.
    TextTable<15> rows(1);
    auto add = [&](const char *instance, const char *name, const char *type, const char *dims, const char *radix,
                   const char *value, const char *index) {
        TextRow<15> r;
        r[instfield::Instance] = QLatin1String(instance);
        r[instfield::Path] = QLatin1String(name);
        r[instfield::DataType] = QLatin1String(type);
        r[instfield::Dimensions] = QLatin1String(dims);
        r[instfield::Radix] = QLatin1String(radix);
        r[instfield::Value] = QLatin1String(value);
        r[instfield::Index] = QLatin1String(index);
        rows.push_back(r);
    };
    add("Pump1", "Pump1.Count", "DINT", "", "Decimal", "5", "");
    add("Pump1", "Pump1.Buf", "DINT", "2", "", "", "");
    add("Pump1", "Pump1.Buf[1]", "DINT", "", "", "16#FF", "[1]");
    add("Pump1", "Pump1.T1", "TIMER", "", "", "", "");
    // A member row names no instance; its path alone ties it to the timer in the row before.
    add("", "Pump1.T1.PRE", "DINT", "", "", "16#0A", "");
    add("Pump1", "Pump1.IN", "BOOL", "", "", "1", "");
    rows.emplace_back();
    TagValueStoreStandIn values;
    FillAOITagValueArrays(rows, values);
    const QString none;
    EXPECT_EQ(values.value(QStringLiteral("DINT"), none, QStringLiteral("Pump1.Count")), u"5");
    EXPECT_EQ(values.ListOfDTs[K(none, QStringLiteral("Pump1.Buf"))], u"DINT[2]");
    EXPECT_EQ(values.value(QStringLiteral("DINT"), none, QStringLiteral("Pump1.Buf")), u"0");
    // 16#FF fits a DINT as 255; it would be -1 only in a type eight bits wide. Buf[0] has no row,
    // so this also shows that an element does not need the ones before it.
    EXPECT_EQ(values.value(QStringLiteral("DINT"), none, QStringLiteral("Pump1.Buf[1]")), u"255");
    EXPECT_FALSE(values.ListOfDTs.count(K(none, QStringLiteral("Pump1.Buf[1]"))));
    EXPECT_EQ(values.Records.at(K(none, QStringLiteral("Pump1.T1"))).members.at(QStringLiteral("PRE")), u"10");
    // The preset, 16#0A = 10, is held by the record of T1 and is not repeated among the DINT
    // values.
    EXPECT_EQ(values.value(QStringLiteral("DINT"), none, QStringLiteral("Pump1.T1.PRE")), u"<none>");
    // The row for IN carries a 1, yet no value is filed for it.
    EXPECT_EQ(values.value(QStringLiteral("BOOL"), none, QStringLiteral("Pump1.IN")), u"<none>");
    EXPECT_EQ(values.ListOfStyles[K(none, QStringLiteral("Pump1.Count"))], u"Decimal");
}

// The parameters of instances: entries under instance.parameter, a value
// only for a plain number its type holds, the radix carried on, a
// parameter bound through an alias holding its tag's name (and no value),
// a member word and the empty rows adding nothing, no records.
TEST(FillAOIParValueArrays, ParametersOfInstances)
{
    // The empty first row counts in the numbering: the first parameter added is props[1]. The
    // check on props[10] below depends on this.
    TextTable<23> props(1);
    auto add = [&](const char *instance, const char *name, const char *type, const char *radix, const char *value) {
        AOIParRow r;
        r[propfield::Instance] = QLatin1String(instance);
        r[propfield::Member] = QLatin1String(name);
        r[propfield::DataType] = QLatin1String(type);
        r[propfield::Radix] = QLatin1String(radix);
        r[propfield::Value] = QLatin1String(value);
        props.push_back(r);
    };
    // The order of these rows matters. Small has no radix and takes Hex from the row before it,
    // and Pump2's Rate takes Float, last given by Gain; moving a row can change the styles
    // expected below.
    add("Pump1", "Rate", "DINT", "Decimal", "5");
    add("Pump1", "Hex", "DINT", "Hex", "16#FF");
    add("Pump1", "Small", "SINT", "", "200");
    add("Pump1", "Word", "INT", "", "40000");
    add("Pump1", "Wide", "INT", "", "70000");
    add("Pump1", "Frac", "DINT", "", "12.5");
    add("Pump1", "On", "BOOL", "", "1");
    add("Pump1", "Two", "BOOL", "", "2");
    add("Pump1", "Gain", "REAL", "Float", "2.5");
    // A 0 is a value a BOOL can hold, so when Go ends up without one, the cause is the alias and
    // not the number.
    add("Pump1", "Go", "BOOL", "", "0");
    add("Pump1", "EN", "BOOL", "", "1");
    add("Pump1", "Tm", "TIMER", "", "");
    add("Pump2", "Rate", "DINT", "", "");
    props.emplace_back();
    SymbolTable symbols;
    // Go is bound to StartPB. Idle has an empty target and matches no parameter, so it must leave
    // no trace.
    symbols.append(QStringLiteral("Go"), QStringLiteral("StartPB"));
    symbols.append(QStringLiteral("Idle"), QString());
    TagValueStoreStandIn values;
    // A tag of a parameter's bare name keeps its own style.
    values.AddToListOfStyles(QString(), QStringLiteral("Rate"), QStringLiteral("Binary"));
    // The properties are changed as well as read: a bound parameter has its value overwritten by
    // the name of its tag.
    FillAOIParValueArrays(props, symbols, values);

    const QString none;
    const auto v = [&](const char *type, const char *name) {
        return values.value(QLatin1String(type), none, QLatin1String(name)).toStdString();
    };
    // The rules are narrower than those of valueInType. 16#FF, a SINT of 200 and an INT of 70000
    // file nothing here, though valueInType gives a value for each. An INT of 40000 is still
    // taken, as 40000 - 65536 = -25536, and a DINT of 12.5 becomes 12.
    struct Case {
        const char *type, *name, *want;
    } cases[] = {
        {"DINT", "Pump1.Rate", "5"},      {"DINT", "Pump1.Hex", "<none>"},  {"SINT", "Pump1.Small", "<none>"},
        {"INT", "Pump1.Word", "-25536"},  {"INT", "Pump1.Wide", "<none>"},  {"DINT", "Pump1.Frac", "12"},
        {"BOOL", "Pump1.On", "1"},        {"BOOL", "Pump1.Two", "<none>"},  {"REAL", "Pump1.Gain", "2.5"},
        {"BOOL", "Pump1.Go", "<none>"},   {"BOOL", "Pump1.EN", "<none>"},   {"DINT", "Pump2.Rate", "<none>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(v(c.type, c.name), c.want) << c.name;
    // Go is the tenth parameter added, after the empty row at 0. A parameter inserted above it
    // moves this index.
    EXPECT_EQ(props[10][propfield::Value], u"StartPB") << "the alias's tag replaces the value in place";
    EXPECT_EQ(values.ListOfDTs[K(none, QStringLiteral("Pump1.Rate"))], u"DINT");
    EXPECT_EQ(values.ListOfDTs[K(none, QStringLiteral("Pump1.Tm"))], u"TIMER");
    EXPECT_FALSE(values.ListOfDTs.count(K(none, QStringLiteral("Pump1.EN"))));
    EXPECT_EQ(values.ListOfStyles[K(none, QStringLiteral("Pump1.Rate"))], u"Decimal");
    EXPECT_EQ(values.ListOfStyles[K(none, QStringLiteral("Pump1.Small"))], u"Hex") << "the radix carries on";
    EXPECT_EQ(values.ListOfStyles[K(none, QStringLiteral("Pump2.Rate"))], u"Float") << "even to another instance";
    // The bare Rate and Pump1.Rate are separate keys, so filing the parameter's Decimal leaves the
    // Binary set beforehand alone.
    EXPECT_EQ(values.ListOfStyles[K(none, QStringLiteral("Rate"))], u"Binary");
    EXPECT_TRUE(values.Records.empty());
}

// A local tag whose type is another instruction (Relay's Stage, a DelayOn):
// the nested instance's own local tags are filed once, under the local
// tag's name; every instance of Relay gets values of its own for them,
// under its own path, which its call of DelayOn runs on.
TEST(FillAOITagValueArrays, NestedInstancesGetValuesUnderEachHoldersPath)
{
    TextTable<15> rows(1);
    auto add = [&](const char *aoi, const char *instance, const char *name, const char *type, const char *value,
                   const char *index = "") {
        TextRow<15> r;
        r[instfield::Aoi] = QLatin1String(aoi);
        r[instfield::Instance] = QLatin1String(instance);
        r[instfield::Path] = QLatin1String(name);
        r[instfield::DataType] = QLatin1String(type);
        r[instfield::Value] = QLatin1String(value);
        r[instfield::Index] = QLatin1String(index);
        rows.push_back(r);
    };
    // Two holders with the same layout show that the nested rows, given once below, are used again
    // for each. P comes after Stage so that the fill must return to the holder's own rows once the
    // nested ones are done.
    for (const char *holder : {"R1", "R2"}) {
        const QByteArray h(holder);
        add("Relay", holder, h + ".Stage", "DelayOn", "");
        add("", "", h + ".Stage.Start", "BOOL", "0");
        add("Relay", holder, h + ".P", "DINT", "4");
    }
    // The nested records: filed under the local tag's name alone.
    add("DelayOn", "Stage", "Stage.Tmr", "TIMER", "");
    add("", "", "Stage.Tmr.PRE", "DINT", "300");
    add("", "", "Stage.Tmr.ACC", "DINT", "0");
    add("DelayOn", "Stage", "Stage.Hist", "DINT", "");
    // add takes no dimensions, so they are set on the row just added. This has to stay directly
    // after the row of Stage.Hist, or another row becomes the array.
    rows.back()[instfield::Dimensions] = QStringLiteral("2");
    add("", "", "Stage.Hist[0]", "DINT", "5", "[0]");
    add("", "", "Stage.Hist[1]", "DINT", "6", "[1]");
    rows.emplace_back();
    TagValueStoreStandIn values;
    FillAOITagValueArrays(rows, values);
    const QString none;
    // The rows hold no R1.Stage.Tmr or R1.Stage.Hist. Those paths exist only if the fill joins the
    // holder's path to the nested rows: R1.Stage and Stage.Hist[1] make R1.Stage.Hist[1], with the
    // value 6.
    for (const char *holder : {"R1", "R2"}) {
        SCOPED_TRACE(holder);
        const QString h = QLatin1String(holder);
        EXPECT_EQ(values.Records.at(K(none, h + ".Stage.Tmr")).members.at(QStringLiteral("PRE")), u"300");
        EXPECT_EQ(values.ListOfDTs[K(none, h + ".Stage.Hist")], u"DINT[2]");
        EXPECT_EQ(values.value(QStringLiteral("DINT"), none, h + ".Stage.Hist[1]"), u"6");
        // Start is given in a row under the holder's own path and has no counterpart among the
        // nested rows, so it must survive their being added.
        EXPECT_EQ(values.value(QStringLiteral("BOOL"), none, h + ".Stage.Start"), u"0");
        EXPECT_EQ(values.value(QStringLiteral("DINT"), none, h + ".P"), u"4") << "the holder's rows after it";
    }
    // The copies under the holders come in addition: the record under the local tag's bare name is
    // still filed.
    EXPECT_EQ(values.Records.at(K(none, QStringLiteral("Stage.Tmr"))).members.at(QStringLiteral("PRE")), u"300");
}

} // namespace
} // namespace varnholt
