#include "simulator/aoi/monitor/findoverlay.h"

#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/state/projecttables.h"

namespace varnholt::aoimonitor {

std::optional<FindOverlay> findOverlayFor(int column, const QString &cellText, int cellBack, int cellLeft,
                                          int cellTop, int cellWidth)
{
    FindOverlay o;
    // The Name cell's overlay leaves its expander picture uncovered.
    const int inset = column == col::Name ? 225 : 45;
    switch (column) {
    case col::Name:
        o.text = cellText.trimmed();
        o.enable = true;
        break;
    case col::Description:
        o.text = cellText;
        o.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        o.text.replace(u'\n', QStringLiteral("\r\n"));
        break;
    case col::DataType:
    case col::AliasFor:
    case col::BaseTag:
        o.text = cellText;
        break;
    default:
        return std::nullopt;
    }
    o.left = cellLeft + inset;
    o.top = cellTop + 45;
    o.width = cellWidth - inset;
    o.back = cellBack == 0 ? kWhite : cellBack;
    return o;
}

} // namespace varnholt::aoimonitor
