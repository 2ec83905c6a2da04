// A staging record's rare texts read back exactly as they were set (a null
// text stays null, an empty one empty), copies are their own, and an element
// record, which sets none of them, takes at most two thirds of what a record
// of plain texts took.

#include "simulator/state/stagingrecords.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(RareText, ReadsBackWhatWasSet)
{
    struct Case {
        const char *name;
        QString set;
        bool null;
        bool empty;
    };
    for (const Case &c : {Case{"never set", QString(), true, true}, Case{"empty", QStringLiteral(""), false, true},
                          Case{"a text", QStringLiteral("Alias"), false, false}}) {
        SCOPED_TRACE(c.name);
        RareText text;
        text = c.set;
        EXPECT_EQ(text.isNull(), c.null);
        EXPECT_EQ(text.isEmpty(), c.empty);
        EXPECT_EQ(text.get().isNull(), c.set.isNull());
        EXPECT_EQ(text.get(), c.set);
        EXPECT_TRUE(text == c.set);
        EXPECT_FALSE(text != c.set);
        const RareText copy = text;
        EXPECT_EQ(copy.isNull(), c.null);
        EXPECT_EQ(copy.get(), c.set);
    }
}

TEST(RareText, CopiesAndAppendsAreItsOwn)
{
    RareText a = QStringLiteral("`%`#");
    RareText b = a;
    b += QStringLiteral("x");
    EXPECT_EQ(a.get(), u"`%`#");
    EXPECT_EQ(b.get(), u"`%`#x");
    a = QString();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.get(), u"`%`#x");
    RareText c;
    c += QStringLiteral("y");
    EXPECT_EQ(c.get(), u"y");
}

TEST(StagingRecords, AnElementRecordStaysSmall)
{
    // A record of plain texts: 13 and 14 of them and the comment pairs.
    constexpr std::size_t kPlainTexts = (13 + 14) * sizeof(QString) + sizeof(std::vector<std::pair<QString, QString>>);
    EXPECT_LT(sizeof(TagDataRecord) + sizeof(TagData2Record), kPlainTexts * 2 / 3);
}

} // namespace
} // namespace varnholt
