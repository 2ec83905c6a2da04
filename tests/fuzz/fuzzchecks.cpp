#include "tests/fuzz/fuzzchecks.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/aoireader.h"
#include "simulator/aoi/aoireaderimport.h"
#include "simulator/files/import/applyimport.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/rslreader.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/loaders/rsltags.h"
#include "simulator/tags/loaders/stagingsteps.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/tags/typetables/udtimport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace varnholt::fuzz {

namespace {

// Every box answered with OK (a question with Yes), every dialog cancelled.
class QuietDialogs : public platform::DialogProvider {
public:
    QuietDialogs() : m_previous(platform::setDialogProvider(this)) {}
    ~QuietDialogs() override { platform::setDialogProvider(m_previous); }
    QuietDialogs(const QuietDialogs &) = delete;
    QuietDialogs &operator=(const QuietDialogs &) = delete;

    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
    {
        return request.buttons == platform::MsgButtons::YesNo || request.buttons == platform::MsgButtons::YesNoCancel
                   ? platform::MsgAnswer::Yes
                   : platform::MsgAnswer::OK;
    }
    std::optional<platform::FileDialogResult> openFile(const platform::FileDialogRequest &) override { return {}; }
    std::optional<platform::FileDialogResult> saveFile(const platform::FileDialogRequest &) override { return {}; }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override { return {}; }
    std::optional<QColor> chooseColor(const QColor &, QWidget *) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return {}; }
    void showHelp(const QString &, const QString &, int) override {}
    void openDocument(const QString &, QWidget *) override {}
    int runModal(QDialog &) override { return 0; }

private:
    platform::DialogProvider *m_previous;
};

// A project over a tag database in memory, read with the program's
// component readers, as the open reads one.
struct Project {
    Simulator sim;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    TagValueStoreStandIn values;
    ProjectComponentReaders components;
    ProjectLoadSteps steps{components};
    ProjectReadContext ctx{sim, aliases, values, components, steps};
    bool ready = false;
    Project() { ready = sim.conn.open(QStringLiteral(":memory:")).ok && createTagSchema(sim.conn).ok; }
};

const QDateTime kSaved(QDate(2026, 12, 18), QTime(8, 0, 0));

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line where two saves differ.
QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
    qsizetype at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at])
        ++at;
    return QStringLiteral("line %1 was \"%2\" and is \"%3\"")
        .arg(at + 1)
        .arg(QString::fromUtf8(x.value(at).left(200)).trimmed(), QString::fromUtf8(y.value(at).left(200)).trimmed());
}

QString save(Project &p, const QString &path)
{
    ProjectComponentWriters writers;
    p.sim.ProjectName = QStringLiteral("Fuzz");
    ProjectWriteContext ctx{p.sim, writers, kSaved};
    const WriteStatus written = WriteProjectXML(ctx, path);
    return written ? QString() : written.error;
}

// The project p holds saves; the file it saved opens again and saves to the
// same bytes.
QString savesAndOpensAgain(Project &p, const QTemporaryDir &dir, const QString &what)
{
    const QString first = dir.filePath(QStringLiteral("first.V5X")), second = dir.filePath(QStringLiteral("second.V5X"));
    if (const QString failed = save(p, first); !failed.isEmpty())
        return QStringLiteral("%1 could not be saved: %2").arg(what, failed);
    Project again;
    if (!again.ready)
        return QStringLiteral("no tag database");
    {
        ProjectComponentReaders readers;
        if (const ReadStatus checked = CheckProjectFile(first, readers); !checked)
            return QStringLiteral("the file a save wrote of %1 is refused by the open: %2").arg(what, checked.error);
    }
    if (const ReadStatus read = ReadProjectSections(again.ctx, first); !read)
        return QStringLiteral("the file a save wrote of %1 does not open again: %2").arg(what, read.error);
    if (const QString failed = save(again, second); !failed.isEmpty())
        return QStringLiteral("the file a save wrote of %1 opens, but does not save again: %2").arg(what, failed);
    const QByteArray one = readAll(first), two = readAll(second);
    if (one != two)
        return QStringLiteral("the second save of %1 differs from the first: %2").arg(what, firstDifference(one, two));
    return {};
}

// A small project for the imports to meet: a tag, a data type and an
// instruction of their own.
const QByteArray kBase = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<REZuzer5000Content SchemaRevision=\"1.0\" TargetName=\"Base\" TargetType=\"Controller\">\r\n"
                         "<Controller Use=\"Target\" Name=\"Base\">\r\n<DataTypes>\r\n"
                         "<DataType Name=\"Pos\" Family=\"NoFamily\" Class=\"User\"><Members>\r\n"
                         "<Member Name=\"X\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                         "</Members></DataType>\r\n</DataTypes>\r\n<Tags>\r\n"
                         "<Tag Name=\"Here\" TagType=\"Base\" DataType=\"Pos\"/>\r\n"
                         "<Tag Name=\"Run\" TagType=\"Base\" DataType=\"BOOL\" Radix=\"Decimal\"/>\r\n</Tags>\r\n"
                         "<Programs>\r\n<Program Name=\"MainProgram\" MainRoutineName=\"MainRoutine\">\r\n<Tags/>\r\n"
                         "<Routines>\r\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\r\n<RLLContent>\r\n"
                         "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[XIC(Run)OTE(Run);]]></Text></Rung>\r\n"
                         "</RLLContent>\r\n</Routine>\r\n</Routines>\r\n</Program>\r\n</Programs>\r\n"
                         "<Tasks>\r\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\r\n"
                         "<ScheduledPrograms>\r\n<ScheduledProgram Name=\"MainProgram\"/>\r\n</ScheduledPrograms>\r\n"
                         "</Task>\r\n</Tasks>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";

// The imported component merged into the project as the window's OK merges
// it with every operation left as the window first shows it: the
// component created (or, when the project has one of its name, overwritten),
// its references created where the project has none of their names.
ImportOutcome mergeImport(Simulator &sim, ComponentKind kind, const QString &name)
{
    ImportPlan plan;
    plan.component.kind = kind;
    plan.component.importName = name;
    plan.component.finalName = name;
    plan.exists = kind == ComponentKind::AddOnInstruction ? IsAOI(sim.Types, name) : IsUDTName(sim.Types, name);
    plan.component.operation = plan.exists ? ImportOperation::Overwrite : ImportOperation::Create;
    ImportHooks hooks;
    hooks.ConfirmNewWarning = [] { return true; };
    return applyImport(sim, plan, hooks);
}

} // namespace

QString checkProjectFile(const QByteArray &bytes)
{
    QuietDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fuzz.V5X"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QStringLiteral("the file could not be written");
    }
    {
        ProjectComponentReaders readers;
        if (!CheckProjectFile(path, readers))
            return {}; // refused, with its reason: nothing else to hold
    }
    Project p;
    if (!p.ready)
        return QStringLiteral("no tag database");
    if (const ReadStatus read = ReadProjectSections(p.ctx, path); !read)
        return QStringLiteral("the check took the file, but its full read refused it: ") + read.error;
    return savesAndOpensAgain(p, dir, QStringLiteral("the file the open took"));
}

QString checkRslFile(const QByteArray &bytes)
{
    QuietDialogs dialogs;
    QTemporaryDir dir;
    Project p;
    if (!p.ready)
        return QStringLiteral("no tag database");
    // As File > Open imports an .RSL text project.
    const RslProject project = ReadRSLText(QString::fromLatin1(bytes), kSaved);
    p.sim.TaskData = project.TaskData;
    p.sim.ProgData = project.ProgData;
    p.sim.ProjectHeader.ProjectCreationDate = project.ProjectCreationDate;
    p.sim.PIDControlBlocks = PIDBlockTable(1);
    for (const RslPIDBlock &block : project.PIDBlocks)
        p.sim.PIDControlBlocks.push_back(block);
    RslDataFiles files = project.dataFiles();
    RSLTags(p.sim.TagStaging, files);
    IOTags(p.sim.TagStaging);
    FillContext fill{p.sim.conn, p.sim, p.sim.TagStaging, p.aliases};
    (void)FillTables(fill); // what it could not take is told, as the import tells it
    FillValueArrays(p.sim, p.sim.TagStaging, p.values);
    return savesAndOpensAgain(p, dir, QStringLiteral("the imported text project"));
}

QString checkComponentFile(const QByteArray &bytes)
{
    QuietDialogs dialogs;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Base.V5X")), path = dir.filePath(QStringLiteral("Part.L5X"));
    for (const auto &[file, content] : {std::pair{base, kBase}, std::pair{path, bytes}}) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QStringLiteral("the file could not be written");
    }
    Project p;
    if (!p.ready)
        return QStringLiteral("no tag database");
    if (const ReadStatus read = ReadProjectSections(p.ctx, base); !read)
        return QStringLiteral("the base project does not open: ") + read.error;
    AOIImportSizes sizes;
    const AOIImportLoad aoi = LoadXMLAOIImport(path, p.sim.Types, sizes);
    ImportOutcome merged;
    if (aoi.ok) {
        merged = mergeImport(p.sim, ComponentKind::AddOnInstruction, aoi.importedName);
    } else {
        AOIFileImportReader instructions(sizes);
        const UDTImportLoad type = LoadXMLUDTImport(path, p.sim.Types, instructions);
        if (!type.ok)
            return {}; // no component export: refused with its reason
        merged = mergeImport(p.sim, ComponentKind::DataType, type.importedName);
    }
    if (merged.result != ImportResult::Applied)
        return {}; // refused, declined or left to the project: the project is as it was
    return savesAndOpensAgain(p, dir, QStringLiteral("the project the component was imported into"));
}

} // namespace varnholt::fuzz
