// The project a student builds with a user-defined type and an Add-On
// Instruction called on two instances, opened as the open command opens it,
// saved and opened again: nothing the student has changes (the tables of
// types, instructions, programs and instances, the tag database and the
// values the scan starts from), and a second save is the first byte for byte.

#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <memory>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

// Both saves are stamped with this one time, so the clock can't make their bytes differ.
const QDateTime kWhen(QDate(2026, 12, 18), QTime(8, 0, 0));

// One project in a simulator and in-memory database of its own, so the original and the reopened
// project share no state when they are compared. services is built on sim and declared after it,
// so it is destroyed first.
struct Opened {
    Simulator sim;
    std::unique_ptr<ProjectReadServices> services;

    // A constructor can't hold ASSERT macros, so a failed step is recorded and the rest still
    // runs.
    explicit Opened(const QString &path)
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        EXPECT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const ReadStatus read = ReadProjectSections(services->context(), path);
        EXPECT_TRUE(read.ok) << read.error.toStdString();
    }

    QByteArray save(const QString &path)
    {
        ProjectComponentWriters components;
        // The same name goes into both saves although the files are called first and second; a
        // name taken from the path would make the bytes differ.
        sim.ProjectName = QStringLiteral("DelayOnPlant");
        ProjectWriteContext ctx{sim, components, kWhen};
        const WriteStatus status = WriteProjectXML(ctx, path);
        EXPECT_TRUE(status.ok) << status.error.toStdString();
        // The component writers collect their problems apart from the status, so both are checked.
        EXPECT_TRUE(components.problems().isEmpty()) << components.problems().join(u'\n').toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // What the student has of the project, one line per row or value.
    QStringList what(const char *table) const
    {
        const QString name = QLatin1String(table);
        if (name == u"ProgData")
            return dumpTable(sim.ProgData);
        if (name == u"UDTData")
            return dumpTable(sim.Types.UDTData);
        if (name == u"AOIDefns")
            return dumpTable(sim.Types.AOIDefns);
        if (name == u"AOIPars")
            return dumpTable(sim.Types.AOIPars);
        if (name == u"AOITags")
            return dumpTable(sim.Types.AOITags);
        if (name == u"AOIRouts")
            return dumpTable(sim.Types.AOIRouts);
        if (name == u"AOIProps")
            return dumpTable(sim.AOIProps);
        if (name == u"AOIInstanceTags")
            return dumpTable(sim.AOIInstanceTags);
        if (name == u"values")
            return values();
        // A table added to the test's list needs its branch above: an unknown name gives an empty
        // list for both projects, and those compare equal.
        return {};
    }

    QStringList values() const
    {
        const TagTables &t = sim.Tags;
        QStringList lines;
        // Entries without a name are skipped. The scope is part of the line, so equal names in two
        // scopes stay apart: a BOOL Run of scope Main holding 1 reads "BOOL Main Run = 1".
        const auto list = [&lines](const char *type, const auto &entries, auto text) {
            for (int i = 0; i < entries.size(); ++i)
                if (!entries[i].Name.isEmpty())
                    lines << QStringLiteral("%1 %2 %3 = %4")
                                 .arg(QLatin1String(type), entries[i].Scope, entries[i].Name, text(entries[i].Value));
        };
        // A REAL comes out with six significant digits, so 0.1234567 and 0.1234568 both read
        // 0.123457 and count as equal.
        const auto number = [](auto v) { return QString::number(v); };
        list("BOOL", t.BoolValues, number);
        list("SINT", t.SintValues, number);
        list("INT", t.IntValues, number);
        list("DINT", t.DintValues, number);
        list("REAL", t.RealValues, number);
        list("type", t.ListOfDTs, [](const QString &v) { return v; });
        // Preset and accumulated value share a line: 300 and 0 end it with "= 300/0".
        for (const TimerRecord &r : t.TimerT4.records)
            if (!r.Name.isEmpty())
                lines << QStringLiteral("TIMER %1 %2 = %3/%4").arg(r.Scope, r.Name).arg(r.PRE).arg(r.ACC);
        // The entry at index 0 is not compared.
        for (int i = 1; i < t.Symbols.size(); ++i)
            if (!t.Symbols[i].AliasName.isEmpty())
                lines << QStringLiteral("alias %1 = %2").arg(t.Symbols[i].AliasName, t.Symbols[i].BaseTag);
        return lines;
    }

    QStringList tagDatabase() { return rowsInAnyOrder(dumpTagDatabase(sim.conn)); }

    // The rows whatever order the tags came in: the file lists tags as it
    // likes, the writer in name order.
    static QStringList rowsInAnyOrder(QStringList lines)
    {
        static const QRegularExpression tagNo(QStringLiteral("TagNo=\\d+ \\| "));
        // The number has to go before the sort, or it would still decide the order of the rows.
        for (QString &line : lines)
            line.remove(tagNo);
        lines.sort();
        return lines;
    }
};

void expectSameLines(const QStringList &got, const QStringList &want, const char *what)
{
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ((i < got.size() ? got[i] : u"<none>"_qs).toStdString(),
                  (i < want.size() ? want[i] : u"<none>"_qs).toStdString())
            << what << " line " << i;
}

TEST(DelayOnPlantRoundTrip, OpenSaveOpenChangesNothing)
{
    testsupport::ScriptedDialogs dialogs; // any box fails the test
    testsupport::TempFolder folder;
    const QString fixture = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/aoi/delayon_plant.V5X"));

    Opened original(fixture);
    const QByteArray first = original.save(folder.filePath(u"first.V5X"_qs));
    Opened reopened(folder.filePath(u"first.V5X"_qs));
    // The original is read after its save, so these comparisons use the state that save left it
    // in.
    for (const char *table : {"ProgData", "UDTData", "AOIDefns", "AOIPars", "AOITags", "AOIRouts", "AOIProps",
                              "AOIInstanceTags", "values"})
        expectSameLines(reopened.what(table), original.what(table), table);
    expectSameLines(reopened.tagDatabase(), original.tagDatabase(), "tag database");

    // The bytes also cover what the sorted rows hide, such as the order in which the tags are
    // written.
    const QByteArray second = reopened.save(folder.filePath(u"second.V5X"_qs));
    EXPECT_TRUE(first == second) << "the second save differs from the first";
}

} // namespace
} // namespace varnholt::testing
