#include "simulator/process/iopanel/panelproject.h"

#include "simulator/state/simulator.h"

#include "platform/paths/wholefile.h"
#include "simulator/state/views/ladderviewstate.h"

namespace varnholt {

namespace {

// GoingOnline for exactly the time of a push, also when a write throws.
class GoingOnlineScope {
public:
    explicit GoingOnlineScope(Simulator &sim) : m_sim(sim) { m_sim.GoingOnline = true; }
    ~GoingOnlineScope() { m_sim.GoingOnline = false; }
    GoingOnlineScope(const GoingOnlineScope &) = delete;
    GoingOnlineScope &operator=(const GoingOnlineScope &) = delete;

private:
    Simulator &m_sim;
};

bool asks(const std::function<bool()> &query)
{
    return query && query();
}

} // namespace

bool isPlainStem(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") && name != QLatin1String("..");
}

PanelProject::PanelProject(Simulator &sim, IOPanel &panel) : m_sim(sim), m_panel(panel) {}

std::optional<QString> PanelProject::panelFilePath() const
{
    if (!isPlainStem(m_sim.ProjectName))
        return std::nullopt;
    return m_sim.FilePathAlone + u'/' + m_sim.ProjectName + QStringLiteral(".IO");
}

PanelFileStatus PanelProject::LoadIO()
{
    const auto path = panelFilePath();
    if (!path || !FileExists(*path, *fileSystem)) {
        // The folder stays as it was: the file comes with the next save.
        SetIODefaults();
        return {};
    }
    const platform::paths::ReadStatus read = platform::paths::readWholeFile(*path, kMaxPanelFileBytes);
    if (!read) {
        SetIODefaults();
        return {false, read.error + QStringLiteral("\r\nThe panel starts from its defaults.")};
    }
    const ParsedPanelFile parsed =
        parsePanelFile(read.bytes, panelFileOf(m_sim.IOPanel, m_sim.Analog, m_sim.Scan.CurrentWorld));
    apply(parsed.file, parsed.badLine == 0);
    if (parsed.badLine)
        return {false, QStringLiteral("Line %1 of '%2' holds \"%3\", which is no value that setting can take.\r\n"
                                      "The settings before that line are taken; that line and the rest are "
                                      "not read.")
                           .arg(parsed.badLine)
                           .arg(path->section(u'/', -1), parsed.badText)};
    if (parsed.rewrite)
        return SaveIO(*path);
    return {};
}

PanelFileStatus PanelProject::SaveIO()
{
    const auto path = panelFilePath();
    if (!path)
        return {};
    return SaveIO(*path);
}

PanelFileStatus PanelProject::SaveIO(const QString &path)
{
    const QByteArray bytes = renderPanelFile(panelFileOf(m_sim.IOPanel, m_sim.Analog, m_sim.Scan.CurrentWorld));
    const platform::paths::WriteStatus written = platform::paths::writeFileAtomically(path, bytes, *fileOps);
    if (!written)
        return {false, written.error};
    return {};
}

void PanelProject::SetIODefaults()
{
    apply(defaultPanelFile());
}

void PanelProject::apply(const PanelFileData &file, bool wholeFile)
{
    IOPanelState &state = m_sim.IOPanel;
    state.InputDevices1 = file.Devices1;
    state.InputDevices3 = file.Devices3;
    state.DeviceTexts1 = file.DeviceTexts1;
    state.DeviceTexts3 = file.DeviceTexts3;
    for (std::size_t k = 0; k < file.Lamps.size(); ++k) {
        state.LEDColors[k + 1] = file.Lamps[k];
        state.LEDTexts[k + 1] = file.LampTexts[k];
    }
    for (int i = 0; i < 4; ++i)
        m_panel.setThumbwheel(i, file.Digits[std::size_t(i)]);

    // The channel settings before the sliders, so the ranges and the tags
    // follow this project's scaling.
    m_sim.Analog.Inputs.Ch = file.Inputs;
    m_sim.Analog.Outputs.Ch = file.Outputs;
    m_sim.Analog.Inputs.CurrentChannel = 0;
    m_sim.Analog.Outputs.CurrentChannel = 0;
    m_sim.Scan.CurrentWorld = file.World;
    // The signal-type pictures follow the types at once: left to the next
    // activation, a panel shown while a tag view is up kept the chassis
    // picture's Volts, Amps, Ohms and degrees F over channels that are all
    // Volts, and the project seemed to lose its types at the next open.
    m_panel.DrawIOTypes();
    if (!wholeFile)
        return;

    m_panel.SetSliderRanges();
    for (int c = 0; c < 4; ++c)
        m_panel.setSliderPosition(c, file.Sliders[std::size_t(c)]);
    for (int c = 0; c < 4; ++c)
        m_panel.sliderScroll(c);
    m_panel.DrawThumbwheelBCD();
    goOnline();
}

void PanelProject::goOnline()
{
    if (!m_panel.visible())
        return;
    const GoingOnlineScope scope(m_sim);
    m_panel.GoOnline();
}

bool PanelProject::Activate()
{
    if (asks(views.moduleWindowVisible))
        return false;
    if (views.loadedFormNames) {
        for (const QString &name : views.loadedFormNames()) {
            for (const char *suppressing : {"frmAOIet", "frmAOIfv", "frmCross"})
                if (name.contains(QLatin1String(suppressing)))
                    return false;
        }
    }
    if (asks(views.tagViewVisible))
        return false;
    goOnline();
    m_sim.GoingOnline = false;
    m_sim.LadderView.ClearSel = true;
    m_panel.DrawIOTypes();
    if (views.doDispLadder)
        views.doDispLadder();
    return true;
}

} // namespace varnholt
