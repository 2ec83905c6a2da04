// Tag elements of the project file: the frame, the hexadecimal image and the
// decorated data of atomic, alias, TIMER, COUNTER and CONTROL tags.

#include "tests/simulator/files/project/writerfixture.h"

#include "simulator/files/project/tagwriter.h"
#include "simulator/files/project/tagwriterframe.h"
#include "tests/support/queryplan.h"

namespace varnholt::testing {
namespace {

// Checks the text that the project writer produces for tags, from its layout helpers up to whole
// Tag elements. The tests of splitDataType, HexImage, ArrayImage and the attribute helpers call
// these directly and need no database. The WriterTags tests first store member rows through
// addMember, then hand a writer function to tagText, which runs it on an empty Tags element and
// returns what it appended. Blanks and CR LF pairs are part of the expected texts, so a change in
// spacing fails here just as a wrong value does.
const QString CRLF = QStringLiteral("\r\n");

using WriterTags = WriterFixture;

// Both a comma and a blank separate dimensions, and a dimension that is not given comes back
// empty. The last row fixes a detail: with a blank after each comma the second dimension is bare
// ("3") while the third keeps its blank (" 4"), so code that reads Dimz must cope with a leading
// blank.
TEST(WriterSplit, DataTypeTextsSplitIntoTypeAndDimensions)
{
    struct Case {
        const char *type, *front, *x, *y, *z;
    } cases[] = {
        {"DINT", "DINT", "", "", ""},           {"DINT[10]", "DINT", "10", "", ""},
        {"DINT[2,3]", "DINT", "2", "3", ""},    {"DINT[2,3,4]", "DINT", "2", "3", "4"},
        {"DINT[2 3 4]", "DINT", "2", "3", "4"}, {"DINT[2, 3, 4]", "DINT", "2", "3", " 4"},
    };
    for (const Case &c : cases) {
        TagRowArgs a;
        a.DataType0 = QString::fromLatin1(c.type);
        splitDataType(a);
        EXPECT_EQ(a.FrontPart, QString::fromLatin1(c.front)) << c.type;
        EXPECT_EQ(a.Dimx, QString::fromLatin1(c.x)) << c.type;
        EXPECT_EQ(a.Dimy, QString::fromLatin1(c.y)) << c.type;
        EXPECT_EQ(a.Dimz, QString::fromLatin1(c.z)) << c.type;
    }
}

TEST(WriterHexImage, SixteenBytesALineWithoutBlankAtEitherEnd)
{
    // The counts 16 and 17 stand on either side of the line break: a full line ends without a CR
    // LF, and the break appears only once a seventeenth byte follows.
    struct Case {
        int bytes;
        QString text;
    } cases[] = {
        {1, u"00"_qs},
        {4, u"00 00 00 00"_qs},
        {16, u"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"_qs},
        {17, u"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n00"_qs},
    };
    for (const Case &c : cases) {
        HexImage hex;
        for (int i = 0; i < c.bytes; ++i)
            hex.add(u"00"_qs);
        EXPECT_EQ(hex.text(), c.text) << c.bytes;
    }
    // One add may bring several bytes already written as text, and addByte turns a number into two
    // upper-case digits. Both go into the same image, so the blank between "01" and "AB" has to
    // come from the image and not from the caller.
    HexImage mixed;
    mixed.add(u"2C 01"_qs);
    mixed.addByte(0xAB);
    EXPECT_EQ(mixed.text(), u"2C 01 AB"_qs);
}

// An atomic array's image: a REAL element's bytes each take a blank after
// them; an integer array's last element always comes after a blank.
TEST(WriterArrayImage, LinesOfAtomicArrays)
{
    // Builds the text of element n by repeating n once for each byte of the type: INT with n = 9
    // gives "09 09", and DINT gives four such pairs. A misplaced element can then be recognised in
    // the image by its number.
    const auto bytesOf = [](const char *type, int n) {
        const int width = QString::fromLatin1(type) == u"REAL" || QString::fromLatin1(type) == u"DINT" ? 4
                          : QString::fromLatin1(type) == u"INT"                                        ? 2
                                                                                                       : 1;
        QStringList texts;
        for (int b = 0; b < width; ++b)
            texts << QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
        return texts.join(u' ');
    };
    const QString sixteen = u"01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"_qs;
    // Twenty bytes of DINT[5] leave the last element alone on the second line, where it still gets
    // its blank, after the CR LF. In DINT[8] the fifth element also starts a line but is not the
    // last, so no blank stands before it. REAL[5] has the blank at the end of the full line
    // instead, and no blank follows the very last byte.
    struct Case {
        const char *type;
        int elements;
        QString text;
    } cases[] = {
        {"DINT", 5, u"01 01 01 01 02 02 02 02 03 03 03 03 04 04 04 04\r\n 05 05 05 05"_qs},
        {"DINT", 8, u"01 01 01 01 02 02 02 02 03 03 03 03 04 04 04 04\r\n05 05 05 05 06 06 06 06 07 07 07 07 08 08 08 08"_qs},
        {"DINT", 1, u"01 01 01 01"_qs},
        {"INT", 9, u"01 01 02 02 03 03 04 04 05 05 06 06 07 07 08 08\r\n 09 09"_qs},
        {"SINT", 17, sixteen + u"\r\n 11"_qs},
        {"SINT", 16, sixteen},
        {"SINT", 1, u"01"_qs},
        {"REAL", 5, u"01 01 01 01 02 02 02 02 03 03 03 03 04 04 04 04 \r\n05 05 05 05"_qs},
        {"REAL", 4, u"01 01 01 01 02 02 02 02 03 03 03 03 04 04 04 04"_qs},
        {"REAL", 1, u"01 01 01 01"_qs},
    };
    for (const Case &c : cases) {
        ArrayImage image(QString::fromLatin1(c.type), std::size_t(c.elements));
        for (int n = 1; n <= c.elements; ++n)
            image.addElement(bytesOf(c.type, n));
        EXPECT_EQ(image.text(), c.text) << c.type << "[" << c.elements << "]";
    }
    // The line lengths the file shows.
    ArrayImage real(u"REAL"_qs, 5);
    for (int n = 1; n <= 5; ++n)
        real.addElement(bytesOf("REAL", n));
    const QStringList lines = real.text().split(CRLF);
    ASSERT_EQ(lines.size(), 2);
    // Sixteen bytes of two digits and a blank each make 48 characters. The four bytes left make 4
    // * 3 - 1 = 11, since the image ends without a blank.
    EXPECT_EQ(lines[0].size(), 48);
    EXPECT_EQ(lines[1].size(), 11);
}

TEST(WriterXmlHelpers, AttributesKeepTheirOrderAndEmptyValues)
{
    platform::xml::Document doc = NewXMLDoc();
    platform::xml::Node tag = doc.appendElement(u"Tag"_qs);
    EXPECT_TRUE(AddAttribute(tag, u"Name"_qs, u"T"_qs));
    EXPECT_TRUE(AddAttribute(tag, u"TagType"_qs, u"Base"_qs));
    // A null text must still give DataType="" in the output; leaving the attribute out would
    // change the element.
    EXPECT_TRUE(AddAttribute(tag, u"DataType"_qs, QString()));
    EXPECT_FALSE(AddAttribute(tag, u"1 bad"_qs, u"x"_qs));
    const QByteArray bytes = doc.toBytes();
    EXPECT_TRUE(bytes.contains("<Tag Name=\"T\" TagType=\"Base\" DataType=\"\"/>")) << bytes.toStdString();

    // AddAttribute reports a bad name through its return value, while XmlBuilder keeps the failure
    // and its text until asked. A writer can therefore add many attributes and check ok() once at
    // the end. The name fails because an XML name may neither start with a digit nor hold a blank.
    XmlBuilder out;
    platform::xml::Node other = doc.appendElement(u"Other"_qs);
    out.attribute(other, u"1 bad"_qs, u"x"_qs);
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.error().contains(u"1 bad")) << out.error().toStdString();
}

TEST_F(WriterTags, SingleAtomicTags)
{
    // The image has the low byte first: 1.5 is 0x3FC00000 and becomes 00 00 C0 3F, and INT -2 is
    // 0xFFFE and becomes FE FF. Texts out of range differ by type: INT 40000 is 0x9C40 and keeps
    // its sixteen bits as 40 9C, whereas SINT 1000 gives 00 and not E8, its low byte.
    struct Case {
        const char *type, *value, *style, *hex, *written;
    } cases[] = {
        {"REAL", "0", "Float", "00 00 00 00", "0.0"},
        {"REAL", "1.5", "Float", "00 00 C0 3F", "1.5"},
        // A value of its type in the tag's style, as the next open holds it.
        {"REAL", "-2", "Float", "00 00 00 C0", "-2.0"},
        {"BOOL", "", "Decimal", "00", "0"},
        {"BOOL", "1", "Decimal", "01", "1"},
        {"DINT", "16#FFFF_FFFF", "Hex", "FF FF FF FF", "16#FFFF_FFFF"},
        {"DINT", "255", "Hex", "FF 00 00 00", "16#0000_00FF"},
        {"INT", "", "Binary", "00 00", "2#0000_0000_0000_0000"},
        {"INT", "-2", "Decimal", "FE FF", "-2"},
        {"SINT", "-1", "Decimal", "FF", "-1"},
        // A text its type cannot hold, kept from the file, as it stands;
        // the image is the value it runs as.
        {"REAL", "1E+39", "Float", "00 00 00 00", "1E+39"},
        {"BOOL", "2", "Decimal", "00", "2"},
        {"SINT", "1000", "Decimal", "00", "1000"},
        {"INT", "40000", "Decimal", "40 9C", "40000"},
        {"DINT", "abc", "Decimal", "00 00 00 00", "abc"},
    };
    for (const Case &c : cases) {
        const QString type = QString::fromLatin1(c.type);
        // REAL and BOOL have writers of their own; SINT, INT and DINT share WriteIntegerTagXML,
        // which takes the width from the type.
        auto writer = type == u"REAL" ? WriteRealTagXML : type == u"BOOL" ? WriteBoolTagXML : WriteIntegerTagXML;
        const QString text = tagText(writer, type, u"X"_qs, QString::fromLatin1(c.value), QString::fromLatin1(c.style));
        // DataValue follows its opening Data tag on the same line, while the closing Data tag
        // stands on a new one.
        const QString want = CRLF + QStringLiteral("<Tag Name=\"X\" TagType=\"Base\" DataType=\"%1\" Radix=\"%2\">")
                                        .arg(type, QString::fromLatin1(c.style)) +
                             CRLF + QStringLiteral("<Data>%1</Data>").arg(QString::fromLatin1(c.hex)) + CRLF +
                             QStringLiteral("<Data Format=\"Decorated\"><DataValue DataType=\"%1\" Radix=\"%2\" "
                                            "Value=\"%3\"/>")
                                 .arg(type, QString::fromLatin1(c.style), QString::fromLatin1(c.written)) +
                             CRLF + u"</Data>"_qs + CRLF + u"</Tag>"_qs;
        EXPECT_EQ(text.toStdString(), want.toStdString()) << c.type << " " << c.value;
    }
}

TEST_F(WriterTags, IntegerTagWritesItsBitCommentsAndNeedsNoBitRows)
{
    // The bit rows supply only comments. The second has a description of blanks and yields no
    // Comment element, and the line feed inside the third is kept as it is. The image 05 00 comes
    // from the tag's own value 5, whose bit 2 has no row at all.
    addMember(1, u"Flags"_qs, u"Flags.0"_qs, u"1"_qs, {}, u"Start"_qs);
    addMember(1, u"Flags"_qs, u"Flags.1"_qs, u"0"_qs, {}, u"   "_qs);
    addMember(1, u"Flags"_qs, u"Flags.3"_qs, u"0"_qs, {}, u"Stop\nand now"_qs);
    const QString text = tagText(WriteIntegerTagXML, u"INT"_qs, u"Flags"_qs, u"5"_qs);
    EXPECT_TRUE(text.contains(u"<Comments>\r\n<Comment Operand=\".0\">\r\n<![CDATA[Start]]>\r\n</Comment>\r\n"
                              u"<Comment Operand=\".3\">\r\n<![CDATA[Stop\nand now]]>\r\n</Comment>\r\n</Comments>\r\n"
                              u"<Data>05 00</Data>"))
        << text.toStdString();

    // Without a single bit row the tag is still written, unlike an array, which needs a row for
    // each element.
    TagWriteResult result;
    const QString alone = tagText(WriteIntegerTagXML, u"DINT"_qs, u"NoBits"_qs, u"1"_qs, u"Decimal"_qs, &result);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(alone.contains(u"<Data>01 00 00 00</Data>")) << alone.toStdString();
}

TEST_F(WriterTags, ArraysTakeTheirElementsByPathAndLayTheImageSixteenBytesALine)
{
    // The tag's own value is left empty here, so the numbers in the image can come only from the
    // element rows.
    for (int i = 0; i < 5; ++i)
        addMember(1, u"D"_qs, QStringLiteral("D[%1]").arg(i), QString::number(i + 1));
    const QString d = tagText(WriteIntegerTagXML, u"DINT[5]"_qs, u"D"_qs, {});
    EXPECT_TRUE(d.contains(u"<Data>01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00\r\n 05 00 00 00</Data>"))
        << d.toStdString();
    EXPECT_TRUE(d.contains(u"<Array DataType=\"DINT\" Dimensions=\"5\" Radix=\"Decimal\">\r\n"
                           u"<Element Index=\"[0]\" Value=\"1\"/>\r\n"))
        << d.toStdString();

    // Rows stored in either subscript spelling, and out of sort order.
    const char *paths[] = {"G[1,2]", "G[0, 0]", "G[0,1]", "G[0,2]", "G[1, 0]", "G[1,1]"};
    // The value belonging to G[i,j] is i * 3 + j + 1, so the last subscript runs fastest and
    // G[1,0] holds 4. addMember numbers its rows in call order, which puts G[1,2] first; a writer
    // that took rows in stored order would begin with 6.
    const char *values[] = {"6", "1", "2", "3", "4", "5"};
    for (int i = 0; i < 6; ++i)
        addMember(1, u"G"_qs, QString::fromLatin1(paths[i]), QString::fromLatin1(values[i]));
    const QString g = tagText(WriteIntegerTagXML, u"DINT[2,3]"_qs, u"G"_qs, {});
    // The same dimensions are written in two ways: separated by a blank on the Tag element and by
    // a comma on the decorated Array.
    EXPECT_TRUE(g.contains(u"<Tag Name=\"G\" TagType=\"Base\" DataType=\"DINT\" Dimensions=\"2 3\" Radix=\"Decimal\">"));
    EXPECT_TRUE(g.contains(u"Dimensions=\"2,3\""));
    EXPECT_TRUE(g.contains(u"<Element Index=\"[0,0]\" Value=\"1\"/>\r\n<Element Index=\"[0,1]\" Value=\"2\"/>\r\n"
                           u"<Element Index=\"[0,2]\" Value=\"3\"/>\r\n<Element Index=\"[1,0]\" Value=\"4\"/>\r\n"
                           u"<Element Index=\"[1,1]\" Value=\"5\"/>\r\n<Element Index=\"[1,2]\" Value=\"6\"/>"))
        << g.toStdString();
}

TEST_F(WriterTags, EmptyElementValuesAreWrittenAsZeroWithoutChangingTheDatabase)
{
    addMember(1, u"R"_qs, u"R[0]"_qs, u"1.0"_qs);
    addMember(1, u"R"_qs, u"R[1]"_qs, {});
    const QString r = tagText(WriteRealTagXML, u"REAL[2]"_qs, u"R"_qs, {}, u"Float"_qs);
    // 1.0 is 0x3F800000, hence 00 00 80 3F; the empty second element counts as zero in the image
    // and in the decorated data.
    EXPECT_TRUE(r.contains(u"<Data>00 00 80 3F 00 00 00 00</Data>")) << r.toStdString();
    EXPECT_TRUE(r.contains(u"<Element Index=\"[1]\" Value=\"0.0\"/>")) << r.toStdString();
    // Reading the row back shows that the zero was made up for the output only and the stored
    // value is still empty.
    const auto stored = sim.conn.query(u"SELECT Value1 FROM Table01 WHERE Col1 = 'R[1]'"_qs);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored.rows[0][u"Value1"].isEmpty());

    for (int i = 0; i < 32; ++i)
        addMember(1, u"B"_qs, QStringLiteral("B[%1]").arg(i), i == 3 ? u"1"_qs : u"0"_qs);
    const QString b = tagText(WriteBoolTagXML, u"BOOL[32]"_qs, u"B"_qs, {});
    // A BOOL array gets an empty image, even though B[3] is set; its values appear only in the 32
    // decorated elements.
    EXPECT_TRUE(b.contains(u"<Data/>")) << b.toStdString();
    EXPECT_EQ(b.count(u"<Element "), 32);
    EXPECT_TRUE(b.contains(u"<Element Index=\"[31]\" Value=\"0\"/>"));
}

TEST_F(WriterTags, TagsThatCannotBeWrittenLeaveNothingAndSayWhy)
{
    // "{...}" and "?" are refused, while a text such as "abc" is written as it stands, as
    // SingleAtomicTags shows. An array fails both with no rows and with one row too few, and the
    // reason then names the first element without a row. The refusal arrives as a TagWriteResult:
    // tagText still expects the XmlBuilder to be without error.
    struct Case {
        const char *name, *type, *value, *reason;
    } cases[] = {
        {"Struct", "INT", "{...}", "is no INT"},
        {"Lost", "DINT", "?", "is no DINT"},
        {"NoRows", "DINT[4]", "", "no rows"},
        {"Short", "INT[3]", "", "Short[2] has no row"},
    };
    addMember(1, u"Short"_qs, u"Short[0]"_qs, u"1"_qs);
    addMember(1, u"Short"_qs, u"Short[1]"_qs, u"2"_qs);
    for (const Case &c : cases) {
        TagWriteResult result;
        const QString text = tagText(WriteIntegerTagXML, QString::fromLatin1(c.type), QString::fromLatin1(c.name),
                                     QString::fromLatin1(c.value), u"Decimal"_qs, &result);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.reason.contains(QString::fromLatin1(c.reason))) << result.reason.toStdString();
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
}

// An alias carries its own style, "Decimal" when it has none; an alias of a
// structure or of an array of them carries no Radix, as its target does not.
TEST_F(WriterTags, AliasTags)
{
    // The style is ignored for structures: StationData with "Decimal" still gets no Radix. An
    // empty type counts as atomic and gets "Decimal", and the dimension in CONTROL[3] does not
    // hide that its elements are structures.
    const struct {
        const char *type, *style, *radix;
    } cases[] = {
        {"BOOL", "", " Radix=\"Decimal\""},
        {"DINT", "Hex", " Radix=\"Hex\""},
        {"DINT[4]", "Binary", " Radix=\"Binary\""},
        {"", "", " Radix=\"Decimal\""},
        {"StationData", "", ""},
        {"StationData", "Decimal", ""},
        {"CONTROL[3]", "", ""},
        {"DelayOn", "", ""},
    };
    // WriteAliasTagXML takes no TagSource and tagText has no parameter for the alias target, so
    // the lambda fits the two together. It receives the arguments by value and sets AliasFor0 on
    // its own copy.
    for (const auto &c : cases)
        EXPECT_EQ(tagText([](XmlBuilder &o, platform::xml::Node t, TagRowArgs a, const TagSource &) {
                      a.AliasFor0 = u"Run"_qs;
                      return WriteAliasTagXML(o, t, a);
                  }, QString::fromLatin1(c.type), u"RunAlias"_qs, {}, QString::fromLatin1(c.style)),
                  QStringLiteral("\r\n<Tag Name=\"RunAlias\" TagType=\"Alias\"%1 AliasFor=\"Run\"/>")
                      .arg(QString::fromLatin1(c.radix)))
            << c.type << " / " << c.style;
}

// The members of a TIMER, COUNTER or CONTROL element (values by member name).
void addStructure(WriterFixture &f, int level, const QString &tag, const QString &base,
                  const std::vector<std::pair<QString, QString>> &members)
{
    // Base and tag differ only for arrays: tag "TA" with base "TA[1]" and member "PRE" gives the
    // path "TA[1].PRE" under the parent TA. Such rows go to level 2, those of a single structure
    // to level 1.
    for (const auto &[member, value] : members)
        f.addMember(level, tag, base + u'.' + member, value, u"Decimal"_qs);
}

TEST_F(WriterTags, TimerCounterAndControlImages)
{
    addStructure(*this, 1, u"T"_qs, u"T"_qs, {{u"PRE"_qs, u"1000"_qs}, {u"ACC"_qs, u"250"_qs}, {u"EN"_qs, u"1"_qs},
                                             {u"TT"_qs, u"1"_qs}, {u"DN"_qs, u"0"_qs}});
    const QString t = tagText(SetTimer, u"TIMER"_qs, u"T"_qs, {});
    // The first four bytes hold the status bits, with EN in bit 31 and TT in bit 30, so both
    // together are 0xC0000000, written 00 00 00 C0. PRE follows as 1000 = 0x3E8 and ACC as 250 =
    // 0xFA, each low byte first.
    EXPECT_EQ(t.toStdString(),
              (u"\r\n<Tag Name=\"T\" TagType=\"Base\" DataType=\"TIMER\">\r\n"
               u"<Data>00 00 00 C0 E8 03 00 00 FA 00 00 00</Data>\r\n"
               u"<Data Format=\"Decorated\"><Structure DataType=\"TIMER\">\r\n"
               u"<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"1000\"/>\r\n"
               u"<DataValueMember Name=\"ACC\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"250\"/>\r\n"
               u"<DataValueMember Name=\"EN\" DataType=\"BOOL\" Radix=\"Decimal\" Value=\"1\"/>\r\n"
               u"<DataValueMember Name=\"TT\" DataType=\"BOOL\" Radix=\"Decimal\" Value=\"1\"/>\r\n"
               u"<DataValueMember Name=\"DN\" DataType=\"BOOL\" Radix=\"Decimal\" Value=\"0\"/>\r\n"
               u"</Structure>\r\n</Data>\r\n</Tag>"_qs)
                  .toStdString());

    addStructure(*this, 1, u"C"_qs, u"C"_qs, {{u"PRE"_qs, u"5"_qs}, {u"ACC"_qs, u"2"_qs}, {u"CU"_qs, u"1"_qs}, {u"DN"_qs, u"1"_qs}});
    // CU and DN give 0xA0 in the top byte. The other status bits have no rows and count as zero,
    // so a structure does not need all of its members stored.
    EXPECT_TRUE(tagText(SetCounter, u"COUNTER"_qs, u"C"_qs, {}).contains(u"<Data>00 00 00 A0 05 00 00 00 02 00 00 00</Data>"));
    addStructure(*this, 1, u"R"_qs, u"R"_qs, {{u"LEN"_qs, u"8"_qs}, {u"EN"_qs, u"1"_qs}, {u"DN"_qs, u"1"_qs}, {u"FD"_qs, u"1"_qs}});
    EXPECT_TRUE(tagText(SetControl, u"CONTROL"_qs, u"R"_qs, {}).contains(u"<Data>00 00 00 A1 08 00 00 00 00 00 00 00</Data>"));
    addStructure(*this, 1, u"R2"_qs, u"R2"_qs, {{u"UL"_qs, u"1"_qs}, {u"IN"_qs, u"1"_qs}, {u"ER"_qs, u"True"_qs}});
    const QString r2 = tagText(SetControl, u"CONTROL"_qs, u"R2"_qs, {});
    // Three members are given but the top byte 06 has only two bits set: the text "True" sets no
    // bit for ER, while the decorated data repeats that text unchanged.
    EXPECT_TRUE(r2.contains(u"<Data>00 00 00 06 00 00 00 00 00 00 00 00</Data>")) << r2.toStdString();
    EXPECT_TRUE(r2.contains(u"Name=\"ER\" DataType=\"BOOL\" Radix=\"Decimal\" Value=\"True\""));
}

TEST_F(WriterTags, TimerArrayMembersAreMatchedByPathSoAMissingRowShiftsNothing)
{
    // Element 0 lacks its ACC row; element 2 is stored in the other spelling.
    addStructure(*this, 2, u"TA"_qs, u"TA[0]"_qs, {{u"PRE"_qs, u"100"_qs}, {u"EN"_qs, u"0"_qs}, {u"TT"_qs, u"0"_qs}, {u"DN"_qs, u"1"_qs}});
    addStructure(*this, 2, u"TA"_qs, u"TA[1]"_qs, {{u"PRE"_qs, u"200"_qs}, {u"ACC"_qs, u"50"_qs}, {u"EN"_qs, u"1"_qs},
                                                  {u"TT"_qs, u"0"_qs}, {u"DN"_qs, u"0"_qs}});
    addStructure(*this, 2, u"TA"_qs, u"TA[2]"_qs, {{u"PRE"_qs, u"16#12C"_qs}, {u"ACC"_qs, u"0"_qs}, {u"EN"_qs, u"0"_qs},
                                                  {u"TT"_qs, u"0"_qs}, {u"DN"_qs, u"0"_qs}});
    const QString t = tagText(SetTimer, u"TIMER[3]"_qs, u"TA"_qs, {});
    EXPECT_TRUE(t.contains(u"<Tag Name=\"TA\" TagType=\"Base\" DataType=\"TIMER\" Dimensions=\"3\">")) << t.toStdString();
    // Three elements of 12 bytes make 36, so the lines break inside elements: the first line ends
    // with the status of element 1 (EN, 0x80). The missing ACC is filled with four zero bytes,
    // which keeps all that follows in place. Element 2's PRE of 16#12C is 300 and becomes 2C 01,
    // although its decorated text stays hexadecimal.
    EXPECT_TRUE(t.contains(u"<Data>00 00 00 20 64 00 00 00 00 00 00 00 00 00 00 80\r\n"
                           u"C8 00 00 00 32 00 00 00 00 00 00 00 2C 01 00 00\r\n00 00 00 00</Data>"))
        << t.toStdString();
    EXPECT_TRUE(t.contains(u"<Data Format=\"Decorated\"><Array DataType=\"TIMER\" Dimensions=\"3\">\r\n"
                           u"<Element Index=\"[0]\">\r\n<Structure DataType=\"TIMER\">\r\n"
                           u"<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"100\"/>\r\n"
                           u"<DataValueMember Name=\"ACC\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>\r\n"))
        << t.toStdString();
    EXPECT_TRUE(t.contains(u"<Element Index=\"[2]\">\r\n<Structure DataType=\"TIMER\">\r\n"
                           u"<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"16#12C\"/>"));
    EXPECT_TRUE(t.endsWith(u"</Structure>\r\n</Element>\r\n</Array>\r\n</Data>\r\n</Tag>"_qs)) << t.toStdString();

    TagWriteResult result;
    // Members may be missing one by one, but an array without any row at all is refused.
    EXPECT_TRUE(tagText(SetTimer, u"TIMER[2]"_qs, u"None"_qs, {}, u"Decimal"_qs, &result).isEmpty());
    EXPECT_FALSE(result.ok);
}

TEST_F(WriterTags, ArraysBeyondSixteenBitCountsAreWrittenWhole)
{
    // 1,000 TIMERs: an image of 12,000 bytes, far past 32,767 characters.
    addMember(2, u"Many"_qs, u"Many[999].PRE"_qs, u"7"_qs, u"Decimal"_qs);
    const QString t = tagText(SetTimer, u"TIMER[1000]"_qs, u"Many"_qs, {});
    const QString image = t.section(u"<Data>"_qs, 1).section(u"</Data>"_qs, 0, 0);
    // Each byte takes two digits and a separator, less one at the end: 35,999 characters. The 749
    // line breaks are one character longer than a blank, which makes 36,748.
    EXPECT_EQ(image.size(), 12000 * 3 - 1 + 749); // 750 lines: a CR LF where a blank would be
    // The only stored row belongs to the last element, so finding its 7 here shows that the writer
    // reached element 999 and filled the others with zeros.
    EXPECT_TRUE(image.endsWith(u"00 00 00 00 07 00 00 00 00 00 00 00"_qs));
    EXPECT_EQ(t.count(u"<Element Index="), 1000);

    for (int i = 0; i < 40000; i += 1000)
        addMember(1, u"Wide"_qs, QStringLiteral("Wide[%1]").arg(i), u"1"_qs);
    TagWriteResult result;
    tagText(WriteIntegerTagXML, u"SINT[40000]"_qs, u"Wide"_qs, {}, u"Decimal"_qs, &result);
    EXPECT_FALSE(result.ok); // every element needs its row; the reason names the first without
    // The rows stand at every thousandth index, so element 0 is found and element 1 is the first
    // gap. The closing bracket keeps this from matching Wide[1000].
    EXPECT_TRUE(result.reason.contains(u"Wide[1]")) << result.reason.toStdString();
}

// A save reads each structured tag's member rows through an index, never by
// reading every row of the scope or of a level's table.
TEST_F(WriterTags, MemberRowsOfATagAreFoundThroughAnIndex)
{
    // Level 1 holds the members of single structures and level 2 those of arrays, each in its own
    // table, so both statements need an index that fits.
    for (int level = 1; level <= 2; ++level)
        expectLookupByIndex(sim.conn, memberRowsSql(level));
}

} // namespace
} // namespace varnholt::testing
