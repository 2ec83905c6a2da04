// The whole project document: controller, programs, tasks, trends, and the
// save with its status.

#include "tests/support/sourcefile.h"
#include "platform/xml/xmldocument.h"
#include "tests/simulator/files/project/writerfixture.h"
#include "tests/support/projectfixture.h"

#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>

namespace varnholt::testing {
namespace {

// Checks the way of a project from the state in memory to the bytes on disk. WriterProject fills
// the simulator's tables row by row and builds the document in memory; WriterSave adds a temporary
// folder and goes through WriteProjectXML, in some tests reading the file back with the project
// reader. Both work on the simulator of their base fixture, which is new for each test. The time
// is fixed here because the header holds the date of writing, and the expected texts must not
// change from run to run.
const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

// Programs, routines and rungs share one flat table. What a row is follows from the fields that
// are filled, and it belongs to the nearest program or routine row above it, so the order of rows
// in ProgData is the structure of the project. The row makers below set the fields of their own
// kind and leave the rest empty.
class WriterProject : public WriterFixture {
public:
    ProgRow progRow(const QString &name, const QString &main)
    {
        ProgRow r{};
        r[progfield::ProgName] = name;
        r[progfield::MainRoutine] = main;
        return r;
    }
    ProgRow routineRow(const QString &name, const QString &type = {})
    {
        ProgRow r{};
        r[progfield::RoutName] = name;
        r[progfield::RoutType] = type;
        return r;
    }
    // The number is the one the project stores. The writer counts the rungs of a routine itself,
    // so the Number in the document can differ from it.
    ProgRow rungRow(const QString &text, const QString &number, const QString &comment = {})
    {
        ProgRow r{};
        r[progfield::RungText] = text;
        r[progfield::RungComment] = comment;
        r[progfield::RungType] = u"N"_qs;
        r[progfield::RungNumber] = number;
        return r;
    }

    QString build(const TrendTable &trends = {}, QStringList *notWritten = nullptr)
    {
        ComponentWritersStandIn components;
        sim.COTree.TrendData = trends;
        ProjectWriteContext ctx{sim, components, kNow};
        BuiltDocument built = BuildProjectDocument(ctx);
        EXPECT_TRUE(built.error.isEmpty()) << built.error.toStdString();
        if (notWritten)
            *notWritten = built.tagsNotWritten;
        return QString::fromUtf8(built.doc.toBytes());
    }

    // The text of the first element of that name, start to end tag.
    static QString section(const QString &text, const QString &name)
    {
        const qsizetype from = text.indexOf(u'<' + name);
        const QString end = QStringLiteral("</") + name + u'>';
        // Without an end tag the section runs to the end of the text, since mid takes -1 as all
        // the rest. Without a start tag the result is empty, whatever this search found.
        const qsizetype to = text.indexOf(end, from);
        return from < 0 ? QString() : text.mid(from, to < 0 ? -1 : to + end.size() - from);
    }
};

TEST(WriterDates, EnglishNamesWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept and put back for the tests
    // that follow. If the names came from it, German would give Dez instead of Dec.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(projectDateText(kNow), u"Wed Dec 16 14:05:09 2026"_qs);
    // A date in the project's own form comes back unchanged, and text in another form is handed
    // back as it is, not emptied.
    EXPECT_EQ(reformatProjectDate(u"Wed Dec 16 09:30:05 2026"_qs), u"Wed Dec 16 09:30:05 2026"_qs);
    EXPECT_EQ(reformatProjectDate(u"16.12.2026"_qs), u"16.12.2026"_qs);
    QLocale::setDefault(before);
}

TEST_F(WriterProject, ControllerHeaderAndFixedSections)
{
    // A stored creation date is kept, while ExportDate and LastModifiedDate take the time given in
    // the context.
    sim.ProjectHeader.ProjectCreationDate = u"Tue Dec 15 08:00:00 2026"_qs;
    const QString text = build();
    EXPECT_TRUE(text.startsWith(u"<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\r\n"
                                u"<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Plant\" "
                                u"TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Varnholt, Brenmark Inc.\" "
                                u"ExportDate=\"Wed Dec 16 14:05:09 2026\" ExportOptions=\"DecoratedData AllProjDocTrans\">\r\n"
                                u"<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\""_qs))
        << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(u"ProjectCreationDate=\"Tue Dec 15 08:00:00 2026\" LastModifiedDate=\"Wed Dec 16 14:05:09 2026\""));
    EXPECT_TRUE(text.contains(u"CommPath=\"KM_KT-1\\21\\Backplane\\0\""));
    // An empty description leaves the element out altogether.
    EXPECT_FALSE(text.contains(u"<Description>"));
    EXPECT_TRUE(text.contains(u"<SafetyInfo/>\r\n<DataTypes/>\r\n<Modules>\r\n"));
    EXPECT_TRUE(text.contains(u"</Modules>\r\n<AddOnInstructionDefinitions/>\r\n<Tags>\r\n</Tags>\r\n<Programs>\r\n</Programs>\r\n"
                              u"<Tasks>\r\n</Tasks>\r\n<Trends>\r\n</Trends>\r\n</Controller>\r\n</REZuzer5000Content>\r\n"));

    // The same state is built a second time. With no creation date stored, the time of writing
    // takes its place. The line feed in the description stays a bare one inside the CDATA,
    // although the markup around it ends its lines with CR LF.
    sim.ProjectHeader.ProjectCreationDate.clear();
    sim.ProjectHeader.Description = u"Line one\nline two"_qs;
    const QString fresh = build();
    EXPECT_TRUE(fresh.contains(u"ProjectCreationDate=\"Wed Dec 16 14:05:09 2026\""));
    EXPECT_TRUE(fresh.contains(u"<Controller Use=\"Target\""));
    EXPECT_TRUE(fresh.contains(u"\r\n<Description>\r\n<![CDATA[Line one\nline two]]>\r\n</Description>\r\n<RedundancyInfo"));
}

TEST_F(WriterProject, ModuleTagsAreLeftOutOfTheControllerScopeOnly)
{
    // The first tag is in the controller scope and is left out, without being reported as not
    // written. The second also begins with Local: but belongs to program Main, so it is written
    // with the tags of that program.
    addTag(u"Local:1:I"_qs, u"KM:5120_DI:I:0"_qs, {});
    addTag(u"Local:9"_qs, u"BOOL"_qs, u"1"_qs, u"Decimal"_qs, u"Main"_qs);
    addTag(u"Run"_qs, u"BOOL"_qs, u"1"_qs, u"Decimal"_qs);
    // Main needs a program row, because the tags of its scope stand inside its Program element.
    sim.ProgData = {progRow(u"Main"_qs, u"R"_qs), routineRow(u"R"_qs), ProgRow{}};
    QStringList notWritten;
    const QString text = build({}, &notWritten);
    EXPECT_TRUE(notWritten.isEmpty()) << notWritten.join(u'\n').toStdString();
    // QString::section with 0, 0 takes what comes before the first Programs tag, so the search
    // covers the controller's own part and not the tags of its programs.
    EXPECT_FALSE(section(text, u"Controller"_qs).section(u"<Programs>"_qs, 0, 0).contains(u"Local:1:I"));
    EXPECT_TRUE(section(text, u"Tags"_qs).contains(u"<Tag Name=\"Run\""));
    EXPECT_TRUE(section(text, u"Program"_qs).contains(u"<Tag Name=\"Local:9\""));
}

TEST_F(WriterProject, ProgramsRoutinesAndRungsAsStoredWithoutChangingThem)
{
    TypeTables types;
    types.AOIDefns.push_back(AOIDefnRow{});
    // Row 0 is there from the start, so the pushed row has index 1. With Pump defined,
    // AOI_Pump_Logic below is left out together with its rung. AOI_Valve_Logic has the same form
    // of name but no definition, and is written like any other routine.
    types.AOIDefns[1][defnfield::Name] = u"Pump"_qs;
    sim.Types = types;
    ProgRow main = progRow(u"Main"_qs, u"R1"_qs);
    main[progfield::TestEdits] = u"true"_qs; // TestEdits
    main[progfield::Disabled] = u"true"_qs; // Disabled
    main[progfield::ProgDesc] = u"The line"_qs;
    ProgRow r1 = routineRow(u"R1"_qs, u"RLL"_qs);
    r1[progfield::RoutDesc] = u"First routine"_qs;
    // The blank rows at both ends give nothing. Stored rung numbers 0, 5 and 7 come out as 0, 1
    // and 2, and a rung whose text is ZQH(); or empty becomes a lone semicolon, while the operand
    // ZQH1 in the first rung stays. A routine without a type is written as RLL; the FBD routine
    // keeps its type but still gets an empty RLLContent.
    sim.ProgData = {ProgRow{},
                    main,
                    r1,
                    rungRow(u"XIC(ZQH1)OTE(b);"_qs, u"0"_qs, u"Keeps its tag"_qs),
                    rungRow(u"ZQH();"_qs, u"5"_qs),
                    rungRow({}, u"7"_qs),
                    routineRow(u"AOI_Pump_Logic"_qs, u"RLL"_qs),
                    rungRow(u"NOP();"_qs, u"0"_qs),
                    routineRow(u"Empty"_qs, u"FBD"_qs),
                    progRow(u"Second"_qs, u"S"_qs),
                    routineRow(u"AOI_Valve_Logic"_qs),
                    ProgRow{}};
    // Numbers and rung texts differ between table and document, so this copy shows that the
    // changes are made on the way out and never reach the project in memory.
    const ProgTable before = sim.ProgData;
    const QString text = build();
    EXPECT_EQ(sim.ProgData, before);

    const QString programs = section(text, u"Programs"_qs);
    // The second program stores neither TestEdits nor Disabled, and both are written as false
    // instead of as empty attributes.
    EXPECT_EQ(programs.toStdString(),
              (u"<Programs>\r\n"
               u"<Program Name=\"Main\" TestEdits=\"true\" MainRoutineName=\"R1\" Disabled=\"true\">\r\n"
               u"<Description>\r\n<![CDATA[The line]]>\r\n</Description>\r\n"
               u"<Tags/>\r\n<Routines>\r\n"
               u"<Routine Name=\"R1\" Type=\"RLL\">\r\n<Description>\r\n<![CDATA[First routine]]>\r\n</Description>\r\n"
               u"<RLLContent>\r\n"
               u"<Rung Number=\"0\" Type=\"N\">\r\n<Comment>\r\n<![CDATA[Keeps its tag]]>\r\n</Comment>\r\n"
               u"<Text>\r\n<![CDATA[XIC(ZQH1)OTE(b);]]>\r\n</Text>\r\n</Rung>\r\n"
               u"<Rung Number=\"1\" Type=\"N\">\r\n<Text>\r\n<![CDATA[;]]>\r\n</Text>\r\n</Rung>\r\n"
               u"<Rung Number=\"2\" Type=\"N\">\r\n<Text>\r\n<![CDATA[;]]>\r\n</Text>\r\n</Rung>\r\n"
               u"</RLLContent>\r\n</Routine>\r\n"
               u"<Routine Name=\"Empty\" Type=\"FBD\">\r\n<RLLContent>\r\n</RLLContent>\r\n</Routine>\r\n"
               u"</Routines>\r\n</Program>\r\n"
               u"<Program Name=\"Second\" TestEdits=\"false\" MainRoutineName=\"S\" Disabled=\"false\">\r\n"
               u"<Tags/>\r\n<Routines>\r\n"
               u"<Routine Name=\"AOI_Valve_Logic\" Type=\"RLL\">\r\n<RLLContent>\r\n</RLLContent>\r\n</Routine>\r\n"
               u"</Routines>\r\n</Program>\r\n</Programs>"_qs)
                  .toStdString());
}

TEST_F(WriterProject, TasksKeepWhatTheReaderKept)
{
    // A task row is followed by one row for each program it schedules. Priority, Watchdog and the
    // two flags stay empty in these rows, and the writer fills in 10, 500 and false.
    auto task = [](const char *name, const char *type) {
        TaskRow r{};
        r[taskfield::Name] = QString::fromLatin1(name);
        r[taskfield::Type] = QString::fromLatin1(type);
        return r;
    };
    auto scheduled = [](const char *program) {
        TaskRow r{};
        r[taskfield::ScheduledProgram] = QString::fromLatin1(program);
        return r;
    };
    // Class and Rate have no default: they are written for this task, where they are filled, and
    // left out for the others.
    TaskRow periodic = task("Fast", "PERIODIC");
    periodic[taskfield::Class] = u"Standard"_qs;
    periodic[taskfield::Rate] = u"10"_qs;
    periodic[taskfield::Description] = u"Every 10 ms"_qs;
    // EventTag is not set here, yet it is written as an empty attribute next to the two that are.
    TaskRow event = task("OnTrig", "EVENT");
    event[taskfield::EventTrigger] = u"EVENT Instruction Only"_qs;
    event[taskfield::EnableTimeout] = u"true"_qs;
    // The type is compared exactly. EVENT brings an EventInfo element, while the Event of the last
    // task does not and is written with its spelling unchanged.
    sim.TaskData = {task("Main", "CONTINUOUS"), scheduled("A"), scheduled("B"), periodic, event, task("Odd", "Event"),
                    TaskRow{}};
    const TaskTable before = sim.TaskData;
    const QString tasks = section(build(), u"Tasks"_qs);
    EXPECT_EQ(sim.TaskData, before);
    EXPECT_EQ(tasks.toStdString(),
              (u"<Tasks>\r\n"
               u"<Task Name=\"Main\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\" DisableUpdateOutputs=\"false\" "
               u"InhibitTask=\"false\">\r\n<ScheduledPrograms>\r\n<ScheduledProgram Name=\"A\"/>\r\n"
               u"<ScheduledProgram Name=\"B\"/>\r\n</ScheduledPrograms>\r\n</Task>\r\n"
               u"<Task Name=\"Fast\" Type=\"PERIODIC\" Class=\"Standard\" Rate=\"10\" Priority=\"10\" Watchdog=\"500\" "
               u"DisableUpdateOutputs=\"false\" InhibitTask=\"false\">\r\n"
               u"<Description>\r\n<![CDATA[Every 10 ms]]>\r\n</Description>\r\n"
               u"<ScheduledPrograms>\r\n</ScheduledPrograms>\r\n</Task>\r\n"
               u"<Task Name=\"OnTrig\" Type=\"EVENT\" Priority=\"10\" Watchdog=\"500\" DisableUpdateOutputs=\"false\" "
               u"InhibitTask=\"false\">\r\n<EventInfo EventTrigger=\"EVENT Instruction Only\" EventTag=\"\" "
               u"EnableTimeout=\"true\"/>\r\n<ScheduledPrograms>\r\n</ScheduledPrograms>\r\n</Task>\r\n"
               u"<Task Name=\"Odd\" Type=\"Event\" Priority=\"10\" Watchdog=\"500\" DisableUpdateOutputs=\"false\" "
               u"InhibitTask=\"false\">\r\n<ScheduledPrograms>\r\n</ScheduledPrograms>\r\n</Task>\r\n</Tasks>"_qs)
                  .toStdString());
}

// A trend is written with an empty Template, whatever template it was read
// with.
TEST_F(WriterProject, TrendsWithTheirPensAndAnEmptyTemplate)
{
    TrendTable trends(2);
    TrendRow &t = trends[0];
    t[trendfield::Name] = u"Level"_qs;
    t[trendfield::SamplePeriod] = u"100"_qs;
    t[trendfield::RoduviVersion] = u"1.0"_qs;
    t[trendfield::Template] = u"template text"_qs;
    // Pens have fixed places, so there can be gaps between them: pens 0, 1 and 5 start at fields
    // 9, 22 and 74. The empty places 2 to 4 must neither end the list nor give empty Pen elements,
    // which the count of 3 below confirms.
    for (int pen : {0, 1, 5}) {
        const int f = 9 + 13 * pen;
        t[f] = QStringLiteral("Tag%1").arg(pen);
        t[f + 1] = u"16#00ff0000"_qs;
    }
    // Counted from the start of a pen, field 10 is the unit and field 9 the description, here 9 +
    // 13 + 10 = 32 and 9 + 65 + 9 = 83. The unit is left out when it is empty, whereas the
    // attributes from Visible to Max are written even then.
    t[9 + 13 + 10] = u"mm"_qs;
    t[9 + 13 * 5 + 9] = u"Pen five"_qs;
    const QString text = section(build(trends), u"Trends"_qs);
    EXPECT_TRUE(text.startsWith(u"<Trends>\r\n<Trend Name=\"Level\" SamplePeriod=\"100\" NumberOfCaptures=\"\" "
                                u"CaptureSizeType=\"\" CaptureSize=\"\" StartTriggerType=\"\" StopTriggerType=\"\" "
                                u"RoduviVersion=\"1.0\">\r\n<Template/>\r\n<Pens>\r\n"
                                u"<Pen Name=\"Tag0\""_qs))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"template text"));
    EXPECT_EQ(text.count(u"<Pen "), 3);
    EXPECT_TRUE(text.contains(u"Name=\"Tag1\" Color=\"16#00ff0000\" Visible=\"\" Width=\"\" Type=\"\" Style=\"\" "
                              u"Marker=\"\" Min=\"\" Max=\"\" EngUnits=\"mm\"/>"));
    EXPECT_TRUE(text.contains(u"<Pen Name=\"Tag5\" Color=\"16#00ff0000\" Visible=\"\" Width=\"\" Type=\"\" Style=\"\" "
                              u"Marker=\"\" Min=\"\" Max=\"\">\r\n<Description>\r\n<![CDATA[Pen five]]>\r\n</Description>\r\n</Pen>"));
    EXPECT_TRUE(text.endsWith(u"</Pens>\r\n</Trend>\r\n</Trends>"_qs));
}

// The folder is a member of the fixture, so each test saves into one of its own, and path() names
// the same file throughout a test. Tests that need an old project there write it themselves.
class WriterSave : public WriterProject {
public:
    testsupport::TempFolder folder;
    QString path() const { return folder.path() + u"/Plant.V5X"_qs; }

    static QByteArray read(const QString &p)
    {
        QFile f(p);
        // The marker tells a file that is missing or cannot be opened from an empty one, and it
        // shows up readably when a comparison fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Stands in for the rename in FileOps and reports failure as the C function does, with -1 and
// errno. EACCES is what makes the save's error speak of permission.
int failingRename(const char *, const char *)
{
    errno = EACCES;
    return -1;
}

// Rung text and rung comments come from the student's typing: a control
// character or NUL in them must not make the saved file unreadable for the
// reader or any other program; the rest of the text is kept.
TEST_F(WriterSave, ControlCharactersInRungsNeverReachTheFile)
{
    const QString bell = QString(QChar(7)), nul = QString(QChar(0));
    // The NUL and the bell sit in the middle of the texts, so a writer that cut the text at them
    // would fail the comparison below just as one that kept them.
    sim.ProgData = {progRow(u"Main"_qs, u"R"_qs), routineRow(u"R"_qs, u"RLL"_qs),
                    rungRow(u"XIC(a)"_qs + nul + u"OTE(b);"_qs, u"0"_qs, u"Pump"_qs + bell + u" on\nline 2"_qs),
                    ProgRow{}};
    ASSERT_TRUE(WriteProjectXML(sim, path()).ok);
    const QByteArray bytes = read(path());
    EXPECT_FALSE(bytes.contains(QByteArray(1, '\0')) || bytes.contains('\a'));
    ProjectReadFixture back;
    ASSERT_TRUE(ReadProjectSections(back.ctx, path()));
    // Program, routine and rung come back in the order they were written, so the rung is at index
    // 2 again.
    EXPECT_EQ(back.sim.ProgData[2][progfield::RungText], u"XIC(a)OTE(b);");
    EXPECT_EQ(back.sim.ProgData[2][progfield::RungComment], u"Pump on\nline 2");
}

// A rung comment read from a file that spelt a break CR LF (or held a CR of
// its own) saves, and the file gives it back as the project holds it.
TEST_F(WriterSave, ARungCommentWithCRsReadsBackAsHeld)
{
    // An XML parser turns a raw CR LF or a lone CR into a line feed, so the writer has to give a
    // CR a form that survives reading. The cases are a CR LF pair, a CR in the middle and at the
    // very end, and a plain line feed that must not gain a CR.
    for (const QString &comment : {u"xx\r\nyy"_qs, u"a\rb\r"_qs, u"plain\nbreak"_qs}) {
        SCOPED_TRACE(comment.toStdString());
        sim.ProgData = {progRow(u"Main"_qs, u"R"_qs), routineRow(u"R"_qs, u"RLL"_qs),
                        rungRow(u"XIC(a)OTE(b);"_qs, u"0"_qs, comment), ProgRow{}};
        const WriteStatus status = WriteProjectXML(sim, path());
        ASSERT_TRUE(status.ok) << status.error.toStdString();
        // A new reader state for each comment, so that rows from the previous file cannot make the
        // comparison pass.
        ProjectReadFixture back;
        ASSERT_TRUE(ReadProjectSections(back.ctx, path()));
        EXPECT_EQ(back.sim.ProgData[2][progfield::RungComment], comment);
    }
}

TEST_F(WriterSave, AFailedRenameLeavesTheOldFileAndTheProjectChanged)
{
    {
        // The inner block ends the life of the QFile, which writes out its buffer and closes the
        // file before the save tries to replace it.
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old project");
    }
    addTag(u"Run"_qs, u"BOOL"_qs, u"1"_qs, u"Decimal"_qs);
    // The real operations are kept except for the rename, so the failure comes where the new file
    // would take the place of the old one.
    platform::paths::FileOps ops = platform::paths::systemFileOps();
    ops.rename = failingRename;
    ComponentWritersStandIn components;
    ProjectWriteContext ctx{sim, components, kNow, ops};
    sim.FileChgd = false; // the save command clears it before writing
    const WriteStatus status = WriteProjectXML(ctx, path());
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.error.contains(path())) << status.error.toStdString();
    // The first letter is left out so that the wording of the system may begin with a capital or
    // not.
    EXPECT_TRUE(status.error.contains(u"ermission")) << status.error.toStdString();
    // The flag has to be set again after a failure, or the project would pass as saved while its
    // changes are in no file.
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(read(path()), QByteArray("old project"));
}

// A save keeps everything or says it will not: a tag it cannot write, or a
// file the open would refuse as too large, leaves the old file as it was.
TEST_F(WriterSave, ASaveThatWouldLoseATagLeavesTheFileAndSaysWhich)
{
    {
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old project");
    }
    addTag(u"Run"_qs, u"BOOL"_qs, u"1"_qs, u"Decimal"_qs);
    // Two ways in which a tag cannot be written: a value that does not fit its type, and a
    // structure whose members have no rows. They are in different scopes and both must be
    // reported, so the save has to go on checking after the first one.
    addTag(u"Odd"_qs, u"SINT"_qs, u"{...}"_qs, u"Decimal"_qs);
    addTag(u"Mix"_qs, u"MyType"_qs, {}, {}, u"Main"_qs);
    sim.ProgData = {progRow(u"Main"_qs, u"R"_qs), ProgRow{}};
    sim.FileChgd = false;
    const WriteStatus status = WriteProjectXML(sim, path());
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.tagsNotWritten.size(), 2) << status.error.toStdString();
    EXPECT_TRUE(status.error.contains(u"Odd: its value '{...}' is no SINT")) << status.error.toStdString();
    EXPECT_TRUE(status.error.contains(u"Mix in Main: its members have no rows in the tag database"))
        << status.error.toStdString();
    EXPECT_TRUE(status.error.contains(u"was left as it was")) << status.error.toStdString();
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(read(path()), QByteArray("old project")) << "nothing replaced";

    // With the two tags gone, the same state is saved to the same path. The refusal must leave
    // nothing behind that blocks this save, and a save that succeeds leaves the flag cleared.
    ASSERT_TRUE(sim.conn.exec(u"DELETE FROM Table00 WHERE Tagname IN ('Odd', 'Mix')"_qs));
    sim.FileChgd = false;
    const WriteStatus clean = WriteProjectXML(sim, path());
    EXPECT_TRUE(clean.ok) << clean.error.toStdString();
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_TRUE(read(path()).contains("<Tag Name=\"Run\""));
}

TEST_F(WriterSave, AFileTheOpenWouldRefuseAsTooLargeIsNeverWritten)
{
    {
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old project");
    }
    // Descriptions of 30,000 characters, 300,000 of them more than the open takes.
    const QString longText(30000, u'x');
    // The division drops a remainder smaller than one description, so ten more are enough to pass
    // the limit whatever its value. Each x is one byte in the file, and names and markup come on
    // top.
    for (int i = 0; i < int(platform::xml::kMaxFileBytes / 30000) + 10; ++i)
        addTag(QStringLiteral("T%1").arg(i), u"DINT"_qs, u"0"_qs, u"Decimal"_qs, kControllerScope, longText);
    sim.FileChgd = false;
    ComponentWritersStandIn components;
    ProjectWriteContext ctx{sim, components, kNow};
    const WriteStatus status = WriteProjectXML(ctx, path());
    EXPECT_FALSE(status.ok);
    // The expected message takes the limit from the constant, so this test follows when the limit
    // is changed.
    EXPECT_TRUE(status.error.contains(u"a project file larger than "_qs + QString::number(platform::xml::kMaxFileBytes) + u" bytes cannot be opened again"_qs))
        << status.error.toStdString();
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(read(path()), QByteArray("old project"));
}

// The project of the minimal fixture, as the reader leaves it.
void fillMinimalProject(WriterProject &t)
{
    t.sim.ProjectName = u"Minimal"_qs;
    t.sim.ProjectHeader.ProjectCreationDate = u"Wed Dec 16 09:30:05 2026"_qs;
    t.sim.ProjectHeader.Description = u"Smallest project"_qs;
    t.addTag(u"a"_qs, u"BOOL"_qs, u"0"_qs, u"Decimal"_qs);
    t.addTag(u"b"_qs, u"BOOL"_qs, u"1"_qs, u"Decimal"_qs);
    ProgRow main = t.progRow(u"MainProgram"_qs, u"MainRoutine"_qs);
    main[progfield::TestEdits] = main[progfield::Disabled] = u"false"_qs;
    ProgRow routine = t.routineRow(u"MainRoutine"_qs, u"RLL"_qs);
    // The count is text like the other fields and agrees with the two rung rows that follow the
    // routine.
    routine[progfield::RungCount] = u"2"_qs;
    // There is no blank row in front, unlike in the test of programs and routines; the writer
    // takes the table either way.
    t.sim.ProgData = {main, routine, t.rungRow(u";"_qs, u"0"_qs),
                      t.rungRow(u"XIC(a)OTE(b);"_qs, u"1"_qs, u"First line\nsecond line"_qs), ProgRow{}};
    TaskRow task{}, scheduled{};
    task[taskfield::Name] = u"MainTask"_qs;
    task[taskfield::Type] = u"CONTINUOUS"_qs;
    task[taskfield::Priority] = u"10"_qs;
    task[taskfield::Watchdog] = u"500"_qs;
    task[taskfield::DisableUpdateOutputs] = task[taskfield::InhibitTask] = u"false"_qs;
    scheduled[taskfield::ScheduledProgram] = u"MainProgram"_qs;
    t.sim.TaskData = {task, scheduled, TaskRow{}};
}

TEST_F(WriterSave, MinimalProjectByteForByte)
{
    fillMinimalProject(*this);
    ComponentWritersStandIn components;
    ProjectWriteContext ctx{sim, components, kNow};
    const WriteStatus status = WriteProjectXML(ctx, path());
    ASSERT_TRUE(status.ok) << status.error.toStdString();
    const QByteArray saved = read(path());
    // The saved file begins with a UTF-8 byte order mark, which the text from build() does not
    // show.
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\r\n<REZuzer5000Content "));
    EXPECT_TRUE(saved.endsWith("</Controller>\r\n</REZuzer5000Content>\r\n"));
    const QString golden = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/projects/written/minimal.V5X"));
    // With the variable set to 1 the stored file is replaced by this output before the comparison,
    // so such a run can only agree with itself and the new file has to be checked by eye. An unset
    // variable counts as 0.
    if (qEnvironmentVariableIntValue("VARNHOLT_WRITE_EXPECTED") == 1) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(saved);
    }
    const QByteArray expected = read(golden);
    // The sizes are compared first because the loop indexes both arrays. A missing stored file
    // shows here as well, since read() then returns its short marker.
    ASSERT_EQ(saved.size(), expected.size());
    // Stops at the first difference and shows up to 40 bytes before it and 40 from there on, which
    // is easier to read than two whole files. The lower bound of 0 keeps the start from going
    // negative near the beginning.
    for (qsizetype i = 0; i < saved.size(); ++i)
        ASSERT_EQ(saved[i], expected[i]) << "first difference at byte " << i << ": "
                                         << saved.mid(std::max<qsizetype>(0, i - 40), 80).toStdString();
}

} // namespace
} // namespace varnholt::testing
