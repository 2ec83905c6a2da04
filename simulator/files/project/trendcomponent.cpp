/*
 * Exports one trend to a component file and imports trends from a file the user picks. Export
 * finds the trend's row by name and hands runComponentExport a callback that builds the bytes,
 * then translates its outcome. Import runs from the dialog through the file checks to the loader,
 * which checks the document's structure before DoTrends reads any section into the simulator. Only
 * after a successful load is the project marked as changed, the latest trend opened and the tree
 * rebuilt.
 */
#include "simulator/files/project/trendcomponent.h"
#include "simulator/state/prompts/filechecks.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/files/project/componentexport.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/trendfile.h"
#include "simulator/files/project/xmlread.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/componentfile.h"
#include "simulator/process/trends/trendtables.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt {

using platform::xml::Node;
using namespace projectxml;

namespace {

// Narrows what the dialog lists and no more; ImportTrend still tests the chosen name with
// isImportFileName.
const QString kLadderFilter = QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X");

void tell(const QString &text, QWidget *owner, const QString &helpTopic = {})
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    // The help file is set only along with a topic, so a message without one carries neither.
    if (!helpTopic.isEmpty()) {
        box.helpFile = QString(platform::help::kRU5000);
        box.helpTopic = helpTopic;
    }
    platform::dialogs().messageBox(box);
}

} // namespace

// Builds the export in memory from its arguments alone; the time comes in as a parameter, so the
// header does not depend on when this runs. The containers nest, so the trend must be written
// between opening and closing the context container, and finishComponentFile comes last.
ComponentBytes MakeTrendExport(const TrendRow &trend, const QString &projectName, const QDateTime &now)
{
    XmlBuilder out;
    ComponentFileHeader header;
    header.targetName = trend[trendfield::Name];
    header.targetType = QStringLiteral("Trend");
    header.projectName = projectName;
    header.now = now;
    ComponentFile file = beginComponentFile(out, header);
    Node trends = openContextContainer(out, file, QStringLiteral("Trends"));
    TrendToXML(out, trends, trend, TrendFileForm::Component);
    out.crlf(trends);
    closeContextContainer(out, file);
    ComponentBytes built;
    // No bytes means the build failed, and the reason is then taken from the builder.
    if (const std::optional<QByteArray> bytes = finishComponentFile(out, file))
        built.bytes = *bytes;
    else
        built.error = out.error();
    return built;
}

ComponentFileOutcome ExportTrend(Simulator &sim, const QString &trendName, QWidget *owner, const QDateTime &now)
{
    const TrendRow *trend = nullptr;
    // The first row with exactly this name, letter case included, is taken. An empty name matches
    // nothing, not even a row whose own name is empty.
    for (const TrendRow &row : sim.COTree.TrendData)
        if (!trendName.isEmpty() && row[trendfield::Name] == trendName) {
            trend = &row;
            break;
        }
    if (!trend)
        return ComponentFileOutcome::NotDone;
    // The callback reads the row through a pointer into TrendData, so rows must not be added,
    // removed or moved until this call returns.
    switch (runComponentExport(sim, trendName, QStringLiteral("Export Trend"), owner,
                               [&] { return MakeTrendExport(*trend, sim.ProjectName, now); })) {
    case ComponentExportOutcome::Written:
        return ComponentFileOutcome::Done;
    case ComponentExportOutcome::Cancelled:
        return ComponentFileOutcome::Cancelled;
    default:
        return ComponentFileOutcome::NotDone;
    }
}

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
    const QString helpTopic = platform::help::kTargetTypeMismatch.page;
    // The first content child must be an element whose Use is exactly "Context"; anything else is
    // refused with the mismatch message.
    if (first.kind() != platform::xml::NodeKind::Element || first.attribute(u"Use") != u"Context") {
        tell(mismatch, owner, helpTopic);
        return load;
    }
    // Checked whole before anything is read, so a refused file adds nothing.
    std::vector<Node> sections;
    for (const Node &child : elementChildren(first)) {
        if (!isNamed(child, u"TRENDS"))
            continue;
        // A Trends section without a Use attribute is accepted. One that has it, in any letter
        // case of the name, must hold exactly "Context", or the whole file is refused.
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
        if (report.read > 0) {
            // One trend read from any section makes the load succeed. LatestTrend comes from the
            // last section that read something: with sections reading 2 and 0 trends, it stays the
            // first section's.
            load.ok = true;
            load.LatestTrend = report.LatestTrend;
        }
        refused << report.refused;
        warnings << report.warnings;
        // The limit message is shown once per count in pastEight, not once per file.
        for (int i = 0; i < report.pastEight; ++i)
            showEightPenLimit();
    }
    // Refusals are told even when other trends were read, so a partly imported file can show both
    // messages, this one first. Warnings speak of an imported trend and so need a successful load.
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
    // The organizer's lookup: a listing that fails says so, a file not
    // there ends the import quietly. Then the exact path, a regular file:
    // no pattern of the listing matches another file.
    if (!FileListed(chosen->path))
        return ComponentFileOutcome::NotDone;
    const QFileInfo file(chosen->path);
    if (!file.isFile())
        return ComponentFileOutcome::NotDone;
    if (!isImportFileName(chosen->path)) {
        tellImportNameRefusal(chosen->path, owner);
        return ComponentFileOutcome::NotDone;
    }
    const TrendImportLoad load = LoadXMLTrendImport(sim, chosen->path, owner);
    if (!load.ok)
        return ComponentFileOutcome::NotDone;
    // Every earlier return leaves the changed mark, the trend window and the tree as they were.
    sim.FileChgd = true;
    window.LoadTrend(load.LatestTrend);
    // Set before the rebuild, so the flag is already in place when rebuildTree runs.
    sim.COTree.Skip4FileNew = true;
    // The callback is optional, and calling an empty std::function would throw.
    if (rebuildTree)
        rebuildTree();
    return ComponentFileOutcome::Done;
}

} // namespace varnholt
