#include "guides/make/guidesource.h"

#include <gtest/gtest.h>

namespace {

using guides::Block;
using guides::readGuideSource;

TEST(GuideSource, ReadsChaptersSectionsAndEveryKindOfBlock)
{
    const guides::SourceRead read = readGuideSource(
        "title: A Guide\n"
        "<!-- a remark\n"
        "over two lines -->\n"
        "# First chapter\n"
        "A paragraph that goes\n"
        "on over a second line.\n"
        "\n"
        "- one\n"
        "- two\n"
        "  and its second line\n"
        "1. step one\n"
        "2. step two\n"
        "![The window](screen:window)\n"
        "## instruction TON\n"
        "```rung A timer\n"
        "tag: Delay TIMER 1000\n"
        "set: Local:1:I.Data.0 1\n"
        "at: 200 Local:1:I.Data.0 0\n"
        "run: 1500\n"
        "comment: Wait\n"
        "XIC(Local:1:I.Data.0)TON(Delay,1000,0);\n"
        "routine: Sub\n"
        "NOP();\n"
        "```\n"
        "@notrun\n",
        "g.md");
    ASSERT_TRUE(read.ok()) << read.faults.join(u'\n').toStdString();
    const guides::GuideSource &g = read.guide;
    EXPECT_EQ(g.title, "A Guide");
    ASSERT_EQ(g.sections.size(), 2u);
    EXPECT_EQ(g.sections[0].title, "First chapter");
    EXPECT_EQ(g.sections[0].level, 1);
    const std::vector<Block> &first = g.sections[0].blocks;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].kind, Block::Kind::Paragraph);
    EXPECT_EQ(first[0].items, QStringList({"A paragraph that goes on over a second line."}));
    EXPECT_EQ(first[1].kind, Block::Kind::Bullets);
    EXPECT_EQ(first[1].items, QStringList({"one", "two and its second line"}));
    EXPECT_EQ(first[2].kind, Block::Kind::Steps);
    EXPECT_EQ(first[2].items, QStringList({"step one", "step two"}));
    EXPECT_EQ(first[3].picture, "window");
    EXPECT_EQ(first[3].caption, "The window");

    const guides::Section &timer = g.sections[1];
    EXPECT_EQ(timer.mnemonic, "TON");
    EXPECT_EQ(timer.level, 2);
    ASSERT_EQ(timer.blocks.size(), 2u);
    const guides::RungExample &rung = timer.blocks[0].rung;
    EXPECT_EQ(rung.caption, "A timer");
    ASSERT_EQ(rung.tags.size(), 1u);
    EXPECT_EQ(rung.tags[0].type, "TIMER");
    EXPECT_EQ(rung.tags[0].value, "1000");
    ASSERT_EQ(rung.events.size(), 2u);
    EXPECT_EQ(rung.events[1].atMs, 200);
    EXPECT_EQ(rung.events[1].value, "0");
    EXPECT_EQ(rung.runMs, 1500);
    ASSERT_EQ(rung.rungs.size(), 2u);
    EXPECT_EQ(rung.rungs[0].comment, "Wait");
    EXPECT_EQ(rung.rungs[0].routine, "");
    EXPECT_EQ(rung.rungs[1].routine, "Sub");
    EXPECT_EQ(timer.blocks[1].kind, Block::Kind::NotRun);
}

TEST(GuideSource, NamesEachMalformedLineWhereItStands)
{
    const struct {
        const char *name;
        const char *text;
        const char *fault;
    } cases[] = {
        {"no title", "# A\ntext\n", "g.md: the guide has no title line"},
        {"text before a chapter", "title: T\ntext\n", "g.md:2: text before the first chapter"},
        {"a picture not written as one", "title: T\n# A\n![x](window.png)\n",
         "g.md:3: a picture is written ![caption](screen:<name>)"},
        {"a fence of another kind", "title: T\n# A\n```cpp\nNOP();\n```\n",
         "g.md:3: a fenced block of the guides is a rung block"},
        {"a line a rung block does not know", "title: T\n# A\n```rung R\nwire: x\nNOP();\n```\n",
         "g.md:4: \"wire: x\" is no line of a rung block"},
        {"times out of order", "title: T\n# A\n```rung R\nat: 300 A 1\nat: 100 A 0\nNOP();\n```\n",
         "g.md:5: \"at: 100 A 0\" is no line of a rung block"},
        {"a rung block without a rung", "title: T\n# A\n```rung R\ntag: A BOOL\n```\n",
         "g.md:3: the rung block holds no rung"},
        {"a rung block without a caption", "title: T\n# A\n```rung\nNOP();\n```\n",
         "g.md:3: the rung block has no caption"},
        {"a rung block not closed", "title: T\n# A\n```rung R\nNOP();\n", "g.md:3: the rung block is not closed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const guides::SourceRead read = readGuideSource(QString::fromUtf8(c.text), "g.md");
        ASSERT_FALSE(read.ok());
        EXPECT_TRUE(read.faults.first().startsWith(QString::fromUtf8(c.fault))) << read.faults.join(u'\n').toStdString();
    }
}

} // namespace
