#pragma once
// The two tag grids of the work area as a tag commit or deletion refreshes
// them: the one on view is rebuilt for the scope it shows.

#include "simulator/tags/tagdelete/deltag.h"

namespace varnholt {

class TagViewsOnView;

class MainTagViews : public TagGridViews {
public:
    explicit MainTagViews(TagViewsOnView &window) : m_window(window) {}

    bool editTagsVisible() const override;
    void refreshEditTags() override;
    bool monitorTagsVisible() const override;
    void refreshMonitorTags() override;

private:
    TagViewsOnView &m_window;
};

} // namespace varnholt
