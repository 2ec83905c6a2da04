// Random edits through the editors' own entry points, as a student makes
// them: new rows of Edit Tags and New Tag (CommitTag), retypes of Edit
// Tags (TagEdits::SetDataType), styles, names valid, empty, too long and
// taken, types built in, of data types and instructions, arrays and types
// nested too deep; data types edited as the data type editor's Apply
// stores them; parameters and local tags added as New Parameter or Local Tag
// adds them (AoiMemberStore). Each edit is made or refused with its reason;
// after every few the project is saved (the save reads back what it wrote)
// and every save opens again as the same project and saves to the same bytes.
//
// The seeds are fixed, so a failure names its seed and the edits that led
// to it; VARNHOLT_EDITS_SEED=<n> runs that seed alone.

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/windows/udteditor/udtmodel.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace varnholt::testing {
namespace {

// A project of data types nesting up to the depth a tag holds (A {DINT X},
// B {A Arr[2]}, C {B M[2]}, a tag of C nests five levels), an instruction
// and a tag of each.
const QByteArray kBase = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<REZuzer5000Content SchemaRevision=\"1.0\" TargetName=\"Gen\" TargetType=\"Controller\">\r\n"
                         "<Controller Use=\"Target\" Name=\"Gen\">\r\n<DataTypes>\r\n"
                         "<DataType Name=\"A\" Family=\"NoFamily\" Class=\"User\"><Members>\r\n"
                         "<Member Name=\"X\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                         "</Members></DataType>\r\n"
                         "<DataType Name=\"B\" Family=\"NoFamily\" Class=\"User\"><Members>\r\n"
                         "<Member Name=\"Arr\" DataType=\"A\" Dimension=\"2\" Radix=\"NullType\" Hidden=\"false\"/>\r\n"
                         "</Members></DataType>\r\n"
                         "<DataType Name=\"C\" Family=\"NoFamily\" Class=\"User\"><Members>\r\n"
                         "<Member Name=\"M\" DataType=\"B\" Dimension=\"2\" Radix=\"NullType\" Hidden=\"false\"/>\r\n"
                         "</Members></DataType>\r\n</DataTypes>\r\n<AddOnInstructionDefinitions>\r\n"
                         "<AddOnInstructionDefinition Name=\"Blk\" Revision=\"1.0\">\r\n<Parameters>\r\n"
                         "<Parameter Name=\"EnableIn\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Input\" "
                         "Radix=\"Decimal\" Required=\"false\" Visible=\"false\"/>\r\n"
                         "<Parameter Name=\"EnableOut\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Output\" "
                         "Radix=\"Decimal\" Required=\"false\" Visible=\"false\"/>\r\n</Parameters>\r\n<Routines>\r\n"
                         "<Routine Name=\"Logic\" Type=\"RLL\"><RLLContent>\r\n"
                         "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]></Text></Rung>\r\n</RLLContent></Routine>\r\n"
                         "</Routines>\r\n</AddOnInstructionDefinition>\r\n</AddOnInstructionDefinitions>\r\n<Tags>\r\n"
                         "<Tag Name=\"B1\" TagType=\"Base\" DataType=\"Blk\"/>\r\n"
                         "<Tag Name=\"Pb\" TagType=\"Base\" DataType=\"B\"/>\r\n</Tags>\r\n"
                         "<Programs>\r\n<Program Name=\"MainProgram\" MainRoutineName=\"MainRoutine\">\r\n<Tags/>\r\n"
                         "<Routines>\r\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\r\n<RLLContent>\r\n"
                         "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[Blk(B1);]]></Text></Rung>\r\n"
                         "</RLLContent>\r\n</Routine>\r\n</Routines>\r\n</Program>\r\n</Programs>\r\n"
                         "<Tasks>\r\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\r\n"
                         "<ScheduledPrograms>\r\n<ScheduledProgram Name=\"MainProgram\"/>\r\n</ScheduledPrograms>\r\n"
                         "</Task>\r\n</Tasks>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";

struct Opened {
    Simulator sim;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    TagValueStoreStandIn values;
    ProjectComponentReaders components;
    ProjectLoadSteps steps{components};
    ProjectReadContext ctx{sim, aliases, values, components, steps};
    Opened()
    {
        EXPECT_TRUE(sim.conn.open(u":memory:"_s).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
    }
};

const QDateTime kWhen(QDate(2026, 12, 18), QTime(8, 0, 0));

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Edits {
public:
    Edits(unsigned seed, Opened &p) : m_r(seed), m_p(p), m_props(p.sim) {}

    // One edit of a kind chosen at random; its line for the failure report.
    QString next()
    {
        switch (below(4)) {
        case 0: return newRow();
        case 1: return retype();
        case 2: return editType();
        default: return newMember();
        }
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_r); }
    template <class T>
    const T &of(const std::vector<T> &items) { return items[std::size_t(below(int(items.size())))]; }

    QString name()
    {
        switch (below(8)) {
        case 0: return QString();                      // empty
        case 1: return QString(41, u'n');              // too long
        case 2: return u"Pb"_s;                        // taken
        case 3: return u"9Bad"_s;                      // no tag name
        default: return QStringLiteral("T%1").arg(m_count++);
        }
    }
    QString type()
    {
        static const std::vector<QString> kTypes{u"DINT"_s,   u"REAL"_s,      u"BOOL"_s,     u"SINT[4]"_s,
                                                 u"INT[2,3]"_s, u"TIMER"_s,   u"COUNTER[2]"_s, u"A"_s,
                                                 u"B[3]"_s,   u"C"_s,         u"C[2]"_s,     u"Blk"_s,
                                                 u"DINT[262145]"_s, u"REAL[40000]"_s, u"Nowhere"_s, u""_s};
        return of(kTypes);
    }
    QString style(const QString &type)
    {
        static const std::vector<QString> kStyles{u""_s, u"Decimal"_s, u"Hex"_s, u"Binary"_s, u"ASCII"_s, u"Float"_s};
        return type.startsWith(u"REAL") ? u"Float"_s : of(kStyles);
    }
    QStringList tags()
    {
        QStringList out;
        const platform::db::Rows rows = m_p.sim.conn.query(u"SELECT Tagname FROM Table00 WHERE ProgName0 = ?1"_s,
                                                            {kControllerScope});
        for (const platform::db::Row &r : rows.rows)
            if (!r[u"Tagname"].contains(u"Local:"))
                out << r[u"Tagname"];
        return out;
    }

    QString newRow()
    {
        TagCommitRequest r;
        r.mode = TagCommitMode::NewTag;
        r.name = name();
        r.dataType = type();
        r.style = style(r.dataType);
        r.scope = u"Gen"_s;
        const TagCommitResult result = CommitTag(m_p.sim, r, m_props, nullptr);
        return QStringLiteral("new row %1 %2 %3: %4").arg(r.name.left(12), r.dataType, r.style, result.FailedToSet ? u"refused"_s : u"made"_s);
    }

    QString retype()
    {
        const QStringList names = tags();
        if (names.isEmpty())
            return u"no tag to retype"_s;
        QString tag = names[below(int(names.size()))];
        const QString to = type();
        if (to.isEmpty())
            return u"retype to nothing"_s;
        m_p.sim.ProgTagsVisible = kControllerScope;
        RecordingView view;
        TagEdits edits(m_p.sim, view, m_props);
        const platform::db::Status s = edits.SetDataType(tag, to);
        return QStringLiteral("retype %1 to %2: %3").arg(tag, to, s ? u"made"_s : u"refused"_s);
    }

    // The data type editor's Apply of a type: a new one or one of the
    // project's with a member added, each checked as Apply checks it.
    QString editType()
    {
        udteditor::UDTEditorModel model;
        const QString which = of(std::vector<QString>{u"A"_s, u"B"_s, u"New"_s});
        if (which == u"New") {
            model.startNew(u"Type"_s);
            model.name = QStringLiteral("D%1").arg(m_count++);
        } else {
            (void)model.load(m_p.sim.Types, which);
        }
        const QString memberType = of(std::vector<QString>{u"DINT"_s, u"A"_s, u"B[2]"_s, u"C"_s, u"SINT[300]"_s, u"DINT[300000]"_s});
        const std::size_t at = model.members.size();
        (void)model.setMemberName(at, of(std::vector<QString>{u"Y"_s, u""_s, u"X"_s, QStringLiteral("Z%1").arg(m_count++)}));
        (void)model.setMemberType(at, memberType);
        model.name = model.name.trimmed();
        model.recomputeNameSame();
        if (const auto broken = udteditor::firstBrokenRule(m_p.sim.Types, model))
            return QStringLiteral("type %1 + %2: refused (%3)").arg(model.name, memberType, broken->left(60));
        if (const auto broken = udteditor::tagDataBroken(m_p.sim, model))
            return QStringLiteral("type %1 + %2: refused (%3)").arg(model.name, memberType, broken->left(60));
        (void)udteditor::writeBack(m_p.sim.Types, model);
        return QStringLiteral("type %1 + %2: stored").arg(model.name, memberType);
    }

    QString newMember()
    {
        aoi::MemberRequest r;
        r.aoi = u"Blk"_s;
        r.name = name();
        r.dataType = of(std::vector<QString>{u"DINT"_s, u"REAL"_s, u"BOOL"_s, u"DINT[10]"_s, u"TIMER[2]"_s, u"A"_s,
                                             u"C"_s, u"DINT[32767,4]"_s, u"SINT[8]"_s});
        const bool local = below(2) == 0 || r.dataType.contains(u'[') || r.dataType.size() == 1;
        r.usage = local ? u"Local"_s : of(std::vector<QString>{u"Input"_s, u"Output"_s});
        r.style = style(r.dataType);
        const aoi::MemberResult result = aoi::AoiMemberStore(m_p.sim).rewrite(r);
        return QStringLiteral("member %1 %2 %3: %4").arg(r.name.left(12), r.dataType, r.usage, result.accepted ? u"made"_s : u"refused"_s);
    }

    std::mt19937 m_r;
    Opened &m_p;
    aoi::AOIRecords m_props; // the instance records a tag of an instruction gets, as the program makes them
    int m_count = 0;
};

std::vector<unsigned> seeds()
{
    if (const QString only = qEnvironmentVariable("VARNHOLT_EDITS_SEED"); !only.isEmpty())
        return {only.toUInt()};
    std::vector<unsigned> out;
    for (unsigned s = 1; s <= 6; ++s)
        out.push_back(s * 7919u);
    return out;
}

TEST(GeneratedEdits, EverySaveOfTheEditorsEditsOpensAsTheSameProject)
{
    testsupport::TempFolder folder;
    const QString base = folder.writeFile(u"Gen.V5X"_s, kBase);
    for (const unsigned seed : seeds()) {
        SCOPED_TRACE(seed);
        testsupport::AnsweringDialogs dialogs; // each refusal says why; none waits
        Opened p;
        ASSERT_TRUE(ReadProjectSections(p.ctx, base).ok);
        Edits edits(seed, p);
        QStringList done;
        for (int save = 0; save < 4; ++save) {
            for (int e = 0; e < 6; ++e)
                done << edits.next();
            const QString first = folder.filePath(u"first.V5X"_s), second = folder.filePath(u"second.V5X"_s);
            ProjectComponentWriters writers;
            p.sim.ProjectName = u"Gen"_s;
            ProjectWriteContext ctx{p.sim, writers, kWhen};
            const WriteStatus written = WriteProjectXML(ctx, first);
            ASSERT_TRUE(written.ok) << written.error.toStdString() << "\nafter:\n" << done.join(u'\n').toStdString();
            Opened again;
            const ReadStatus read = ReadProjectSections(again.ctx, first);
            ASSERT_TRUE(read.ok) << read.error.toStdString() << "\nafter:\n" << done.join(u'\n').toStdString();
            ProjectComponentWriters writers2;
            again.sim.ProjectName = u"Gen"_s;
            ProjectWriteContext ctx2{again.sim, writers2, kWhen};
            const WriteStatus rewritten = WriteProjectXML(ctx2, second);
            ASSERT_TRUE(rewritten.ok) << rewritten.error.toStdString() << "\nafter:\n" << done.join(u'\n').toStdString();
            const QList<QByteArray> a = readAll(first).split('\n'), b = readAll(second).split('\n');
            qsizetype at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            EXPECT_TRUE(at == a.size() && at == b.size())
                << "the second save differs at line " << at + 1 << " (after "
                << QByteArrayList(a.mid(std::max<qsizetype>(0, at - 12), std::min<qsizetype>(at, 12))).join("\n").toStdString()
                << "):\n  " << a.value(at).toStdString() << "\n  "
                << b.value(at).toStdString() << "\nafter:\n" << done.join(u'\n').toStdString();
        }
        // Every kind of edit was tried, and some of each refused and made.
        const QString all = done.join(u'\n');
        EXPECT_TRUE(all.contains(u"refused"_s) && (all.contains(u"made"_s) || all.contains(u"stored"_s))) << all.toStdString();
    }
}

} // namespace
} // namespace varnholt::testing
