// A project the open takes is one its save writes whole, and one the open
// does not take is refused with the reason before anything is made of it:
// tags left without data get their type's defaults, shapes the save could
// not write are refused or told at the open, and no file may hold more tag
// data than a project can.

#include "tests/simulator/files/project/roundtripfixture.h"
#include "platform/xml/xmldocument.h"
#include "simulator/tags/typetables/savedsize.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/state/progfields.h"
#include "tests/support/projectfixture.h"
#include "tests/support/projectgenerator.h"

#include <QDir>
#include <QRegularExpression>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

QString keeps(const char *name) { return QStringLiteral("keeps/") + QLatin1String(name); }

// The controller's Tags section of a saved file.
QByteArray tagsSection(const QByteArray &file)
{
    const qsizetype from = file.indexOf("<Tags>");
    const qsizetype to = file.indexOf("</Tags>", from);
    return from < 0 || to < 0 ? QByteArray("<no Tags>") : file.mid(from, to - from);
}

class SaveKeeps : public ProjectRoundTrip {
protected:
    SaveKeeps() : ProjectRoundTrip(QStringLiteral("Kept"), kNow) {}
    QByteArray openAndSave(const char *fixture, const QString &as)
    {
        RoundTripProject p;
        open(p, projectFixture(keeps(fixture)));
        return save(p, as);
    }
};

// Integer arrays the file gives in part or out of order open as the same
// arrays given whole and in order: each element's row and bit rows show its
// own value (0 where the file gives none), not the value of the record in
// its place, and the save writes each element's own value.
TEST_F(SaveKeeps, IntegerArraysGivenInPartOrOutOfOrderKeepEachElementsValue)
{
    RoundTripProject part, whole;
    open(part, projectFixture(keeps("integer_arrays_in_part.V5X")));
    open(whole, projectFixture(keeps("integer_arrays_whole.V5X")));
    // The rows, in whatever order the file's elements made them.
    for (int level : {1, 2}) {
        QStringList got = dumpTagTable(part.sim.conn, level), want = dumpTagTable(whole.sim.conn, level);
        got.sort();
        want.sort();
        EXPECT_EQ(got.join(u'\n').toStdString(), want.join(u'\n').toStdString()) << "level " << level;
    }
    EXPECT_EQ(dumpTagTable(part.sim.conn, 2).filter(QStringLiteral("Col2=Few[0].")).size(), 32);
    const QByteArray saved = save(part, QStringLiteral("part.V5X"));
    EXPECT_TRUE(saved.contains("<Element Index=\"[0]\" Value=\"-1\"/>")) << saved.toStdString();
    EXPECT_EQ(tagsSection(saved).toStdString(), tagsSection(save(whole, QStringLiteral("whole.V5X"))).toStdString());
}

// A TIMER without Data, scalar or array, opens with the defaults a TIMER
// written whole holds, so the save writes it as that file has it.
TEST_F(SaveKeeps, TimerTagsWithoutDataOpenWithTheirDefaults)
{
    const QByteArray bare = openAndSave("timer_without_data.V5X", QStringLiteral("bare.V5X"));
    const QByteArray whole = openAndSave("timer_defaults.V5X", QStringLiteral("whole.V5X"));
    EXPECT_TRUE(bare.contains("<Tag Name=\"T\"")) << bare.toStdString();
    EXPECT_TRUE(bare.contains("<Tag Name=\"Tmrs\""));
    EXPECT_EQ(tagsSection(bare).toStdString(), tagsSection(whole).toStdString());
    // And the second save is the first.
    RoundTripProject again;
    open(again, folder.filePath(QStringLiteral("bare.V5X")));
    EXPECT_EQ(save(again, QStringLiteral("again.V5X")).toStdString(), bare.toStdString());
}

// An instruction's local tags the file gives no default data hold their
// types' defaults from the open, as a TIMER without data does, so every save
// writes them (each save was refused before, naming values "written as 0").
TEST_F(SaveKeeps, LocalTagsWithoutDataOpenWithTheirTypesDefaults)
{
    const QByteArray saved = openAndSave("local_tags_without_data.V5X", QStringLiteral("locals.V5X"));
    for (const char *expected :
         {"<LocalTag Name=\"L\" DataType=\"DINT\" Radix=\"Decimal\">\r\n<DefaultData>00 00 00 00</DefaultData>\r\n"
          "<DefaultData Format=\"Decorated\"><DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>",
          "<LocalTag Name=\"R\" DataType=\"REAL\" Radix=\"Float\">\r\n<DefaultData>00 00 00 00 </DefaultData>\r\n"
          "<DefaultData Format=\"Decorated\"><DataValue DataType=\"REAL\" Radix=\"Float\" Value=\"0.0\"/>",
          "<LocalTag Name=\"B\" DataType=\"BOOL\" Radix=\"Decimal\">\r\n<DefaultData>00</DefaultData>\r\n"
          "<DefaultData Format=\"Decorated\"><DataValue DataType=\"BOOL\" Radix=\"Decimal\" Value=\"0\"/>"})
        EXPECT_TRUE(saved.contains(expected)) << expected << "\n" << saved.toStdString();
    RoundTripProject again;
    open(again, folder.filePath(QStringLiteral("locals.V5X")));
    EXPECT_EQ(save(again, QStringLiteral("again.V5X")).toStdString(), saved.toStdString());
}

// Members the file leaves out open as their defaults, wherever the others
// stand; elements beyond the dimensions and members the type lacks are left
// out and told once the project is open.
TEST_F(SaveKeeps, TimerDataPartlyGivenIsCompletedAndWhatCannotBeKeptIsTold)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Some data of this project is not as the file has it"));
    const QByteArray saved = openAndSave("timer_partial.V5X", QStringLiteral("partial.V5X"));
    const QString box = dialogs.boxes().isEmpty() ? QString() : dialogs.boxes().last().text;
    EXPECT_TRUE(box.contains(u"Tag 'T' (line 5, column 1): the data of T.speed is left out")) << box.toStdString();
    EXPECT_TRUE(box.contains(u"Tag 'Tmrs' (line 13, column 1): the data of Tmrs[5], Tmrs[5].pre is left out")) << box.toStdString();
    EXPECT_TRUE(saved.contains("<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"1500\"/>"));
    EXPECT_FALSE(saved.contains("SPEED"));
    EXPECT_FALSE(saved.contains("[5]"));
    // Tmrs[1] keeps its PRE and ACC; Tmrs[0], which the file left out, is whole.
    EXPECT_TRUE(saved.contains("<Element Index=\"[0]\">")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Value=\"200\""));
    EXPECT_TRUE(saved.contains("Value=\"40\""));
    EXPECT_EQ(saved.count("<DataValueMember Name=\"DN\""), 3) << "every TIMER has all its members";
}

// A radix in any letter case is that radix; one this program does not know
// is told at the open, and the value is saved in its type's radix instead
// of as no value.
TEST_F(SaveKeeps, RadixesInAnyCaseAreReadAndAnUnknownOneIsTold)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Tag 'Odd' (line 11, column 1): the radix 'Roman' is none this program "
                                               "knows"));
    const QByteArray saved = openAndSave("radix_spellings.V5X", QStringLiteral("radixes.V5X"));
    EXPECT_TRUE(saved.contains("<DataValue DataType=\"DINT\" Radix=\"Hex\" Value=\"16#0000_00FF\"/>"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("<DataValue DataType=\"INT\" Radix=\"Decimal\" Value=\"12\"/>"));
    EXPECT_TRUE(saved.contains("<DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"5\"/>"));
    EXPECT_FALSE(saved.contains("Value=\"\""));
}

// A DINT or REAL whose file names no radix takes its type's (Decimal,
// Float): the tag views show its value in it, and the save writes it.
TEST_F(SaveKeeps, AnAtomicTagWithoutRadixTakesItsTypesRadix)
{
    RoundTripProject p;
    open(p, projectFixture(keeps("no_radix.V5X")));
    for (const auto &[tag, style] : {std::pair{"Raw", "Decimal"}, std::pair{"Level", "Float"}}) {
        const auto rows = p.sim.conn.query(QStringLiteral("SELECT Style0 AS s FROM Table00 WHERE Tagname = ?1"),
                                           {QString::fromLatin1(tag)});
        ASSERT_FALSE(rows.empty()) << tag;
        EXPECT_EQ(rows.rows[0][u"s"], QString::fromLatin1(style)) << tag;
    }
    const QByteArray saved = save(p, QStringLiteral("noradix.V5X"));
    EXPECT_TRUE(saved.contains("<DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"5\"/>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<DataValue DataType=\"REAL\" Radix=\"Float\" Value=\"2.5\"/>"));
}

// The tag database keeps no Constant and no External Access: a tag that is
// constant or not Read/Write is told at the open, never changed untold by
// the first save; the defaults ask nothing.
TEST_F(SaveKeeps, ConstantAndExternalAccessTheSaveCannotKeepAreTold)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Tag 'Mask' (line 5, column 1): Constant \"true\" and External Access "
                                               "\"Read Only\" is not kept"));
    const QByteArray saved = openAndSave("constant_access.V5X", QStringLiteral("access.V5X"));
    const QString box = dialogs.boxes().isEmpty() ? QString() : dialogs.boxes().last().text;
    EXPECT_FALSE(box.contains(u"'Odd'")) << box.toStdString();
    EXPECT_FALSE(box.contains(u"'Count'")) << box.toStdString();
    EXPECT_TRUE(saved.contains("<Tag Name=\"Mask\""));
}

// Two definitions of one instruction name (in any case) are told, and the
// section is kept as the file has it: no save rewrites the second as the
// first.
TEST_F(SaveKeeps, AnInstructionDefinedTwiceIsToldAndKeptAsItStands)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("AddOnInstructionDefinition 'blk': An Add-On Instruction of this name "
                                               "is defined before it"));
    const QByteArray saved = openAndSave("instruction_twins.V5X", QStringLiteral("twins.V5X"));
    EXPECT_TRUE(saved.contains("<AddOnInstructionDefinition Name=\"Blk\"/>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<AddOnInstructionDefinition Name=\"blk\"/>"));
}

// A member of a structured tag whose data gives it another type than its
// data type's member is told at the open and read as the member's type; its
// value is read as that type holds it (the member's radix with it), never a
// silent 0 at the save.
TEST_F(SaveKeeps, AMemberOfAnotherTypeThanItsDataTypesIsTold)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Tag 'P.Y' (line 17, column 1): REAL is not the data type of the member "
                                               "Y of Pair; it is read as DINT."));
    const QByteArray saved = openAndSave("member_type_differs.V5X", QStringLiteral("members.V5X"));
    const QString box = dialogs.boxes().isEmpty() ? QString() : dialogs.boxes().last().text;
    EXPECT_FALSE(box.contains(u"'P.X'")) << box.toStdString();
    EXPECT_TRUE(saved.contains("<DataValueMember Name=\"Y\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"7\"/>"))
        << tagsSection(saved).toStdString();
    EXPECT_TRUE(saved.contains("<DataValueMember Name=\"X\" DataType=\"REAL\" Radix=\"Float\" Value=\"1.5\"/>"));
}

// The same below a tag's direct members: a member of a structure member.
TEST_F(SaveKeeps, ANestedMemberOfAnotherTypeIsToldToo)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Tag 'O.Inner.Y' (line 24, column 1): REAL is not the data type of the "
                                               "member Y of Pair; it is read as DINT."));
    const QByteArray saved = openAndSave("nested_member_type_differs.V5X", QStringLiteral("nested.V5X"));
    EXPECT_TRUE(saved.contains("<DataValueMember Name=\"Y\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"7\"/>"))
        << tagsSection(saved).toStdString();
}

// Data the save cannot write, for elements beyond a tag's dimensions or a
// member its data type lacks, is told at the open, never dropped untold at
// the first save.
TEST_F(SaveKeeps, DataBeyondTheDimensionsOrTheTypeIsTold)
{
    dialogs.expectBoxContaining(
        QStringLiteral("Varnholt"),
        QStringLiteral("Some members of structured tags are not as their data types define them:\n"
                       "Tag 'P.Zed' (line 18, column 1): the data type Pair has no member Zed; its data is not saved.\n"
                       "Tag 'Ps[3]' (line 26, column 112): Ps[3] lies beyond the dimensions 1; its data is not saved.\n"
                       "\n"
                       "Some data of this project is not as the file has it:\n"
                       "Tag 'Arr' (line 22, column 1): Arr[5] lies beyond the dimensions 2; its data is not saved."));
    const QByteArray tags = tagsSection(openAndSave("data_beyond_type.V5X", QStringLiteral("beyond.V5X")));
    EXPECT_TRUE(tags.contains("<Element Index=\"[0]\" Value=\"1\"/>")) << tags.toStdString();
    EXPECT_FALSE(tags.contains("Zed"));
}

// An empty Value is no value: the open tells it is read as its type's
// default, which the save then writes; a tag without a Value asks nothing.
TEST_F(SaveKeeps, AnEmptyValueIsToldAsTheDefaultTheSaveWrites)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Some data of this project is not as the file has it:\n"
                                               "Tag 'Blank' (line 6, column 26): the value is empty; it is read and "
                                               "saved as 0.\n"
                                               "Tag 'Cells[1]' (line 12, column 1): the value is empty; it is read "
                                               "and saved as 0."));
    const QByteArray saved = openAndSave("empty_values.V5X", QStringLiteral("empty.V5X"));
    const QString box = dialogs.boxes().isEmpty() ? QString() : dialogs.boxes().last().text;
    EXPECT_FALSE(box.contains(u"'Cells[0]'")) << box.toStdString();
    EXPECT_FALSE(box.contains(u"a save writes the file's text back")) << box.toStdString();
    EXPECT_TRUE(saved.contains("<DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>"))
        << tagsSection(saved).toStdString();
    EXPECT_TRUE(saved.contains("<Element Index=\"[1]\" Value=\"0\"/>"));
}

// A call with more operands than its instruction takes: the extras have no
// parameter to go to, so the open tells them with the call's place in the
// one box of what it read otherwise, and the save writes the call as told.
TEST_F(SaveKeeps, ExtraOperandsOfACallAreToldAtTheOpen)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Some data of this project is not as the file has it:\n"
                                               "Rung 1 of the routine 'MainRoutine' in the program 'MainProgram': the "
                                               "call of Scale for 'S1' gives 4 operands, and Scale takes 2; Gain, 5 "
                                               "are left out, and a save writes the call without them."));
    const QByteArray saved = openAndSave("extra_call_operands.V5X", QStringLiteral("extras.V5X"));
    EXPECT_TRUE(saved.contains("<![CDATA[Scale(S1,Raw,Eng);]]>")) << saved.toStdString();
}

// An instruction short of its operands (a TON with its timer alone) is told
// at the open, and its rung is kept as the file has it: the save writes the
// very text back, and its read-back takes it. Surplus operands (a MOV with
// four) are kept too, and not told: nothing of the instruction is missing.
TEST_F(SaveKeeps, InstructionsShortOfOperandsAreToldAndKeptAsTheFileHasThem)
{
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Some instructions of this project do not hold all the operands they take; each "
                                     "rung is kept as the file has it, and a save writes it back so:\n"
                                     "Rung 1 of the routine 'MainRoutine' in the program 'MainProgram': TON holds 1 "
                                     "operand, and TON takes 3.\n"
                                     "Rung 2 of the routine 'MainRoutine' in the program 'MainProgram': ADD holds 2 "
                                     "operands, and ADD takes 3."));
    RoundTripProject p;
    open(p, projectFixture(keeps("operand_counts.V5X")));
    dialogs.verifyAllShown();
    const QByteArray saved = save(p, QStringLiteral("counts.V5X"));
    EXPECT_TRUE(saved.contains("<![CDATA[XIC(a)TON(Dly1);]]>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<![CDATA[XIC(a)[MOV(1,a,b,c),ADD(a,b),NOP()]OTE(b);]]>")) << saved.toStdString();
    // The saved file opens as the first did, and tells the same.
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("TON holds 1 operand, and TON takes 3."));
    RoundTripProject again;
    open(again, folder.filePath(QStringLiteral("counts.V5X")));
    EXPECT_EQ(save(again, QStringLiteral("again.V5X")).toStdString(), saved.toStdString());
}

// Tags of a data type or an instruction the file gives no data open with
// their type's defaults, as a TIMER does: the save writes them whole
// instead of failing for members without rows.
TEST_F(SaveKeeps, StructuredTagsWithoutDataOpenWithTheirDefaults)
{
    const QByteArray saved = openAndSave("instances_without_data.V5X", QStringLiteral("bare.V5X"));
    const QByteArray tags = tagsSection(saved);
    EXPECT_TRUE(tags.contains("<Tag Name=\"S1\" TagType=\"Base\" DataType=\"Scale\">\r\n"
                              "<Data>01 00 00 00 00 00 00 00 00 00 00 00</Data>"))
        << tags.toStdString();
    for (const char *member : {"<DataValueMember Name=\"EnableIn\" DataType=\"BOOL\" Value=\"1\"/>",
                               "<DataValueMember Name=\"EnableOut\" DataType=\"BOOL\" Value=\"0\"/>",
                               "<DataValueMember Name=\"In\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>",
                               "<DataValueMember Name=\"Out\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>"})
        EXPECT_TRUE(tags.contains(member)) << member;
    EXPECT_TRUE(tags.contains("<Tag Name=\"Pairs\" TagType=\"Base\" DataType=\"Pair\" Dimensions=\"2\">"));
    RoundTripProject again;
    open(again, folder.filePath(QStringLiteral("bare.V5X")));
    EXPECT_EQ(save(again, QStringLiteral("again.V5X")).toStdString(), saved.toStdString());
}

// A data type named in another letter case than its own ("dint", "timer",
// "pair" for Pair) is that type, as a radix in any case is: the tags open,
// run and save as that type, spelled as it is defined.
TEST_F(SaveKeeps, ADataTypeInAnyLetterCaseIsThatType)
{
    const QByteArray tags = tagsSection(openAndSave("lowercase_type.V5X", QStringLiteral("cases.V5X")));
    EXPECT_TRUE(tags.contains("<Tag Name=\"Count\" TagType=\"Base\" DataType=\"DINT\" Radix=\"Decimal\">\r\n"
                              "<Data>2A 00 00 00</Data>"))
        << tags.toStdString();
    EXPECT_TRUE(tags.contains("<DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"42\"/>"));
    EXPECT_TRUE(tags.contains("<Tag Name=\"Tmr\" TagType=\"Base\" DataType=\"TIMER\">"));
    EXPECT_TRUE(tags.contains("<Tag Name=\"P\" TagType=\"Base\" DataType=\"Pair\">"));
    EXPECT_FALSE(tags.contains("dint") || tags.contains("timer") || tags.contains("\"pair\""));
}

// A tag of a data type the file does not define is told at the open; the
// data the file gives it is kept and saved back as it stands.
TEST_F(SaveKeeps, ATagOfATypeNoneDefinesIsToldAndItsDataKept)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Some data of this project is not as the file has it:\nThe tag 'M' of the "
                                               "controller has the data type 'Motor', which is no data type of this "
                                               "program and none the file defines: its data is kept and saved as the "
                                               "file has it."));
    const QByteArray tags = tagsSection(openAndSave("unknown_type_kept.V5X", QStringLiteral("unknown.V5X")));
    EXPECT_TRUE(tags.contains("<Structure DataType=\"Motor\">\r\n<DataValueMember Name=\"Speed\" DataType=\"DINT\" "
                              "Radix=\"Decimal\" Value=\"3\"/>"))
        << tags.toStdString();
}

// No rung count is bounded, so a routine can grow past what a file the
// open takes again can hold: the save says so with what takes the room and
// leaves the file it would have replaced as it was.
TEST_F(SaveKeeps, RungsAddedPastTheFileCapAreRefusedAndTheOldFileKept)
{
    const QString path = folder.filePath(QStringLiteral("Generated.V5X"));
    ASSERT_TRUE(writeGeneratedProject(path, {40, 1, 1, 10}));
    const QByteArray old = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    RoundTripProject p;
    open(p, path);
    // As the editor adds them: more rungs after the routine's first, of
    // about 200 bytes of file each, a third more than the open takes.
    std::size_t first = 0;
    while (first < p.sim.ProgData.size() && p.sim.ProgData[first][progfield::RungText].isEmpty())
        ++first;
    ASSERT_LT(first, p.sim.ProgData.size());
    std::vector<ProgRow> more(std::size_t(platform::xml::kMaxFileBytes / 150), p.sim.ProgData[first]);
    for (std::size_t i = 0; i < more.size(); ++i)
        more[i][progfield::RungNumber] = QString::number(i + 1);
    p.sim.ProgData.insert(p.sim.ProgData.begin() + std::ptrdiff_t(first + 1), more.begin(), more.end());
    p.sim.FileChgd = false;

    ProjectComponentWriters components;
    ProjectWriteContext ctx{p.sim, components, kNow};
    const WriteStatus status = WriteProjectXML(ctx, path);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.error.contains(u"a project file larger than "_qs + QString::number(platform::xml::kMaxFileBytes)
                                      + u" bytes cannot be opened again, so '"_qs + path
                                      + u"' was left as it was. Its rungs take "_qs))
        << status.error.toStdString();
    EXPECT_TRUE(status.error.endsWith(u": delete rungs or tags, or make arrays smaller."_qs)) << status.error.toStdString();
    // The save writes as it builds: its shares are counted as they are
    // written (the rungs alone pass the cap) and the file it stopped
    // writing at the cap is gone.
    const QRegularExpressionMatch shares =
        QRegularExpression(u"would take (\\d+) bytes.*Its rungs take (\\d+) bytes and its tags (\\d+)"_qs)
            .match(status.error);
    ASSERT_TRUE(shares.hasMatch()) << status.error.toStdString();
    EXPECT_GT(shares.captured(2).toLongLong(), 8'388'608);
    EXPECT_GT(shares.captured(3).toLongLong(), 0);
    EXPECT_LT(shares.captured(2).toLongLong() + shares.captured(3).toLongLong(), shares.captured(1).toLongLong());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Generated.V5X"_qs})
        << "no temporary file is left";
    EXPECT_TRUE(p.sim.FileChgd);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == old) << "the old file is kept";
}

// What the open refuses, it refuses whole, with the reason, before the
// records of a huge tag are made (five DINT[1000000] once took 4.4 GB).
TEST(SaveKeepsOpen, ShapesTheSaveCouldNotKeepAreRefusedWithTheReason)
{
    struct Case {
        const char *file;
        const char *reason;
    } cases[] = {
        {"zero_dimensions.V5X", "The tag 'Flat' has the dimensions '0'; each dimension of an array holds at least one"},
        {"zero_dimension_timers.V5X", "The tag 'Tmrs' has the dimensions '0'"},
        {"five_million_element_arrays.V5X",
         "The tag 'Big1' would bring the project's tag data to 4000012 bytes; a project holds at most 1048576 bytes"},
        {"wide_type_array.V5X", "The tag 'Sheets' of Wide[1000000] (131068000000 bytes) would bring the project's "
                                "tag data to 131068000012 bytes"},
        // Arrays of arrays of types, past what the types' sizes can count.
        {"nested_type_arrays.V5X", "The tag 'Deep' of L3 (more than 1125899906842624 bytes) would bring the "
                                   "project's tag data to more than 1125899906842624 bytes; a project holds at most "},
        // 125 kB of tag data, but some 97 MB of file once saved.
        {"long_member_names.V5X", "Saved, this project would take at least "},
        {"long_tag_name.V5X", "The tag 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...' has a name of 10000 characters; a "
                              "tag name has at most 40 characters."},
        // Types and instructions no save could write (every save was refused).
        {"member_dimension_no_size.V5X", "The tag 'O' of the data type 'Odd' cannot be saved: its member V has the "
                                         "dimension \"abc\", which is no size of an array."},
        {"member_of_unknown_type.V5X", "The tag 'O' of the data type 'Odd' cannot be saved: its member V: 'Nowhere' is "
                                       "no data type or instruction of the project."},
        {"local_tag_of_unknown_type.V5X", "The Add-On Instruction 'Acc' cannot be saved: its local tag L: 'Nowhere' is "
                                          "no data type or instruction of the project."},
        {"tag_of_unread_instruction.V5X", "The tag 'A1' is of the data type 'Acc', which no section the program could "
                                          "read defines; the file's Add-On Instructions could not be read "
                                          "(AddOnInstructionDefinition 'Acc', LocalTag '1bad' (line 11, column 1)"},
        {"tag_name_twins.V5X", "The tags 'V' and 'v' of the controller have the same name"},
        {"unknown_type.V5X", "The tag 'G' of the controller has the data type 'Ghost', which is no data type of this "
                             "program and none the file defines; the file gives it no data to keep it by."},
        {"unknown_type_array.V5X", "The tag 'U' of the controller has the data type 'Ghost', which is no data type "
                                   "of this program and none the file defines; the file gives it array data of the "
                                   "type 'INT', which no save could write back as the file has it."},
        {"recursive_type.V5X", "The data type 'Link' holds itself (Link holds Node holds Link); no tag of it could "
                               "be made."},
        {"nested_struct_arrays.V5X", "The tag 'P' of the controller holds P.M[0].Arr[0].T.PRE, 6 levels below its "
                                     "name; a tag holds its members and elements at most 4 levels deep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::ScriptedDialogs dialogs;
        RoundTripProject p;
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file"));
        const ReadStatus status = ReadProjectSections(p.ctx, projectFixture(keeps(c.file)));
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.error.contains(QLatin1String(c.reason))) << status.error.toStdString();
        EXPECT_EQ(p.sim.TagStaging.size(), 1u) << "nothing of the file stays";
    }
}

// A save writes its file as it builds it, a large array's elements a
// thousand at a time: the file is the document built whole, byte for byte.
TEST_F(SaveKeeps, AStreamedSaveIsTheWholeDocumentByteForByte)
{
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content SchemaRevision=\"1.0\" "
                            "TargetType=\"Controller\">\r\n<Controller Use=\"Target\" Name=\"Large\">\r\n<Tags>\r\n"
                            "<Tag Name=\"Log\" TagType=\"Base\" DataType=\"DINT\" Dimensions=\"5000\"/>\r\n"
                            "<Tag Name=\"Delays\" TagType=\"Base\" DataType=\"TIMER\" Dimensions=\"2100\"/>\r\n"
                            "<Tag Name=\"Flags\" TagType=\"Base\" DataType=\"BOOL\" Dimensions=\"3200\"/>\r\n"
                            "</Tags>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
    QFile f(folder.filePath(QStringLiteral("Large.V5X")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    f.close();
    RoundTripProject p;
    open(p, f.fileName());
    const QByteArray streamed = save(p, QStringLiteral("LargeSaved.V5X"));
    ProjectComponentWriters components;
    ProjectWriteContext ctx{p.sim, components, kNow};
    const BuiltDocument whole = BuildProjectDocument(ctx);
    ASSERT_TRUE(whole.error.isEmpty() && whole.tagsNotWritten.isEmpty());
    EXPECT_TRUE(streamed == whole.doc.toBytes()) << "the streamed file differs from the document built whole";
    EXPECT_TRUE(streamed.contains("<Element Index=\"[4999]\" Value=\"0\"/>"));
}

// The open counts what a save writes of an atomic tag, a single one or an
// array, all but its radix's name and its values' digits beyond the first
// (its index digits, line breaks, data image and attributes included), so a
// project the count lets in saves within the cap and one it refuses could
// not.
TEST_F(SaveKeeps, TheOpenCountsWhatTheSaveWritesOfAnAtomicTag)
{
    struct Case {
        const char *type;
        const char *dims;
        // The radix named twice, a REAL's "0.0" two digits more each, a
        // line break in the image one byte more.
        qint64 uncounted;
    } cases[] = {{"DINT", "1000", 2 * 7 + 4000 / 16 - 1}, {"REAL", "2 500", 2 * 5 + 2 * 1000 + 4000 / 16 - 1},
                 {"INT", "3,4,50", 2 * 7 + 1200 / 16 - 1}, {"SINT", "100", 2 * 7 + 100 / 16}, {"BOOL", "320", 2 * 7},
                 // The last element alone on its line, after a blank.
                 {"DINT", "5", 2 * 7 + 1},
                 // A single value: the radix on the Tag and on its value.
                 {"BOOL", "", 2 * 7}, {"DINT", "", 2 * 7}, {"REAL", "", 2 * 5 + 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "[" + c.dims + "]");
        const QByteArray file = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content "
                                           "SchemaRevision=\"1.0\" TargetType=\"Controller\">\r\n<Controller "
                                           "Use=\"Target\" Name=\"Counted\">\r\n<Tags>\r\n<Tag Name=\"Arr\" "
                                           "TagType=\"Base\" DataType=\"")
                                + c.type + "\"" + (*c.dims ? QByteArray(" Dimensions=\"") + c.dims + "\"" : QByteArray())
                                + "/>\r\n</Tags>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
        QFile f(folder.filePath(QStringLiteral("Counted.V5X")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        f.close();
        RoundTripProject p;
        open(p, f.fileName());
        SavedTagBytes counted(p.sim.Types);
        const std::int64_t least = counted.atLeast(p.sim.TagStaging.TagData[1]);
        const QByteArray saved = tagsSection(save(p, QStringLiteral("CountedSaved.V5X")));
        const qsizetype tagAt = saved.indexOf("<Tag ");
        const qsizetype tagEnd = saved.indexOf("</Tag>", tagAt) + qsizetype(sizeof("</Tag>") - 1);
        const qint64 written = tagEnd - tagAt;
        EXPECT_EQ(written - least, c.uncounted) << least << " counted of " << written << " written";
    }
}

// A data-logging lab up to the project's bound of 1,048,576 bytes of tag
// data opens and saves: four REAL[10000] and 32 loggers, each an
// instruction whose local DINT[6941] makes its 27,768 bytes (a REAL or DINT
// array that large could not be saved within the file size the open takes:
// every element is written twice). A DINT more is refused at the open with
// the reason.
TEST_F(SaveKeeps, TagDataUpToTheBoundOpensAndSavesAndADintMoreIsRefused)
{
    const auto project = [](bool oneMore) {
        QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content SchemaRevision=\"1.0\" "
                          "TargetType=\"Controller\">\r\n<Controller Use=\"Target\" Name=\"Logger\">\r\n"
                          "<AddOnInstructionDefinitions>\r\n<AddOnInstructionDefinition Name=\"Keep\" Revision=\"1.0\">\r\n"
                          "<Parameters>\r\n<Parameter Name=\"EnableIn\" TagType=\"Base\" DataType=\"BOOL\" "
                          "Usage=\"Input\" Radix=\"Decimal\" Required=\"false\" Visible=\"false\"/>\r\n"
                          "<Parameter Name=\"EnableOut\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Output\" "
                          "Radix=\"Decimal\" Required=\"false\" Visible=\"false\"/>\r\n</Parameters>\r\n"
                          "<LocalTags>\r\n<LocalTag Name=\"Buffer\" DataType=\"DINT\" Dimensions=\"6941\"/>\r\n"
                          "</LocalTags>\r\n<Routines>\r\n<Routine Name=\"Logic\" Type=\"RLL\">\r\n<RLLContent>\r\n"
                          "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]></Text></Rung>\r\n</RLLContent>\r\n"
                          "</Routine>\r\n</Routines>\r\n</AddOnInstructionDefinition>\r\n"
                          "</AddOnInstructionDefinitions>\r\n<Tags>\r\n";
        const auto tag = [&](const QByteArray &name, const char *type, int count) {
            file += "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"" + type + "\""
                    + (count > 0 ? " Dimensions=\"" + QByteArray::number(count) + "\"" : QByteArray()) + "/>\r\n";
        };
        for (const char *name : {"Trend1", "Trend2", "Trend3", "Trend4"})
            tag(name, "REAL", 10'000);
        for (int i = 0; i < 32; ++i)
            tag("Logger" + QByteArray::number(i), "Keep", 0);
        if (oneMore)
            tag("Extra", "DINT", 0);
        return file + "</Tags>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
    };
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return f.fileName();
    };
    {
        RoundTripProject p;
        open(p, write(QStringLiteral("AtTheBound.V5X"), project(false)));
        EXPECT_EQ(stagedDataBytes(p.sim.TagStaging, p.sim.Types), kMaxProjectDataBytes);
        const QByteArray saved = save(p, QStringLiteral("Saved.V5X"));
        // The save refuses a file the open would not take again.
        EXPECT_TRUE(saved.contains("<Tag Name=\"Trend4\" TagType=\"Base\" DataType=\"REAL\" Dimensions=\"10000\""));
        EXPECT_TRUE(saved.contains("<Tag Name=\"Logger31\" TagType=\"Base\" DataType=\"Keep\""));
    }
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file"));
    RoundTripProject p;
    const ReadStatus status = ReadProjectSections(p.ctx, write(QStringLiteral("PastTheBound.V5X"), project(true)));
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.error.contains(u"The tag 'Extra' of DINT (4 bytes) would bring the project's tag data to 1048580 "
                                      "bytes; a project holds at most 1048576 bytes"_qs))
        << status.error.toStdString();
}

// A BOOL tag for every 60 bytes of the file size the open takes (some 64
// bytes each saved) is within the tag data's bound, but no save could write
// them within that size: the open refuses them as it reads them, with the
// reason and the count where it passed the cap, rather than the first save
// after the whole load.
TEST(SaveKeepsOpen, TagsNoSaveCouldWriteAreRefusedAsTheyAreRead)
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content SchemaRevision=\"1.0\" "
                      "TargetType=\"Controller\">\r\n<Controller Use=\"Target\" Name=\"Many\">\r\n<Tags>\r\n";
    const qint64 cap = platform::xml::kMaxFileBytes;
    for (int i = 0; i < int(cap / 60); ++i)
        file += "<Tag Name=\"B" + QByteArray::number(i) + "\" DataType=\"BOOL\"/>\r\n";
    file += "</Tags>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
    testsupport::TempFolder folder;
    const QString path = folder.writeFile(QStringLiteral("Many.V5X"), file);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file"));
    RoundTripProject p;
    const ReadStatus status = ReadProjectSections(p.ctx, path);
    EXPECT_FALSE(status.ok);
    const QRegularExpressionMatch counted =
        QRegularExpression(u"^Saved, this project would take at least ([0-9]+) bytes"_qs).match(status.error);
    ASSERT_TRUE(counted.hasMatch()) << status.error.toStdString();
    EXPECT_GT(counted.captured(1).toLongLong(), cap);
    EXPECT_LE(counted.captured(1).toLongLong(), cap + 100) << "the count stops at the tag that passes the cap";
    EXPECT_TRUE(status.error.contains(u"a project file larger than "_qs + QString::number(cap)
                                      + u" bytes cannot be opened again"_qs))
        << status.error.toStdString();
    EXPECT_EQ(p.sim.TagStaging.size(), 1u) << "nothing of the file stays";
}

} // namespace
} // namespace varnholt::testing


