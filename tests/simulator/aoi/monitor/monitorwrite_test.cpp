/*
 * Runs the monitor's writers for value, style and description against filled tables, and checks
 * where each edit lands and what it leaves alone. The place depends on the context selected in the
 * simulator and on the row edited: the definition, one instance's records, or the tag bound to an
 * InOut. Most tests are tables of cases, each run on a fresh Simulator, with small readers that
 * fetch the stored field afterwards. A refused write must give a reason, return the old cell text
 * and leave the tables unchanged. The check of default values and the choice of scope for a bound
 * argument are tested separately.
 */
#include "monitorfixture.h"

#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/monitorwrite.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tagdbfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

// Level and binding come last so that an ordinary level 1 row can leave them out. Rows below a
// parameter pass 2 or 3, and InOut rows pass the path of their argument.
RowFacts row(const char *usage, const char *name, const char *type, const char *value, int level = 1,
             const char *binding = "")
{
    RowFacts f;
    f.level = level;
    f.itemUsage = QString::fromLatin1(usage);
    f.name = QString::fromLatin1(name);
    f.dataType = QString::fromLatin1(type);
    f.value = QString::fromLatin1(value);
    f.binding = QString::fromLatin1(binding);
    return f;
}

// Records the name given in each refresh, so the list sizes count the calls. A stored value must
// refresh both views exactly once, a refused one must not refresh the properties.
class RecordingViews : public MonitorWriteViews {
public:
    void RefreshPropertiesDialog(const QString &name) override { properties << name; }
    void RefreshDefinitionEditor(const QString &name) override { editor << name; }
    QStringList properties, editor;
};

// Mixer of the shared fixture with two more parameters whose bits the
// student edits: Flags DINT 0 and Small SINT 5.
void fillTables(Simulator &sim)
{
    monitorfixture::fillMixer(sim);
    auto &pars = sim.Types.AOIPars;
    // Inserted in front of the closing empty row, which has to stay last. end() is taken anew for
    // the second insert because the first one invalidates iterators; the table then ends with
    // Flags, Small and the empty row.
    pars.insert(pars.end() - 1, monitorfixture::par(QStringLiteral("Flags"), QStringLiteral("DINT"),
                                                    QStringLiteral("Input"), QStringLiteral("0")));
    pars.insert(pars.end() - 1, monitorfixture::par(QStringLiteral("Small"), QStringLiteral("SINT"),
                                                    QStringLiteral("Output"), QStringLiteral("5")));
}

// The same session serves the definition and the instances. The context is taken from the
// simulator's selector, so a test switches it with select() and not here.
MonitorSession mixerSession()
{
    MonitorSession s;
    s.NameComingIn = QStringLiteral("Mixer");
    s.AOIIndex = 1;
    return s;
}

QString parField(const Simulator &sim, const char *name, std::size_t field = 12)
{
    for (const auto &p : sim.Types.AOIPars)
        if (p[parfield::Owner] == u"Mixer" && p[parfield::Name] == QString::fromLatin1(name))
            return p[field];
    return QStringLiteral("<none>");
}
// Matches instance and member together, since Mix1 and Mixes[2] both have a Speed. The column
// numbers for value and style are the same as in parField.
QString propField(const Simulator &sim, const char *instance, const char *name, std::size_t field = 12)
{
    for (const auto &p : sim.AOIProps)
        if (p[propfield::Instance] == QString::fromLatin1(instance) && p[propfield::Member] == QString::fromLatin1(name))
            return p[field];
    return QStringLiteral("<none>");
}
// Tag rows have other columns than parameter rows: the value is at 10 and the style at 6. path is
// the full one with the instance in front, such as Mix1.Rec.Level.
QString instanceField(const Simulator &sim, const char *path, std::size_t field = 10)
{
    for (const auto &t : sim.AOIInstanceTags)
        if (t[instfield::Path] == QString::fromLatin1(path))
            return t[field];
    return QStringLiteral("<none>");
}
// The owner test limits this to a tag's own row. Member rows have an empty owner and many share a
// name, PRE for instance, so they are read by position through memberField.
QString localField(const Simulator &sim, const char *name, std::size_t field = 10)
{
    for (const auto &t : sim.Types.AOITags)
        if (t[aoitagfield::Owner] == u"Mixer" && t[aoitagfield::Name] == QString::fromLatin1(name))
            return t[field];
    return QStringLiteral("<none>");
}
// The member row name under the own row of a local tag block.
QString memberField(const Simulator &sim, const char *tag, int nth, std::size_t field = 10)
{
    // nth counts from the tag's own row. For Tmr, 1 is element [0], 2 to 6 are its members, 7 is
    // element [1] and 8 is the PRE of [1]. The offset is not checked against the block's end, so
    // it has to stay inside the tag's rows.
    const auto &rows = sim.Types.AOITags;
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r][instfield::Aoi] == u"Mixer" && rows[r][instfield::Path] == QString::fromLatin1(tag))
            return rows[r + std::size_t(nth)][field];
    return QStringLiteral("<none>");
}

using Probe = QString (*)(const Simulator &);

// stored is a plain function pointer, so the lambdas in the tables cannot capture anything and
// read all they need from the Simulator they are given.
struct ValueCase {
    const char *what;
    Context context;
    RowFacts edited;
    const char *typed;
    const char *cell;       // what the cell shows afterwards
    const char *parentText; // a bit edit: the word's new value
    Probe stored;
    const char *expected;
};

TEST(MonitorWriteValue, StoresWhereTheContextSays)
{
    // Small holds 5, in bits 0000 0101. Setting bit 7 gives 1000 0101, which is 133 unsigned and
    // -123 as a signed SINT. Bit 3 is worth 8, so Flags goes from 0 to 8 and Speed in Mix1 from
    // 2000 to 2008. Probes joined with a slash also read the neighbours: "10/?/1500" means that
    // Mix1 changed while Mixes[2] and the definition did not.
    const ValueCase cases[] = {
        {"definition bit set", Context::Definition, row("Input", "Flags.3", "BOOL", "0", 2), "1", "1", "8",
         [](const Simulator &s) { return parField(s, "Flags"); }, "8"},
        {"SINT bit stays signed", Context::Definition, row("Output", "Small.7", "BOOL", "0", 2), "1", "1", "-123",
         [](const Simulator &s) { return parField(s, "Small"); }, "-123"},
        {"radix text stored as decimal", Context::Definition, row("Input", "Speed", "DINT", "1500"), "16#10", "16", "",
         [](const Simulator &s) { return parField(s, "Speed"); }, "16"},
        {"leading zeros dropped", Context::Definition, row("Input", "Speed", "DINT", "1500"), " 007 ", "7", "",
         [](const Simulator &s) { return parField(s, "Speed"); }, "7"},
        {"local tag takes a sign", Context::Definition, row("Local", "Acc", "DINT", "?"), "-5", "-5", "",
         [](const Simulator &s) { return localField(s, "Acc"); }, "-5"},
        {"local timer member", Context::Definition, row("Local", "Tmr[1].PRE", "DINT", "200", 3), "300", "300", "",
         [](const Simulator &s) { return memberField(s, "Tmr", 8); }, "300"},
        {"instance parameter, this instance only", Context::Mix1, row("Input", "Speed", "DINT", "2000"), "10", "10", "",
         [](const Simulator &s) { return propField(s, "Mix1", "Speed") + u'/' + propField(s, "Mixes[2]", "Speed")
                                         + u'/' + parField(s, "Speed"); },
         "10/?/1500"},
        {"instance bit folds into the instance", Context::Mix1, row("Input", "Speed.3", "BOOL", "0", 2), "1", "1",
         "2008", [](const Simulator &s) { return propField(s, "Mix1", "Speed") + u'/' + parField(s, "Speed"); },
         "2008/1500"},
        {"instance local tag", Context::Mix1, row("Local", "Acc", "DINT", "42"), "43", "43", "",
         [](const Simulator &s) { return instanceField(s, "Mix1.Acc") + u'/' + instanceField(s, "Mixes[2].Acc")
                                         + u'/' + localField(s, "Acc"); },
         "43/-3/?"},
        {"instance local member", Context::Mix1, row("Local", "Rec.Level", "REAL", "7.25", 2), "1.5", "1.5", "",
         [](const Simulator &s) { return instanceField(s, "Mix1.Rec.Level"); }, "1.5"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new Simulator for each case, so that no case sees what an earlier one stored and
        // FileChgd starts out unset.
        Simulator sim;
        fillTables(sim);
        monitorfixture::select(sim, c.context);
        RecordingViews views;
        const MonitorWrite w = WriteValue(sim, mixerSession(), c.edited, QString::fromLatin1(c.typed), &views);
        ASSERT_TRUE(w) << w.reason.toStdString();
        EXPECT_EQ(w.cellText, QString::fromLatin1(c.cell));
        // Empty unless a bit was edited. Then it is the whole word's new value, which the parent
        // row has to show as well.
        EXPECT_EQ(w.parentText, QString::fromLatin1(c.parentText));
        EXPECT_EQ(c.stored(sim), QString::fromLatin1(c.expected));
        EXPECT_TRUE(sim.FileChgd);
        EXPECT_EQ(views.properties.size(), 1);
        EXPECT_EQ(views.editor.size(), 1);
    }
}

// A value typed in an instance's context also reaches the tag values in the
// instance's own scope, which the scan and the tag grids read and the
// write-back after a run brings the records up to date from; a path the
// tag database does not hold keeps the record's value alone.
TEST(MonitorWriteValue, InstanceValueReachesTheTagValuesInTheInstancesScope)
{
    struct Case {
        const char *what;
        RowFacts edited;
        const char *typed;
        const char *path;     // the tag database row written
        const char *expected; // its value afterwards (the record's too)
    };
    const Case cases[] = {
        {"parameter", row("Input", "Speed", "DINT", "2000"), "10", "Mix1.Speed", "10"},
        {"local tag", row("Local", "Acc", "DINT", "42"), "43", "Mix1.Acc", "43"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim;
        fillTables(sim);
        // An in-memory SQLite database starts empty and goes away with its connection, so the
        // cases cannot see each other's rows.
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        // A controller tag of the same name is not the instance.
        for (const char *scope : {"MainProgram", "(Controller)"}) {
            // Mix1 is stored twice, as a Mixer in MainProgram and as a plain DINT in the
            // controller scope. A search by name alone could pick the wrong one; the type tells
            // which is the instance.
            const QString s = scope[0] == '(' ? kControllerScope : QString::fromLatin1(scope);
            const QString type = s == u"MainProgram" ? QStringLiteral("Mixer") : QStringLiteral("DINT");
            ASSERT_TRUE(sim.conn.exec(
                QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Value0) VALUES ('Mix1', ?1, ?2, '0')"),
                                      {s, type}));
        }
        // The members exist in MainProgram only, with the same starting values as the instance
        // records.
        for (const auto &[member, value] : {std::pair{"Mix1.Speed", "2000"}, std::pair{"Mix1.Acc", "42"}})
            ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table01 (Col1, ProgName1, DataType1, Value1, PrevCol0) "
                                                     "VALUES (?1, 'MainProgram', 'DINT', ?2, 'Mix1')"),
                                      {QString::fromLatin1(member), QString::fromLatin1(value)}));
        monitorfixture::select(sim, Context::Mix1);
        // The scope on show is set to the controller, so a write that merely followed it would
        // miss the rows in MainProgram. It must also be unchanged at the end.
        sim.Tags.Scope = kControllerScope;
        const MonitorWrite w = WriteValue(sim, mixerSession(), c.edited, QString::fromLatin1(c.typed));
        ASSERT_TRUE(w) << w.reason.toStdString();
        const auto stored = sim.conn.query(
            QStringLiteral("SELECT Value1 AS v FROM Table01 WHERE Col1 = ?1 AND ProgName1 = 'MainProgram'"),
                                           {QString::fromLatin1(c.path)});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.rows[0][u"v"], QString::fromLatin1(c.expected));
        // Takes what follows the first dot, so Mix1.Acc gives Acc. Local tags and parameters live
        // in different record tables, and the name decides which one to read.
        const QString member = QString::fromLatin1(c.path).section(u'.', 1);
        EXPECT_EQ(member == u"Acc" ? instanceField(sim, "Mix1.Acc") : propField(sim, "Mix1", "Speed"),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(sim.Tags.Scope, kControllerScope); // the scope shown is left as it was
    }
    // No row of the path in the database: the record alone takes it.
    Simulator sim;
    // The tag tables exist here but hold no rows, so there is nothing to update for Mix1.Speed.
    // That must not turn the write into a refusal.
    fillTables(sim);
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    monitorfixture::select(sim, Context::Mix1);
    const MonitorWrite w = WriteValue(sim, mixerSession(), row("Input", "Speed", "DINT", "2000"), QStringLiteral("11"));
    ASSERT_TRUE(w) << w.reason.toStdString();
    EXPECT_EQ(propField(sim, "Mix1", "Speed"), "11");
}

TEST(MonitorWriteValue, ClearingABitAndTheParentRow)
{
    Simulator sim;
    fillTables(sim);
    // Counted from the end, the table holds the empty row, Small and then Flags, which makes size
    // - 3 the Flags row. A value of 8 has only bit 3 set, so clearing that bit must leave 0.
    sim.Types.AOIPars[sim.Types.AOIPars.size() - 3][parfield::Value] = QStringLiteral("8"); // Flags
    const MonitorWrite w = WriteValue(sim, mixerSession(), row("Input", "Flags.3", "BOOL", "1", 2), QStringLiteral("0"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w.parentName, "Flags");
    EXPECT_EQ(parField(sim, "Flags"), "0");
}

struct RefusedCase {
    const char *what;
    Context context;
    RowFacts edited;
    const char *typed;
};

TEST(MonitorWriteValue, RefusalsStoreNothingAndPutTheCellBack)
{
    // The cases fail for different reasons: a text that does not fit the type, such as 128 in a
    // SINT that ends at 127; a row that takes no value, such as a structure or an array element;
    // or a target that is not there. Mixes[2] has no Rec rows, so its Rec.Level has nowhere to go,
    // even though the definition has that member.
    const RefusedCase cases[] = {
        {"not a number", Context::Definition, row("Input", "Speed", "DINT", "1500"), "abc"},
        {"trailing text", Context::Definition, row("Input", "Speed", "DINT", "1500"), "12abc"},
        {"SINT overflow", Context::Definition, row("Output", "Small", "SINT", "5"), "128"},
        {"fraction of an integer", Context::Definition, row("Output", "Small", "SINT", "5"), "1.5"},
        {"BOOL two", Context::Definition, row("Input", "Start", "BOOL", "1"), "2"},
        {"bit row takes 0 or 1 only", Context::Definition, row("Input", "Flags.3", "BOOL", "0", 2), "5"},
        {"element of a parameter", Context::Definition, row("Output", "Vals[1,2]", "REAL", "0", 2), "3"},
        {"InOut in the definition", Context::Definition, row("InOut", "Cnt.PRE", "DINT", "??", 2), "3"},
        {"unbound InOut", Context::Mixes2, row("InOut", "Cnt.PRE", "DINT", "??", 2, "?"), "3"},
        {"EnableIn in the definition", Context::Definition, row("Input", "EnableIn", "BOOL", "1"), "0"},
        {"structure", Context::Definition, row("Local", "Rec", "Tank", "{...}"), "0"},
        {"local tag missing", Context::Definition, row("Local", "Gone", "DINT", "0"), "1"},
        {"instance lacks the local tag", Context::Mixes2, row("Local", "Rec.Level", "REAL", "0", 2), "1"},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim;
        fillTables(sim);
        // Whole tables are copied and compared, so a stray write to another row is caught as well
        // as one to the row edited.
        const auto parsBefore = sim.Types.AOIPars;
        const auto tagsBefore = sim.Types.AOITags;
        const auto propsBefore = sim.AOIProps;
        const auto instBefore = sim.AOIInstanceTags;
        monitorfixture::select(sim, c.context);
        RecordingViews views;
        const MonitorWrite w = WriteValue(sim, mixerSession(), c.edited, QString::fromLatin1(c.typed), &views);
        EXPECT_FALSE(w);
        EXPECT_FALSE(w.reason.isEmpty());
        // The old text comes from the row passed in, not from the table. The grid can put it back
        // without reading anything again.
        EXPECT_EQ(w.cellText, c.edited.value);
        EXPECT_FALSE(sim.FileChgd);
        EXPECT_TRUE(sim.Types.AOIPars == parsBefore);
        EXPECT_TRUE(sim.Types.AOITags == tagsBefore);
        EXPECT_TRUE(sim.AOIProps == propsBefore);
        EXPECT_TRUE(sim.AOIInstanceTags == instBefore);
        EXPECT_TRUE(views.properties.isEmpty());
    }
}

TEST(MonitorWriteValue, BoundInOutWritesTheArgumentPath)
{
    // No tag C5 exists here, so the tag write is refused, and the refusal
    // reaches the student instead of passing as stored.
    Simulator sim;
    fillTables(sim);
    monitorfixture::select(sim, Context::Mix1);
    // The binding is already the full path of the member, C5.PRE, so the write is aimed at the
    // argument and not at Mix1's own record of Cnt.
    const MonitorWrite w = WriteValue(sim, mixerSession(), row("InOut", "Cnt.PRE", "DINT", "0", 2, "C5.PRE"),
                                      QStringLiteral("10"));
    EXPECT_FALSE(w);
    EXPECT_EQ(w.cellText, "0");
    EXPECT_FALSE(sim.FileChgd);
}

// reason: the end of the refusal after "default value. "; empty: passes.
struct CheckCase {
    const char *usage;
    const char *type;
    const char *text;
    const char *reason;
};

TEST(CheckDefaultPar, ReadsTheWholeTextInTheRowsTypeAndNamesWhyNot)
{
    const char *const pass = "";
    const char *const overflow = "Signed value overflow.";
    const char *const notNumber = "The value is not a number.";
    const char *const notWhole = "The value is not a whole number.";
    // Limits are tried on both sides: a SINT takes -128 to 127. A fraction is reported as such
    // even beyond the limit, so 127.5 is not an overflow. Radix texts are read as numbers first:
    // 16#7F is 127 and passes, 16#1FF is 511 and does not. A BOOL takes 0 or 1 with blanks around
    // it, but 01 counts as an overflow.
    const CheckCase cases[] = {
        {"Input", "SINT", "127", pass},          {"Input", "SINT", "128", overflow},
        {"Input", "SINT", "-128", pass},         {"Input", "SINT", "-129", overflow},
        {"Input", "SINT", "127.5", notWhole},    {"Input", "SINT", "-128.5", notWhole},
        {"Input", "INT", "32767", pass},         {"Input", "INT", "32768", overflow},
        {"Input", "INT", "-32769", overflow},    {"Output", "DINT", "2147483647", pass},
        {"Output", "DINT", "2147483648", overflow}, {"Output", "DINT", "-2147483649", overflow},
        {"Output", "BOOL", "1", pass},           {"Output", "BOOL", "0", pass},
        {"Output", "BOOL", " 1", pass},          {"Output", "BOOL", "01", overflow},
        {"Output", "BOOL", "2", overflow},       {"Output", "BOOL", "", notNumber},
        {"Output", "BOOL", "on", notNumber},     {"Input", "SINT", "16#7F", pass},
        {"Input", "SINT", "16#1FF", overflow},   {"Input", "DINT", "2#101", pass},
        {"Input", "DINT", "abc", notNumber},     {"Input", "DINT", "7x", notNumber},
        {"Input", "DINT", "", notNumber},        {"Input", "REAL", "1.5e3", pass},
        // Only Input and Output rows of SINT, INT, DINT and BOOL are
        // checked here, the usage and the type compared exactly; the writer
        // judges the others.
        {"Input", "REAL", "abc", pass},          {"Input", "REAL", "1e39", pass},
        {"Local", "DINT", "abc", pass},          {"Local", "SINT", "200", pass},
        {"", "INT", "x", pass},                  {"InOut", "DINT", "99999999999", pass},
        {"input", "SINT", "200", pass},          {"Input", "DINT[3]", "abc", pass},
        {"Input", "SINT[4]", "200", pass},       {"Output", "sint", "200", pass},
        {"Local", "TIMER", "abc", pass},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(std::string(c.usage) + " " + c.type + " '" + c.text + "'");
        const std::optional<QString> fault = defaultValueFault(row(c.usage, "P", c.type, "0"), QString::fromLatin1(c.text));
        // An empty reason means that the text passes, so there must be no fault at all and the
        // message comparison is skipped.
        if (!*c.reason) {
            EXPECT_FALSE(fault.has_value()) << fault.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(*fault, QStringLiteral("Failed to set parameter P default value. ") + QString::fromLatin1(c.reason));
    }
    // A bit or member row below an Input shows no usage of its own.
    EXPECT_FALSE(defaultValueFault(row("Input", "Flags.3", "BOOL", "0", 2), QStringLiteral("5")).has_value());
}

TEST(CheckDefaultPar, FailureShowsTheMessageWithHelp)
{
    testsupport::ScriptedDialogs dialogs;
    // One box for two calls: 200 is beyond a SINT and shows it, while 100 fits and must pass in
    // silence.
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("Failed to set parameter Small default value. Signed value overflow."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    EXPECT_FALSE(CheckDefaultPar(row("Output", "Small", "SINT", "5"), QStringLiteral("200")));
    EXPECT_TRUE(CheckDefaultPar(row("Output", "Small", "SINT", "5"), QStringLiteral("100")));
}

// Like ValueCase, but without a typed text, since each case sets the same style, Binary. The tests
// for refused rows leave stored null and never call it.
struct StyleCase {
    const char *what;
    Context context;
    RowFacts edited;
    Probe stored;
    const char *expected;
};

TEST(MonitorWriteStyle, StoresWhereTheContextSays)
{
    // Styles spread differently from values. A local tag styled in Mix1 changes the definition's
    // row as well as Mix1's, where a value changes Mix1 alone. If the instance holds no row for
    // the member, as with Rec.Level in Mixes[2], the definition's member row takes the style. An
    // empty part between slashes is a record that still has no style: "Binary//Hex" is Mix1
    // changed, Mixes[2] blank and the definition at its Hex.
    const StyleCase cases[] = {
        {"definition parameter", Context::Definition, row("Input", "Speed", "DINT", ""),
         [](const Simulator &s) { return parField(s, "Speed", 5) + u'/' + propField(s, "Mix1", "Speed", 5); },
         "Binary/"},
        {"instance parameter, this instance only", Context::Mix1, row("Input", "Speed", "DINT", ""),
         [](const Simulator &s) { return propField(s, "Mix1", "Speed", 5) + u'/' + propField(s, "Mixes[2]", "Speed", 5)
                                         + u'/' + parField(s, "Speed", 5); },
         "Binary//Hex"},
        {"array element sets the whole array", Context::Definition, row("Output", "Vals[1,2]", "REAL", "", 2),
         [](const Simulator &s) { return parField(s, "Vals", 5); }, "Binary"},
        {"member keeps a style of its own", Context::Definition, row("Local", "Tmr[1].PRE", "DINT", "", 3),
         [](const Simulator &s) { return memberField(s, "Tmr", 8, 6) + u'/' + localField(s, "Tmr", 6); }, "Binary/"},
        {"local tag in an instance", Context::Mix1, row("Local", "Acc", "DINT", ""),
         [](const Simulator &s) { return localField(s, "Acc", 6) + u'/' + instanceField(s, "Mix1.Acc", 6) + u'/'
                                         + instanceField(s, "Mixes[2].Acc", 6); },
         "Binary/Binary/Decimal"},
        {"local tag the instance holds no rows of", Context::Mixes2, row("Local", "Rec.Level", "REAL", "", 2),
         [](const Simulator &s) { return memberField(s, "Rec", 1, 6) + u'/' + instanceField(s, "Mix1.Rec.Level", 6); },
         "Binary/Float"},
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim;
        fillTables(sim);
        monitorfixture::select(sim, c.context);
        RecordingViews views;
        // The last text is the style the cell had before. A stored write answers with the new
        // style, a refused one with this old text.
        const MonitorWrite w =
            WriteStyle(sim, mixerSession(), c.edited, QStringLiteral("Binary"), QStringLiteral("Decimal"), &views);
        ASSERT_TRUE(w) << w.reason.toStdString();
        EXPECT_EQ(w.cellText, "Binary");
        EXPECT_EQ(c.stored(sim), QString::fromLatin1(c.expected));
        EXPECT_TRUE(sim.FileChgd);
        EXPECT_EQ(views.editor.size(), 1);
    }
}

TEST(MonitorWriteStyle, RefusedRowsKeepTheirStyle)
{
    // Tmr has the elements [0] and [1] only, so Tmr[7] has no row to take a style. The bit row and
    // the structure do exist in the grid but have no style of their own to set.
    const StyleCase cases[] = {
        {"InOut in the definition", Context::Definition, row("InOut", "Cnt.PRE", "DINT", "", 2), nullptr, ""},
        {"bit row", Context::Definition, row("Input", "Flags.3", "BOOL", "", 2), nullptr, ""},
        {"structure", Context::Definition, row("Local", "Rec", "Tank", ""), nullptr, ""},
        {"element not stored", Context::Definition, row("Local", "Tmr[7]", "TIMER", "", 2), nullptr, ""},
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim;
        fillTables(sim);
        const auto tagsBefore = sim.Types.AOITags;
        monitorfixture::select(sim, c.context);
        const MonitorWrite w =
            WriteStyle(sim, mixerSession(), c.edited, QStringLiteral("Binary"), QStringLiteral("Decimal"));
        EXPECT_FALSE(w);
        EXPECT_EQ(w.cellText, "Decimal");
        EXPECT_FALSE(sim.FileChgd);
        EXPECT_TRUE(sim.Types.AOITags == tagsBefore);
    }
}

TEST(MonitorWriteDescription, DefinitionStoresLinesWithLF)
{
    Simulator sim;
    fillTables(sim);
    // The two forms part here: the table gets a bare LF between the lines, while the cell text
    // comes back with CR LF, exactly as typed.
    const QString typed = QStringLiteral("Pump's speed\r\nin rpm");
    MonitorWrite w = WriteDescription(sim, mixerSession(), row("Input", "Speed", "DINT", ""), typed, QString());
    ASSERT_TRUE(w);
    EXPECT_EQ(parField(sim, "Speed", 3), "Pump's speed\nin rpm");
    EXPECT_EQ(w.cellText, typed);
    // An element's description is not kept on the element row. Writing to Tmr[1] changes the
    // description on the own row of Tmr, which is column 7 of a tag row.
    w = WriteDescription(sim, mixerSession(), row("Local", "Tmr[1]", "TIMER", "", 2), typed, QString());
    ASSERT_TRUE(w);
    EXPECT_EQ(localField(sim, "Tmr", 7), "Pump's speed\nin rpm");
    EXPECT_TRUE(sim.FileChgd);
}

TEST(MonitorWriteDescription, InstanceAndMemberRowsAreReadOnly)
{
    Simulator sim;
    fillTables(sim);
    // In an instance even a level 1 parameter is refused. Back in the definition, the member row
    // Tmr[1].PRE is refused too, although the element Tmr[1] accepts a description.
    monitorfixture::select(sim, Context::Mix1);
    MonitorWrite w = WriteDescription(sim, mixerSession(), row("Input", "Speed", "DINT", ""), QStringLiteral("x"),
                                      QStringLiteral("old"));
    EXPECT_FALSE(w);
    EXPECT_EQ(w.cellText, "old");
    monitorfixture::select(sim, Context::Definition);
    w = WriteDescription(sim, mixerSession(), row("Local", "Tmr[1].PRE", "DINT", "", 3), QStringLiteral("x"),
                         QStringLiteral("old"));
    EXPECT_FALSE(w);
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_EQ(parField(sim, "Speed", 3), "Speed set point");
}

// Sets up a name that occurs twice: C5 is in the controller scope and in MainProgram, while the
// instance Mix1 is in MainProgram only.
class ArgumentScope : public varnholt::testing::TagDbFixture {
protected:
    void SetUp() override
    {
        // The base class prepares the database first; the rows are then added to it.
        TagDbFixture::SetUp();
        addRow(0, "C5", {{"ProgName", kControllerScope}, {"Description", "old"}});
        addRow(0, "C5", {{"ProgName", "MainProgram"}, {"Description", "old"}});
        addRow(1, "C5.PRE", {{"ProgName", kControllerScope}, {"Description", "old"}});
        addRow(0, "Mix1", {{"ProgName", "MainProgram"}});
    }
};

TEST_F(ArgumentScope, IsTheInstancesProgramWhenItHoldsTheTag)
{
    // Mix1 is in MainProgram and C5 is there too, so the program's tag wins over the controller's.
    // Elsewhere is not in that program, and Other is not a known instance, so both fall back to
    // the controller scope.
    EXPECT_EQ(argumentScope(db, QStringLiteral("Mix1"), QStringLiteral("C5")), "MainProgram");
    EXPECT_EQ(argumentScope(db, QStringLiteral("Mix1"), QStringLiteral("Elsewhere")), kControllerScope);
    EXPECT_EQ(argumentScope(db, QStringLiteral("Other"), QStringLiteral("C5")), kControllerScope);
}

} // namespace

namespace {

TEST(MonitorWriteStyle, BoundInOutStylesTheArgumentInItsOwnScope)
{
    Simulator sim;
    fillTables(sim);
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    // Both scopes get identical rows, so a style that lands in the wrong one shows up in the
    // comparison below.
    for (const QString &scope : {kControllerScope, QStringLiteral("MainProgram")}) {
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, Style0) VALUES ('C5', ?1, 'Decimal')"),
                                  {scope}));
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table01 (Col1, ProgName1, Style1) VALUES ('C5.PRE', ?1, 'Decimal')"),
                                  {scope}));
    }
    // Without this row the program of Mix1 would be unknown, and the argument would be looked for
    // in the controller scope.
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0) VALUES ('Mix1', 'MainProgram')")));
    monitorfixture::select(sim, Context::Mix1);
    const MonitorWrite w = WriteStyle(sim, mixerSession(), row("InOut", "Cnt.PRE", "DINT", "0", 2, "C5.PRE"),
                                      QStringLiteral("Hex"), QStringLiteral("Decimal"));
    ASSERT_TRUE(w) << w.reason.toStdString();
    const auto styles = sim.conn.query(QStringLiteral("SELECT ProgName1 AS s, Style1 AS v FROM Table01 ORDER BY s"));
    ASSERT_EQ(styles.size(), 2u);
    // Exactly one of the two C5.PRE rows may turn to Hex, the one in the instance's program.
    for (const auto &r : styles.rows)
        EXPECT_EQ(r[u"v"], r[u"s"] == u"MainProgram" ? "Hex" : "Decimal") << r[u"s"].toStdString();
    const auto bases = sim.conn.query(QStringLiteral("SELECT Style0 AS v FROM Table00 WHERE Tagname = 'C5'"));
    for (const auto &r : bases.rows)
        EXPECT_EQ(r[u"v"], "Decimal"); // the path's own row only, not the base tag's
    // The style belongs to the argument tag, so Mix1's own record of Cnt keeps its empty style.
    EXPECT_EQ(propField(sim, "Mix1", "Cnt", 5), "");
}

} // namespace
