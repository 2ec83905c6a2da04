// An instruction tag's records (the values of its parameters and local tags)
// are kept under its name for the whole project: the plant with the
// controller's instance DelayOn_1 never gets a program tag of an instruction
// type of that name, by Paste, New Tag, a rename or the open of a file, so the
// controller instance's values stay its own.

#include "simulator/aoi/aoiprops.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/tagrename.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;

const QString kProg = QStringLiteral("MainProgram");
const QString kClash =
    QStringLiteral("The tag 'DelayOn_1' of the program 'MainProgram' is of the Add-On Instruction 'DelayOn', and the "
                   "tag 'DelayOn_1' of the controller is of an Add-On Instruction with that name");

QString plantPath()
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/aoi/delayon_plant.V5X"));
}

struct Plant {
    Simulator sim;
    std::unique_ptr<ProjectReadServices> services;
    aoi::AOIRecords records{sim};

    ReadStatus open(const QString &path)
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
        services = std::make_unique<ProjectReadServices>(sim);
        return ReadProjectSections(services->context(), path);
    }

    // The instance's records: its parameters' and local tags' values.
    QStringList recordsOf(const QString &instance) const
    {
        QStringList out;
        for (const auto &r : sim.AOIProps)
            if (r[propfield::Instance] == instance)
                out << QStringLiteral("par %1 %2 %3 = %4")
                           .arg(r[propfield::Aoi], r[propfield::Index], r[propfield::Member], r[propfield::Value]);
        for (const auto &r : sim.AOIInstanceTags)
            if (r[instfield::Instance] == instance)
                out << QStringLiteral("local %1 %2 %3 %4 = %5")
                           .arg(r[instfield::Aoi], r[instfield::Index], r[instfield::Block], r[instfield::Path],
                                r[instfield::Value]);
        return out;
    }

    std::int64_t tagsNamed(const QString &name, const QString &scope)
    {
        const auto r = sim.conn.query(QStringLiteral("SELECT COUNT(*) FROM Table00 WHERE Tagname = ? AND ProgName0 = ?"),
                                      {name, scope});
        return r.rows.empty() ? -1 : r.rows.front().at(0).toLongLong();
    }
};

// Edit Tags, Copy of the controller's DelayOn_1, the scope MainProgram
// picked, Paste: the pasted instance gets the next free name and records of
// its own with the copied values; the controller's instance keeps its own.
TEST(InstanceNames, ACopiedInstancePastedIntoAProgramGetsANameOfItsOwn)
{
    testsupport::ScriptedDialogs dialogs;
    Plant p;
    const ReadStatus read = p.open(plantPath());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // A value of the controller instance's own, told apart from a default.
    bool changed = false;
    for (auto &r : p.sim.AOIProps)
        if (r[propfield::Instance] == u"DelayOn_1" && !r[propfield::Member].isEmpty() && !changed) {
            r[propfield::Value] = QStringLiteral("7");
            changed = true;
        }
    ASSERT_TRUE(changed);
    const QStringList before = p.recordsOf(QStringLiteral("DelayOn_1"));
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(CopyTag(p.sim, QStringLiteral("DelayOn_1"), nullptr));
    p.sim.ProgTagsVisible = kProg;
    const PasteResult pasted = PasteTag(p.sim, p.records, nullptr);
    ASSERT_TRUE(pasted.status.ok) << pasted.status.error.toStdString();
    EXPECT_EQ(pasted.pasted, u"DelayOn_11");
    EXPECT_EQ(p.tagsNamed(QStringLiteral("DelayOn_1"), kProg), 0);
    EXPECT_EQ(p.tagsNamed(QStringLiteral("DelayOn_11"), kProg), 1);
    EXPECT_EQ(p.recordsOf(QStringLiteral("DelayOn_1")), before);
    const QStringList copied = p.recordsOf(QStringLiteral("DelayOn_11"));
    // The copy's parameter and local tag records with the copied values (the
    // open's row of the instance itself, without a member, is not copied).
    QStringList expected;
    for (const QString &line : before)
        if (!line.startsWith(u"par DelayOn   ="))
            expected << QString(line).replace(u"DelayOn_1."_s, u"DelayOn_11."_s);
    EXPECT_EQ(copied, expected);

    // A DINT of that name may be in the program: only instances share records.
    p.sim.ProgTagsVisible = kControllerScope;
    ASSERT_TRUE(CopyTag(p.sim, QStringLiteral("Parts1"), nullptr));
    p.sim.ProgTagsVisible = kProg;
    const PasteResult dint = PasteTag(p.sim, p.records, nullptr);
    ASSERT_TRUE(dint.status.ok) << dint.status.error.toStdString();
    EXPECT_EQ(dint.pasted, u"Parts1");
}

// New Tag in MainProgram under the controller instance's name, and a rename
// of a program instance to it: an instance is refused with the reason, and
// nothing of the controller's instance changes; a DINT of the name is made.
TEST(InstanceNames, NewTagInAProgramRefusesAnInstanceNamedLikeTheControllers)
{
    testsupport::ScriptedDialogs dialogs;
    Plant p;
    const ReadStatus read = p.open(plantPath());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const QStringList before = p.recordsOf(QStringLiteral("DelayOn_1"));
    dialogs.expectBoxContaining(QStringLiteral("New Tag"), kClash);
    TagCommitRequest request;
    request.name = QStringLiteral("DelayOn_1");
    request.dataType = QStringLiteral("DelayOn");
    request.scope = kProg;
    const TagCommitResult made = CommitTag(p.sim, request, p.records, nullptr);
    EXPECT_FALSE(made.status.ok);
    EXPECT_TRUE(made.FailedToSet);
    EXPECT_EQ(p.tagsNamed(QStringLiteral("DelayOn_1"), kProg), 0);
    EXPECT_EQ(p.recordsOf(QStringLiteral("DelayOn_1")), before);

    // A program instance of its own name renamed to the controller's: refused
    // with the reason (as Edit Tags and Properties show it), its name kept.
    request.name = QStringLiteral("Stage1");
    request.dataType = QStringLiteral("DelayOn");
    ASSERT_TRUE(CommitTag(p.sim, request, p.records, nullptr).status.ok);
    const platform::db::Status renamed =
        RenTag(p.sim, kProg, QStringLiteral("Stage1"), QStringLiteral("delayon_1"));
    EXPECT_FALSE(renamed.ok);
    EXPECT_TRUE(renamed.error.contains(u"The tag 'delayon_1' of the program 'MainProgram' is of the Add-On Instruction "
                                       u"'DelayOn', and the tag 'DelayOn_1' of the controller"))
        << renamed.error.toStdString();
    EXPECT_EQ(p.tagsNamed(QStringLiteral("Stage1"), kProg), 1);
    EXPECT_EQ(p.recordsOf(QStringLiteral("DelayOn_1")), before);

    request.name = QStringLiteral("DelayOn_1");
    request.dataType = QStringLiteral("DINT");
    const TagCommitResult dint = CommitTag(p.sim, request, p.records, nullptr);
    EXPECT_TRUE(dint.status.ok) << dint.status.error.toStdString();
    EXPECT_EQ(p.tagsNamed(QStringLiteral("DelayOn_1"), kProg), 1);
}

// A file whose MainProgram holds an instance DelayOn_1 beside the
// controller's is refused with the reason, as the rule's other refusals are.
TEST(InstanceNames, AFileWithAnInstanceOfOneNameInTwoScopesIsRefused)
{
    QFile in(plantPath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    const QByteArray programTags = "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" "
                                   "Disabled=\"false\">\n<Tags/>";
    ASSERT_TRUE(bytes.contains(programTags));
    bytes.replace(programTags,
                  "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" "
                  "Disabled=\"false\">\n<Tags>\n<Tag Name=\"DelayOn_1\" TagType=\"Base\" DataType=\"DelayOn\"/>\n"
                  "</Tags>");
    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining(platform::kAppTitle, kClash);
    Plant p;
    const ReadStatus read = p.open(folder.writeFile(QStringLiteral("Both.V5X"), bytes));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains(kClash)) << read.error.toStdString();
}

} // namespace
} // namespace varnholt
