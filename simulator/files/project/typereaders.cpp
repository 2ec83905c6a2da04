#include "simulator/files/project/typereaders.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoirecords.h"
#include "simulator/aoi/localtagsread.h"
#include "simulator/aoi/pardescrs.h"
#include "simulator/files/project/aoipars.h"
#include "simulator/files/project/trendfile.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/typesizes.h"
#include "simulator/tags/typetables/udtreader.h"

namespace varnholt {

bool ProjectComponentReaders::DoUDTs(const platform::xml::Node &dataTypes, Simulator &sim)
{
    m_problems = varnholt::DoUDTs(dataTypes, sim.Types).problems;
    return true;
}

bool ProjectComponentReaders::DoTrends(const platform::xml::Node &trends, Simulator &sim)
{
    const TrendReadReport report = varnholt::DoTrends(trends, sim);
    m_trendWarnings += report.refused + report.warnings;
    m_trendsPastEight += report.pastEight;
    return true;
}

void ProjectComponentReaders::beginFileRead()
{
    m_trendWarnings.clear();
    m_trendsPastEight = 0;
}

QStringList ProjectLoadSteps::SetAOIPars(Simulator &sim)
{
    const AOIParsReport report = varnholt::SetAOIPars(sim);
    if (!report.unread.isEmpty())
        platform::MsgBox(QStringLiteral("These rungs have unbalanced parentheses; their Add-On Instruction calls "
                                        "are kept as the file has them:\n")
                             + report.unread.join(u'\n'),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return report.extraOperands;
}

void ProjectLoadSteps::AddParDescrs(Simulator &sim) { varnholt::AddParDescrs(sim); }

void ProjectLoadSteps::AddAOIRouts(Simulator &sim) { (void)aoi::AddAOIRouts(sim); }

TextTable<15> ProjectLoadSteps::AddAOIProps(Simulator &sim)
{
    const aoi::RebuildReport report = aoi::AddAOIProps(sim);
    // The local tags' values the file kept in the tags' plain data.
    (void)aoi::ReadLocalTagsOfStagedTags(sim);
    aoi::tellRefusedAliases(sim, report, true);
    return sim.AOIInstanceTags;
}

void ProjectLoadSteps::CalcSizes(Simulator &sim)
{
    // Instructions hold data types and data types instructions: each takes
    // the other's size of the pass before.
    LoadStepsStandIn::CalcSizes(sim);
    StoreSizesAfterOpen(sim.Types);
    LoadStepsStandIn::CalcSizes(sim);
    const AOIReadReport aoi = m_readers.takeAOIRead();
    if (!aoi.ok)
        platform::MsgBox(QStringLiteral("The Add-On Instructions of this project could not be read; the file keeps "
                                        "them as they are:\n")
                             + aoi.message(),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    else if (!aoi.warnings.isEmpty())
        platform::MsgBox(aoi.warnings.join(u'\n'), platform::MsgButtons::OK, platform::MsgIcon::Information);
    if (!m_readers.problems().isEmpty())
        platform::MsgBox(QStringLiteral("Some data types of the project cannot be sized:\n")
                             + m_readers.problems().join(u'\n'),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    // A ninth pen gets the box the tag page gives it, while the project is
    // read; the report below names the trend and its pens.
    for (int i = 0; i < m_readers.trendsPastEight(); ++i)
        showEightPenLimit();
    if (!m_readers.trendWarnings().isEmpty())
        platform::MsgBox(QStringLiteral("Some trends of the project could not be read as they are:\n")
                             + m_readers.trendWarnings().join(u'\n'),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

} // namespace varnholt
