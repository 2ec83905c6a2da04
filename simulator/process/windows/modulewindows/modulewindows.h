#pragma once
// The registry of the six Module Properties windows of the fixed chassis,
// for the organizer, the Edit menu, the ladder's module menu, the scan start
// and the switch to Offline. Only opening creates a window; asking whether
// one is visible never does.

#include "simulator/process/windows/iomodules/analogdialog.h"
#include "simulator/process/windows/modulewindows/analogwindow.h"

#include <QString>

namespace platform {
class FormRegistry;
}

namespace varnholt {
class IOPanel;
class Simulator;
}

namespace varnholt::modulewindows {

// The I/O rack panel as the analog dialogs drive it; the panel is asked
// for when first needed (the main window makes it on first use).
class IOPanelAnalogHooks : public iomodules::AnalogPanelHooks {
public:
    explicit IOPanelAnalogHooks(std::function<IOPanel &()> panel) : m_panel(std::move(panel)) {}
    std::int32_t sliderMax(int channel) const override;
    void setSliderMin(int channel, std::int32_t value) override;
    void setSliderMax(int channel, std::int32_t value) override;
    void setSliderValue(int channel, std::int32_t value) override;
    void sliderScroll(int channel) override;
    void ClearO8() override;
    void ScanOuts() override;
    void DrawIOTypes() override;

private:
    std::function<IOPanel &()> m_panel;
};

class ModuleWindows {
public:
    // panel may be null (tests without a panel); owner owns every window.
    ModuleWindows(platform::FormRegistry &forms, Simulator &sim, iomodules::AnalogPanelHooks *panel, QWidget *owner,
                  WorldDataEnv world = {});

    // The six window names.
    static bool isModuleForm(const QString &form);
    // Shows the window of form for the module in slot, modeless, owned by
    // the main window, the focus on OK; an open one comes to the front
    // (the analog dialogs keep what they show, the digital pages take the
    // caption of slot). Null for another name.
    QWidget *open(const QString &form, int slot);
    bool isVisible(const QString &form) const;
    // The scan started or stopped: the open windows' status follows.
    void refreshScanState();

private:
    platform::FormRegistry &m_forms;
    Simulator &m_sim;
    iomodules::AnalogPanelHooks *m_panel;
    QWidget *m_owner;
    WorldDataEnv m_world;
};

} // namespace varnholt::modulewindows
