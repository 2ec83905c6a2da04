/*
 * Exports one trend of the project to a component file and imports trends from such a file. On
 * export the trend's row is found by name, the user picks a file, BuildTrendExport makes the
 * document in memory and only then is it saved. On import LoadXMLTrendImport checks the file's
 * context marks and hands its Trends sections to DoTrends; ImportTrend then marks the project
 * changed, opens the latest trend and rebuilds the tree. Both report through an outcome that keeps
 * a cancelled dialog apart from a job not done.
 */
#include "simulator/project/trendcomponent.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/project/projectwriter.h"
#include "simulator/project/trendfile.h"
#include "simulator/project/xmlread.h"
#include "simulator/project/xmlwrite.h"
#include "simulator/state/simulator.h"
#include "simulator/trends/trendtables.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt {

using platform::xml::Node;
using namespace projectxml;

namespace {

const QString kLadderFilter = QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X");

// The help file is attached only together with a topic; most messages here have none.
void tell(const QString &text, QWidget *owner, const QString &helpTopic = {})
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    if (!helpTopic.isEmpty()) {
        box.helpFile = QStringLiteral("ru5000.chm");
        box.helpTopic = helpTopic;
    }
    platform::dialogs().messageBox(box);
}

// Compares absolute paths with "." and ".." resolved, so "x/../a.V5X" equals "a.V5X". An empty
// path equals nothing, so a project without a file path rules out no export target.
bool samePath(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty()
           && QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

// Looks only at the part after the last dot, in either letter case: "pump.v5x" passes,
// "pump.V5X.bak" does not.
bool isComponentFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix == u"V5X" || suffix == u"L5X";
}

// Builds the document without touching the disk. The time is passed in, so the export date is the
// caller's choice.
TrendExportDocument BuildTrendExport(const TrendRow &trend, const QString &projectName, const QDateTime &now)
{
    TrendExportDocument built{NewXMLDoc(), {}};
    XmlBuilder out;
    Node root = out.element(built.doc.node(), u"REZuzer5000Content"_qs,
                            {{u"SchemaRevision"_qs, u"1.0"_qs},
                             {u"SoftwareRevision"_qs, u"17.00"_qs},
                             {u"TargetName"_qs, trend[trendfield::Name]},
                             {u"TargetType"_qs, u"Trend"_qs},
                             {u"ContainsContext"_qs, u"true"_qs},
                             {u"Owner"_qs, u"Varnholt, Brenmark Inc."_qs},
                             {u"ExportDate"_qs, projectDateText(now)},
                             {u"ExportOptions"_qs, u"References DecoratedData Context Dependencies AllProjDocTrans"_qs}});
    out.crlf(root);
    // The Use="Context" marks on Controller and Trends are what LoadXMLTrendImport tests; without
    // the one on Controller the import would refuse the file.
    Node controller = out.element(root, u"Controller"_qs, {{u"Use"_qs, u"Context"_qs}, {u"Name"_qs, projectName}});
    out.crlf(controller);
    Node trends = out.element(controller, u"Trends"_qs, {{u"Use"_qs, u"Context"_qs}});
    out.crlf(trends);
    TrendToXML(out, trends, trend, TrendFileForm::Component);
    out.crlf(trends);
    out.crlf(controller);
    out.crlf(root);
    // The builder's error is read once, after the last element. The document is returned even
    // then, so a caller must look at error before saving it.
    built.error = out.error();
    return built;
}

ComponentFileOutcome ExportTrend(const Simulator &sim, const QString &trendName, QWidget *owner, const QDateTime &now)
{
    const TrendRow *trend = nullptr;
    // An empty name matches no row, and of rows with the same name the first is taken. Without a
    // match the export ends before a dialog is shown.
    for (const TrendRow &row : sim.COTree.TrendData)
        if (!trendName.isEmpty() && row[trendfield::Name] == trendName) {
            trend = &row;
            break;
        }
    if (!trend)
        return ComponentFileOutcome::NotDone;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Export Trend");
    request.filters = {kLadderFilter};
    request.defaultExtension = QStringLiteral("V5X");
    request.initialFolder = sim.FilePathAlone;
    request.fileName = trendName + QStringLiteral(".V5X");
    request.owner = owner;
    request.overwritePrompt = true;
    const auto chosen = platform::dialogs().saveFile(request);
    if (!chosen)
        return ComponentFileOutcome::Cancelled;
    const QString path = chosen->path;
    // The filter and default extension only propose a name; the user can type another, so the
    // chosen path is tested again.
    if (!isComponentFileName(path)) {
        tell(QStringLiteral("The trend was not exported: the file name '%1' must end in .V5X or .L5X.").arg(path),
             owner);
        return ComponentFileOutcome::NotDone;
    }
    // Saving here would replace the whole project file with a file that holds a single trend.
    if (samePath(path, sim.ProjFilePath)) {
        tell(QStringLiteral("The trend was not exported: '%1' is the open project's own file.").arg(path), owner);
        return ComponentFileOutcome::NotDone;
    }
    const TrendExportDocument built = BuildTrendExport(*trend, sim.ProjectName, now);
    // A document built with an error is never saved, so a file already at that path stays as it
    // was. Build and save errors share the message below.
    const platform::xml::Status saved =
        built.error.isEmpty() ? built.doc.save(path) : platform::xml::Status{false, built.error};
    if (!saved.ok) {
        tell(QStringLiteral("The trend could not be exported to '%1': %2").arg(path, saved.error), owner);
        return ComponentFileOutcome::NotDone;
    }
    return ComponentFileOutcome::Done;
}

// Returns ok only when at least one trend was read. A file that does not load, or whose root is
// empty, is left without a message; one that is not a trend export gets the mismatch message.
TrendImportLoad LoadXMLTrendImport(Simulator &sim, const QString &path, QWidget *owner)
{
    TrendImportLoad load;
    platform::xml::Document doc;
    if (!doc.load(path).ok)
        return load;
    const Node root = doc.documentElement();
    const Node first = root ? firstContentChild(root) : Node();
    if (!first)
        return load;
    const QString mismatch = QStringLiteral("Failed to import file '%1'.\r\nThe specified L5X file does not contain "
                                            "a Trend export.")
                                 .arg(path);
    const QString helpTopic = QStringLiteral("ru5000/Error_-_target_type_mismatch.htm");
    // The first content of the root must be an element with exactly Use="Context"; a missing
    // attribute or "context" in small letters is refused.
    if (first.kind() != platform::xml::NodeKind::Element || first.attribute(u"Use") != u"Context") {
        tell(mismatch, owner, helpTopic);
        return load;
    }
    // Checked whole before anything is read, so a refused file adds nothing.
    std::vector<Node> sections;
    for (const Node &child : elementChildren(first)) {
        if (!isNamed(child, u"TRENDS"))
            continue;
        // Here the attribute name may be in any letter case and may be absent, but a value other
        // than "Context" refuses the whole file, including sections already collected.
        for (const auto &[name, value] : child.attributes())
            if (name.compare(u"USE", Qt::CaseInsensitive) == 0 && value != u"Context") {
                tell(mismatch, owner, helpTopic);
                return load;
            }
        sections.push_back(child);
    }
    QStringList warnings, refused;
    for (const Node &section : sections) {
        const TrendReadReport report = DoTrends(section, sim);
        // A section that reads nothing leaves the earlier result alone: if the first reads two
        // trends and the second none, LatestTrend stays that of the first.
        if (report.read > 0) {
            load.ok = true;
            load.LatestTrend = report.LatestTrend;
        }
        refused << report.refused;
        warnings << report.warnings;
    }
    // Shown even when other trends of the file were imported, so one refused trend does not hide
    // behind a success.
    if (!refused.isEmpty())
        tell(QStringLiteral("Not imported:\n") + refused.join(u'\n'), owner);
    if (load.ok && !warnings.isEmpty())
        tell(QStringLiteral("The trend was imported with these changes:\n") + warnings.join(u'\n'), owner);
    return load;
}

ComponentFileOutcome ImportTrend(Simulator &sim, TrendOpener &window, const std::function<void()> &rebuildTree,
                                 QWidget *owner)
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Import Trend");
    request.filters = {kLadderFilter};
    request.defaultExtension = QStringLiteral("V5X");
    request.initialFolder = sim.FilePathAlone;
    request.owner = owner;
    const auto chosen = platform::dialogs().openFile(request);
    if (!chosen)
        return ComponentFileOutcome::Cancelled;
    // The exact path, a regular file: no pattern matches another file.
    const QFileInfo file(chosen->path);
    if (!file.isFile() || !isComponentFileName(chosen->path))
        return ComponentFileOutcome::NotDone;
    const TrendImportLoad load = LoadXMLTrendImport(sim, chosen->path, owner);
    if (!load.ok)
        return ComponentFileOutcome::NotDone;
    // Reached only after a trend was really read, so a cancelled or refused import leaves the
    // project's changed mark alone.
    sim.FileChgd = true;
    window.LoadTrend(load.LatestTrend);
    sim.COTree.Skip4FileNew = true;
    // The callback is optional; calling an empty std::function would throw.
    if (rebuildTree)
        rebuildTree();
    return ComponentFileOutcome::Done;
}

} // namespace varnholt
