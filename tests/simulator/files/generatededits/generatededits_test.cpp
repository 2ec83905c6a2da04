// Random edits through the editors' own entry points, as a student makes
// them: new rows of Edit Tags and New Tag (CommitTag), retypes of Edit
// Tags (TagEdits::SetDataType), styles, names valid, empty, too long and
// taken, types built in, of data types and instructions, arrays and types
// nested too deep; data types edited as the data type editor's Apply
// stores them; parameters and local tags added as New Parameter or Local Tag
// adds them (AoiMemberStore); the definition window's Apply of the
// instruction with rows added, retyped, restyled and renamed in its grids
// (ApplyDefinition); tags copied and pasted into either scope (PasteTag);
// a data type or the instruction exported as a component file and imported
// again under its own name, a new one or one no name rule takes, as the
// Import Configuration window's OK merges it (applyImport).
// Each edit is made or refused with its reason, and a refused Apply or
// Paste leaves the project saving to the bytes it saved to before; after
// every few edits the project is saved (the save reads back what it wrote)
// and every save opens again as the same project and saves to the same bytes.
//
// The seeds are fixed, so a failure names its seed and the edits that led
// to it; VARNHOLT_EDITS_SEED=<n> runs that seed alone.

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoireaderimport.h"
#include "simulator/aoi/defapply.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/defsession.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/files/import/applyimport.h"
#include "simulator/files/project/componentexport.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/typetables/udtimport.h"
#include "simulator/tags/windows/udteditor/udtmodel.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

// The project as a save writes it, for the check that a refusal changed
// nothing.
QByteArray savedBytes(Simulator &sim, const QString &path)
{
    ProjectComponentWriters writers;
    sim.ProjectName = u"Gen"_s;
    ProjectWriteContext ctx{sim, writers, kWhen};
    const WriteStatus written = WriteProjectXML(ctx, path);
    return written.ok ? readAll(path) : "not saved: " + written.error.toUtf8();
}

// The two grids of the definition window as its load fills them: one
// level-1 row per parameter and local tag, with the texts of their cells.
aoi::DefinitionGrids loadedGrids(const TypeTables &t, const QString &aoiName)
{
    const auto atomic = [](const QString &type) {
        return type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL" || type == u"BOOL";
    };
    const auto typeCell = [](const QString &type, const QString &dims) {
        return dims.isEmpty() || dims == u"0" ? type : QString(type + u'[' + dims + u']').replace(u' ', u',');
    };
    const auto state = [](const QString &cell) {
        return cell != u"REAL" && cell != u"BOOL" ? u"1C"_s : u"1N"_s;
    };
    aoi::DefinitionGrids g;
    for (std::size_t i = 1; i < t.AOIPars.size(); ++i) {
        const AOIParRow &p = t.AOIPars[i];
        if (p[parfield::Owner] != aoiName)
            continue;
        aoi::ParGridRow row;
        row.name = row.loadedName = p[parfield::Name];
        row.usage = p[parfield::Usage];
        row.dataType = typeCell(p[parfield::DataType], p[parfield::Dimensions]);
        const bool inOut = row.usage == u"InOut";
        if (atomic(p[parfield::DataType]))
            row.style = inOut ? (p[parfield::DataType] == u"REAL" ? u"Float"_s : u"Decimal"_s) : p[parfield::Radix];
        if (!inOut)
            row.defaultText = aoi::definitionValueText(p[parfield::Value], row.style, row.dataType);
        row.description = p[parfield::Description];
        row.state = state(row.dataType);
        row.required = p[parfield::Required] == u"true";
        row.visible = p[parfield::Visible] == u"true";
        g.pars.push_back(row);
    }
    for (std::size_t i = 1; i < t.AOITags.size(); ++i) {
        const AOITagRow &r = t.AOITags[i];
        if (r[aoitagfield::Owner] != aoiName)
            continue;
        aoi::LTGridRow row;
        row.name = row.loadedName = r[aoitagfield::Name];
        row.dataType = typeCell(r[aoitagfield::DataType], r[aoitagfield::Dimensions]);
        row.style = atomic(r[aoitagfield::DataType]) ? r[aoitagfield::Radix] : QString();
        row.defaultText = atomic(row.dataType) ? aoi::definitionValueText(r[aoitagfield::Value], row.style, row.dataType)
                                               : u"{...}"_s;
        row.description = r[aoitagfield::Description];
        row.state = state(row.dataType);
        g.tags.push_back(row);
    }
    return g;
}

class Edits {
public:
    Edits(unsigned seed, Opened &p, testsupport::AnsweringDialogs &dialogs, QString snapshot)
        : m_r(seed), m_p(p), m_props(p.sim), m_dialogs(dialogs), m_snapshot(std::move(snapshot))
    {
    }

    // One edit of a kind chosen at random; its line for the failure report.
    QString next()
    {
        switch (below(7)) {
        case 0: return newRow();
        case 1: return retype();
        case 2: return editType();
        case 3: return newMember();
        case 4: return applyDefinition();
        case 5: return importComponent();
        default: return paste();
        }
    }

    // The refusals that changed the project or said nothing, each with its edit.
    QStringList faults;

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

    // Runs an edit that may be refused; a refusal must say why and leave
    // the project saving as before.
    QString judged(const QString &what, const std::function<std::optional<bool>()> &edit)
    {
        const QByteArray before = savedBytes(m_p.sim, m_snapshot);
        const qsizetype boxes = m_dialogs.boxes.size();
        const std::optional<bool> made = edit();
        if (!made)
            return what + u": nothing to do"_s;
        if (*made)
            return what + u": made"_s;
        const QString line = what + u": refused ("_s
                             + (m_dialogs.boxes.size() > boxes ? m_dialogs.texts().last().left(60) : u"no reason shown"_s)
                             + u')';
        if (m_dialogs.boxes.size() == boxes)
            faults << line + u" said nothing"_s;
        if (savedBytes(m_p.sim, m_snapshot) != before)
            faults << line + u" changed the project"_s;
        return line;
    }

    QString definitionType()
    {
        static const std::vector<QString> kTypes{u"DINT"_s, u"REAL"_s,   u"BOOL"_s,     u"SINT[4]"_s, u"TIMER"_s,
                                                 u"A"_s,    u"B[2]"_s,   u"C"_s,        u"C[2]"_s,    u"Blk"_s,
                                                 u""_s,     u"Nowhere"_s, u"DINT[2,3]"_s, u"INT"_s};
        return of(kTypes);
    }

    // The definition window's Apply of Blk after one change in its grids,
    // as the student makes it there: a new parameter or local tag row, a
    // row retyped, restyled or renamed.
    QString applyDefinition()
    {
        TypeTables &t = m_p.sim.Types;
        std::size_t row = 0;
        for (std::size_t i = 1; i < t.AOIDefns.dataEnd(); ++i)
            if (t.AOIDefns[i][defnfield::Name] == u"Blk")
                row = i;
        if (row == 0)
            return u"no definition to apply"_s;
        aoi::DefinitionSession session;
        session.load(t, row);
        aoi::DefinitionGrids grids = loadedGrids(t, u"Blk"_s);
        const auto defaultFor = [](const QString &type, const QString &style) {
            return type.contains(u'[') || !(type == u"DINT" || type == u"INT" || type == u"SINT" || type == u"REAL"
                                            || type == u"BOOL")
                       ? QString()
                       : aoi::definitionValueText(QString(), style, type);
        };
        const auto rowName = [this] { return name(); };
        QString what, typed;
        bool par = true, adding = true;
        switch (below(5)) {
        case 0: {
            aoi::ParGridRow p;
            p.name = typed = rowName();
            p.usage = of(std::vector<QString>{u"Input"_s, u"Output"_s, u"InOut"_s});
            p.dataType = definitionType();
            p.style = p.usage == u"InOut" ? QString() : style(p.dataType);
            p.defaultText = p.usage == u"InOut" ? QString() : defaultFor(p.dataType, p.style);
            p.state = p.dataType == u"REAL" || p.dataType == u"BOOL" ? u"1N"_s : u"1C"_s;
            what = QStringLiteral("new parameter %1 %2 %3").arg(p.name.left(12), p.dataType, p.usage);
            grids.pars.push_back(p);
            break;
        }
        case 1: {
            aoi::LTGridRow l;
            l.name = typed = rowName();
            l.dataType = definitionType();
            l.style = style(l.dataType);
            l.defaultText = l.dataType.contains(u'[') ? u"{...}"_s : defaultFor(l.dataType, l.style);
            l.state = l.dataType == u"REAL" || l.dataType == u"BOOL" ? u"1N"_s : u"1C"_s;
            what = QStringLiteral("new local tag %1 %2").arg(l.name.left(12), l.dataType);
            grids.tags.push_back(l);
            par = false;
            break;
        }
        default: {
            // An existing row other than EnableIn and EnableOut.
            const int pars = int(grids.pars.size()) - 2, tags = int(grids.tags.size());
            if (pars + tags <= 0)
                return u"no definition row to change"_s;
            const int at = below(pars + tags);
            par = at < pars;
            QString &cellName = par ? grids.pars[std::size_t(at + 2)].name : grids.tags[std::size_t(at - pars)].name;
            QString &type = par ? grids.pars[std::size_t(at + 2)].dataType : grids.tags[std::size_t(at - pars)].dataType;
            QString &rowStyle = par ? grids.pars[std::size_t(at + 2)].style : grids.tags[std::size_t(at - pars)].style;
            QString &shown = par ? grids.pars[std::size_t(at + 2)].defaultText
                                 : grids.tags[std::size_t(at - pars)].defaultText;
            const QString was = cellName;
            // The style cell of a type without styles is read-only.
            const auto styled = [this](const QString &t) {
                const QString base = t.left(t.indexOf(u'['));
                return base == u"SINT" || base == u"INT" || base == u"DINT" || base == u"REAL" || base == u"BOOL"
                           ? style(t)
                           : QString();
            };
            switch (below(3)) {
            case 0:
                type = definitionType();
                rowStyle = styled(type);
                shown = defaultFor(type, rowStyle);
                what = QStringLiteral("definition row %1 retyped to %2").arg(was, type);
                break;
            case 1:
                rowStyle = styled(type);
                what = QStringLiteral("definition row %1 styled %2").arg(was, rowStyle);
                break;
            default:
                cellName = typed = rowName();
                adding = false;
                what = QStringLiteral("definition row %1 renamed %2").arg(was, cellName.left(12));
                break;
            }
        }
        }
        // A name typed into a Name cell meets the cell's own check on the
        // way out, before Apply sees it.
        if (!typed.isNull()) {
            QStringList others;
            for (const aoi::ParGridRow &p : grids.pars)
                others << p.name;
            for (const aoi::LTGridRow &l : grids.tags)
                others << l.name;
            others.removeOne(typed);
            const aoi::CheckResult named = aoi::CheckParName(typed, adding, others);
            if (!named.accepted)
                return what + u": refused ("_s + named.message.left(60) + u')';
        }
        session.mark(par);
        aoi::ApplyHooks hooks;
        hooks.confirmChange = [](const QString &) {
            AOIChangeFlags flags;
            flags.GoAheadAndSave = true;
            return flags;
        };
        return judged(what, [&]() -> std::optional<bool> {
            return aoi::ApplyDefinition(m_p.sim, session, grids, hooks, nullptr) == aoi::ApplyResult::Committed;
        });
    }

    // Copy of a tag of the controller and Paste into either scope; a member
    // path is held, and its Paste finds no tag of that name and says so.
    QString paste()
    {
        const QStringList names = tags();
        const QString from = below(6) == 0 || names.isEmpty() ? u"Pb.Arr[0]"_s : names[below(int(names.size()))];
        m_p.sim.ProgTagsVisible = kControllerScope;
        if (!CopyTag(m_p.sim, from, nullptr))
            return QStringLiteral("copy of %1: refused, no whole tag").arg(from);
        const QString into = below(2) == 0 ? kControllerScope : u"MainProgram"_s;
        m_p.sim.ProgTagsVisible = into;
        QString pasted;
        const QString line = judged(QStringLiteral("paste of %1 into %2").arg(from, into == kControllerScope ? u"the controller"_s : into), [&]() -> std::optional<bool> {
            const PasteResult r = PasteTag(m_p.sim, m_props, nullptr);
            pasted = r.pasted;
            return r.status.ok && !r.pasted.isEmpty();
        });
        m_p.sim.ProgTagsVisible = kControllerScope;
        return pasted.isEmpty() ? line : line + u" as "_s + pasted;
    }

    // A data type of the project or its instruction written as its component
    // file and read back through the import, then merged as the window's OK
    // merges it with the operations it first shows: under its own name (an
    // overwrite of itself), under a new name (created) or under one no name
    // rule takes (refused with its reason, the project as it was).
    QString importComponent()
    {
        TypeTables &t = m_p.sim.Types;
        const bool instruction = below(3) == 0;
        std::vector<std::size_t> rows;
        if (instruction) {
            for (std::size_t i = 1; i < t.AOIDefns.dataEnd(); ++i)
                if (!t.AOIDefns[i][defnfield::Name].isEmpty())
                    rows.push_back(i);
        } else {
            for (std::size_t i = 1; i < t.UDTData.size(); ++i)
                if (!t.UDTData[i][udtfield::Name].isEmpty())
                    rows.push_back(i);
        }
        if (rows.empty())
            return u"no component to export"_s;
        const std::size_t row = of(rows);
        const QString name = instruction ? t.AOIDefns[row][defnfield::Name] : t.UDTData[row][udtfield::Name];
        const ComponentExportInput input{t, u"Gen"_s, kWhen};
        const ComponentBytes bytes = instruction ? MakeAOIExport(input, row) : MakeUDTExport(input, row);
        if (!bytes) {
            faults << QStringLiteral("export of %1 refused: %2").arg(name, bytes.error);
            return QStringLiteral("export of %1: refused").arg(name);
        }
        const QString file = QFileInfo(m_snapshot).dir().filePath(u"Part.L5X"_s);
        {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes.bytes) != bytes.bytes.size())
                return u"the component file could not be written"_s;
        }
        AOIImportSizes sizes;
        QString imported;
        if (instruction) {
            const AOIImportLoad loaded = LoadXMLAOIImport(file, t, sizes);
            imported = loaded.ok ? loaded.importedName : QString();
        } else {
            AOIFileImportReader instructions(sizes);
            const UDTImportLoad loaded = LoadXMLUDTImport(file, t, instructions);
            imported = loaded.ok ? loaded.importedName : QString();
        }
        if (imported.isEmpty()) {
            faults << QStringLiteral("the component file of %1 the export wrote does not import").arg(name);
            return QStringLiteral("import of %1: not read").arg(name);
        }
        const QString finalName = of(std::vector<QString>{name, QStringLiteral("Imp%1").arg(m_count++), u"9Bad"_s});
        ImportPlan plan;
        plan.component.kind = instruction ? ComponentKind::AddOnInstruction : ComponentKind::DataType;
        plan.component.importName = imported;
        plan.component.finalName = finalName;
        plan.exists = finalName == name;
        plan.component.operation = plan.exists ? ImportOperation::Overwrite : ImportOperation::Create;
        ImportHooks hooks;
        hooks.ConfirmNewWarning = [] { return true; };
        return judged(QStringLiteral("import of %1 as %2").arg(name, finalName), [&]() -> std::optional<bool> {
            const ImportOutcome out = applyImport(m_p.sim, plan, hooks);
            if (out.result == ImportResult::NothingToImport)
                return std::nullopt;
            return out.result == ImportResult::Applied;
        });
    }

    std::mt19937 m_r;
    Opened &m_p;
    aoi::AOIRecords m_props; // the instance records a tag of an instruction gets, as the program makes them
    testsupport::AnsweringDialogs &m_dialogs;
    QString m_snapshot; // where a refusal's before and after are saved
    int m_count = 0;
};

// A pasted tag of an instruction gets its instance records, with the
// copied tag's values, so its first save writes its data as the second does.
TEST(GeneratedEdits, APastedInstructionTagSavesTheCopiedValuesTwice)
{
    testsupport::TempFolder folder;
    const QString base = folder.writeFile(u"Gen.V5X"_s, kBase);
    testsupport::AnsweringDialogs dialogs;
    Opened p;
    ASSERT_TRUE(ReadProjectSections(p.ctx, base).ok);
    aoi::AOIRecords records(p.sim);
    const auto valueOf = [&](const QString &instance, const QString &member) {
        for (std::size_t i = 1; i < p.sim.AOIProps.size(); ++i)
            if (p.sim.AOIProps[i][propfield::Instance] == instance && p.sim.AOIProps[i][propfield::Member] == member)
                return std::optional<QString>(p.sim.AOIProps[i][propfield::Value]);
        return std::optional<QString>();
    };
    for (std::size_t i = 1; i < p.sim.AOIProps.size(); ++i)
        if (p.sim.AOIProps[i][propfield::Instance] == u"B1" && p.sim.AOIProps[i][propfield::Member] == u"EnableOut")
            p.sim.AOIProps[i][propfield::Value] = u"1"_s;
    p.sim.ProgTagsVisible = kControllerScope;
    ASSERT_TRUE(CopyTag(p.sim, u"B1"_s, nullptr));
    const PasteResult pasted = PasteTag(p.sim, records, nullptr);
    ASSERT_TRUE(pasted.status.ok);
    ASSERT_EQ(pasted.pasted, u"B11"_s);
    EXPECT_EQ(valueOf(u"B11"_s, u"EnableOut"_s), std::optional<QString>(u"1"_s));
    EXPECT_EQ(valueOf(u"B11"_s, u"EnableIn"_s), valueOf(u"B1"_s, u"EnableIn"_s));

    const QString first = folder.filePath(u"first.V5X"_s), second = folder.filePath(u"second.V5X"_s);
    const QByteArray saved = savedBytes(p.sim, first);
    Opened again;
    ASSERT_TRUE(ReadProjectSections(again.ctx, first).ok);
    EXPECT_EQ(savedBytes(again.sim, second), saved);
}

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
    QStringList imports; // of every seed
    for (const unsigned seed : seeds()) {
        SCOPED_TRACE(seed);
        testsupport::AnsweringDialogs dialogs; // each refusal says why; none waits
        Opened p;
        ASSERT_TRUE(ReadProjectSections(p.ctx, base).ok);
        Edits edits(seed, p, dialogs, folder.filePath(u"snapshot.V5X"_s));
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
        EXPECT_TRUE(edits.faults.isEmpty()) << edits.faults.join(u'\n').toStdString() << "\nafter:\n"
                                            << done.join(u'\n').toStdString();
        // Every kind of edit was tried, and some of each refused and made.
        const QString all = done.join(u'\n');
        EXPECT_TRUE(all.contains(u"refused"_s) && (all.contains(u"made"_s) || all.contains(u"stored"_s))) << all.toStdString();
        imports << done.filter(u"import of "_s);
    }
    // The imports merged components and were refused too.
    if (qEnvironmentVariable("VARNHOLT_EDITS_SEED").isEmpty())
        EXPECT_TRUE(!imports.filter(u": made"_s).isEmpty() && !imports.filter(u": refused"_s).isEmpty())
            << imports.join(u'\n').toStdString();
}

} // namespace
} // namespace varnholt::testing
