// The local tags of an instance read back from its plain data: the places of
// the values come from the image builder, so every value type lands where
// the save put it, and only an image of the instance's own length is read.

#include "simulator/aoi/localtagsread.h"

#include "simulator/aoi/aoiimage.h"
#include "tests/simulator/aoi/aoiimagefixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace imagefixture;
using namespace varnholt::aoi;

TEST(ImageBytes, ReadsTheFilesImageTextOnly)
{
    const struct {
        const char *text;
        std::optional<std::vector<std::uint8_t>> bytes;
    } cases[] = {
        {"05 00 FF", std::vector<std::uint8_t>{5, 0, 255}},
        {"05 00\r\nE8 03", std::vector<std::uint8_t>{5, 0, 0xE8, 3}},
        // The layouts of atomic arrays: a blank before a line end, or after it.
        {"05 00 \r\nE8 03", std::vector<std::uint8_t>{5, 0, 0xE8, 3}},
        {"05 00\r\n E8", std::vector<std::uint8_t>{5, 0, 0xE8}},
        {"", std::vector<std::uint8_t>{}},
        {"5 00", std::nullopt},
        {"0G", std::nullopt},
        {"100", std::nullopt},
        {"+5", std::nullopt},
        {"05,00", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(imageBytes(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

// An instance "Tag" of A with single local tags of every value type, its
// records named by their paths below the tag as the open names them.
struct Instance {
    TypeTables types;
    TextTable<23> props{1};
    TextTable<15> tags{1};

    Instance()
    {
        defineAOI(types, "A", {par("A", "P", "DINT", "4")},
                  {local("A", "S", "SINT", "1"), local("A", "I", "INT", "2"), local("A", "B", "BOOL", "0"),
                   local("A", "R", "REAL", "0.5"), local("A", "D", "DINT", "3"), local("A", "C", "BOOL", "1")});
        Records r;
        r.add(types, "A", "Tag");
        props = r.props;
        tags = r.tags;
        for (std::size_t i = 1; i < tags.size(); ++i)
            tags[i][instfield::Path] = u"Tag."_qs + tags[i][instfield::Path];
        props.push_back({});
        tags.push_back({});
    }
    QString value(const char *name) const
    {
        for (const auto &row : tags)
            if (row[instfield::Path] == u"Tag."_qs + s(name))
                return row[instfield::Value];
        return u"<none>"_qs;
    }
    void set(const char *name, const char *v)
    {
        for (auto &row : tags)
            if (row[instfield::Path] == u"Tag."_qs + s(name))
                row[instfield::Value] = s(v);
    }
    std::vector<std::uint8_t> image() const
    {
        ImageBuilder builder(types);
        const InstanceRecords records(props, tags);
        const std::optional<ImageResult> built = builder.instance(records, u"A"_qs, u"Tag"_qs);
        EXPECT_TRUE(built && built->ok());
        return built ? built->bytes : std::vector<std::uint8_t>{};
    }
};

TEST(LocalTagsRead, EveryValueTypeComesBackFromTheImage)
{
    Instance in;
    const struct {
        const char *name, *saved, *read;
    } values[] = {{"S", "-100", "-100"}, {"I", "-30000", "-30000"}, {"B", "1", "1"},
                  {"R", "-2.5", "-2.5"}, {"D", "16#7FFF_FFFF", "2147483647"}, {"C", "0", "0"}};
    for (const auto &v : values)
        in.set(v.name, v.saved);
    const std::vector<std::uint8_t> image = in.image();
    const TextTable<15> saved = in.tags;

    Instance back; // the definition's values, as a read leaves them
    LocalTagsReader reader(back.types, back.props, back.tags);
    EXPECT_EQ(reader.read(u"A"_qs, u"Tag"_qs, image), 6u);
    for (const auto &v : values)
        EXPECT_EQ(back.value(v.name).toStdString(), v.read) << v.name;
    EXPECT_EQ(back.image(), image);

    // A record that already holds the image's number keeps its text.
    LocalTagsReader again(in.types, in.props, in.tags);
    EXPECT_EQ(again.read(u"A"_qs, u"Tag"_qs, image), 0u);
    EXPECT_TRUE(in.tags == saved);
}

TEST(LocalTagsRead, AnImageOfAnotherLengthOrNoRecordsChangeNothing)
{
    Instance in;
    in.set("D", "77");
    std::vector<std::uint8_t> image = in.image();
    Instance back;
    const TextTable<15> before = back.tags;
    LocalTagsReader reader(back.types, back.props, back.tags);
    image.push_back(0);
    EXPECT_EQ(reader.read(u"A"_qs, u"Tag"_qs, image), 0u);
    image.resize(image.size() - 5);
    EXPECT_EQ(reader.read(u"A"_qs, u"Tag"_qs, image), 0u);
    EXPECT_EQ(reader.read(u"A"_qs, u"Other"_qs, in.image()), 0u);
    EXPECT_TRUE(back.tags == before);
}

// Two instances T1 and t2 of B, whose local DINT[3] and BOOL are 0 by
// default, their records named by paths as the open names them; t2's local
// tags in another order.
struct TwoInstances {
    TypeTables types;
    TextTable<23> props{1};
    TextTable<15> tags{1};

    TwoInstances()
    {
        defineAOI(types, "B", {par("B", "P", "DINT", "0")},
                  {local("B", "Buf", "DINT", "", "3"), element("[0]"), element("[1]"), element("[2]"),
                   local("B", "Z", "BOOL", "0")});
        Records r;
        r.add(types, "B", "T1");
        r.add(types, "B", "t2");
        props = r.props;
        tags = r.tags;
        std::rotate(tags.end() - 5, tags.end() - 1, tags.end()); // t2's Z before its Buf
        QString instance, base;
        for (std::size_t i = 1; i < tags.size(); ++i) {
            varnholt::TextRow<15> &row = tags[i];
            if (!row[instfield::Aoi].isEmpty()) {
                instance = row[instfield::Instance] + u'.';
                base = row[instfield::Path];
                row[instfield::Path] = instance + base;
            } else {
                row[instfield::DataType] = u"DINT"_qs;
                row[instfield::Path] = instance + base + row[instfield::Index];
            }
        }
        props.push_back({});
        tags.push_back({});
    }
    void set(const QString &path, const char *v)
    {
        for (auto &row : tags)
            if (row[instfield::Path] == path)
                row[instfield::Value] = s(v);
    }
    QString value(const QString &path) const
    {
        for (const auto &row : tags)
            if (row[instfield::Path] == path)
                return row[instfield::Value];
        return u"<none>"_qs;
    }
    std::vector<std::uint8_t> image(const char *tag) const
    {
        ImageBuilder builder(types);
        const InstanceRecords records(props, tags);
        const std::optional<ImageResult> built = builder.instance(records, u"B"_qs, s(tag));
        EXPECT_TRUE(built && built->ok()) << tag;
        return built ? built->bytes : std::vector<std::uint8_t>{};
    }
};

// Each instance is placed from its own rows, whether they stand in the
// first's order or in another.
TEST(LocalTagsRead, EveryInstanceOfAnInstructionTakesItsOwnValues)
{
    const struct {
        QString path;
        const char *saved;
    } values[] = {{u"T1.Buf[0]"_qs, "5"}, {u"T1.Buf[1]"_qs, "6"}, {u"T1.Buf[2]"_qs, "-7"}, {u"T1.Z"_qs, "1"},
                  {u"t2.Buf[0]"_qs, "-1"}, {u"t2.Buf[1]"_qs, "0"}, {u"t2.Buf[2]"_qs, "9"}, {u"t2.Z"_qs, "0"}};
    TwoInstances saved;
    for (const auto &v : values)
        saved.set(v.path, v.saved);

    TwoInstances back; // every value at its default of 0, as the open leaves them
    LocalTagsReader reader(back.types, back.props, back.tags);
    EXPECT_EQ(reader.read(u"B"_qs, u"T1"_qs, saved.image("T1")), 4u);
    EXPECT_EQ(reader.read(u"B"_qs, u"t2"_qs, saved.image("t2")), 2u);
    for (const auto &v : values)
        EXPECT_EQ(back.value(v.path).toStdString(), v.saved) << v.path.toStdString();
}

// The walk that images an instance names where each value it took from a
// local-tag record lies: a new value in that record alone changes the
// image there and nowhere else, and every value record is named once.
TEST(LocalTagsRead, TheImagesWalkNamesEachRecordsPlace)
{
    const auto check = [](const TypeTables &types, const TextTable<23> &props, const TextTable<15> &tags,
                          const QString &aoi, const QString &tag, std::size_t expected) {
        ImageBuilder builder(types);
        const InstanceRecords records(props, tags);
        ValuePlaces places;
        const std::optional<ImageResult> built = builder.instance(records, aoi, tag, {}, &places);
        ASSERT_TRUE(built && built->ok());
        EXPECT_EQ(places.size(), expected) << tag.toStdString();
        for (const auto &[row, at] : places) {
            ASSERT_LT(row, tags.size());
            TextTable<15> changed = tags;
            QString &v = changed[row][instfield::Value];
            const QString &type = tags[row][instfield::DataType];
            v = type == u"BOOL" ? (v == u"1" ? u"0"_qs : u"1"_qs) : type == u"REAL" ? u"-1.0"_qs : u"-1"_qs;
            const InstanceRecords changedRecords(props, changed);
            const std::optional<ImageResult> other = builder.instance(changedRecords, aoi, tag);
            ASSERT_TRUE(other && other->ok() && other->bytes.size() == built->bytes.size());
            const std::string where = tags[row][instfield::Path].toStdString();
            bool any = false;
            for (std::size_t b = 0; b < built->bytes.size(); ++b) {
                const unsigned diff = unsigned(built->bytes[b] ^ other->bytes[b]);
                if (diff == 0)
                    continue;
                any = true;
                if (at.bit >= 0)
                    EXPECT_TRUE(b == at.offset && diff == (1u << at.bit)) << where << " byte " << b;
                else
                    EXPECT_TRUE(b >= at.offset && b < at.offset + std::size_t(at.width)) << where << " byte " << b;
            }
            EXPECT_TRUE(any) << where;
            EXPECT_EQ(at.real, type == u"REAL") << where;
        }
    };
    const Instance one; // the BOOL field, packed SINT and INT, a REAL and a DINT
    check(one.types, one.props, one.tags, u"A"_qs, u"Tag"_qs, 6);
    const TwoInstances two; // array elements, the second instance's rows in another order
    check(two.types, two.props, two.tags, u"B"_qs, u"T1"_qs, 4);
    check(two.types, two.props, two.tags, u"B"_qs, u"t2"_qs, 4);
}

} // namespace
