// Open, save, open, save: the second save is byte for byte the first, and
// the project tables and the tag database read back are those of the file.

#include "simulator/files/project/projectwriter.h"

#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Opened {
    QStringList progData, taskData, staging, tagDb;
    QString description, created;
    QStringList progWritten, taskWritten;
};

// The tables as the writer keeps them: a program's TestEdits and Disabled
// are "false" unless the file says otherwise, and a scheduled program
// without a name (or any other empty row) is no row.
template <std::size_t Width>
QStringList rowsAsWritten(TextTable<Width> table)
{
    if constexpr (Width == 18) {
        for (auto &row : table)
            if (!row[progfield::ProgName].isEmpty())
                for (int f : {2, 5})
                    if (row[f].isEmpty())
                        row[f] = QStringLiteral("false");
    }
    QStringList out;
    for (const QString &line : dumpTable(table))
        if (!line.endsWith(u": "))
            out << line.section(QStringLiteral(": "), 1);
    return out;
}

Opened snapshot(ProjectReadFixture &f)
{
    return {dumpTable(f.sim.ProgData), dumpTable(f.sim.TaskData), dumpStaging(f.sim.TagStaging),
            dumpTagDatabase(f.sim.conn), f.sim.ProjectHeader.Description, f.sim.ProjectHeader.ProjectCreationDate,
            rowsAsWritten(f.sim.ProgData), rowsAsWritten(f.sim.TaskData)};
}

WriteStatus save(ProjectReadFixture &f, const QString &path)
{
    ComponentWritersStandIn components;
    f.sim.ProjectName = QStringLiteral("RoundTrip");
    ProjectWriteContext ctx{f.sim, components, kNow};
    return WriteProjectXML(ctx, path);
}

// The rows of the tag database whatever order the tags came in: the file
// lists tags as it likes, the writer in name order.
QStringList rowsInAnyOrder(QStringList lines)
{
    static const QRegularExpression tagNo(QStringLiteral("TagNo=\\d+ \\| "));
    for (QString &line : lines)
        line.remove(tagNo);
    lines.sort();
    return lines;
}

void expectSameLines(const QStringList &got, const QStringList &want, const char *what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << what << " line " << i;
}

TEST(WriterRoundTrip, EveryFixtureIsAFixedPoint)
{
    for (const char *fixture : {"minimal.V5X", "tags.V5X", "tasks.L5X"}) {
        SCOPED_TRACE(fixture);
        testsupport::TempFolder folder;
        const QString first = folder.filePath(u"first.V5X"_qs), second = folder.filePath(u"second.V5X"_qs);

        ProjectReadFixture original;
        ASSERT_TRUE(original.open(QString::fromLatin1(fixture)));
        const Opened fromFixture = snapshot(original);
        const WriteStatus saved = save(original, first);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        expectSameLines(snapshot(original).progData, fromFixture.progData, "ProgData changed by the save");

        ProjectReadFixture reopened;
        ASSERT_TRUE(ReadProjectSections(reopened.ctx, first));
        const Opened fromSave = snapshot(reopened);
        expectSameLines(fromSave.progWritten, fromFixture.progWritten, "ProgData");
        expectSameLines(fromSave.taskWritten, fromFixture.taskWritten, "TaskData");
        expectSameLines(rowsInAnyOrder(fromSave.tagDb), rowsInAnyOrder(fromFixture.tagDb), "tag database");
        EXPECT_EQ(fromSave.description, fromFixture.description);
        // A project without a creation date is new: it gets the time of its first save.
        EXPECT_EQ(fromSave.created, fromFixture.created.isEmpty() ? projectDateText(kNow) : fromFixture.created);

        ASSERT_TRUE(save(reopened, second).ok);
        ProjectReadFixture again;
        ASSERT_TRUE(ReadProjectSections(again.ctx, second));
        const Opened fromSecond = snapshot(again);
        expectSameLines(fromSecond.progData, fromSave.progData, "ProgData");
        expectSameLines(fromSecond.taskData, fromSave.taskData, "TaskData");
        expectSameLines(fromSecond.staging, fromSave.staging, "staging records");
        expectSameLines(fromSecond.tagDb, fromSave.tagDb, "tag database");
        const QByteArray a = readFile(first), b = readFile(second);
        EXPECT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b) << "second save differs";
    }
}

// Files the reader takes although they are unusual: saving them twice gives
// the same file and the same project.
TEST(WriterRoundTrip, UnusualFilesTooAreAFixedPointAfterTheirFirstSave)
{
    for (const char *fixture : {"malformed/empty_descriptions.V5X", "malformed/empty_sections.V5X",
                                "malformed/tags_after_programs.V5X", "malformed/duplicated_sections.V5X",
                                "malformed/comments_and_nameless_tags.V5X", "malformed/no_use.V5X"}) {
        SCOPED_TRACE(fixture);
        testsupport::TempFolder folder;
        const QString first = folder.filePath(u"first.V5X"_qs), second = folder.filePath(u"second.V5X"_qs);
        ProjectReadFixture original;
        {
            // A nameless tag and a section replaced by a later one are told.
            std::optional<testsupport::ScriptedDialogs> told;
            if (QLatin1String(fixture) == QLatin1String("malformed/duplicated_sections.V5X")
                || QLatin1String(fixture) == QLatin1String("malformed/comments_and_nameless_tags.V5X")) {
                told.emplace();
                told->expectBoxContaining(u"Varnholt"_qs, u"Some data of this project is not as the file has it"_qs);
            }
            ASSERT_TRUE(original.open(QString::fromLatin1(fixture)));
        }
        ASSERT_TRUE(save(original, first).ok);
        ProjectReadFixture reopened;
        ASSERT_TRUE(ReadProjectSections(reopened.ctx, first));
        ASSERT_TRUE(save(reopened, second).ok);
        EXPECT_TRUE(readFile(first) == readFile(second));
        ProjectReadFixture again;
        ASSERT_TRUE(ReadProjectSections(again.ctx, second));
        const Opened a = snapshot(reopened), b = snapshot(again);
        expectSameLines(b.progData, a.progData, "ProgData");
        expectSameLines(b.taskData, a.taskData, "TaskData");
        expectSameLines(b.staging, a.staging, "staging records");
        expectSameLines(b.tagDb, a.tagDb, "tag database");
    }
}

// The kept sections as lines: name, the section before it and the XML.
QStringList keptLines(const KeptSections &kept)
{
    QStringList out;
    for (const KeptSection &section : kept)
        out << section.name + u'|' + section.after + u'|' + QString::fromUtf8(section.xml);
    return out;
}

// Every project file under tests/fixtures/projects (relative paths): a
// fixture added later is covered at once.
QStringList everyProjectFixture()
{
    const QString base = projectFixture(QString());
    QStringList out;
    QDirIterator it(base, {u"*.V5X"_qs, u"*.L5X"_qs}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(base).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Open, save, open: the project read back is the project of the fixture,
// with every section no reader takes in its place and unchanged; a second
// save gives the same file. The clock is fixed, so only the dates a save
// sets (ExportDate, LastModifiedDate) may differ from the fixture. The
// unusual files under malformed/ are taken in the writer's form by their
// first save (an empty rung becomes ";", a missing value 0), so for them the
// project read back is compared from the first save on.
TEST(WriterRoundTrip, EveryProjectFixtureSurvivesOpenSaveOpen)
{
    // Files the reader refuses are covered by the refusal tests; a tag of a
    // user-defined type waits for the data type writer.
    const QStringList refused{u"malformed/context_export.L5X"_qs, u"malformed/doctype_entities.V5X"_qs,
                              u"malformed/huge_dimensions.V5X"_qs, u"malformed/huge_inout_array.V5X"_qs,
                              u"malformed/syntax_error.V5X"_qs,
                              u"keeps/zero_dimensions.V5X"_qs, u"keeps/zero_dimension_timers.V5X"_qs,
                              u"keeps/five_million_element_arrays.V5X"_qs, u"keeps/tag_name_twins.V5X"_qs,
                              u"keeps/unknown_type.V5X"_qs,           u"keeps/long_tag_name.V5X"_qs,
                              u"keeps/local_tag_of_unknown_type.V5X"_qs, u"keeps/tag_of_unread_instruction.V5X"_qs,
                              u"keeps/unknown_type_array.V5X"_qs};
    const QStringList typedTags{u"malformed/components_present.V5X"_qs, u"keeps/wide_type_array.V5X"_qs,
                                u"keeps/member_type_differs.V5X"_qs,    u"keeps/instances_without_data.V5X"_qs,
                                u"keeps/lowercase_type.V5X"_qs,         u"keeps/recursive_type.V5X"_qs,
                                u"keeps/extra_call_operands.V5X"_qs,    u"keeps/unknown_type_kept.V5X"_qs,
                                u"keeps/data_beyond_type.V5X"_qs,       u"keeps/nested_member_type_differs.V5X"_qs,
                                u"keeps/nested_type_arrays.V5X"_qs,     u"keeps/long_member_names.V5X"_qs,
                                u"keeps/local_tags_without_data.V5X"_qs, u"keeps/member_dimension_no_size.V5X"_qs,
                                u"keeps/member_of_unknown_type.V5X"_qs, u"keeps/nested_struct_arrays.V5X"_qs,
                                u"keeps/partial_struct_arrays.V5X"_qs,  u"keeps/real_limits.V5X"_qs,
                                u"keeps/nested_member_radix.V5X"_qs,    u"routinenamedaoi.V5X"_qs};
    const QStringList fixtures = everyProjectFixture();
    ASSERT_TRUE(fixtures.contains(u"kept_sections.V5X"_qs));
    for (const QString &fixture : fixtures) {
        SCOPED_TRACE(fixture.toStdString());
        ComponentReadersStandIn readers;
        if (refused.contains(fixture)) {
            EXPECT_FALSE(CheckProjectFile(projectFixture(fixture), readers).ok);
            continue;
        }
        ASSERT_TRUE(CheckProjectFile(projectFixture(fixture), readers).ok);
        if (typedTags.contains(fixture))
            continue;
        testsupport::TempFolder folder;
        const QString first = folder.filePath(u"first.V5X"_qs), second = folder.filePath(u"second.V5X"_qs);
        // Rungs kept as the file has them are told at every open of it and
        // of its saves.
        std::optional<testsupport::ScriptedDialogs> keptTold;
        if (fixture == u"keeps/operand_counts.V5X") {
            keptTold.emplace();
            for (int open = 0; open < 3; ++open)
                keptTold->expectBoxContaining(u"Varnholt"_qs, u"TON holds 1 operand, and TON takes 3."_qs);
        }
        ProjectReadFixture original;
        {
            // A file whose data the open could not take whole says so once.
            std::optional<testsupport::ScriptedDialogs> told;
            if (fixture == u"keeps/timer_partial.V5X" || fixture == u"keeps/radix_spellings.V5X"
                || fixture == u"keeps/constant_access.V5X" || fixture == u"keeps/empty_values.V5X"
                || fixture == u"malformed/duplicated_sections.V5X"
                || fixture == u"malformed/comments_and_nameless_tags.V5X"
                || fixture == u"keeps/description_in_data.V5X") {
                told.emplace();
                told->expectBoxContaining(u"Varnholt"_qs, u"Some data of this project is not as the file has it"_qs);
            }
            ASSERT_TRUE(original.open(fixture));
        }
        const Opened fromFixture = snapshot(original);
        const WriteStatus saved = save(original, first);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();

        ProjectReadFixture reopened;
        ASSERT_TRUE(ReadProjectSections(reopened.ctx, first));
        const Opened fromSave = snapshot(reopened);
        expectSameLines(keptLines(reopened.sim.SectionsKept), keptLines(original.sim.SectionsKept), "kept sections");
        EXPECT_EQ(fromSave.description, fromFixture.description);
        EXPECT_EQ(fromSave.created, fromFixture.created.isEmpty() ? projectDateText(kNow) : fromFixture.created);
        if (!fixture.startsWith(u"malformed/")) {
            expectSameLines(fromSave.progWritten, fromFixture.progWritten, "ProgData");
            expectSameLines(fromSave.taskWritten, fromFixture.taskWritten, "TaskData");
            expectSameLines(rowsInAnyOrder(fromSave.tagDb), rowsInAnyOrder(fromFixture.tagDb), "tag database");
        }

        ASSERT_TRUE(save(reopened, second).ok);
        EXPECT_TRUE(readFile(first) == readFile(second)) << "second save differs";
        ProjectReadFixture again;
        ASSERT_TRUE(ReadProjectSections(again.ctx, second));
        const Opened fromSecond = snapshot(again);
        expectSameLines(fromSecond.progData, fromSave.progData, "ProgData");
        expectSameLines(fromSecond.taskData, fromSave.taskData, "TaskData");
        expectSameLines(fromSecond.tagDb, fromSave.tagDb, "tag database");
    }
}

// Data types, trends and a section this program does not know come back
// exactly as the file held them, each in its place among the sections the
// writer writes. (The instruction definitions have their reader and are
// written from the tables.)
TEST(WriterRoundTrip, SectionsNoReaderTakesAreWrittenBackUnchanged)
{
    testsupport::TempFolder folder;
    ProjectReadFixture original;
    ASSERT_TRUE(original.open(u"kept_sections.V5X"_qs));
    const KeptSections &kept = original.sim.SectionsKept;
    QStringList names;
    for (const KeptSection &section : kept)
        names << section.name + u'@' + section.after;
    EXPECT_EQ(names, (QStringList{u"CST@DESCRIPTION"_qs, u"DataTypes@"_qs, u"Trends@"_qs, u"WallClockTime@TRENDS"_qs}));

    // Each kept section is the file's own element, byte for byte as the reader sees it.
    platform::xml::Document fixtureDoc;
    platform::xml::LoadOptions options;
    ASSERT_TRUE(fixtureDoc.load(projectFixture(u"kept_sections.V5X"_qs), options));
    const platform::xml::Node controller = fixtureDoc.documentElement().firstElement(u"Controller");
    for (const KeptSection &section : kept)
        EXPECT_EQ(section.xml, controller.firstElement(section.name).toXml()) << section.name.toStdString();

    const QString path = folder.filePath(u"Kept.V5X"_qs);
    const WriteStatus status = save(original, path);
    ASSERT_TRUE(status.ok) << status.error.toStdString();
    platform::xml::Document savedDoc;
    ASSERT_TRUE(savedDoc.load(path, options));
    QStringList order;
    for (const platform::xml::Node &section : savedDoc.documentElement().firstElement(u"Controller").elements())
        order << section.name();
    EXPECT_EQ(order, (QStringList{u"Description"_qs, u"CST"_qs, u"RedundancyInfo"_qs, u"Security"_qs,
                                  u"SafetyInfo"_qs, u"DataTypes"_qs, u"Modules"_qs,
                                  u"AddOnInstructionDefinitions"_qs, u"Tags"_qs, u"Programs"_qs, u"Tasks"_qs,
                                  u"Trends"_qs, u"WallClockTime"_qs}));
    const platform::xml::Node savedController = savedDoc.documentElement().firstElement(u"Controller");
    for (const KeptSection &section : kept)
        EXPECT_EQ(savedController.firstElement(section.name).toXml(), section.xml) << section.name.toStdString();
    EXPECT_FALSE(original.sim.FileChgd);
}

// True when a strict reader of XML 1.0 other than the program's own takes
// the bytes (it refuses control characters raw and as references).
bool strictReaderTakes(const QByteArray &bytes, QString *why = nullptr)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError() && why)
        *why = QStringLiteral("%1 at line %2").arg(reader.errorString()).arg(reader.lineNumber());
    return !reader.hasError();
}

// A project of awkward texts: descriptions (of the project, of a tag, of a
// kept data type and of an instruction definition) and attributes (a tag's
// description-less name stays plain) built from pieces such as markup
// characters, references, line breaks, letters outside ASCII and characters
// XML does not allow, raw or as references. Fixed seed: every run checks
// the same projects, and a failure names the one that failed.
struct AwkwardProject {
    QByteArray bytes;
    QString what; // the texts put in, for the failure message
};

AwkwardProject awkwardProject(QRandomGenerator &random, const QByteArray &templ)
{
    // Pieces as they stand inside a CDATA section (a reference is plain text there) ...
    static const QList<QByteArray> kCData = {
        "&#1;", "&amp;", "<", ">", "]]", "\"", "'", "&", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\t", "\r\n",
        "\n", " ", "x", "%", "\\"};
    // ... and inside an attribute value; then those no XML file may hold.
    static const QList<QByteArray> kAttribute = {
        "&amp;", "&lt;", "&gt;", "&quot;", "'", "&#65;", "&#x4E2D;", "&#9;", "&#10;", "&#13;", "\xC3\xA9",
        "\xF0\x9F\x98\x80", "\t", " ", "x"};
    static const QList<QByteArray> kNotXmlInCData = {"\x01", "\x1F", "\x0B", "\xEF\xBF\xBE"};
    static const QList<QByteArray> kNotXmlInAttribute = {"&#1;", "&#x1F;", "&#0;", "&#xD800;", "&#xFFFE;", "\x02"};
    const auto piecesOf = [&random](const QList<QByteArray> &pool, const QList<QByteArray> &wrong) {
        QByteArray text;
        const int n = random.bounded(0, 6);
        for (int i = 0; i < n; ++i) {
            const QList<QByteArray> &from = random.bounded(20) == 0 ? wrong : pool;
            text += from[random.bounded(int(from.size()))];
        }
        return text;
    };
    AwkwardProject project{templ, {}};
    for (const char *slot : {"{C1}", "{C2}", "{C3}", "{C4}"}) {
        QByteArray text = piecesOf(kCData, kNotXmlInCData);
        project.what += QString::fromLatin1(slot) + u'=' + QString::fromUtf8(text.toPercentEncoding()) + u' ';
        // A section cannot hold "]]>": it is written as two sections, as the writer does.
        text.replace("]]>", "]]]]><![CDATA[>");
        project.bytes.replace(slot, text);
    }
    for (const char *slot : {"{A1}", "{A2}"}) {
        const QByteArray text = piecesOf(kAttribute, kNotXmlInAttribute);
        project.what += QString::fromLatin1(slot) + u'=' + QString::fromUtf8(text.toPercentEncoding()) + u' ';
        project.bytes.replace(slot, text);
    }
    return project;
}

// Whatever texts a file holds, a project the reader takes saves as a file
// every XML reader takes and that opens to the same project; a file that is
// not well-formed XML is refused at the open, with a message, and never
// reaches a save.
TEST(WriterRoundTrip, ProjectsOfAwkwardTextsSaveAsWellFormedFilesOfTheSameProject)
{
    QFile fixture(projectFixture(u"kept_sections.V5X"_qs));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray templ = fixture.readAll();
    const auto place = [&templ](const char *from, const char *to) {
        ASSERT_EQ(templ.count(from), 1) << from;
        templ.replace(from, to);
    };
    place("Sections this program keeps as read", "{C1}");
    place("on the plane & more", "{C2}");
    place("Opens &amp; closes", "{C3}");
    place("<Tag Name=\"Run\" TagType=\"Base\" DataType=\"BOOL\" Radix=\"Decimal\">",
          "<Tag Name=\"Run\" TagType=\"Base\" DataType=\"BOOL\" Radix=\"Decimal\">\n"
          "<Description><![CDATA[{C4}]]></Description>");
    place("Owner=\"Student\"", "Owner=\"{A1}\"");
    place("Name=\"Kept\\Run\"", "Name=\"Kept\\Run{A2}\"");

    QRandomGenerator random(165);
    int refused = 0, saved = 0;
    for (int n = 0; n < 150; ++n) {
        const AwkwardProject project = awkwardProject(random, templ);
        SCOPED_TRACE(project.what.toStdString());
        testsupport::TempFolder folder;
        const QString input = folder.writeFile(u"Awkward.V5X"_qs, project.bytes);
        ComponentReadersStandIn readers;
        const ReadStatus checked = CheckProjectFile(input, readers);
        QString why;
        if (!strictReaderTakes(project.bytes, &why)) {
            ++refused;
            EXPECT_FALSE(checked.ok) << "taken although " << why.toStdString();
            EXPECT_TRUE(checked.error.contains(u"Awkward.V5X")) << checked.error.toStdString();
            continue;
        }
        ASSERT_TRUE(checked.ok) << checked.error.toStdString();
        ++saved;
        ProjectReadFixture original;
        ASSERT_TRUE(ReadProjectSections(original.ctx, input));
        const Opened fromFile = snapshot(original);
        const QString first = folder.filePath(u"first.V5X"_qs), second = folder.filePath(u"second.V5X"_qs);
        const WriteStatus written = save(original, first);
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        const QByteArray bytes = readFile(first);
        EXPECT_TRUE(strictReaderTakes(bytes, &why)) << why.toStdString();

        ProjectReadFixture reopened;
        ASSERT_TRUE(ReadProjectSections(reopened.ctx, first));
        const Opened fromSave = snapshot(reopened);
        EXPECT_EQ(fromSave.description.toStdString(), fromFile.description.toStdString());
        // The kept sections whole; the place of one behind an empty
        // description (which the writer leaves out) may move up.
        const auto keptXml = [](const KeptSections &kept) {
            QStringList out;
            for (const KeptSection &section : kept)
                out << section.name + u'|' + QString::fromUtf8(section.xml);
            return out;
        };
        expectSameLines(keptXml(reopened.sim.SectionsKept), keptXml(original.sim.SectionsKept), "kept sections");
        expectSameLines(rowsInAnyOrder(fromSave.tagDb), rowsInAnyOrder(fromFile.tagDb), "tag database");
        expectSameLines(fromSave.staging, fromFile.staging, "staging records");
        ASSERT_TRUE(save(reopened, second).ok);
        EXPECT_TRUE(readFile(second) == bytes) << "second save differs";
    }
    // The seed gives both kinds of file.
    EXPECT_GT(refused, 10);
    EXPECT_GT(saved, 10);
}

// The minimal fixture, opened and saved at a fixed time, is the golden file
// byte for byte: byte-order mark, declaration, attribute order, CR LF line
// ends and the one line end at the end.
TEST(WriterRoundTrip, MinimalFixtureSavesAsTheGoldenFile)
{
    testsupport::TempFolder folder;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(u"minimal.V5X"_qs));
    ComponentWritersStandIn components;
    f.sim.ProjectName = QStringLiteral("Minimal");
    ProjectWriteContext ctx{f.sim, components, kNow};
    const QString path = folder.filePath(u"Minimal.V5X"_qs);
    ASSERT_TRUE(WriteProjectXML(ctx, path).ok);
    const QByteArray saved = readFile(path), golden = readFile(projectFixture(u"written/minimal.V5X"_qs));
    ASSERT_EQ(saved.size(), golden.size());
    for (qsizetype i = 0; i < saved.size(); ++i)
        ASSERT_EQ(saved[i], golden[i]) << "first difference at byte " << i << ": "
                                       << saved.mid(std::max<qsizetype>(0, i - 40), 80).toStdString();
}

} // namespace
} // namespace varnholt::testing
