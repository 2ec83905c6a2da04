// Every value and attribute a project file holds comes back from a save or
// is told at the open: arrays of structures inside arrays of structures, a
// tag of a type none defines, REALs at their limits, the ASCII radix in
// both its spellings, an alias's own description.

#include "simulator/files/project/tagtablesstore.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/projectfixture.h"

#include <QRegularExpression>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 30), QTime(18, 0, 0));

QString keeps(const char *name) { return QStringLiteral("keeps/") + QLatin1String(name); }

class ValuesKept : public ProjectRoundTrip {
protected:
    ValuesKept() : ProjectRoundTrip(QStringLiteral("Kept"), kNow) {}

    // The first save of fixture; the save of that save reopened must be the
    // same bytes.
    QByteArray openSaveTwice(const char *fixture)
    {
        RoundTripProject first;
        open(first, projectFixture(keeps(fixture)));
        const QByteArray saved = save(first, QStringLiteral("first.V5X"));
        RoundTripProject second;
        open(second, folder.filePath(QStringLiteral("first.V5X")));
        EXPECT_TRUE(save(second, QStringLiteral("second.V5X")) == saved) << "the second save differs";
        return saved;
    }
};

// An array tag of a type holding an array of structures, the file giving
// part of each inner array (one element, none, the second): every element
// of the tag keeps its values, the elements left out open as their
// defaults.
TEST_F(ValuesKept, ElementsOfAStructureArrayInAnArrayTagKeepTheirValues)
{
    const QByteArray saved = openSaveTwice("partial_struct_arrays.V5X");
    const QByteArray x = "<DataValueMember Name=\"X\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"";
    EXPECT_EQ(saved.count(x + "40\"/>"), 1) << saved.toStdString();
    EXPECT_EQ(saved.count(x + "42\"/>"), 1);
    EXPECT_EQ(saved.count(x + "0\"/>"), 4) << "Q[0].Arr[1], Q[1].Arr[0], Q[1].Arr[1] and Q[2].Arr[0]";
}

// The Tag element of name in a saved file.
QByteArray tagElement(const QByteArray &file, const char *name)
{
    const qsizetype from = file.indexOf(QByteArray("<Tag Name=\"") + name + '"');
    return from < 0 ? QByteArray("<no tag>") : file.mid(from, file.indexOf("</Tag>", from) - from);
}

// An integer written with the radix "ASCII" is the number its character
// literal spells, or its decimal text: it runs, is imaged and is saved as
// that number, in the literal form.
TEST_F(ValuesKept, AsciiRadixValuesAreTheNumbersTheySpell)
{
    const QByteArray saved = openSaveTwice("ascii_radix.V5X");
    const struct {
        const char *tag;
        const char *image;
        const char *value;
    } cases[] = {
        {"D", "41 00 00 00", "'$00$00$00A'"}, // Value="65"
        {"S", "41", "'A'"},                   // Value="65"
        {"Q", "41 00 00 00", "'$00$00$00A'"},
        {"I", "42 00", "'$00B'"},
        {"C", "43", "'C'"},
        {"Arr", "41 00 00 00 42 00 00 00", "'$00$00$00B'"}, // elements "65" and "'$00$00$00B'"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const QByteArray tag = tagElement(saved, c.tag);
        EXPECT_TRUE(tag.contains(QByteArray("<Data>") + c.image + "</Data>")) << tag.toStdString();
        EXPECT_TRUE(tag.contains(QByteArray("Value=\"") + c.value + '"')) << tag.toStdString();
    }
    EXPECT_TRUE(tagElement(saved, "Arr").contains("<Element Index=\"[0]\" Value=\"'$00$00$00A'\"/>"));
}

// A REAL at either end of its range, as a tag, an element and a data type
// member, in every spelling of the largest: opened without a word, imaged
// and saved as that REAL, the same at the next save.
TEST_F(ValuesKept, RealsAtTheirLimitsComeBackAsThemselves)
{
    const QByteArray saved = openSaveTwice("real_limits.V5X");
    // The image is the REAL each value is held as; the reopened save being
    // the same bytes shows the texts read back as those REALs.
    const struct {
        const char *tag;
        const char *image;
    } cases[] = {
        {"Largest", "FF FF 7F 7F"},     {"LargestE", "FF FF 7F 7F"},    {"LargestNeg", "FF FF 7F FF"},
        {"Below", "FE FF 7F 7F"},       {"Smallest", "01 00 00 00"},    {"SmallestNeg", "01 00 00 80"},
        {"NegZero", "00 00 00 80"},
        {"Row", "FF FF 7F 7F 01 00 00 00"}, {"E", "FF FF 7F 7F 01 00 00 00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const QByteArray tag = tagElement(saved, c.tag);
        EXPECT_TRUE(tag.contains(QByteArray("<Data>") + c.image + "</Data>")) << tag.toStdString();
        EXPECT_FALSE(tag.contains("Value=\"0.0\"") || tag.contains("Value=\"?\"")) << tag.toStdString();
    }
}

// An alias with a description of its own keeps it through the alias set-up
// of the open, whatever its target's says.
TEST_F(ValuesKept, AnAliasKeepsItsOwnDescription)
{
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ProjectReadServices services(sim);
    const ReadStatus read = ReadProjectSections(services.context(), projectFixture(keeps("alias_descriptions.V5X")));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ProjectComponentWriters components;
    ProjectWriteContext ctx{sim, components, kNow};
    const QString path = folder.filePath(QStringLiteral("aliases.V5X"));
    const WriteStatus written = WriteProjectXML(ctx, path);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    EXPECT_TRUE(tagElement(saved, "RA").contains("<![CDATA[The alias's own]]>")) << tagElement(saved, "RA").toStdString();
    EXPECT_TRUE(tagElement(saved, "D").contains("<![CDATA[The target's own]]>")) << tagElement(saved, "D").toStdString();
}

// The places of an instruction's parameters and local tags that are not
// Read/Write: "Parameter 'Start' Read Only" for each.
QStringList accessPlaces(const QByteArray &file)
{
    QStringList places;
    static const QRegularExpression kMember(
        QStringLiteral("<(Parameter|LocalTag) Name=\"([^\"]*)\"[^>]*ExternalAccess=\"([^\"]*)\""));
    for (auto it = kMember.globalMatch(QString::fromUtf8(file)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        places << m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
    }
    return places;
}

// The External Access of every parameter and local tag comes back from a
// save as the file has it.
TEST_F(ValuesKept, ExternalAccessOfParametersAndLocalTagsIsKept)
{
    const char *const fixtures[] = {"../saving/delayon.V5X",          "../aoi/writeback_project.V5X",
                                    "../aoi/valve_project.V5X",        "../aoi/valve_tags_project.V5X",
                                    "../aoi/valve_radix_struct_project.V5X", "../aoi/delayon_plant.V5X",
                                    "kept_sections.V5X"};
    int readOnly = 0;
    for (const char *fixture : fixtures) {
        SCOPED_TRACE(fixture);
        testsupport::AnsweringDialogs answering; // what these opens tell is not the point here
        QFile original(projectFixture(QLatin1String(fixture)));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QStringList want = accessPlaces(original.readAll());
        readOnly += int(want.filter(QStringLiteral("Read Only")).size());
        RoundTripProject p;
        open(p, projectFixture(QLatin1String(fixture)));
        EXPECT_EQ(accessPlaces(save(p, QStringLiteral("access.V5X"))), want);
    }
    EXPECT_EQ(readOnly, 19) << "the fixtures hold what this test is about";
}

// A Description inside a tag's Data, before its value or among the members
// of its structure, is told and left out; the values around it are read,
// not 0.
TEST_F(ValuesKept, ADescriptionInsideTheDataIsToldAndTheValueRead)
{
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Tag 'Speed' (line 6, column 26): the Description inside its data is "
                                               "left out."));
    RoundTripProject p;
    open(p, projectFixture(keeps("description_in_data.V5X")));
    ASSERT_EQ(dialogs.boxes().size(), 1);
    const QString told = dialogs.boxes().front().text;
    EXPECT_TRUE(told.contains(u"Tag 'Dly' (line 9, column 127): the Description inside its data is left out."))
        << told.toStdString();
    const QByteArray saved = save(p, QStringLiteral("described.V5X"));
    const QByteArray speed = tagElement(saved, "Speed");
    EXPECT_TRUE(speed.contains("<Data>B0 04 00 00</Data>")) << speed.toStdString();
    EXPECT_TRUE(speed.contains("Value=\"1200\"")) << speed.toStdString();
    const QByteArray dly = tagElement(saved, "Dly");
    EXPECT_TRUE(dly.contains("Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"500\"")) << dly.toStdString();
    EXPECT_TRUE(dly.contains("Name=\"ACC\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"20\"")) << dly.toStdString();
    EXPECT_FALSE(dly.contains("Among the members")) << dly.toStdString();
}

// A member the file leaves out of a structure takes its data type's radix,
// at any depth: the save writes it in that radix, as it does a member of a
// tag given no data.
TEST_F(ValuesKept, MembersLeftOutTakeTheirTypesRadixAtEveryDepth)
{
    const QByteArray saved = openSaveTwice("nested_member_radix.V5X");
    const QByteArray d = tagElement(saved, "D");
    EXPECT_TRUE(d.contains("<DataValueMember Name=\"X\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"1\"/>")) << d.toStdString();
    EXPECT_TRUE(d.contains("<DataValueMember Name=\"Y\" DataType=\"INT\" Radix=\"Hex\"")) << d.toStdString();
    EXPECT_TRUE(d.contains("<DataValueMember Name=\"K\" DataType=\"DINT\" Radix=\"Octal\"")) << d.toStdString();
}

} // namespace
} // namespace varnholt::testing
