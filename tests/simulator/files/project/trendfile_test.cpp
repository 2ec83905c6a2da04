// Trends in files: the Trend element as project files and trend component
// files carry it, and the reader that puts it back into the trend tables.

#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/trendfile.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/process/trends/trendtables.h"

#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));
namespace tf = trendfield;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A read state with the program's component readers (trends read).
struct TrendProject {
    // Members are initialised in the order they are declared. ctx is built from the five above it,
    // and aliases from a field of sim, so sim has to stay first and ctx last.
    Simulator sim;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    TagValueStoreStandIn values;
    ProjectComponentReaders components;
    LoadStepsStandIn steps;
    ProjectReadContext ctx{sim, aliases, values, components, steps};

    // The tag tables live in an in-memory database that must be open before the schema is created.
    // The checks use EXPECT because ASSERT cannot be used in a constructor.
    TrendProject()
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
        sim.ProjectName = QStringLiteral("Plant");
    }

    WriteStatus save(const QString &path)
    {
        ComponentWritersStandIn writers;
        ProjectWriteContext wctx{sim, writers, kNow};
        return WriteProjectXML(wctx, path);
    }
};

// Fills every field of one pen. The colour depends on the slot (255 for slot 0, 257 for slot 2),
// so a pen that moved to another place can still be recognised in a written file. Units and
// description are empty unless given.
void setPen(TrendRow &t, int slot, const QString &tag, const QString &units = {}, const QString &descr = {})
{
    const std::size_t at = tf::penTag(slot);
    namespace p = tf::pen;
    t[at + p::Name] = tag;
    t[at + p::Color] = QString::number(255 + slot);
    t[at + p::Visible] = u"true"_qs;
    t[at + p::Width] = u"1"_qs;
    t[at + p::Type] = u"Analog"_qs;
    t[at + p::Style] = u"0"_qs;
    t[at + p::Marker] = u"0"_qs;
    t[at + p::Min] = u"0.0"_qs;
    t[at + p::Max] = u"100.0"_qs;
    t[at + p::EngUnits] = units;
    t[at + p::Description] = descr;
}

// A trend without pens and without triggers; the tests set the rest.
TrendRow trend(const QString &name)
{
    TrendRow t;
    t[tf::Name] = name;
    t[tf::SamplePeriod] = u"100"_qs;
    t[tf::NumberOfCaptures] = u"1"_qs;
    t[tf::CaptureSizeType] = u"Samples"_qs;
    t[tf::CaptureSize] = u"2000"_qs;
    t[tf::RoduviVersion] = u"5.2"_qs;
    t[tf::StartTriggerType] = u"No Trigger"_qs;
    t[tf::StopTriggerType] = u"No Trigger"_qs;
    return t;
}

// Gives each pen row as "trend|tag", taken from columns 1 and 2. The blank first row of the list
// becomes a lone "|".
QStringList listRows(const Simulator &sim)
{
    QStringList out;
    for (const TrendPenRow &r : sim.COTree.ListofTrends)
        out << r[1] + u'|' + r[2];
    return out;
}

TEST(TrendFile, ProjectRoundTripKeepsEveryTrendAndTheEventTrigger)
{
    testsupport::TempFolder dir;
    TrendProject first;
    TrendTable &data = first.sim.COTree.TrendData;
    // Record 0 is an empty record, so the trends start at index 1.
    data.assign(1, TrendRow{});
    data.push_back(trend(u"NoPens"_qs));
    TrendRow three = trend(u"Tank Level"_qs);
    // "]]>" would end a CDATA section early, so the writer has to handle it for the text to come
    // back whole. The umlauts and the Chinese characters check the encoding.
    three[tf::Description] = u"ends ]]> here, Grüße 温度"_qs;
    setPen(three, 0, u"Plant\\Level"_qs, u"m"_qs, u"the level ]]> ü"_qs);
    setPen(three, 2, u"Main\\Flow"_qs); // slot 1 free: empty units and description
    setPen(three, 3, u"Plant\\Temp"_qs, u"°C"_qs);
    data.push_back(three);
    TrendRow eight = trend(u"Eight"_qs);
    for (int s = 0; s < 8; ++s)
        setPen(eight, s, u"Plant\\P%1"_qs.arg(s));
    eight[tf::StartTriggerType] = u"Event Trigger"_qs;
    const QString details[] = {u"Plant\\P1"_qs, u">="_qs, u"Target Tag"_qs, u"Plant\\P2"_qs, u"Time Period"_qs,
                               u"500"_qs};
    // The six details are written by field number, 127 to 132, in the order in which the file
    // names them: target tag, operation, target kind, target value, then kind and amount of the
    // pre-sample.
    for (int i = 0; i < 6; ++i)
        eight[127 + i] = details[i];
    data.push_back(eight);
    TrendRow quick = trend(u"<Plant\\Level>"_qs); // a quick trend is no part of the project
    setPen(quick, 0, u"Plant\\Level"_qs);
    data.push_back(quick);
    // Fills the pen list from the records. Blank slots are skipped except slot 0, so NoPens gets
    // one row with a blank tag while the free slot 1 of Tank Level gets none. The quick trend is
    // not listed.
    for (const QString &name : {u"NoPens"_qs, u"Tank Level"_qs, u"Eight"_qs})
        for (int s = 0; s < 8; ++s)
            if (const QString tag = TrendTables(first.sim).record(name)->at(tf::penTag(s)); !tag.isEmpty() || s == 0)
                (void)TrendTables(first.sim).AddToList(tag, name);

    const QString a = dir.path() + u"/a.V5X"_qs, b = dir.path() + u"/b.V5X"_qs;
    ASSERT_TRUE(first.save(a).ok);
    const QByteArray text = readFile(a);
    EXPECT_TRUE(text.contains("<TriggerDetails StartTargetTag=\"Plant\\P1\" StartOperation=\">=\" "
                              "StartTargetKind=\"Target Tag\" StartTargetValue=\"Plant\\P2\" "
                              "PreSampleKind=\"Time Period\" PreSampleAmount=\"500\" StopTargetTag=\"\""));
    EXPECT_EQ(text.count("<TriggerDetails"), 1) << "only an event trigger keeps its details";
    // The quick trend's name starts with "<", which would be written as "&lt;" in an attribute, so
    // this text would appear if the trend had been saved.
    EXPECT_FALSE(text.contains("&lt;Plant")) << "a quick trend is not saved";

    TrendProject second;
    ASSERT_TRUE(ReadProjectSections(second.ctx, a));
    EXPECT_TRUE(second.components.trendWarnings().isEmpty()) << second.components.trendWarnings().join(u'\n').toStdString();
    ASSERT_TRUE(second.save(b).ok);
    // The file written from what was read must equal the first one byte for byte.
    EXPECT_EQ(readFile(b), text);

    TrendProject third;
    ASSERT_TRUE(ReadProjectSections(third.ctx, b));
    // The third project is compared with the second and not with the first, since the first still
    // has the free pen slot and the quick trend, which a file does not carry.
    EXPECT_EQ(dumpTable(third.sim.COTree.TrendData), dumpTable(second.sim.COTree.TrendData));
    EXPECT_EQ(listRows(third.sim), listRows(second.sim));

    // The event trigger comes back whole; the pens close up behind the gap.
    const TrendRow *back = TrendTables(second.sim).record(u"Eight"_qs);
    ASSERT_TRUE(back);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*back)[127 + i], details[i]);
    const TrendRow *tank = TrendTables(second.sim).record(u"Tank Level"_qs);
    ASSERT_TRUE(tank);
    EXPECT_EQ((*tank)[tf::Description], three[tf::Description]);
    // Flow was stored in slot 2 and comes back in slot 1, because the file lists pens without
    // their slot numbers.
    EXPECT_EQ((*tank)[tf::penTag(1)], u"Main\\Flow"_qs);
    EXPECT_EQ((*tank)[tf::penTag(0) + tf::pen::Description], u"the level ]]> ü"_qs);
    EXPECT_EQ(second.sim.COTree.TrendData.size(), 5U) << "record 0, three trends, one empty record";
    // The trends appear by name, Eight before NoPens before Tank Level, although they were stored
    // in another order. The pens of one trend keep their slot order: Level still stands before
    // Flow.
    EXPECT_EQ(listRows(second.sim),
              QStringList({u"|"_qs, u"Eight|Plant\\P0"_qs, u"Eight|Plant\\P1"_qs, u"Eight|Plant\\P2"_qs,
                           u"Eight|Plant\\P3"_qs, u"Eight|Plant\\P4"_qs, u"Eight|Plant\\P5"_qs, u"Eight|Plant\\P6"_qs,
                           u"Eight|Plant\\P7"_qs, u"NoPens|"_qs, u"Tank Level|Plant\\Level"_qs,
                           u"Tank Level|Main\\Flow"_qs, u"Tank Level|Plant\\Temp"_qs}));
}

// A Trends element parsed from text.
struct Parsed {
    // The document is a member next to its node so that it lives as long as the node is used.
    platform::xml::Document doc;
    platform::xml::Node trends;
    explicit Parsed(const QString &inner)
    {
        const auto st = doc.loadBytes((u"<Trends>"_qs + inner + u"</Trends>"_qs).toUtf8());
        EXPECT_TRUE(st.ok) << st.error.toStdString();
        trends = doc.documentElement();
    }
};

// warnings is the number of all messages of a read, those on refused trends and those on trends
// that were kept with something left out.
struct ReadCase {
    const char *what;
    QString xml;
    QStringList names;     // records stored, in table order
    QStringList pens;      // "trend|tag" rows of the pen list
    int warnings;
    QString latest;
    int pastEight = 0; // trends with pens past the eighth
};

TEST(TrendFile, ReaderTakesWhatIsSafeAndSaysWhatItPassedOver)
{
    const QString pen = u"<Pen Name=\"P\\%1\"/>"_qs;
    QString ten;
    // Pens P\0 to P\9, two more than a trend takes. In the case that uses them a Description
    // follows the Pens element, and it is lost too, because reading of that trend stops at the
    // ninth pen.
    for (int i = 0; i < 10; ++i)
        ten += pen.arg(i);
    const ReadCase cases[] = {
        {"an empty Description is empty text, and the later trends are still read",
         u"<Trend Name=\"A\"><Description/><Pens/></Trend><Trend Name=\"B\"/>"_qs, {u"A"_qs, u"B"_qs},
         {u"A|"_qs, u"B|"_qs}, 0, u"B"_qs},
        {"ten pens: eight kept, the rest of that trend passed over",
         u"<Trend Name=\"A\"><Pens>"_qs + ten + u"</Pens><Description><![CDATA[lost]]></Description></Trend>"_qs,
         {u"A"_qs},
         {u"A|P\\0"_qs, u"A|P\\1"_qs, u"A|P\\2"_qs, u"A|P\\3"_qs, u"A|P\\4"_qs, u"A|P\\5"_qs, u"A|P\\6"_qs,
          u"A|P\\7"_qs},
         1, u"A"_qs, 1},
        {"name on Trend is ignored, NAME on Pen is read",
         u"<Trend name=\"x\" Name=\"A\"><PENS><pen NAME=\"P\\t\" color=\"5\"/></PENS></Trend>"_qs, {u"A"_qs},
         {u"A|P\\t"_qs}, 0, u"A"_qs},
        {"an unsafe name is passed over", u"<Trend Name=\"a/b\"/><Trend Name=\"..\"/><Trend Name=\"&lt;Q\"/>"
                                          u"<Trend Name=\"\"/><Trend Name=\"ok\"/>"_qs,
         {u"ok"_qs}, {u"ok|"_qs}, 4, u"ok"_qs},
        {"a pen tag without its scope is passed over",
         u"<Trend Name=\"A\"><Pens><Pen Name=\"Level\"/><Pen Name=\"\\x\"/><Pen Name=\"S\\a\\b\"/>"
         u"<Pen Name=\"S\\ok\"/></Pens></Trend>"_qs,
         {u"A"_qs}, {u"A|S\\ok"_qs}, 3, u"A"_qs},
        {"a second trend of one name is kept under a free name",
         u"<Trend Name=\"T\"/><Trend Name=\"T\"/>"_qs, {u"T"_qs, u"T1"_qs}, {u"T|"_qs, u"T1|"_qs}, 1, u"T1"_qs},
        {"no Trend element leaves the tables as they were", u"<Other/>"_qs, {}, {}, 0, QString()},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reads into a new simulator, so names, free names and counts do not depend on
        // the cases before it.
        Simulator sim;
        Parsed p(c.xml);
        const TrendReadReport report = DoTrends(p.trends, sim);
        EXPECT_EQ(report.pastEight, c.pastEight);
        QStringList names;
        for (const TrendRow &r : sim.COTree.TrendData)
            if (!r[tf::Name].isEmpty())
                names << r[tf::Name];
        EXPECT_EQ(names, c.names);
        QStringList pens = listRows(sim);
        // Drops the blank first row of the list, which is there even when no trend was read.
        pens.removeFirst();
        EXPECT_EQ(pens, c.pens);
        // The reader keeps refused trends and other warnings in two lists. The case with unsafe
        // names expects 4 in total: "a/b", "..", a name starting with "<" and an empty one.
        EXPECT_EQ(report.warnings.size() + report.refused.size(), c.warnings) << report.warnings.join(u'\n').toStdString();
        EXPECT_EQ(report.LatestTrend, c.latest);
        // This also holds for the case without a Trend element, so the table is not empty after
        // any of these reads.
        EXPECT_TRUE(sim.COTree.TrendData.back()[tf::Name].isEmpty()) << "an empty record follows the last";
    }
}

TEST(TrendFile, SamplePeriodThatIsNoWholeNumberIsClearedAndMissingDetailsReadBlank)
{
    // Only a whole number of at least 1 is kept. The last value consists of digits alone but is
    // beyond the range of a 32-bit integer, so it is cleared like the others.
    for (const auto &[period, kept] : {std::pair{u"250"_qs, true}, {u"0"_qs, false}, {u"-5"_qs, false},
                                       {u"1.5"_qs, false}, {u"abc"_qs, false}, {u"99999999999"_qs, false}}) {
        SCOPED_TRACE(period.toStdString());
        Simulator sim;
        Parsed p(u"<Trend Name=\"A\" SamplePeriod=\""_qs + period +
                 u"\" StartTriggerType=\"Event Trigger\"><Pens/></Trend>"_qs);
        (void)DoTrends(p.trends, sim);
        const TrendRow *rec = TrendTables(sim).record(u"A"_qs);
        ASSERT_TRUE(rec);
        EXPECT_EQ((*rec)[tf::SamplePeriod], kept ? period : QString());
        // The bad period costs only that field. The trigger type is kept even though the file has
        // no details for it.
        EXPECT_EQ((*rec)[tf::StartTriggerType], u"Event Trigger"_qs);
        for (std::size_t f = 127; f < 140; ++f)
            EXPECT_TRUE((*rec)[f].isEmpty()) << "a file without TriggerDetails reads the defaults";
    }
}

TEST(TrendFile, ComponentFormKeepsTheExchangeLayout)
{
    TrendRow t = trend(u"Tank"_qs);
    t[tf::Description] = u"Tank trend"_qs;
    t[tf::Template] = u"AAEC"_qs; // read from a file: an export leaves it out
    // Slots 0, 2 and 8 are filled. The gap at slot 1 must not leave an empty Pen element, and slot
    // 8 is the ninth, which the file does not carry.
    setPen(t, 0, u"Plant\\Level"_qs, u"m"_qs, u"level"_qs);
    setPen(t, 2, u"Main\\Flow"_qs);
    setPen(t, 8, u"Plant\\NinthSlot"_qs);
    t[tf::StartTriggerType] = u"Event Trigger"_qs;
    // The trigger has a target tag, but the component form is expected without a TriggerDetails
    // element, unlike the project form.
    t[trendfield::StartTargetTag] = u"Plant\\Level"_qs;
    platform::xml::Document doc;
    XmlBuilder out;
    platform::xml::Node trends = doc.appendElement(u"Trends"_qs);
    TrendToXML(out, trends, t, TrendFileForm::Component);
    EXPECT_TRUE(out.error().isEmpty());
    // A byte order mark would decode to an ordinary character at the start of the text, so it is
    // removed before comparing.
    const QString got = QString::fromUtf8(doc.toBytes()).remove(QChar(0xFEFF));
    // The second Pen has colour 257, which is 255 + 2 and shows that it came from slot 2. It also
    // shows that empty units and an empty description are left out, while the Template element is
    // written empty.
    EXPECT_EQ(got.toStdString(),
              (u"<Trends><Trend Use=\"Target\" Name=\"Tank\" SamplePeriod=\"100\" NumberOfCaptures=\"1\" "
               u"CaptureSizeType=\"Samples\" CaptureSize=\"2000\" StartTriggerType=\"Event Trigger\" "
               u"StopTriggerType=\"No Trigger\" RoduviVersion=\"5.2\">\r\n"
               u"<Description>\r\n<![CDATA[Tank trend]]>\r\n</Description>\r\n<Template/>\r\n<Pens>\r\n"
               u"<Pen Name=\"Plant\\Level\" Color=\"255\" Visible=\"true\" Width=\"1\" Type=\"Analog\" Style=\"0\" "
               u"Marker=\"0\" Min=\"0.0\" Max=\"100.0\" EngUnits=\"m\">\r\n<Description>\r\n<![CDATA[level]]>\r\n"
               u"</Description>\r\n</Pen>\r\n"
               u"<Pen Name=\"Main\\Flow\" Color=\"257\" Visible=\"true\" Width=\"1\" Type=\"Analog\" Style=\"0\" "
               u"Marker=\"0\" Min=\"0.0\" Max=\"100.0\"/>\r\n</Pens>\r\n</Trend></Trends>\r\n"_qs)
                  .toStdString());
}

} // namespace
} // namespace varnholt::testing

namespace varnholt::testing {
namespace {

// What the open passed over reaches the student once the project is read.
// A later Trends section replaces the trends of the one before it; the open
// names the trends left out and still tells what it passed over in either.
TEST(TrendFile, ALaterTrendsSectionReplacesTheTrendsBeforeIt)
{
    // The box appears during the read below, so the script has to exist and hold the expectation
    // before the project is opened.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining(u"Varnholt"_qs,
                                u"The Trends section at line 5, column 1 is replaced by the one at line 6, column 1 "
                                u"after it; its trends 'TrendA' are left out."_qs);
    TrendProject project;
    ASSERT_TRUE(ReadProjectSections(project.ctx, projectFixture(u"malformed/two_trends_sections.V5X"_qs)));
    dialogs.verifyAllShown();
    EXPECT_EQ(project.sim.COTree.TrendData.size(), 3u) << "record 0, TrendB and the empty record after it";
    // record gives a null pointer for a name it does not find, so the pointer itself is the check.
    EXPECT_FALSE(TrendTables(project.sim).record(u"TrendA"_qs));
    EXPECT_TRUE(TrendTables(project.sim).record(u"TrendB"_qs));
    QStringList listed;
    for (const TrendPenRow &r : project.sim.COTree.ListofTrends)
        listed << r[0] + u'|' + r[1] + u'|' + r[2];
    EXPECT_FALSE(listed.join(u' ').contains(u"TrendA"_qs)) << listed.join(u' ').toStdString();
    const QString warnings = project.components.trendWarnings().join(u'\n');
    // Warnings are kept from both sections, so the student also hears about what was passed over
    // in TrendA, which is no longer in the project.
    EXPECT_TRUE(warnings.contains(u"Trend 'TrendA'"_qs)) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(u"Trend 'TrendB'"_qs)) << warnings.toStdString();
}

TEST(TrendFile, TheOpenTellsWhichTrendsItPassedOver)
{
    Simulator sim;
    ProjectComponentReaders readers;
    QString ten;
    for (int i = 0; i < 10; ++i)
        ten += u"<Pen Name=\"P\\%1\"/>"_qs.arg(i);
    // Three trends with one fault each: a name that is not allowed, a pen tag without its scope,
    // and ten pens. This gives the three warnings expected below.
    Parsed p(u"<Trend Name=\"a\\b\"/><Trend Name=\"Good\"><Pens><Pen Name=\"NoScope\"/></Pens></Trend>"
             u"<Trend Name=\"T1\"><Pens>"_qs + ten + u"</Pens></Trend>"_qs);
    testsupport::ScriptedDialogs dialogs;
    // The check of the file reads the trends once, the open again: neither
    // read tells anything by itself.
    for (int pass = 0; pass < 2; ++pass) {
        Simulator read;
        // Starts a new file read and discards what the pass before collected. Without it the two
        // passes would add up to six warnings instead of three.
        readers.beginFileRead();
        EXPECT_TRUE(readers.DoTrends(p.trends, read));
    }
    // Reading only collects. The boxes come later, from the load step.
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(readers.trendWarnings().size(), 3);
    ProjectLoadSteps steps(readers);
    // A ninth pen gets the tag page's box, once, while the project is read ...
    dialogs.expectBox(u"Varnholt"_qs, u"Only 8 tags can be trended at a time."_qs, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    dialogs.expectBoxContaining(u"Varnholt"_qs, u"The trend 'a\\b' is passed over"_qs);
    // This step shows the collected warnings. The box about eight tags comes first, then one
    // report for all three trends.
    steps.CalcSizes(sim);
    dialogs.verifyAllShown();
    // Exactly two boxes, so the report can be taken from index 1.
    ASSERT_EQ(dialogs.boxes().size(), 2);
    const QString &report = dialogs.boxes()[1].text;
    EXPECT_TRUE(report.contains(u"the pen 'NoScope' is passed over"_qs));
    // ... and the open names the trend and the pens it did not read.
    EXPECT_TRUE(report.contains(u"Trend 'T1': only 8 tags can be trended at a time; the pens 'P\\8', 'P\\9' "
                                u"and what follows them in the trend are passed over."_qs))
        << report.toStdString();
}

} // namespace
} // namespace varnholt::testing
