// Damaged project files: every fixture named below with each line left out
// in turn, and cut short at many points, reads to a defined end and never
// crashes.

#include "tests/support/projectfixture.h"
#include "tests/support/tempfolder.h"

#include "tests/support/scripteddialogs.h"

#include <QFile>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Every box is answered with OK; nothing else is expected.
using CountingDialogs = testsupport::AnsweringDialogs;

QByteArray readFixture(const char *name)
{
    QFile file(testing::projectFixture(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A failed read leaves an empty project; a read that succeeds has at least
// the module tags after record 0.
void expectDefinedEnd(const ReadStatus &status, const Simulator &sim, int boxesShown)
{
    if (!status) {
        EXPECT_GE(boxesShown, 1);
        EXPECT_EQ(sim.ProgData.size(), 1u);
        EXPECT_EQ(sim.TagStaging.size(), 1u);
    } else {
        EXPECT_TRUE(sim.TagStaging.TagData[0].Name.isEmpty());
        EXPECT_GE(sim.TagStaging.size(), 16u);
        EXPECT_FALSE(sim.ProgData.empty());
    }
}

TEST(DamagedFiles, EachLineLeftOutAndEveryCutEndDefined)
{
    testsupport::TempFolder folder;
    // The fixtures, and the shapes the open refuses, completes, or whose
    // values a save once lost without a word: a damaged copy of one is
    // refused or opened whole like any other file.
    for (const char *name :
         {"minimal.V5X", "tags.V5X", "tasks.L5X", "keeps/nested_type_arrays.V5X", "keeps/long_member_names.V5X",
          "keeps/long_tag_name.V5X", "keeps/local_tags_without_data.V5X", "keeps/member_of_unknown_type.V5X",
          "keeps/tag_of_unread_instruction.V5X", "keeps/nested_struct_arrays.V5X", "keeps/partial_struct_arrays.V5X",
          "keeps/unknown_type_array.V5X", "keeps/real_limits.V5X", "keeps/ascii_radix.V5X",
          "keeps/alias_descriptions.V5X", "keeps/description_in_data.V5X", "malformed/duplicated_sections.V5X",
          "malformed/comments_and_nameless_tags.V5X"}) {
        const QByteArray whole = readFixture(name);
        const QList<QByteArray> lines = whole.split('\n');
        std::vector<QByteArray> variants;
        for (qsizetype skip = 0; skip < lines.size(); ++skip) {
            QByteArray v;
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (i != skip)
                    v += lines[i] + '\n';
            variants.push_back(v);
        }
        for (qsizetype cut = 0; cut < whole.size(); cut += 211)
            variants.push_back(whole.left(cut));
        for (std::size_t i = 0; i < variants.size(); ++i) {
            SCOPED_TRACE(std::string(name) + " variant " + std::to_string(i));
            CountingDialogs dialogs;
            testing::ProjectReadFixture f;
            const QString path = folder.writeFile(QStringLiteral("Damaged.V5X"), variants[i]);
            const ReadStatus status = ReadProjectSections(f.ctx, path);
            expectDefinedEnd(status, f.sim, int(dialogs.boxes.size()));
        }
    }
}

} // namespace
} // namespace varnholt
