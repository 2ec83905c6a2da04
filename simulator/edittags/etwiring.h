#pragma once
// The windows the Edit Tags menus open, as the running program has them:
// the tag properties dialog, the work area's switch to the Monitor Tags
// view, and the tag grids on view.

#include "simulator/edittags/etmenu.h"
#include "simulator/monitortags/tagrowwindows.h"

namespace varnholt {

class EditTagsMenuWindows : public EtMenuWindows {
public:
    // views: null until the work area is there (Monitor not offered).
    EditTagsMenuWindows(Simulator &sim, TagViewSwitch *views) : m_sim(sim), m_switch(views) {}
    TagViewSwitch *tagViewSwitch() override { return m_switch; }
    void showTagProperties(const QString &name, QWidget *owner) override;
    TagGridViews *views() override;
    // The main window's quick trend, data type editor and definition window
    // (null: Trend and the editors are not offered).
    void setRowWindows(TagRowWindows *windows) { m_rowWindows = windows; }
    bool trendAvailable() const override { return m_rowWindows != nullptr; }
    void openQuickTrend(const QString &tag, const QString &scope) override
    {
        if (m_rowWindows)
            m_rowWindows->showQuickTrend(tag, scope);
    }
    bool dataTypeEditorAvailable() const override { return m_rowWindows != nullptr; }
    void openDataTypeEditor(const QString &type) override
    {
        if (m_rowWindows)
            m_rowWindows->openDataTypeEditor(type);
    }
    bool definitionEditorAvailable() const override { return m_rowWindows != nullptr; }
    void openDefinitionEditor(const QString &name) override
    {
        if (m_rowWindows)
            m_rowWindows->openDefinitionEditor(name);
    }

private:
    Simulator &m_sim;
    TagViewSwitch *m_switch;
    TagRowWindows *m_rowWindows = nullptr;
};

} // namespace varnholt
