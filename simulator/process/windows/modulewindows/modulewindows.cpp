#include "simulator/process/windows/modulewindows/modulewindows.h"

#include "simulator/process/iopanel/iopanel.h"
#include "simulator/process/windows/modulewindows/digitalwindows.h"
#include "simulator/state/simulator.h"

#include "platform/forms/formregistry.h"

#include <QPushButton>

namespace varnholt::modulewindows {

namespace {

const QStringList kForms{"frmIB16", "frmOB16D", "frmIG16A", "frmOG16A", "frmAnal", "frmAnalO"};

} // namespace

std::int32_t IOPanelAnalogHooks::sliderMax(int channel) const
{
    return m_panel().state().Sliders[std::size_t(channel)].Max;
}

void IOPanelAnalogHooks::setSliderMin(int channel, std::int32_t value)
{
    m_panel().state().Sliders[std::size_t(channel)].setMin(value);
}

void IOPanelAnalogHooks::setSliderMax(int channel, std::int32_t value)
{
    m_panel().state().Sliders[std::size_t(channel)].setMax(value);
}

void IOPanelAnalogHooks::setSliderValue(int channel, std::int32_t value)
{
    // Through the panel, so that its window's slider follows.
    m_panel().setSliderPosition(channel, value);
}

void IOPanelAnalogHooks::sliderScroll(int channel)
{
    m_panel().sliderScroll(channel);
}

void IOPanelAnalogHooks::ClearO8()
{
    m_panel().ClearO8();
}

void IOPanelAnalogHooks::ScanOuts()
{
    m_panel().ScanOuts();
}

void IOPanelAnalogHooks::DrawIOTypes()
{
    m_panel().DrawIOTypes();
}

ModuleWindows::ModuleWindows(platform::FormRegistry &forms, Simulator &sim, iomodules::AnalogPanelHooks *panel,
                             QWidget *owner, WorldDataEnv world)
    : m_forms(forms)
    , m_sim(sim)
    , m_panel(panel)
    , m_owner(owner)
    , m_world(std::move(world))
{
    if (!m_world.projFilePath)
        m_world.projFilePath = [this] { return m_sim.ProjFilePath; };
}

bool ModuleWindows::isModuleForm(const QString &form)
{
    return kForms.contains(form);
}

QWidget *ModuleWindows::open(const QString &form, int slot)
{
    const auto online = [this] { return m_sim.ScanningIsOn; };
    ModulePropsWindow *window = nullptr;
    if (const DigitalKind *kind = digitalKind(form)) {
        auto &w = static_cast<DigitalModuleWindow &>(
            m_forms.form(form, [&] { return std::make_unique<DigitalModuleWindow>(*kind, online); }));
        w.showFor(slot);
        window = &w;
    } else if (form == u"frmAnal" || form == u"frmAnalO") {
        const iomodules::AnalogModuleKind &kind = form == u"frmAnal" ? iomodules::if8Kind() : iomodules::of4Kind();
        AnalogModule &module = form == u"frmAnal" ? m_sim.Analog.Inputs : m_sim.Analog.Outputs;
        const bool wasOpen = m_forms.isLoaded(form);
        auto &w = static_cast<AnalogModuleWindow &>(m_forms.form(
            form, [&] { return std::make_unique<AnalogModuleWindow>(kind, module, m_panel, online, m_world); }));
        if (!wasOpen)
            w.opened();
        window = &w;
    } else {
        return nullptr;
    }
    m_forms.showModeless(*window, m_owner);
    window->cmdAnalPrOK->setFocus();
    return window;
}

bool ModuleWindows::isVisible(const QString &form) const
{
    const QWidget *w = m_forms.find(form);
    return w && w->isVisible();
}

void ModuleWindows::refreshScanState()
{
    for (const QString &form : kForms) {
        if (auto *w = dynamic_cast<ModulePropsWindow *>(m_forms.find(form)))
            w->refreshScanState();
    }
}

} // namespace varnholt::modulewindows
