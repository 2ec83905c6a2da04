// A save reads back the file it wrote before that file replaces the
// project's: a file the reader would take for another project keeps the old
// file, and the save names each tag, value, rung or definition it could not
// keep; what reads back as saved replaces the old file.

#include "simulator/files/project/opennotes.h"
#include "simulator/files/project/savedimage.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/projectfixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace varnholt::testing {
namespace {

const QDateTime kWhen(QDate(2026, 12, 18), QTime(8, 0, 0));

// The project's writers but for one part written otherwise than the project
// holds it, as a fault of a writer would.
class FaultyWriters : public ProjectComponentWriters {
public:
    enum class Fault { RungText, DataTypes, TagMember };
    explicit FaultyWriters(Fault fault) : m_fault(fault) {}
    QString ConvertAOIPars(const QString &rungText, const Simulator &sim) override
    {
        const QString text = ProjectComponentWriters::ConvertAOIPars(rungText, sim);
        return m_fault == Fault::RungText && text.startsWith(u"XIC(a)") ? u"XIO(a)"_qs + text.mid(6) : text;
    }
    void ExportUDTs(XmlBuilder &out, platform::xml::Node controller, const Simulator &sim) override
    {
        if (m_fault == Fault::DataTypes)
            out.element(controller, u"DataTypes"_qs);
        else
            ProjectComponentWriters::ExportUDTs(out, controller, sim);
    }
    TagWriteResult SetOther(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args,
                            const TagSource &src) override
    {
        if (m_fault != Fault::TagMember)
            return ProjectComponentWriters::SetOther(out, tags, args, src);
        // The tag's structure written whole, its one member's value left out.
        out.crlf(tags);
        platform::xml::Node tag = out.element(
            tags, u"Tag"_qs, {{u"Name"_qs, args.TagName}, {u"TagType"_qs, u"Base"_qs}, {u"DataType"_qs, args.FrontPart}});
        platform::xml::Node data = out.element(tag, u"Data"_qs, {{u"Format"_qs, u"Decorated"_qs}});
        out.element(data, u"Structure"_qs, {{u"DataType"_qs, args.FrontPart}});
        if (SavedImage *image = out.image())
            image->value(args.TagName + u".V"_qs, u"DINT"_qs, u"7"_qs);
        return {};
    }

private:
    Fault m_fault;
};

const QByteArray kProject = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content SchemaRevision=\"1.0\" "
                            "TargetType=\"Controller\">\r\n<Controller Use=\"Target\" Name=\"Kept\">\r\n<DataTypes>\r\n"
                            "<DataType Name=\"One\" Family=\"NoFamily\" Class=\"User\"><Members>\r\n"
                            "<Member Name=\"V\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                            "</Members></DataType>\r\n</DataTypes>\r\n<Tags>\r\n"
                            "<Tag Name=\"a\" TagType=\"Base\" DataType=\"BOOL\" Radix=\"Decimal\"/>\r\n"
                            "<Tag Name=\"o\" TagType=\"Base\" DataType=\"One\"><Data Format=\"Decorated\"><Structure "
                            "DataType=\"One\"><DataValueMember Name=\"V\" DataType=\"DINT\" Radix=\"Decimal\" "
                            "Value=\"7\"/></Structure></Data></Tag>\r\n</Tags>\r\n"
                            "<Programs>\r\n<Program Name=\"MainProgram\" MainRoutineName=\"MainRoutine\">\r\n<Tags/>\r\n"
                            "<Routines>\r\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\r\n<RLLContent>\r\n"
                            "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[XIC(a)OTE(a);]]></Text></Rung>\r\n"
                            "</RLLContent>\r\n</Routine>\r\n</Routines>\r\n</Program>\r\n</Programs>\r\n"
                            "</Controller>\r\n</REZuzer5000Content>\r\n";

// Each fault of a writer: the save fails, names what it could not keep,
// leaves the old file as it was and no file beside it, and the project stays
// changed; alike when what it read back is freed on a thread of its own, as
// the program's saves free it, one save after another, and when the
// controller's tags are read back a tag at a time as they are written.
TEST(SaveReadBack, AFileThatWouldOpenAsAnotherProjectKeepsTheOldFile)
{
    ReadBackRelease release;
    struct Case {
        FaultyWriters::Fault fault;
        const char *named;
    } cases[] = {
        {FaultyWriters::Fault::RungText,
         "A rung of the routine 'MainRoutine' of the program 'MainProgram' was saved as \"XIC(a)OTE(a);\" and reads "
         "back as \"XIO(a)OTE(a);\""},
        {FaultyWriters::Fault::DataTypes, "The data type definitions hold 2 rows in the project and 0 in the file read back."},
        {FaultyWriters::Fault::TagMember, "The tag 'o' of the controller: o.v was saved as 7 and reads back as 0."},
    };
    for (const auto &[released, pieces] : {std::pair{false, false}, {true, false}, {true, true}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.named);
            SCOPED_TRACE(released ? "freed on a thread of its own" : "freed by the save");
            SCOPED_TRACE(pieces ? "tags read back one at a time" : "tags read back in one piece");
            testsupport::TempFolder folder;
            testsupport::ScriptedDialogs dialogs;
            const QString path = folder.writeFile(u"Kept.V5X"_qs, kProject);
            RoundTripProject p;
            ASSERT_TRUE(ReadProjectSections(p.ctx, path).ok);
            p.sim.FileChgd = false;
            FaultyWriters writers(c.fault);
            ProjectWriteContext ctx{p.sim, writers, kWhen};
            ctx.release = released ? &release : nullptr;
            if (pieces)
                ctx.tagsPieceBytes = 1;
            const WriteStatus status = WriteProjectXML(ctx, path);
            EXPECT_FALSE(status.ok);
            EXPECT_TRUE(status.error.contains(u"read back it is not the project saved, so '"_qs + path + u"' was left as it was"_qs))
                << status.error.toStdString();
            EXPECT_TRUE(status.error.contains(QString::fromUtf8(c.named))) << status.error.toStdString();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == kProject) << "the old file is kept";
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Kept.V5X"_qs}) << "no file beside it";
            EXPECT_TRUE(p.sim.FileChgd);
        }
    }
}

// Values compare as the values they run as in their types, a text no value
// of its type as the text: the spellings of one value are one value, and a
// REAL's sign of zero is its own.
TEST(SaveReadBack, ValuesCompareAsTheyRunInTheirTypes)
{
    struct Case {
        const char *a, *b, *type;
        bool same;
    } cases[] = {
        {"255", "16#FF", "DINT", true},          {"65", "'$00$00$00A'", "DINT", true},
        {"-1", "16#FF", "SINT", true},           {"1.5", "1.50000000e+000", "REAL", true},
        {"", "0", "INT", true},                  {"0.0", "-0.0", "REAL", false},
        {"abc", "0", "DINT", false},             {"abc", "abc", "DINT", true},
        {"1", "0", "BOOL", false},               {"16777217", "16777216", "REAL", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.type);
        EXPECT_EQ(SavedImage::comparable(QLatin1String(c.a), QLatin1String(c.type))
                      == SavedImage::comparable(QLatin1String(c.b), QLatin1String(c.type)),
                  c.same);
    }
}


// The controller tag 'o' of the data type Two, read back with these DINT
// members (name, value) in this order.
void stageReadBack(Simulator &readBack, const std::vector<std::pair<QString, QString>> &members)
{
    StagingRecords &s = readBack.TagStaging;
    const std::size_t tag = s.grow();
    s.TagData[tag].Name = u"o"_qs;
    s.TagData[tag].DataType = u"Two"_qs;
    s.TagData2[tag].Scope = kControllerScope;
    for (const auto &[member, value] : members) {
        const std::size_t r = s.grow();
        s.TagData[r].Depth = u"UDTMember2"_qs;
        s.TagData2[r].MemberName = member;
        s.TagData2[r].MemberType = u"DINT"_qs;
        s.TagData2[r].Value = value;
        s.TagData2[r].Scope = kControllerScope;
    }
}

// The values of a tag read back are the project's whatever order the file
// gives them in: each is found by its path, spelled in any letter case, and
// compares as the value it runs as; a value otherwise, or a path the file
// gives twice (the open keeps the last), is named.
TEST(SaveReadBack, ValuesAreFoundByTheirPathsInAnyOrder)
{
    using Values = std::vector<std::pair<const char *, const char *>>; // member, value
    struct Case {
        const char *what;
        Values saved, read;
        const char *named; // nullptr: reads back as saved
    } cases[] = {
        {"the order written", {{"A", "1"}, {"B", "2"}}, {{"A", "1"}, {"B", "2"}}, nullptr},
        {"another order", {{"A", "1"}, {"B", "2"}}, {{"B", "2"}, {"A", "1"}}, nullptr},
        {"another letter case and spelling", {{"A", "255"}, {"B", "2"}}, {{"a", "16#FF"}, {"b", "2"}}, nullptr},
        {"a value otherwise", {{"A", "1"}, {"B", "2"}}, {{"A", "1"}, {"B", "3"}},
         "The tag 'o' of the controller: o.b was saved as 2 and reads back as 3."},
        {"a path given twice", {{"A", "1"}, {"A", "2"}}, {{"A", "1"}, {"A", "2"}},
         "The tag 'o' of the controller: o.a was saved as 1 and reads back as 2."},
        {"a value left out", {{"A", "1"}, {"B", "2"}}, {{"A", "1"}},
         "The tag 'o' of the controller: the value 2 of o.b is not in the file read back."},
        {"a value added", {{"A", "1"}}, {{"A", "1"}, {"B", "2"}},
         "The tag 'o' of the controller: the file read back gives o.b the value 2, which the project does not hold."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SavedImage image;
        image.beginTag(kControllerScope, u"o"_qs, u"Two"_qs, {}, {}, {}, {}, {});
        for (const auto &[member, value] : c.saved)
            image.value(u"o."_qs + QLatin1String(member), u"DINT"_qs, QLatin1String(value));
        Simulator readBack;
        std::vector<std::pair<QString, QString>> read;
        for (const auto &[member, value] : c.read)
            read.emplace_back(QLatin1String(member), QLatin1String(value));
        stageReadBack(readBack, read);
        const QStringList differences = image.differences(readBack);
        if (c.named)
            EXPECT_EQ(differences, QStringList{QString::fromUtf8(c.named)});
        else
            EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }
}

// The image keeps a value's path without its tag's name and its texts as
// bytes where it can: a path spelled otherwise than the tag's name, and
// paths and texts of characters beyond one byte, among values kept as
// bytes, are compared and named as they were given.
TEST(SaveReadBack, EveryPathAndTextIsComparedAsGivenHoweverItIsKept)
{
    using Values = std::vector<std::pair<QString, QString>>; // saved: path, value; read: member, value
    struct Case {
        const char *what;
        Values saved, read;
        QString named; // empty: reads back as saved
    } cases[] = {
        {"a path of the tag's name", {{u"o.A"_qs, u"1"_qs}}, {{u"A"_qs, u"1"_qs}}, {}},
        {"a path of another spelling of it", {{u"O.A"_qs, u"1"_qs}}, {{u"A"_qs, u"1"_qs}}, {}},
        {"its value otherwise", {{u"O.A"_qs, u"1"_qs}}, {{u"A"_qs, u"2"_qs}},
         u"The tag 'o' of the controller: o.a was saved as 1 and reads back as 2."_qs},
        {"a text beyond one byte", {{u"o.A"_qs, u"Ω"_qs}}, {{u"A"_qs, u"Ω"_qs}}, {}},
        {"a text beyond one byte read otherwise", {{u"o.A"_qs, u"Ω"_qs}}, {{u"A"_qs, u"0"_qs}},
         u"The tag 'o' of the controller: o.a was saved as 'Ω' and reads back as 0."_qs},
        {"a path of one byte beyond ASCII", {{u"o.Ä"_qs, u"1"_qs}}, {{u"ä"_qs, u"1"_qs}}, {}},
        {"a path beyond one byte", {{u"o.Ω"_qs, u"1"_qs}}, {{u"Ω"_qs, u"3"_qs}},
         u"The tag 'o' of the controller: o.ω was saved as 1 and reads back as 3."_qs},
        {"texts of both kinds in turn",
         {{u"o.A"_qs, u"1"_qs}, {u"o.B"_qs, u"Ω"_qs}, {u"o.C"_qs, u"2"_qs}, {u"o.D"_qs, u"Ω2"_qs}, {u"o.E"_qs, u"5"_qs}},
         {{u"A"_qs, u"1"_qs}, {u"B"_qs, u"Ω"_qs}, {u"C"_qs, u"2"_qs}, {u"D"_qs, u"Ω3"_qs}, {u"E"_qs, u"6"_qs}},
         u"The tag 'o' of the controller: o.d was saved as 'Ω2' and reads back as 'Ω3'.\n"
         u"The tag 'o' of the controller: o.e was saved as 5 and reads back as 6."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SavedImage image;
        image.beginTag(kControllerScope, u"o"_qs, u"Two"_qs, {}, {}, {}, {}, {});
        for (const auto &[path, value] : c.saved)
            image.value(path, u"DINT"_qs, value);
        image.squeeze();
        Simulator readBack;
        stageReadBack(readBack, c.read);
        EXPECT_EQ(image.differences(readBack).join(u'\n'), c.named);
    }
}

// The notes of the read-back judge no value against its type and keep
// none (nothing they keep is ever told), but read an empty Value as its
// type's default, as the open reads it: the project read back holds the
// values the open would give it.
TEST(SaveReadBack, ItsNotesKeepNothingButReadAnEmptyValueAsTheOpenDoes)
{
    platform::xml::Document doc;
    ASSERT_TRUE(doc.loadBytes("<R><V Value=\"\"/><W Value=\"2\"/></R>").ok);
    const platform::xml::Node empty = doc.documentElement().firstElement(u"V"_qs);
    const platform::xml::Node two = doc.documentElement().firstElement(u"W"_qs);
    for (const bool comparesOnly : {false, true}) {
        SCOPED_TRACE(comparesOnly ? "the read-back's notes" : "the open's notes");
        OpenNotes open, compared{OpenNotes::ComparesOnly{}};
        OpenNotes &notes = comparesOnly ? compared : open;
        EXPECT_EQ(notes.comparesOnly(), comparesOnly);
        QString emptyText, twoText = u"2"_qs;
        notes.checkValue(kControllerScope, u"b"_qs, u"BOOL"_qs, {}, emptyText, empty);
        notes.checkValue(kControllerScope, u"c"_qs, u"BOOL"_qs, {}, twoText, two);
        EXPECT_EQ(emptyText, u"0"_qs);
        EXPECT_EQ(twoText, u"2"_qs);
        EXPECT_EQ(notes.keptValues().size(), comparesOnly ? 0u : 1u);
    }
}

} // namespace
} // namespace varnholt::testing
