// Export Trend and Import Trend: the component file of one trend, its
// envelope check and what an import adds to the open project.

#include "simulator/files/project/trendcomponent.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"

#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>

namespace varnholt::testing {
namespace {

using testsupport::ScriptedDialogs;
namespace tf = trendfield;
const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncate drops the old content, so one path can be reused case after case. The bytes are flushed
// when the QFile goes out of scope. A failed ASSERT leaves only this helper, not the test that
// called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A trend with three pens in the first three slots. The ampersand in the description makes the
// export escape or wrap it properly, or the import would not give the same text back.
TrendRow tankTrend()
{
    TrendRow t;
    t[tf::Name] = u"Tank"_qs;
    t[tf::SamplePeriod] = u"100"_qs;
    t[tf::NumberOfCaptures] = u"1"_qs;
    t[tf::CaptureSizeType] = u"Time Period"_qs;
    t[tf::CaptureSize] = u"600000"_qs;
    t[tf::RoduviVersion] = u"5.2"_qs;
    t[tf::StartTriggerType] = u"No Trigger"_qs;
    t[tf::StopTriggerType] = u"No Trigger"_qs;
    t[tf::Description] = u"Tank & level"_qs;
    const QString tags[] = {u"Plant\\Level"_qs, u"Main\\Flow"_qs, u"Plant\\Temp"_qs};
    // The values are placed by their distance from the pen's tag, so this loop relies on the order
    // of the fields in a pen: the colour directly after the tag, the visible flag at +2, the
    // limits at +7 and +8.
    for (int s = 0; s < 3; ++s) {
        const std::size_t at = tf::penTag(s);
        t[at] = tags[s];
        t[at + 1] = u"16#0000_00FF"_qs;
        t[at + 2] = u"true"_qs;
        t[at + 3] = u"1"_qs;
        t[at + 4] = u"Analog"_qs;
        t[at + 5] = u"0"_qs;
        t[at + 6] = u"0"_qs;
        t[at + 7] = u"0.0"_qs;
        t[at + 8] = u"100.0"_qs;
    }
    // Only the first pen has units and only the second a description, so the file holds pens with
    // and without each of these.
    t[tf::penTag(0) + tf::pen::EngUnits] = u"m"_qs;
    t[tf::penTag(1) + tf::pen::Description] = u"flow in"_qs;
    return t;
}

// Stores the trend in both places that know it, the record table and the pen list. The two are
// separate, so filling only the record would leave its pens out of the list. Only slots 0 to 2 are
// listed, which fits tankTrend.
Simulator &withTrend(Simulator &sim, const TrendRow &t)
{
    sim.ProjectName = u"Plant"_qs;
    sim.COTree.TrendData.push_back(t);
    for (int s = 0; s < 3; ++s)
        (void)TrendTables(sim).AddToList(t[tf::penTag(s)], t[tf::Name]);
    return sim;
}

TEST(TrendComponent, ExportMatchesTheGoldenFileAndSurvivesImportAndExport)
{
    testsupport::TempFolder dir;
    Simulator sim;
    withTrend(sim, tankTrend());
    sim.FilePathAlone = dir.path();
    // The dialog proposes Tank.V5X, but the scripted answer is Tank.L5X: both suffixes are
    // accepted and the chosen name is kept as it is.
    const QString out = dir.path() + u"/Tank.L5X"_qs;
    {
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(out);
        EXPECT_EQ(ExportTrend(sim, u"Tank"_qs, nullptr, kNow), ComponentFileOutcome::Done);
        // The count is asserted before the first request is indexed.
        ASSERT_EQ(dialogs.fileRequests().size(), 1);
        EXPECT_EQ(dialogs.fileRequests()[0].fileName, u"Tank.V5X"_qs);
        EXPECT_EQ(dialogs.fileRequests()[0].title, u"Export Trend"_qs);
        EXPECT_TRUE(dialogs.fileRequests()[0].overwritePrompt);
    }
    const QString golden = projectFixture(u"../trends/trend_component.L5X"_qs);
    // With the variable set to 1 the golden file is replaced by the present output before it is
    // compared. Such a run passes by construction, so the changed golden file has to be read
    // through by hand.
    if (qEnvironmentVariableIntValue("VARNHOLT_WRITE_EXPECTED") == 1)
        writeFile(golden, readFile(out));
    EXPECT_EQ(readFile(out), readFile(golden));

    // The import goes into a new simulator, so what it holds afterwards can only come from the
    // file.
    Simulator other;
    other.ProjectName = u"Plant"_qs;
    TrendOpenerStandIn window;
    int rebuilt = 0;
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(out);
        EXPECT_EQ(ImportTrend(other, window, [&] { ++rebuilt; }), ComponentFileOutcome::Done);
    }
    EXPECT_EQ(window.opened, QStringList{u"Tank"_qs});
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(other.COTree.Skip4FileNew);
    // Four rows are the blank first row of the pen list and one row for each of the three pens.
    EXPECT_EQ(TrendTables(other).rows().size(), 4U);
    const QString again = dir.path() + u"/again.V5X"_qs;
    {
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(again);
        EXPECT_EQ(ExportTrend(other, u"Tank"_qs, nullptr, kNow), ComponentFileOutcome::Done);
    }
    // Equal bytes after export, import and export show that no field the file carries was lost or
    // changed on the way. The fixed time keeps the date from making a difference.
    EXPECT_EQ(readFile(again), readFile(out));
}

TEST(TrendComponent, ExportRefusesWhatWouldLoseOrHideTheFile)
{
    testsupport::TempFolder dir;
    Simulator sim;
    withTrend(sim, tankTrend());
    sim.ProjFilePath = dir.path() + u"/Plant.V5X"_qs;
    // The open project really exists on disk with known bytes, so the check after the loop can
    // show that no case wrote over it.
    writeFile(sim.ProjFilePath, "project");
    // The suffix may be in lower case but must stand in the file name itself:
    // "backup.L5X.old/tank.txt" is refused although the path contains .L5X. Cancelling is the one
    // case that ends as Cancelled; the refusals and the failed write end as NotDone and each show
    // a box.
    struct Case {
        const char *what;
        std::optional<QString> path;
        const char *message; // fragment; empty: none
        ComponentFileOutcome outcome;
    } cases[] = {
        {"cancelled", std::nullopt, "", ComponentFileOutcome::Cancelled},
        {"no component suffix", dir.path() + u"/tank.xml"_qs, "must contain .V5X or .L5X", ComponentFileOutcome::NotDone},
        {"suffix only in a folder name", dir.path() + u"/backup.L5X.old/tank.txt"_qs, "must contain",
         ComponentFileOutcome::NotDone},
        {"the open project's own file", sim.ProjFilePath, "is the open project", ComponentFileOutcome::NotDone},
        {"an unwritable folder", dir.path() + u"/missing/tank.L5X"_qs, "was not saved",
         ComponentFileOutcome::NotDone},
        {"lower-case suffix", dir.path() + u"/pump.l5x"_qs, "", ComponentFileOutcome::Done},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(c.path);
        // The first character of an empty message is the terminating zero, so no box is scripted
        // for the cases that must stay silent.
        if (*c.message)
            dialogs.expectBoxContaining(u"Varnholt"_qs, QString::fromUtf8(c.message));
        EXPECT_EQ(ExportTrend(sim, u"Tank"_qs, nullptr, kNow), c.outcome);
    }
    EXPECT_EQ(readFile(sim.ProjFilePath), "project");
    ScriptedDialogs none; // a trend that is not there asks nothing
    EXPECT_EQ(ExportTrend(sim, u"Nope"_qs, nullptr, kNow), ComponentFileOutcome::NotDone);
}

const QByteArray kHead = "<?xml version='1.0'?><REZuzer5000Content TargetType=\"Trend\">";
// Wraps trend elements in the envelope the import accepts: the target type on the root and
// Use="Context" on the Controller. The project file case below uses the same root but leaves out
// Use="Context", and is refused for it.
QByteArray component(const QByteArray &trends)
{
    return kHead + "<Controller Use=\"Context\" Name=\"Plant\">" + trends + "</Controller></REZuzer5000Content>";
}

TEST(TrendComponent, EnvelopeCheck)
{
    testsupport::TempFolder dir;
    QByteArray tenPens;
    // The pens are P\0 to P\9. Eight fit in a trend, so P\8 and P\9 are the ones the message has
    // to name.
    for (int i = 0; i < 10; ++i)
        tenPens += "<Pen Name=\"P\\" + QByteArray::number(i) + "\"/>";
    const QByteArray mismatch = "does not contain a Trend export.";
    // Some failures are silent at this level: a component of another type, a file that cannot be
    // parsed and a root without children give ok = false and no box. Two trends in one file are
    // both stored, and the last one becomes the latest.
    struct Case {
        const char *what;
        QByteArray bytes;
        bool ok;
        QByteArray message; // fragment; empty: none
        QStringList names;
        QString latest;
    } cases[] = {
        {"a project file",
         kHead + "<Controller Name=\"P\"><Trends><Trend Name=\"A\"/></Trends></Controller></REZuzer5000Content>",
         false, mismatch, {}, {}},
        {"Use Target on Trends", component("<Trends Use=\"Target\"><Trend Name=\"A\"/></Trends>"), false, mismatch,
         {}, {}},
        {"a data type component", component("<DataTypes Use=\"Context\"><DataType Name=\"D\"/></DataTypes>"), false,
         "", {}, {}},
        {"unparsable", "<REZuzer5000Content><Controller", false, "", {}, {}},
        {"a root without children", "<REZuzer5000Content/>", false, "", {}, {}},
        {"an empty Description", component("<Trends Use=\"Context\"><Trend Name=\"A\"><Description/></Trend></Trends>"),
         true, "", {u"A"_qs}, u"A"_qs},
        {"ten pens", component("<Trends Use=\"Context\"><Trend Name=\"A\"><Pens>" + tenPens + "</Pens></Trend></Trends>"),
         true, "the pens 'P\\8', 'P\\9' and what follows them", {u"A"_qs}, u"A"_qs},
        {"two trends", component("<Trends Use=\"Context\"><Trend Name=\"A\"/><Trend Name=\"B\"/></Trends>"), true, "",
         {u"A"_qs, u"B"_qs}, u"B"_qs},
        {"an unsafe name", component("<Trends Use=\"Context\"><Trend Name=\"..\"/></Trends>"), false,
         "Not imported:", {}, {}},
        {"a bad pen tag", component("<Trends Use=\"Context\"><Trend Name=\"A\"><Pens><Pen Name=\"Level\"/></Pens>"
                                    "</Trend></Trends>"),
         true, "the pen 'Level' is passed over", {u"A"_qs}, u"A"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.path() + u"/t.L5X"_qs;
        // All cases share one path, and each overwrites the file of the case before.
        writeFile(path, c.bytes);
        Simulator sim;
        ScriptedDialogs dialogs;
        // Ten pens lead to two boxes, and the order counts: first the general one about eight
        // tags, then the report that names the pens passed over.
        if (c.message.contains("what follows them"))
            dialogs.expectBox(u"Varnholt"_qs, u"Only 8 tags can be trended at a time."_qs);
        if (!c.message.isEmpty())
            dialogs.expectBoxContaining(u"Varnholt"_qs, QString::fromUtf8(c.message));
        const TrendImportLoad load = LoadXMLTrendImport(sim, path);
        EXPECT_EQ(load.ok, c.ok);
        EXPECT_EQ(load.LatestTrend, c.latest);
        QStringList names;
        // The table also holds records without a name, which stand for no trend and are skipped
        // here.
        for (const TrendRow &r : sim.COTree.TrendData)
            if (!r[tf::Name].isEmpty())
                names << r[tf::Name];
        EXPECT_EQ(names, c.names);
        // For a mismatch the box must also begin with the full path of the file and carry the
        // matching help topic. The fragment checked above is only its later part.
        if (c.message == mismatch) {
            ASSERT_EQ(dialogs.boxes().size(), 1);
            EXPECT_TRUE(dialogs.boxes()[0].text.startsWith(u"Failed to import file '"_qs + path + u"'.\r\n"_qs));
            EXPECT_EQ(dialogs.boxes()[0].helpTopic, u"ru5000/Error_-_target_type_mismatch.htm"_qs);
        }
    }
}

TEST(TrendComponent, ImportTakesAFreeNameAndEndsQuietlyWithoutAFile)
{
    testsupport::TempFolder dir;
    const QString path = dir.path() + u"/t.V5X"_qs;
    // The file's trend has the same name as the one already in the project but a different pen, so
    // the two can be told apart after the import.
    writeFile(path, component("<Trends Use=\"Context\"><Trend Name=\"Tank\"><Pens><Pen Name=\"Plant\\X\"/></Pens>"
                              "</Trend></Trends>"));
    Simulator sim;
    withTrend(sim, tankTrend());
    TrendOpenerStandIn window;
    int rebuilt = 0;
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(path);
        dialogs.expectBoxContaining(u"Varnholt"_qs, u"kept as 'Tank1'"_qs);
        EXPECT_EQ(ImportTrend(sim, window, [&] { ++rebuilt; }), ComponentFileOutcome::Done);
    }
    EXPECT_EQ(window.opened, QStringList{u"Tank1"_qs});
    EXPECT_EQ(TrendTables(sim).record(u"Tank"_qs)->at(tf::penTag(0)), u"Plant\\Level"_qs) << "the old trend stays";
    EXPECT_EQ(TrendTables(sim).record(u"Tank1"_qs)->at(tf::penTag(0)), u"Plant\\X"_qs);
    // The list held four rows before, the blank one and three pens. The new trend adds one for its
    // single pen.
    EXPECT_EQ(TrendTables(sim).rows().size(), 5U) << "three old pens, one new";

    // Four choices that end without a message: a cancelled dialog, a file that is not there, a
    // name with a wildcard and a folder.
    const std::optional<QString> quiet[] = {std::nullopt, dir.path() + u"/missing.V5X"_qs, dir.path() + u"/t*.V5X"_qs,
                                            dir.path()};
    for (const auto &choice : quiet) {
        SCOPED_TRACE(choice.value_or(u"<cancel>"_qs).toStdString());
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(choice);
        // Only Done is ruled out, because a cancelled dialog and a choice that leads to no file
        // need not give the same outcome.
        EXPECT_NE(ImportTrend(sim, window, [&] { ++rebuilt; }), ComponentFileOutcome::Done);
    }
    // A lookup that fails (a name longer than a file's name can be) says so
    // and imports nothing.
    {
        ScriptedDialogs dialogs;
        // 300 letters and the suffix make 304 characters, more than the 255 that common file
        // systems allow for one name. The lookup itself fails, which is not the same as finding no
        // file.
        dialogs.expectOpenFile(dir.path() + u'/' + QString(300, u'n') + u".V5X"_qs);
        dialogs.expectBox(u"Varnholt"_qs, u"There is a file error."_qs, platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        EXPECT_EQ(ImportTrend(sim, window, [&] { ++rebuilt; }), ComponentFileOutcome::NotDone);
    }
    // A trend export under another name is refused for its name, and told.
    {
        const QString renamed = dir.path() + u"/t.txt"_qs;
        // The copy has the content that was imported above, so the name can be the only reason for
        // the refusal.
        ASSERT_TRUE(QFile::copy(path, renamed));
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(renamed);
        dialogs.expectBoxContaining(u"Varnholt"_qs, u"Failed to import file 't.txt'.\r\nIts name holds neither .L5X nor .V5X"_qs);
        EXPECT_EQ(ImportTrend(sim, window, [&] { ++rebuilt; }), ComponentFileOutcome::NotDone);
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(dialogs.boxes()[0].helpTopic, u"ru5000/Error_-_import_file_name.htm"_qs);
    }
    // Both counts still stand at the one successful import, so no refused or cancelled one rebuilt
    // anything or opened a trend.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(window.opened.size(), 1);
}

// The whole import command over small trend files: what is stored as the
// file has it, what is changed or passed over and said, and that the
// project is marked changed but its file never written.
TEST(TrendComponent, ImportStoresTheFileAsWrittenAndTellsWhatItCannotKeep)
{
    const auto trends = [](const QByteArray &trend) { return component("<Trends Use=\"Context\">" + trend + "</Trends>"); };
    // An empty latest marks a case in which nothing is imported, and the loop derives its other
    // expectations from that. The first case also fixes how attribute names are matched: on a
    // Trend, name="other" does not replace Name, while a Pen is read from NAME and color in any
    // case. An attribute nobody knows, such as Extra, is passed over silently.
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *fileName = "t.L5X";
        QString message;          // fragment of the one box shown; empty: none
        QString latest;           // the trend opened; empty: the import ends
        std::vector<std::pair<std::size_t, QString>> fields; // of the record opened
        int pens = -1;            // its rows in the pen list; -1: not checked
    } cases[] = {
        {"values as written",
         trends("<Trend Use=\"Target\" Name=\"Mix\" SamplePeriod=\"250\" NumberOfCaptures=\"2\" CaptureSizeType=\"Samples\""
                " CaptureSize=\"30\" StartTriggerType=\"No Trigger\" StopTriggerType=\"Event Trigger\" RoduviVersion=\"5.2\""
                " name=\"other\" Extra=\"x\"><Description><![CDATA[mix tank]]></Description><Template>Std</Template>"
                "<Pens><Pen NAME=\"Plant\\Speed\" color=\"16#0000_00FF\" Visible=\"false\" Width=\"3\" Type=\"Digital\""
                " Style=\"2\" Marker=\"4\" Min=\"-5\" Max=\"5.5\" EngUnits=\"rpm\"><Description><![CDATA[motor]]>"
                "</Description></Pen><Pen Name=\"Old\\Level\"/></Pens></Trend>"),
         "t.L5X", {}, u"Mix"_qs,
         {{tf::SamplePeriod, u"250"_qs}, {tf::NumberOfCaptures, u"2"_qs}, {tf::CaptureSizeType, u"Samples"_qs},
          {tf::CaptureSize, u"30"_qs}, {tf::StopTriggerType, u"Event Trigger"_qs}, {tf::RoduviVersion, u"5.2"_qs},
          {tf::Description, u"mix tank"_qs}, {tf::Template, u"Std"_qs}, {tf::penTag(0), u"Plant\\Speed"_qs},
          {tf::penTag(0) + tf::pen::Color, u"16#0000_00FF"_qs}, {tf::penTag(0) + tf::pen::Visible, u"false"_qs},
          {tf::penTag(0) + tf::pen::Width, u"3"_qs}, {tf::penTag(0) + tf::pen::Type, u"Digital"_qs},
          {tf::penTag(0) + tf::pen::Style, u"2"_qs}, {tf::penTag(0) + tf::pen::Marker, u"4"_qs},
          {tf::penTag(0) + tf::pen::Min, u"-5"_qs}, {tf::penTag(0) + tf::pen::Max, u"5.5"_qs},
          {tf::penTag(0) + tf::pen::EngUnits, u"rpm"_qs}, {tf::penTag(0) + tf::pen::Description, u"motor"_qs},
          {tf::penTag(1), u"Old\\Level"_qs}, {tf::penTag(1) + tf::pen::Color, QString()}},
         2},
        {"a trend without pens", trends("<Trend Name=\"Empty\"/>"), "t.V5X", {}, u"Empty"_qs, {{tf::penTag(0), QString()}}, 1},
        {"Visible in other spellings",
         trends("<Trend Name=\"V\"><Pens><Pen Name=\"P\\A\" Visible=\"1\"/><Pen Name=\"P\\B\" Visible=\"True\"/>"
                "<Pen Name=\"P\\C\" Visible=\"0\"/></Pens></Trend>"),
         "t.L5X", {}, u"V"_qs,
         {{tf::penTag(0) + tf::pen::Visible, u"true"_qs}, {tf::penTag(1) + tf::pen::Visible, u"true"_qs},
          {tf::penTag(2) + tf::pen::Visible, u"false"_qs}},
         3},
        {"Visible that is no flag",
         trends("<Trend Name=\"V\"><Pens><Pen Name=\"P\\A\" Visible=\"maybe\"/></Pens></Trend>"), "t.L5X",
         u"the pen 'P\\A' has Visible 'maybe', which is neither true nor false; the pen is shown."_qs, u"V"_qs,
         {{tf::penTag(0), u"P\\A"_qs}, {tf::penTag(0) + tf::pen::Visible, QString()}}, 1},
        {"a sample period that is no number", trends("<Trend Name=\"S\" SamplePeriod=\"fast\"/>"), "t.L5X",
         u"the sample period 'fast' is not a whole number of at least 1 millisecond"_qs, u"S"_qs,
         {{tf::SamplePeriod, QString()}}, 1},
        {"a sample period of 0", trends("<Trend Name=\"S\" SamplePeriod=\"0\"/>"), "t.L5X",
         u"the sample period '0' is not"_qs, u"S"_qs, {{tf::SamplePeriod, QString()}}, 1},
        {"a pen tag without its scope",
         trends("<Trend Name=\"T\"><Pens><Pen Name=\"Level\"/><Pen Name=\"Plant\\Flow\"/></Pens></Trend>"), "t.L5X",
         u"Trend 'T': the pen 'Level' is passed over: a pen tag is the scope, a backslash and the tag name."_qs,
         u"T"_qs, {{tf::penTag(0), u"Plant\\Flow"_qs}, {tf::penTag(1), QString()}}, 1},
        {"a name the project has", trends("<Trend Name=\"Tank\"><Pens><Pen Name=\"Plant\\X\"/></Pens></Trend>"),
         "t.L5X", u"A trend named 'Tank' is there already; this one is kept as 'Tank1'."_qs, u"Tank1"_qs,
         {{tf::Name, u"Tank1"_qs}, {tf::penTag(0), u"Plant\\X"_qs}}, 1},
        {"a name in another case", trends("<Trend Name=\"TANK\"/>"), "t.L5X", {}, u"TANK"_qs, {{tf::Name, u"TANK"_qs}}, 1},
        {"a text project", trends("<Trend Name=\"R\"/>"), "t.RSL", u"Its name holds neither .L5X nor .V5X"_qs, {}, {}},
        {"a project file", kHead + "<Controller Name=\"P\"><Trends><Trend Name=\"A\"/></Trends></Controller></REZuzer5000Content>",
         "t.V5X", u"does not contain a Trend export."_qs, {}, {}},
        {"unparsable", "<REZuzer5000Content><Controller", "t.L5X", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder dir;
        // The project file and the list of files are taken before the import, so that any write to
        // the folder shows up as changed bytes or an additional name.
        const QString projectFile = dir.path() + u"/Plant.V5X"_qs;
        const QByteArray projectBytes = "<project as saved/>";
        writeFile(projectFile, projectBytes);
        const QString path = dir.path() + u'/' + QString::fromLatin1(c.fileName);
        writeFile(path, c.bytes);
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files, QDir::Name);

        Simulator sim;
        withTrend(sim, tankTrend());
        sim.FilePathAlone = dir.path();
        sim.ProjFileName = u"Plant.V5X"_qs;
        // The number of records before the import is also the index at which the new one must
        // appear.
        const std::size_t recordsBefore = sim.COTree.TrendData.size();
        TrendOpenerStandIn window;
        int rebuilt = 0;
        ComponentFileOutcome outcome;
        {
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(path);
            if (!c.message.isEmpty())
                dialogs.expectBoxContaining(u"Varnholt"_qs, c.message);
            outcome = ImportTrend(sim, window, [&] { ++rebuilt; });
            // Exactly one box is allowed for a case with a message, and none for the others, so a
            // second report would fail even if its text were right.
            EXPECT_EQ(dialogs.boxes().size(), c.message.isEmpty() ? 0 : 1);
        }
        const bool imported = !c.latest.isEmpty();
        EXPECT_EQ(outcome == ComponentFileOutcome::Done, imported);
        EXPECT_EQ(sim.FileChgd, imported) << "an import marks the project changed; a refused one does not";
        EXPECT_EQ(rebuilt, imported ? 1 : 0);
        EXPECT_EQ(readFile(projectFile), projectBytes) << "the import never saves the project";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), filesBefore) << "nor writes any file";
        EXPECT_EQ(TrendTables(sim).record(u"Tank"_qs)->at(tf::penTag(0)), u"Plant\\Level"_qs) << "the old trend stays";
        // A refused import must leave the tables as they were. The checks after this block look up
        // the imported record, so they are skipped.
        if (!imported) {
            EXPECT_TRUE(window.opened.isEmpty());
            EXPECT_EQ(sim.COTree.TrendData.size(), recordsBefore);
            continue;
        }
        EXPECT_EQ(window.opened, QStringList{c.latest});
        const TrendRow *rec = TrendTables(sim).record(c.latest);
        ASSERT_NE(rec, nullptr);
        // The addresses are compared, not the contents: the record found by name must be the very
        // one stored at the old end of the table.
        EXPECT_EQ(rec, &sim.COTree.TrendData[recordsBefore]) << "added behind the trends there";
        for (const auto &[field, value] : c.fields)
            EXPECT_EQ(rec->at(field), value) << "field " << field;
        int pens = 0;
        // Column 1 of a pen row is the trend's name. A trend without pens still has one row, with
        // a blank tag, which is why those cases expect 1 and not 0.
        for (const auto &row : TrendTables(sim).rows())
            pens += row[1] == c.latest ? 1 : 0;
        EXPECT_EQ(pens, c.pens);
    }
}

} // namespace
} // namespace varnholt::testing
