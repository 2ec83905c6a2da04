// The help folder as the program opens it: the topics of helptopics.h, F1 on
// each instruction of help/DURoduv.ch2 (chooseHelp, as the ladder asks), the
// pages themselves and the links between them. The pages are read from the
// source folder, which the build copies to bin/help unchanged.

#include "platform/dialogs/help.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/aoi/aoichange.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/state/projecttables.h"
#include "simulator/editing/crossref/gotorung.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/searchmenu/routinefind.h"
#include "simulator/ladder/search/findall/tagsearch.h"
#include "simulator/process/trends/newtrend.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/windows/udteditor/udtmodel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

const QString kSourceRoot = QStringLiteral(VARNHOLT_SOURCE_DIR);
const QString kHelpRoot = kSourceRoot + QStringLiteral("/help");

// A page says what its window or instruction does and how a student uses it:
// a heading and a sentence or two are a stub, not a page.
constexpr int kFewestWords = 150;

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList allPages()
{
    QStringList pages;
    QDirIterator it(kHelpRoot, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << it.next();
    pages.sort();
    return pages;
}

QString relative(const QString &path)
{
    return QDir(kHelpRoot).relativeFilePath(path);
}

// The ids and names a link's #fragment may land on.
QStringList anchorsOf(const QString &html)
{
    QStringList anchors;
    static const QRegularExpression anchor(QStringLiteral("<[a-zA-Z0-9]+[^>]*\\s(?:id|name)\\s*=\\s*\"([^\"]+)\""));
    for (auto m = anchor.globalMatch(html); m.hasNext();)
        anchors << m.next().captured(1);
    return anchors;
}

// The mnemonics a line of the index names: the words after "Instructions"
// or "Elements" ("Bit_Instructions_XIC_XIO" names XIC and XIO).
QStringList mnemonicsOf(const QString &line)
{
    const QStringList words = line.split(QLatin1Char('_'));
    QStringList out;
    bool after = false;
    for (const QString &w : words) {
        if (after)
            out << w;
        else if (w == QLatin1String("Instructions") || w == QLatin1String("Elements"))
            after = true;
    }
    return out;
}

QStringList indexLines()
{
    QStringList lines;
    for (const QString &l : readText(kHelpRoot + QStringLiteral("/DURoduv.ch2")).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

TEST(HelpPages, EveryTopicTheProgramOpensIsInTheHelpFolder)
{
    ASSERT_FALSE(platform::help::helpTopics().empty());
    for (const platform::help::Topic &t : platform::help::helpTopics()) {
        const platform::HelpTarget target = platform::resolveHelp(kSourceRoot, t.file, t.page, 0);
        EXPECT_FALSE(target.path.isEmpty()) << qPrintable(QString(t.openedBy)) << ": " << qPrintable(target.message);
    }
}

TEST(HelpPages, EveryInstructionOfTheIndexHasItsSectionWhereF1OpensIt)
{
    const QStringList lines = indexLines();
    ASSERT_FALSE(lines.isEmpty()) << "help/DURoduv.ch2 is missing or empty";
    const std::optional<QString> index = readText(kHelpRoot + QStringLiteral("/DURoduv.ch2"));
    for (const QString &line : lines) {
        const QStringList mnemonics = mnemonicsOf(line);
        EXPECT_FALSE(mnemonics.isEmpty()) << "index line names no instruction: " << qPrintable(line);
        for (const QString &m : mnemonics) {
            const varnholt::editor::HelpChoice choice = varnholt::editor::chooseHelp(m, {}, index);
            const platform::HelpTarget target = platform::resolveHelp(kSourceRoot, choice.file, choice.topic, 0);
            if (target.path.isEmpty()) {
                ADD_FAILURE() << "F1 on " << qPrintable(m) << ": " << qPrintable(target.message);
                continue;
            }
            EXPECT_TRUE(anchorsOf(readText(target.path)).contains(m))
                << qPrintable(relative(target.path)) << " has no section with id=\"" << qPrintable(m) << "\"";
        }
    }
}

TEST(HelpPages, EveryPageHasATitleABodyAndNoEscapedQuote)
{
    const QStringList pages = allPages();
    ASSERT_FALSE(pages.isEmpty());
    static const QRegularExpression title(QStringLiteral("<title>\\s*([^<]*\\S)\\s*</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression script(QStringLiteral("<script"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &page : pages) {
        const QString html = readText(page);
        EXPECT_TRUE(title.match(html).hasMatch()) << qPrintable(relative(page)) << " has no title";
        EXPECT_FALSE(script.match(html).hasMatch()) << qPrintable(relative(page)) << " holds a script";
        // A message quoted from the program's source keeps its quotes, not
        // the source's escapes: the page would show the backslashes.
        EXPECT_FALSE(html.contains(u"\\\"")) << qPrintable(relative(page)) << " shows \\\" where a quote is meant";
        const QString text = QTextDocumentFragment::fromHtml(body.match(html).captured(1)).toPlainText();
        const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
        EXPECT_GE(words, kFewestWords) << qPrintable(relative(page)) << " is a stub of " << words << " words";
    }
}

// The Find and Replace page tells where a fruitless search is reported, in
// the words the status line shows, not a box that never comes up.
TEST(HelpPages, TheFindPageQuotesTheStatusLineOfAFruitlessSearch)
{
    const QString html = readText(kHelpRoot + QStringLiteral("/RU5000/ru5000/Conduct_a_Search_Using_Find.htm"));
    ASSERT_FALSE(html.isEmpty());
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    const QString word = QStringLiteral("text");
    for (const QString &told : {varnholt::notFoundText(word), varnholt::tagNotFoundText(word)})
        EXPECT_TRUE(text.contains(told)) << "the page does not quote: " << told.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("status line")));
    EXPECT_FALSE(text.contains(QStringLiteral("a box says the text")));
}

// The Go To page says what each entry does in the words the dialog shows:
// its labels and its refusals, among them those of Called Routines, Calling
// Routines and New, which list or make nothing (the page once promised the
// routine lists and quoted another text for New).
TEST(HelpPages, TheGoToPageQuotesTheDialogAsItIs)
{
    using namespace varnholt::crossref;
    const platform::help::Topic &topic = platform::help::kGoTo;
    const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
    ASSERT_FALSE(html.isEmpty());
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    const QStringList routineList{"Called Routines", "Calling Routines", "Cross Reference", "Edit", "Properties", "Rung"};
    const QStringList tagList{"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    QStringList told;
    for (int entry : {0, 1})
        told << noDestinationMessage(routineList, entry);
    told << noDestinationMessage({"New", "Rung"}, 0) << noDestinationMessage(tagList, -1)
         << noRowMessage({}, QStringLiteral("name")) << noRowMessage({QStringLiteral("Tank")}, QStringLiteral("name"))
         << goToRung(QStringLiteral("abc"), 7).message.replace(u'7', u'n');
    GoToContext overLadder;
    overLadder.ladderVisible = true;
    GoToContext overTags;
    overTags.tagViewVisible = true;
    for (const auto &[list, context] : {std::pair{routineList, overLadder}, std::pair{tagList, overTags}})
        for (int entry = 0; entry < list.size(); ++entry)
            if (const QString caption = goToItemSetup(list, entry, context).caption; !caption.isEmpty())
                told << caption;
    ASSERT_GE(told.size(), 15);
    for (const QString &message : std::as_const(told))
        EXPECT_TRUE(text.contains(message)) << "the page does not quote: " << message.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("the routines the routine on view calls with JSR, or that call it")));
}

// The Task Properties page tells the dialog as it is: Enter in its Name box
// runs nothing (OK does), a periodic or event task's dialog carries no note
// of its own (New Task's does) and its title has no task name.
TEST(HelpPages, TheTaskPropertiesPageDescribesTheDialogAsItIs)
{
    const platform::help::Topic &topic = platform::help::kTaskProperties;
    const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
    ASSERT_FALSE(html.isEmpty());
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    EXPECT_FALSE(text.contains(QStringLiteral("OK (or Enter in the Name box)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Only the continuous task is scanned:")));
    EXPECT_TRUE(text.contains(QStringLiteral("for a periodic or an event task it reads \"Task Properties\"")));
}

// The Motion Direct Commands page describes the window as it is: a click on
// a command only selects it, its "Command:" line stays empty, and it opens
// from the Tools menu (the page once had the line show the clicked command).
TEST(HelpPages, TheMotionCommandsPageDescribesTheWindowAsItIs)
{
    const platform::help::Topic &topic = platform::help::kMotionDirectCommands;
    const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
    ASSERT_FALSE(html.isEmpty());
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Command: line above it belongs to the picture of the real dialog and stays empty")));
    EXPECT_FALSE(text.contains(QStringLiteral("shows the one you click")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tools > Motion Direct Commands...")));
}

// The PID Setup page says what OK does: it takes the field being edited,
// writes the whole block once more and closes.
TEST(HelpPages, ThePIDSetupPageSaysWhatOKWrites)
{
    const platform::help::Topic &topic = platform::help::kPIDSetup;
    const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
    ASSERT_FALSE(html.isEmpty());
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("OK takes the field being edited, as Enter does, and closes the window")));
    EXPECT_TRUE(text.contains(QStringLiteral("OK then writes the whole block once more into its tags")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cancel and the close box drop the field being edited")));
}

// The analog module pages say where Sensor Offset enters, as the module
// scales: an input adds it to the signal before scaling, an output to the
// signal it puts out after scaling (the pages once added it to the
// engineering value).
TEST(HelpPages, TheAnalogModulePagesSayWhereTheSensorOffsetIsAdded)
{
    const struct {
        const platform::help::Topic &topic;
        const char *says;
    } pages[] = {
        {platform::help::kAnalogInputModule, "Sensor Offset: a value added to the channel's signal before it is scaled"},
        {platform::help::kAnalogOutputModule, "Sensor Offset: a value added to the signal the channel puts out, after it is scaled"},
    };
    for (const auto &page : pages) {
        const QString html = readText(platform::resolveHelp(kSourceRoot, page.topic.file, page.topic.page, 0).path);
        ASSERT_FALSE(html.isEmpty()) << QString(page.topic.page).toStdString();
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
        EXPECT_TRUE(text.contains(QLatin1String(page.says))) << QString(page.topic.page).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("engineering value, to correct"))) << QString(page.topic.page).toStdString();
    }
}

// The Select Data Type page names only controller structures its list
// holds (the page once named PID and STRING, which no tag can have).
TEST(HelpPages, TheSelectDataTypePageNamesOnlyStructuresItsListHolds)
{
    const platform::help::Topic &topic = platform::help::kSelectDataType;
    const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
    ASSERT_FALSE(html.isEmpty());
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    const QString lead = QStringLiteral("the structures of the controller (");
    const qsizetype from = text.indexOf(lead);
    ASSERT_GE(from, 0);
    const qsizetype start = from + lead.size();
    const QStringList named = text.mid(start, text.indexOf(u')', start) - start).split(QStringLiteral(", "));
    const QStringList catalog = varnholt::DataTypeCatalog(varnholt::TypeTables{});
    EXPECT_EQ(named, (QStringList{"TIMER", "COUNTER", "CONTROL"}));
    for (const QString &name : named)
        EXPECT_TRUE(catalog.contains(name)) << name.toStdString() << " is named but not listed";
}

// The Help of the box that refuses the instruction's own name (the
// Definition window's Name box and its Apply) opens a page that speaks of
// that box and gives each reason it shows (the page once spoke only of
// parameters and local tags).
TEST(HelpPages, TheInstructionNameBoxHelpSpeaksOfTheInstructionsName)
{
    using namespace varnholt::aoi;
    const varnholt::TypeTables tables;
    const QString prefix = QStringLiteral("Failed to create a new tag. ");
    QStringList topics;
    for (const char *name : {"", "9Motor", "Mo-tor", "Motor_", "Mo__tor"}) {
        SCOPED_TRACE(name);
        for (const CheckResult &r : {CheckAOIName(tables, QString::fromLatin1(name)),
                                     CheckGeneralTab(tables, QString::fromLatin1(name), QStringLiteral("Valve"))}) {
            ASSERT_FALSE(r.accepted);
            ASSERT_TRUE(r.message.startsWith(prefix));
            const QString html = readText(platform::resolveHelp(kSourceRoot, kCheckHelpFile, r.helpTopic, 0).path);
            ASSERT_FALSE(html.isEmpty()) << r.helpTopic.toStdString();
            const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
            EXPECT_TRUE(text.contains(QStringLiteral("The instruction's name (General tab)")));
            // The reason, as the box's second sentence gives it.
            QString reason = r.message.mid(prefix.size());
            if (reason.startsWith(u"Name is invalid. "))
                reason = reason.mid(17);
            EXPECT_TRUE(text.contains(reason)) << "the page does not quote: " << reason.toStdString();
        }
    }
}

// The New Add-On Instruction page and the page of its refusal box quote the
// dialog's refusals line by line, as the box shows them.
TEST(HelpPages, TheNewInstructionPagesQuoteTheDialogsRefusals)
{
    varnholt::TypeTables tables;
    tables.AOIDefns.resize(2);
    tables.AOIDefns[1][varnholt::defnfield::Name] = QStringLiteral("Valve");
    for (const char *page : {"HIDD_UDI_CREATE_INSTRUCTION.htm", "Error_creating_Add-On_Instruction.htm"}) {
        const QString html = readText(kHelpRoot + QStringLiteral("/RU5000/ru5000/") + QString::fromLatin1(page));
        ASSERT_FALSE(html.isEmpty()) << page;
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
        for (const char *name : {"", "9Motor", "VALVE"}) {
            const QString message = varnholt::NewAOINameProblem(QString::fromLatin1(name), tables);
            ASSERT_FALSE(message.isEmpty()) << name;
            for (QString line : message.split(QStringLiteral("\r\n"))) {
                if (*name)
                    line.replace(QString::fromLatin1(name), QStringLiteral("name"));
                EXPECT_TRUE(text.contains(u'"' + line + u'"'))
                    << page << " does not quote: " << line.toStdString();
            }
        }
    }
}

// The Definition window's pages say what its buttons do: Cancel and Escape
// close it and drop what is not applied without a question, and only the
// close box asks about unapplied parameter or local tag edits (the pages
// once had Cancel ask too, which the window never did).
TEST(HelpPages, TheDefinitionWindowPagesSayCancelDropsWithoutAQuestion)
{
    int pages = 0;
    for (const QString &path : allPages()) {
        const QString name = QFileInfo(path).fileName();
        if (!name.startsWith(u"HIDD_UDI_DEFEDITOR_") && !name.startsWith(u"Add-On_Instruction_Definition_Editor_Dialog"))
            continue;
        SCOPED_TRACE(relative(path).toStdString());
        ++pages;
        const QString text = QTextDocumentFragment::fromHtml(readText(path)).toPlainText().simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Cancel and Escape: close and drop every edit not applied, without a "
                                                 "question.")));
        EXPECT_TRUE(text.contains(QStringLiteral("The close box: close; with parameter or local tag edits not applied "
                                                 "the window asks first")));
        EXPECT_FALSE(text.contains(QStringLiteral("Cancel, Escape and the close box: close. With")));
    }
    EXPECT_GT(pages, 0) << "no page of the Definition window was found";
}

// The New Trend pages say what the wizard does: Next checks nothing and
// shows the tag page under the wizard's caption; Finish, on either page,
// refuses a name with each reason the program gives (the page once had
// Next check the name and an empty one get a message the program never
// shows), and Back drops the tag page's pens.
TEST(HelpPages, TheNewTrendPagesSayWhatTheWizardDoes)
{
    const auto pageText = [](const platform::help::Topic &topic) {
        const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
        return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    };
    const QString general = pageText(platform::help::kNewTrendGeneral);
    const QString tags = pageText(platform::help::kNewTrendTags);
    ASSERT_FALSE(general.isEmpty());
    ASSERT_FALSE(tags.isEmpty());
    varnholt::Simulator sim;
    varnholt::TrendTables(sim).appendRecord(QStringLiteral("Tank"));
    for (const char *name : {"", "  ", "<Tank_Level>", "a/b", "a\\b", "..", "Tank"}) {
        SCOPED_TRACE(name);
        const auto reason = varnholt::newTrendProblem(sim, QString::fromLatin1(name));
        ASSERT_TRUE(reason);
        EXPECT_TRUE(general.contains(*reason)) << "the page does not quote: " << reason->toStdString();
    }
    EXPECT_FALSE(varnholt::newTrendProblem(sim, QStringLiteral("tank"))) << "letter case makes another name";
    const QString emptyFailure = varnholt::newTrendFailure(QString(), QStringLiteral("Name is invalid."));
    for (const QString &told : emptyFailure.split(QStringLiteral("\r\n"))) {
        EXPECT_TRUE(general.contains(told)) << "the General page does not quote: " << told.toStdString();
        EXPECT_TRUE(tags.contains(told)) << "the tag page does not quote: " << told.toStdString();
    }
    EXPECT_FALSE(general.contains(QStringLiteral("Please enter a trend name.")));
    EXPECT_FALSE(general.contains(QStringLiteral("checks the name and shows the tag page")));
    EXPECT_TRUE(general.contains(QStringLiteral("It checks nothing, not even an empty name")));
    for (const QString &text : {general, tags})
        EXPECT_TRUE(text.contains(QStringLiteral("captioned New Trend - General")));
    EXPECT_FALSE(tags.contains(QStringLiteral("the pens chosen so far are kept")));
    EXPECT_TRUE(tags.contains(QStringLiteral("the pens chosen on this page are dropped")));
}

TEST(HelpPages, EveryLinkReachesAPageOfTheHelpFolder)
{
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString root = QDir::cleanPath(kHelpRoot) + QLatin1Char('/');
    for (const QString &page : allPages()) {
        const QString html = readText(page);
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString link = m.next().captured(1);
            const QString where = relative(page) + QStringLiteral(": ") + link;
            const QUrl url(link);
            if (!url.scheme().isEmpty() || link.startsWith(QLatin1Char('/'))) {
                ADD_FAILURE() << qPrintable(where) << " leaves the help folder";
                continue;
            }
            const QString file = url.path().isEmpty()
                                     ? page
                                     : QDir::cleanPath(QFileInfo(page).dir().filePath(QUrl::fromPercentEncoding(url.path().toUtf8())));
            if (!file.startsWith(root) || !QFileInfo(file).isFile()) {
                ADD_FAILURE() << qPrintable(where) << " reaches no page of the help folder";
                continue;
            }
            if (url.hasFragment())
                EXPECT_TRUE(anchorsOf(readText(file)).contains(url.fragment()))
                    << qPrintable(where) << ": the page has no such section";
        }
    }
}

} // namespace

// The pages of the data type editor and of the instruction's change
// confirmation say what those windows do and quote what they show: the
// editor's Apply leaves the tags of the type as they are and stores while
// the controller runs too (the page once had the tags take the new members
// and the change wait for Offline); the confirmation shows its text and the
// grid, and no closing question (the page once quoted one it never shows).
TEST(HelpPages, TheDataTypeAndChangeConfirmationPagesSayWhatTheWindowsDo)
{
    const auto pageText = [](const platform::help::Topic &topic) {
        const QString html = readText(platform::resolveHelp(kSourceRoot, topic.file, topic.page, 0).path);
        return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    };
    const QString udt = pageText(platform::help::kDataTypeEditor);
    ASSERT_FALSE(udt.isEmpty());
    EXPECT_TRUE(udt.contains(varnholt::udteditor::kReferencedQuestion.simplified()))
        << "the page does not quote the question Apply asks";
    EXPECT_TRUE(udt.contains(QStringLiteral("the tags already of the type are left as they are")));
    EXPECT_TRUE(udt.contains(QStringLiteral("Apply stores the type while the controller runs as well")));
    EXPECT_FALSE(udt.contains(QStringLiteral("take its new members")));
    EXPECT_FALSE(udt.contains(QStringLiteral("the change waits")));

    const QString change = pageText(platform::help::kParameterChanges);
    ASSERT_FALSE(change.isEmpty());
    const QStringList shown = varnholt::AOIChangeText(QStringLiteral("name")).split(QStringLiteral("\r\n\r\n"));
    ASSERT_GE(shown.size(), 2);
    for (const QString &sentence : {shown[0], shown[1]})
        EXPECT_TRUE(change.contains(sentence.simplified())) << "the page does not quote: " << sentence.toStdString();
    EXPECT_FALSE(change.contains(QStringLiteral("Apply the changes?"))) << "the dialog asks no such question";
}
