#include "simulator/ladder/scan/scandriver.h"

#include "platform/forms/busycursor.h"

#include "simulator/ladder/scan/scanmessage.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/ladder/scan/undeclaredtags.h"
#include "simulator/ladder/scan/worldio.h"
#include "simulator/state/simulator.h"

#include <exception>
#include <utility>

namespace varnholt {

ScanDriver::ScanDriver(Simulator &sim, const InstructionTable &table)
    : m_sim(sim)
    , m_engine(sim, table)
    , m_timer(std::make_unique<platform::TickTimer>())
{
    // The world's input words, unless the window hands the exchange to the I/O panel.
    exchangeInputs = [&sim] { ReadWorldInputs(sim); };
    m_timer->setSingleShot(true);
    m_timer->setInterval(kRungPaceMs);
    QObject::connect(m_timer.get(), &platform::TickTimer::timeout, m_timer.get(), [this] { tick(); });
}

ScanDriver::~ScanDriver() = default;

ScanEngine::Hooks ScanDriver::engineHooks()
{
    ScanEngine::Hooks hooks;
    hooks.exchangeInputs = [this] {
        if (exchangeInputs)
            exchangeInputs();
    };
    hooks.afterSegment = [this] {
        if (afterSegment)
            afterSegment();
    };
    hooks.afterBox = [this](const ExecutedBox &box) {
        if (afterBox)
            afterBox(box);
    };
    hooks.afterMark = [this](const ElementMark &mark) {
        if (afterMark)
            afterMark(mark);
    };
    hooks.runTimeFailure = [this](const QString &text) {
        if (text == m_lastFailure)
            return;
        m_lastFailure = text;
        if (onRunTimeFailure)
            onRunTimeFailure(text);
    };
    return hooks;
}

bool ScanDriver::start(ScanProgram program, int startRout, bool firstPass)
{
    if (running())
        return false;
    m_engine.hooks = engineHooks();
    // Looked at before the engine takes the program; told once it runs.
    const std::optional<QString> undeclared =
        onRunTimeFailure ? undeclaredOperandNotice(m_sim, program) : std::nullopt;
    QString refusal;
    try {
        refusal = m_engine.start(std::move(program), startRout, firstPass);
    } catch (const std::exception &e) {
        refusal = QString::fromUtf8(e.what());
    }
    if (!refusal.isEmpty()) {
        m_sim.ScanningIsOn = false;
        showScanMessage(refusal);
        return false;
    }
    m_sim.ScanningIsOn = true;
    m_sim.Scan.MajorFault.clear();
    m_writtenBack = false;
    m_state = State::Running;
    m_runGuard.emplace();
    m_lastFailure.clear();
    if (onRunTimeFailure)
        onRunTimeFailure(undeclared.value_or(QString()));
    // The first rung runs at once; the pace applies between rungs.
    tick();
    return true;
}

void ScanDriver::whenStopped(std::function<void()> action, bool skipValueSave)
{
    if (!running()) {
        action();
        return;
    }
    if (skipValueSave)
        m_sim.Lifecycle.SkipValueSave = true;
    m_afterStop.push_back(std::move(action));
}

void ScanDriver::tick()
{
    if (m_state == State::Leaving) {
        finish();
        return;
    }
    if (m_state != State::Running)
        return;
    if (modalOpen && modalOpen()) {
        m_timer->start(kRungPaceMs);
        return;
    }
    ScanEngine::Step step = ScanEngine::Step::Continue;
    try {
        step = m_engine.step();
    } catch (const std::exception &e) {
        fault(QStringLiteral("The scan stopped on an internal fault: %1").arg(QString::fromUtf8(e.what())));
        return;
    } catch (...) {
        fault(QStringLiteral("The scan stopped on an internal fault."));
        return;
    }
    if (step == ScanEngine::Step::Finished) {
        if (!m_engine.majorFault().isEmpty()) {
            m_sim.Scan.MajorFault = m_engine.majorFault();
            fault(m_engine.majorFault());
            return;
        }
        m_state = State::Leaving;
        if (afterLastPass)
            afterLastPass();
    }
    m_timer->start(kRungPaceMs);
}

void ScanDriver::fault(const QString &text)
{
    m_sim.ScanningIsOn = false;
    m_state = State::Leaving;
    // While the box that tells the fault is up, the mode reads Offline and
    // the controller its fault, and the ladder, drawn Offline from the tag
    // database, shows the values the run stopped with: they are written
    // back first.
    writeBack();
    if (onFault)
        onFault(text);
    showScanMessage(text);
    m_timer->start(kRungPaceMs);
}

void ScanDriver::writeBack()
{
    if (std::exchange(m_writtenBack, true))
        return;
    // Every value of the run is written back, with the bit rows of each
    // word: most of a second for a project with large arrays.
    const platform::BusyCursor hourglass;
    const platform::db::Status saved = SaveValuesToDB(m_sim, stepMode && stepMode());
    if (!saved)
        showScanMessage(QStringLiteral("Not every tag value of the run could be saved: %1").arg(saved.error));
}

void ScanDriver::finish()
{
    m_state = State::Idle;
    m_sim.ScanningIsOn = false;
    writeBack();
    m_runGuard.reset();
    std::vector<std::function<void()>> actions;
    actions.swap(m_afterStop);
    for (auto &action : actions)
        action();
    if (onFinished)
        onFinished();
}

} // namespace varnholt
