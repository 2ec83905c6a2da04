#include "simulator/ladder/scan/worlds.h"

#include "platform/clock/clock.h"
#include "platform/clock/wait.h"
#include "platform/ipc/process.h"
#include "simulator/ladder/scan/scanmessage.h"
#include "simulator/ladder/scan/worldio.h"
#include "simulator/state/simulator.h"

#include <QDir>

namespace varnholt {

namespace {

constexpr int kIORack = 1;
constexpr int kValve = kValveWorld;
constexpr std::uint32_t kSettle = 100;
// How long a world started may take to show that it runs.
constexpr int kWorldStartGraceMs = 60000;

const std::array<WorldInfo, kWorldCount> kWorlds{{
    {1, 0, "I/O &Rack", nullptr},
    {2, 1, "&AirComp", "AirComp"},
    {3, 7, "&compressorpair", "compressorpair"},
    {4, 13, "&Warehouse Door", "Door"},
    {5, 9, "&Silo", "Silo"},
    {6, 10, "S&tationary Carwash", "Carwash1"},
    {7, 6, "&Conveyor Carwash", "Carwash2"},
    {8, 11, "Tra&ffic", "Traffic"},
    {9, 8, "E&levator", "Elevator"},
    {10, 5, "B&ottle Line", "Bottle"},
    {11, 3, "&Batch Processing", "Batch"},
    {12, 4, "Batc&h2 Processing", "tankheat"},
    {13, 2, "&AirCom&p2", "pressureloop"},
    {14, 12, "&Valve", nullptr},
    {15, 14, "W&ind Turbine", "Wind"},
}};

} // namespace

const std::array<WorldInfo, kWorldCount> &worldTable()
{
    return kWorlds;
}

const WorldInfo *worldOfMenuItem(int item)
{
    for (const WorldInfo &w : kWorlds)
        if (w.menuItem == item)
            return &w;
    return nullptr;
}

const WorldInfo *worldOfNumber(int number)
{
    return number >= 1 && number <= kWorldCount ? &kWorlds[std::size_t(number - 1)] : nullptr;
}

bool worldSelected(std::int32_t zz, int number)
{
    if (zz == kWorldClosedByUser || number < 1 || number > kWorldCount)
        return false;
    return (zz >> number) & 1;
}

bool WorldsMenu::worldProgramEnded()
{
    const WorldInfo *world = worldOfNumber(m_sim.Scan.CurrentWorld);
    if (!world || !world->program || world->number != m_startedWorld || !m_checked[std::size_t(world->menuItem)])
        return false;
    if (platform::ipc::isProgramRunning(QString::fromLatin1(world->program), runtimeFolder)) {
        m_worldSeenRunning = true;
        return false;
    }
    // A world is not yet running for a moment after its start (a loaded
    // machine has taken seconds): it has ended only once it was seen
    // running, or when it never came.
    return m_worldSeenRunning
        || platform::ticksElapsed(m_worldStartedAt, platform::clock().ticks(), std::uint32_t(kWorldStartGraceMs));
}

bool WorldsMenu::noticeWorldClosed()
{
    if (m_sim.Words.readInt(shared::WordId::ZZ) != kWorldClosedByUser && !worldProgramEnded())
        return false;
    m_sim.Words.ClearOutputs();
    ShutOffZZ(m_sim);
    CheckIOMenuItem(-1);
    m_sim.Scan.CurrentWorld = 0;
    setIOIndicator(false);
    return true;
}

void WorldsMenu::setIOIndicator(bool on)
{
    m_ioIndicator = on;
    if (showIOLamp)
        showIOLamp(on);
}

WorldsMenu::WorldsMenu(Simulator &sim)
    : m_sim(sim)
{
}

void WorldsMenu::CheckIOMenuItem(int item)
{
    m_checked.fill(false);
    if (item >= 0 && item < kWorldCount)
        m_checked[std::size_t(item)] = true;
}

void WorldsMenu::select(const WorldInfo &world)
{
    m_sim.Words.writeInt(shared::WordId::ZZ, std::int32_t(1) << world.number);
}

bool WorldsMenu::waitForOldWorld(const WorldInfo &world)
{
    const QString name = QString::fromLatin1(world.program);
    if (!platform::ipc::isProgramRunning(name, runtimeFolder))
        return true;
    m_sim.Words.ClearOutputs();
    ShutOffZZ(m_sim);
    const std::uint32_t start = platform::clock().ticks();
    while (platform::ipc::isProgramRunning(name, runtimeFolder)) {
        if (platform::ticksElapsed(start, platform::clock().ticks(), std::uint32_t(oldWorldWaitMs))) {
            showScanMessage(QStringLiteral("The world \"%1\" is still running and did not end; close its window and try again.")
                        .arg(name));
            return false;
        }
        platform::waitMs(kSettle);
    }
    return true;
}

bool WorldsMenu::startProgram(const WorldInfo &world)
{
    const QString path = QDir(programFolder).filePath(QString::fromLatin1(world.program));
    const platform::ipc::StartResult started = platform::ipc::startProgram(
        path, {}, {}, platform::ipc::StartShow::Normal, ownerWindow ? ownerWindow() : 0,
        keepClear ? keepClear() : QList<QRect>{});
    if (started) {
        m_startedWorld = world.number;
        m_worldStartedAt = platform::clock().ticks();
        m_worldSeenRunning = false;
        // The I/O lamp is the I/O rack's: a world program leaves it out.
        setIOIndicator(false);
        return true;
    }
    // A world that cannot start leaves no check mark and no selection.
    ShutOffZZ(m_sim);
    m_sim.Scan.CurrentWorld = 0;
    CheckIOMenuItem(-1);
    setIOIndicator(false);
    showScanMessage(QStringLiteral("The world \"%1\" could not be started: %2").arg(QString::fromLatin1(world.program), started.error));
    return false;
}

bool WorldsMenu::wordsReadyFor(const WorldInfo &world)
{
    const QStringList problems = m_sim.Words.readyForWorld();
    if (problems.isEmpty())
        return true;
    ShutOffZZ(m_sim);
    m_sim.Scan.CurrentWorld = 0;
    CheckIOMenuItem(-1);
    setIOIndicator(false);
    showScanMessage(QStringLiteral("The world \"%1\" was not started: it could not exchange its values with the "
                                   "ladder, because these shared words cannot be used:\r\n%2\r\n"
                                   "Close every program of Varnholt, then start Varnholt again.")
                        .arg(QString::fromLatin1(world.program), problems.join(QStringLiteral("\r\n"))));
    return false;
}

void WorldsMenu::startPanel(const WorldInfo &world)
{
    select(world);
    platform::waitMs(kSettle);
    m_sim.Scan.CurrentWorld = world.number;
    CheckIOMenuItem(world.menuItem);
    setIOIndicator(world.number == kIORack);
    call(showIOPanel, world.number == kIORack);
    if (world.number == kValve)
        call(showValvePanel, true);
}

void WorldsMenu::mnuIOClick(int index)
{
    const WorldInfo *world = worldOfMenuItem(index);
    if (!world)
        return;
    if (hideIOMap)
        hideIOMap();
    if (m_checked[std::size_t(index)]) {
        m_checked[std::size_t(index)] = false;
        m_sim.Scan.CurrentWorld = 0;
        ShutOffZZ(m_sim);
        setIOIndicator(false);
        if (world->number == kIORack) {
            call(showIOPanel, false);
        } else if (world->number == kValve) {
            call(showValvePanel, false);
        }
    } else if (world->program == nullptr) {
        startPanel(*world);
    } else {
        if (!waitForOldWorld(*world) || !wordsReadyFor(*world))
            return;
        select(*world);
        m_sim.Scan.CurrentWorld = world->number;
        CheckIOMenuItem(index);
        call(showIOPanel, false);
        // The worlds that use the valve's words: the valve panel, when it
        // is loaded, is hidden and stays loaded.
        if (index == 2 || index == 4 || index == 14)
            call(showValvePanel, false);
        if (!startProgram(*world))
            return;
    }
    for (int i = 0; i < 3; ++i)
        platform::waitMs(kSettle);
    if (!m_sim.ProjectName.isEmpty() && saveIO)
        saveIO();
}

void WorldsMenu::IOPanelClosed()
{
    if (const WorldInfo *rack = worldOfNumber(kIORack))
        m_checked[std::size_t(rack->menuItem)] = false;
    setIOIndicator(false);
}

void WorldsMenu::RunWorld()
{
    const WorldInfo *world = worldOfNumber(m_sim.Scan.CurrentWorld);
    // The valve panel belongs to the project that showed it: a project that
    // runs with another world, or with none, lets it go (and its tick), as
    // it would go on feeding its flow into the words this project's world
    // uses.
    if (!world || world->number != kValve) {
        const WorldInfo *valve = worldOfNumber(kValve);
        if (m_checked[std::size_t(valve->menuItem)])
            CheckIOMenuItem(-1);
        if (unloadValvePanel)
            unloadValvePanel();
    }
    if (!world)
        return;
    if (world->program == nullptr) {
        startPanel(*world);
    } else {
        if (!waitForOldWorld(*world)) {
            m_sim.Scan.CurrentWorld = 0;
            CheckIOMenuItem(-1);
            setIOIndicator(false);
            return;
        }
        if (!wordsReadyFor(*world))
            return;
        select(*world);
        platform::waitMs(kSettle);
        CheckIOMenuItem(world->menuItem);
        call(showIOPanel, false);
        startProgram(*world);
    }
}

void WorldsMenu::CloseWorlds()
{
    if (hideIOMap)
        hideIOMap();
    CheckIOMenuItem(-1);
    setIOIndicator(false);
    call(showIOPanel, false);
    m_sim.Scan.CurrentWorld = 0;
    m_sim.Words.ClearOutputs();
    ShutOffZZ(m_sim);
    // Last: the only path that unloads the valve panel (its close box
    // aside); switching the valve world off, or starting another, hides it.
    if (unloadValvePanel)
        unloadValvePanel();
}

} // namespace varnholt
