#pragma once
// The windows the Edit Tags menus open, as the running program has them:
// the tag properties dialog, the work area's switch to the Monitor Tags
// view, and the tag grids on view.

#include "simulator/edittags/etmenu.h"

#include <functional>

namespace varnholt {

class EditTagsMenuWindows : public EtMenuWindows {
public:
    // views: null until the work area is there (Monitor not offered).
    EditTagsMenuWindows(Simulator &sim, TagViewSwitch *views) : m_sim(sim), m_switch(views) {}
    TagViewSwitch *tagViewSwitch() override { return m_switch; }
    void showTagProperties(const QString &name, QWidget *owner) override;
    TagGridViews *views() override;
    bool trendAvailable() const override { return bool(quickTrend); }
    void openQuickTrend(const QString &tag, const QString &scope) override
    {
        if (quickTrend)
            quickTrend(tag, scope);
    }
    // The main window's opener of quick trends (unset: Trend is not offered).
    std::function<void(const QString &tag, const QString &scope)> quickTrend;

    bool dataTypeEditorAvailable() const override { return bool(dataTypeEditor); }
    void openDataTypeEditor(const QString &type) override
    {
        if (dataTypeEditor)
            dataTypeEditor(type);
    }
    // The main window's opener of the data type editor (unset: not offered).
    std::function<void(const QString &type)> dataTypeEditor;

    bool definitionEditorAvailable() const override { return bool(definitionEditor); }
    void openDefinitionEditor(const QString &name) override
    {
        if (definitionEditor)
            definitionEditor(name);
    }
    // The main window's opener of the definition window (unset: not offered).
    std::function<void(const QString &name)> definitionEditor;

private:
    Simulator &m_sim;
    TagViewSwitch *m_switch;
};

} // namespace varnholt
