// The Module elements of the fixed chassis.

#include "simulator/files/project/modulewriter.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Checks the module descriptions and the XML written from them. Functions such as IB16Spec return
// a ModuleSpec with the slot, the raw images and the member lists, and some tests look at these
// directly, with the images turned to hex text through HexImage. Others let WriteModulesSection
// write the whole Modules element and compare pieces of its text. Nothing is read from a project,
// since the section is made of constants.
std::vector<ModuleSpec> allModules()
{
    return {IB16Spec(u"I1_IB16"_qs), OB16DSpec(u"O2_OB16D"_qs), IB16Spec(u"I3_IB16"_qs), OB16DSpec(u"O4_OB16D"_qs),
            IG16ASpec(),             OG16ASpec(),               IF8Spec(),               OF4Spec()};
}

// The bytes come out 16 to a line with CR LF between lines and none at the end, so splitting the
// result leaves no empty last line.
QString hexText(const std::vector<std::uint8_t> &bytes)
{
    HexImage hex;
    hex.addBytes(bytes);
    return hex.text();
}

TEST(WriterModules, ConfigImagesCountTheirOwnBytes)
{
    for (const ModuleSpec &m : allModules()) {
        const std::size_t n = m.configImage.size();
        // Reading the first four bytes and subtracting 8 below both need this many bytes; with
        // fewer, the unsigned n - 8 would wrap to a huge number.
        ASSERT_GE(n, 8u) << m.name.toStdString();
        // The first four bytes are a little-endian count of the bytes after them. In an image of
        // 32 bytes that count is 28, while ConfigSize leaves out 8 bytes and is 24. The top byte
        // is widened before its shift because a value of 128 or more, moved up 24 places, does not
        // fit a signed int.
        const std::uint32_t first = m.configImage[0] | m.configImage[1] << 8 | m.configImage[2] << 16 |
                                    std::uint32_t(m.configImage[3]) << 24;
        EXPECT_EQ(first, n - 4) << m.name.toStdString();
        EXPECT_EQ(m.configSize, QString::number(n - 8)) << m.name.toStdString();
        // A full line is 16 pairs of digits and 15 blanks, which makes 47 characters.
        for (const QString &line : hexText(m.configImage).split(u"\r\n"_qs))
            EXPECT_LE(line.size(), 47) << m.name.toStdString();
        // The size divided by 16 and rounded up is the number of lines, and there is one break
        // fewer: 204 bytes give 219 / 16 = 13 lines and 12 breaks.
        EXPECT_EQ(hexText(m.configImage).count(u"\r\n"_qs), qsizetype((n + 15) / 16 - 1));
    }
}

TEST(WriterModules, AnalogConfigImagesAreTheConstantTables)
{
    const QStringList if8 = hexText(IF8Spec().configImage).split(u"\r\n"_qs);
    // Twelve full lines and a last one of 12 bytes make 204 bytes; the twelve lines of the OF4
    // image below make 188. A byte too many or too few shifts all that follows it, so the last
    // line is among those compared.
    ASSERT_EQ(if8.size(), 13);
    EXPECT_EQ(if8[0], u"C8 00 00 00 24 00 00 00 01 02 64 00 00 00 00 00"_qs);
    EXPECT_EQ(if8[1], u"00 00 00 00 00 00 20 C1 00 00 20 41 00 00 20 C1"_qs);
    EXPECT_EQ(if8[3], u"00 00 20 41 00 00 00 00 00 00 00 00 00 00 00 00"_qs);
    EXPECT_EQ(if8[12], u"00 00 20 41 00 00 00 00 00 00 00 00"_qs);
    const QStringList of4 = hexText(OF4Spec().configImage).split(u"\r\n"_qs);
    ASSERT_EQ(of4.size(), 12);
    EXPECT_EQ(of4[0], u"B8 00 00 00 24 00 00 00 01 00 00 00 00 00 00 00"_qs);
    EXPECT_EQ(of4[1], u"00 00 00 00 00 00 00 00 00 00 00 00 00 00 20 C1"_qs);
    EXPECT_EQ(of4[4], u"00 00 00 00 00 00 00 00 00 00 20 C1 00 00 20 41"_qs);
    EXPECT_EQ(of4[8], u"00 00 20 41 00 00 20 C1 00 00 20 41 00 00 00 00"_qs);
    EXPECT_EQ(of4[11], u"00 00 20 C1 00 00 20 41 00 00 00 00"_qs);
    EXPECT_EQ(IF8Spec().inputForceImage.size(), 84u);
    EXPECT_EQ(OB16DSpec(u"O2_OB16D"_qs).inputForceImage.size(), 96u);
}

TEST(WriterModules, SlotFollowsTheExactName)
{
    // The name is compared with case. The exact I1_IB16 gives slot 1 and O2_OB16D slot 2; the
    // other names tried, even an empty one or that of the other kind, fall to 3 for IB16Spec and 4
    // for OB16DSpec. Renaming one of the first two modules would therefore move it to another
    // slot.
    struct Case {
        ModuleSpec spec;
        const char *slot;
    } cases[] = {{IB16Spec(u"I1_IB16"_qs), "1"}, {IB16Spec(u"i1_ib16"_qs), "3"}, {IB16Spec(QString()), "3"},
                 {OB16DSpec(u"O2_OB16D"_qs), "2"}, {OB16DSpec(u"O4_OB16D"_qs), "4"}, {OB16DSpec(u"I1_IB16"_qs), "4"}};
    for (const Case &c : cases)
        EXPECT_EQ(c.spec.slot, QString::fromLatin1(c.slot)) << c.spec.name.toStdString();
}

QString modulesText()
{
    // Each call starts a document of its own, so the texts of two calls can be compared. The
    // builder keeps any error until it is asked, which is why one check after the writing is
    // enough.
    platform::xml::Document doc = NewXMLDoc();
    XmlBuilder out;
    WriteModulesSection(out, doc.appendElement(u"Modules"_qs));
    EXPECT_TRUE(out.ok()) << out.error().toStdString();
    return QString::fromUtf8(doc.toBytes());
}

TEST(WriterModules, NineModulesInSlotOrderEachOnItsOwnLines)
{
    const QString text = modulesText();
    const char *names[] = {"Local", "I1_IB16", "O2_OB16D", "I3_IB16", "O4_OB16D", "IG16A", "OG16A", "IF8", "OF4"};
    qsizetype at = 0;
    for (const char *name : names) {
        // The search goes on from the previous hit and gives -1 for a missing name, so the one
        // greater-than check covers both presence and order.
        const qsizetype next = text.indexOf(QStringLiteral("<Module Name=\"%1\"").arg(QString::fromLatin1(name)), at);
        ASSERT_GT(next, at) << name;
        EXPECT_EQ(text.mid(next - 2, 2), u"\r\n"_qs) << name;
        at = next;
    }
    EXPECT_EQ(text.count(u"<Module "), 9);
    EXPECT_EQ(text.count(u"<OutputTag>"), 4); // OB16D twice, OG16A, OF4
    EXPECT_TRUE(text.contains(u"</Module>\r\n</Modules>"));
    // A decorated Data opens its Structure at once; a hex Data holds only its text.
    EXPECT_TRUE(text.contains(u"<Data Format=\"Decorated\"><Structure DataType=\"KM:5120_DI:C:0\">\r\n"
                              u"<DataValueMember Name=\"FilterOffOn_0_7\" DataType=\"SINT\" Radix=\"Decimal\" Value=\"1\"/>"));
    EXPECT_TRUE(text.contains(u"<ConfigTag ConfigSize=\"24\">\r\n<Data>1C 00 00 00 10 00 00 00 01 00 00 00 00 00 00 00\r\n"
                              u"01 01 01 01 00 00 00 00 FF FF 00 00 FF FF 00 00</Data>\r\n"));
    EXPECT_TRUE(text.contains(u"<DataValueMember Name=\"ProgToFaultEn\" DataType=\"BOOL\" Value=\"0\"/>"));
    EXPECT_TRUE(text.contains(u"<ArrayMember Name=\"CSTTimestamp\" DataType=\"DINT\" Dimensions=\"2\" Radix=\"Decimal\">\r\n"
                              u"<Element Index=\"[0]\" Value=\"0\"/>\r\n<Element Index=\"[1]\" Value=\"0\"/>\r\n</ArrayMember>"));
    EXPECT_TRUE(text.contains(u"<StructureMember Name=\"Ch3Config\" DataType=\"KM:5120_NII_Struct:C:0\">\r\n"
                              u"<DataValueMember Name=\"AlarmDisable\" DataType=\"BOOL\" Value=\"0\"/>"));
    EXPECT_TRUE(text.contains(u"<Port Id=\"1\" Address=\"0\" Type=\"ICP\" Upstream=\"false\">\r\n<Bus Size=\"10\"/>\r\n</Port>"));
    EXPECT_EQ(text, modulesText()); // nothing but constants
}

TEST(WriterModules, InputStructuresOfTheAnalogModules)
{
    const ModuleSpec if8 = IF8Spec();
    // Members are checked by index because their order matters. Index 49 is the last of 50, so a
    // member added or dropped anywhere before it would move the name.
    ASSERT_EQ(if8.inputMembers.size(), 50u);
    EXPECT_EQ(if8.inputMembers[9].name, u"Ch0Status"_qs);
    EXPECT_EQ(if8.inputMembers[9].value, u"2#0000_0000"_qs);
    EXPECT_EQ(if8.inputMembers[44].name, u"Ch3HHAlarm"_qs);
    EXPECT_EQ(if8.inputMembers[49].name, u"RollingTimestamp"_qs);
    const ModuleSpec of4 = OF4Spec();
    ASSERT_EQ(of4.inputMembers.size(), 46u);
    EXPECT_EQ(of4.inputMembers[40].name, u"Ch3HLimitAlarm"_qs);
    // The 5 counts the outer list alone; entries that are structures have a member list of their
    // own, counted in the next two lines.
    EXPECT_EQ(of4.configMembers.size(), 5u);
    EXPECT_EQ(of4.configMembers[1].members.size(), 20u);
    EXPECT_EQ(if8.configMembers[2].members.size(), 16u);
}

} // namespace
} // namespace varnholt
