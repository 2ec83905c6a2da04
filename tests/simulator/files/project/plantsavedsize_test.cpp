// The open's count of what a save writes of a plant-like ladder (BOOL, DINT
// and TIMER tags with values, a rung each) is what the save writes, near to
// the byte: a plant the open takes is one its save writes within the file
// cap, and one whose save would pass the cap is refused at the open with the
// reason.

#include "tests/simulator/files/project/roundtripfixture.h"
#include "bench/plantproject.h"
#include "platform/xml/xmldocument.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/typetables/savedsize.h"

#include <QFile>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

class PlantSavedSize : public ProjectRoundTrip {
protected:
    PlantSavedSize() : ProjectRoundTrip(QStringLiteral("Plant"), kNow) {}

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return f.fileName();
    }

    // What the open counts a save of the opened project p would write.
    static std::int64_t counted(RoundTripProject &p)
    {
        SavedTagBytes saved(p.sim.Types);
        std::int64_t total = kSavedFrameBytes + savedRungBytes(p.sim.ProgData, p.sim.Types) + saved.definitionsAtLeast();
        for (const RuleTag &t : stagedRuleTags(p.sim.TagStaging))
            total += savedRuleTagBytes(saved, t);
        return total;
    }

    void openPlantAtTheCap(int rungs, bool taken);
};

// The count of plants of the benchmarks' mixes, in one routine or several,
// with comments or without, is within a thousandth of the file the save
// writes either way: a file that fits is not refused, and one that does not
// is not let in.
TEST_F(PlantSavedSize, TheCountIsWhatTheSaveWrites)
{
    struct Case {
        const char *what;
        int tagSets;
        std::vector<benchplant::PlantRoutine> routines;
        benchplant::RungMaker make;
    } cases[] = {
        {"running plant, one routine", 400, {{"MainRoutine", 400}}, benchplant::runningRung},
        {"drawing plant, three routines", 150, {{"MainRoutine", 150}, {"Stations", 120}, {"Alarms", 30}},
         benchplant::drawingRung},
        {"rungs without comments", 60, {{"MainRoutine", 1200}}, [](int i) {
             return benchplant::PlantRung{benchplant::drawingRung(i % 60).text, QByteArray()};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RoundTripProject p;
        open(p, write(QStringLiteral("Plant.V5X"), benchplant::plantProjectXml(c.tagSets, c.routines, c.make)));
        const std::int64_t count = counted(p);
        const std::int64_t written = save(p, QStringLiteral("Saved.V5X")).size();
        EXPECT_LE(count - written, written / 1000) << count << " counted of " << written << " written";
        EXPECT_LE(written - count, written / 1000) << count << " counted of " << written << " written";
    }
}

// Plants at the cap: whenever the open takes one, its save writes it within
// the cap (11,310 rungs, their save 26 kB under it); one of 25 rungs more is
// refused at the open with the reason. Two cases, each a whole plant read
// (and saved) under the sanitizers, so they run side by side.
void PlantSavedSize::openPlantAtTheCap(int rungs, bool taken)
{
    const qint64 cap = platform::xml::kMaxFileBytes;
    const QString path = write(QStringLiteral("Plant%1.V5X").arg(rungs),
                               benchplant::plantProjectXml(rungs, {{"MainRoutine", rungs}}, benchplant::runningRung));
    RoundTripProject p;
    if (!taken)
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file"));
    const ReadStatus status = ReadProjectSections(p.ctx, path);
    EXPECT_EQ(status.ok, taken) << status.error.toStdString();
    if (!status.ok) {
        EXPECT_TRUE(status.error.contains(u"Saved, this project would take at least "_qs)) << status.error.toStdString();
        EXPECT_TRUE(status.error.contains(u"and a project file larger than "_qs + QString::number(cap)
                                          + u" bytes cannot be opened again"_qs))
            << status.error.toStdString();
        return;
    }
    ProjectComponentWriters components;
    ProjectWriteContext ctx{p.sim, components, kNow};
    const QString savedPath = folder.filePath(QStringLiteral("Saved%1.V5X").arg(rungs));
    const WriteStatus saved = WriteProjectXML(ctx, savedPath);
    EXPECT_TRUE(saved.ok) << "the open took a plant its save refuses: " << saved.error.toStdString();
    EXPECT_LE(QFile(savedPath).size(), cap);
}

TEST_F(PlantSavedSize, APlantTheOpenTakesAtTheCapIsOneItsSaveWrites) { openPlantAtTheCap(11310, true); }

TEST_F(PlantSavedSize, APlantOfMoreRungsIsRefusedAtTheOpenWithTheReason) { openPlantAtTheCap(11335, false); }

} // namespace
} // namespace varnholt::testing
