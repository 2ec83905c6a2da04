#include "simulator/aoi/windows/aoiwindow/findoverlayview.h"

#include "platform/controls/flexgrid.h"
#include "platform/forms/leftpress.h"
#include "simulator/aoi/monitor/monitorgrid.h"

#include <QLineEdit>

namespace varnholt::aoi {

using platform::FlexGrid;

void showFindOverlay(QLineEdit &overlay, const FlexGrid &grid, const aoimonitor::FindOverlay &o)
{
    overlay.setText(o.text);
    if (o.enable)
        overlay.setEnabled(true);
    QPalette palette = overlay.palette();
    palette.setColor(QPalette::Base, FlexGrid::toQColor(o.back));
    overlay.setPalette(palette);
    // The replace dialog replaces only where the overlay is white.
    overlay.setProperty("replaceable", o.back == aoimonitor::kWhite);
    overlay.move(grid.x() + FlexGrid::toPixels(o.left), grid.y() + FlexGrid::toPixels(o.top));
    overlay.resize(FlexGrid::toPixels(o.width), overlay.height());
    overlay.show();
    overlay.raise();
}

void sizeFindOverlay(QLineEdit &overlay, int rowHeightPx)
{
    overlay.setFrame(false);
    overlay.setFixedHeight(rowHeightPx - FlexGrid::toPixels(45) - 1);
}

void hideFindOverlayOnPress(QLineEdit &overlay, std::function<void()> hide)
{
    new platform::LeftPressFilter(overlay, std::move(hide));
}

} // namespace varnholt::aoi
