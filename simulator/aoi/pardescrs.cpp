#include "simulator/aoi/pardescrs.h"

#include "simulator/state/simulator.h"

#include <QHash>

namespace varnholt {

namespace {

const QString kEnableIn = QStringLiteral("EnableIn");
const QString kEnableOut = QStringLiteral("EnableOut");

QString fixedText(const QString &parameter)
{
    if (parameter == kEnableIn)
        return QStringLiteral("Enable Input - System Defined Parameter");
    if (parameter == kEnableOut)
        return QStringLiteral("Enable Output - System Defined Parameter");
    return QString();
}

// The parameters of one definition that hold data: name to row of AOIPars.
QHash<QString, std::size_t> dataParameters(const AOIParTable &pars, const QString &aoi)
{
    QHash<QString, std::size_t> out;
    for (std::size_t i = 1; i < pars.dataEnd(); ++i)
        if (pars[i][parfield::Owner] == aoi && pars[i][parfield::Usage] != u"InOut")
            out.insert(pars[i][parfield::Name], i);
    return out;
}

// Describes the parameter members of the tag at row `tag`: its level-1
// member records, or for an array tag the members below each element
// (level 2; the element records name no member). EnableIn and EnableOut
// are the system's parameters and say so, in the member records and in the
// definition's own rows. Returns the row after the tag's records.
std::size_t describeTag(StagingRecords &staging, std::size_t tag, const QHash<QString, std::size_t> &params,
                        AOIParTable &pars)
{
    const QString tagText = staging.TagData[tag].Description;
    const bool array = !staging.TagData[tag].Dimensions.trimmed().isEmpty();
    const QString memberMark = array ? QStringLiteral("UDTMember3") : QStringLiteral("UDTMember2");
    const std::size_t end = staging.readable() - 1; // the spare is never a record of a tag
    std::size_t row = tag + 1;
    for (; row < end && staging.TagData[row].Name.isEmpty(); ++row) {
        if (staging.TagData[row].Depth != memberMark)
            continue;
        TagData2Record &member = staging.TagData2[row];
        const auto found = params.constFind(member.MemberName);
        if (found == params.constEnd())
            continue;
        AOIParRow &par = pars[*found];
        const QString fixed = fixedText(par[parfield::Name]);
        if (fixed.isEmpty()) {
            member.MemberDescription = tagText + u' ' + par[parfield::Description];
        } else {
            par[parfield::Description] = fixed;
            member.MemberDescription = fixed;
        }
    }
    return row;
}

} // namespace

void AddParDescrs(Simulator &sim)
{
    TypeTables &types = sim.Types;
    StagingRecords &staging = sim.TagStaging;
    for (std::size_t d = 1; d < types.AOIDefns.dataEnd(); ++d) {
        const QString aoi = types.AOIDefns[d][defnfield::Name];
        if (aoi.isEmpty())
            continue;
        const QHash<QString, std::size_t> params = dataParameters(types.AOIPars, aoi);
        const std::size_t end = staging.readable() == 0 ? 0 : staging.readable() - 1;
        for (std::size_t row = 1; row < end;) {
            const bool tagOfIt = !staging.TagData[row].Name.isEmpty() && staging.TagData[row].DataType == aoi;
            row = tagOfIt ? describeTag(staging, row, params, types.AOIPars) : row + 1;
        }
    }
}

} // namespace varnholt
