#pragma once
// The I/O Worlds menu without its window: which world is connected (one at a
// time, CurrentWorld and its bit in VarnholtZZ), starting and stopping
// worlds, and the menu's check marks. A world program is never stopped
// directly: clearing its bit in VarnholtZZ makes it end itself.

#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace varnholt {

class Simulator;

struct WorldInfo {
    int number;       // CurrentWorld
    int menuItem;     // index in the I/O Worlds menu
    const char *caption;
    const char *program; // program started from the program folder; null for the panels
};

inline constexpr int kWorldCount = 15;
// The simulator's own valve panel (no program of its own).
inline constexpr int kValveWorld = 14;

// Worlds 1 to 15; the word value of world n is 2 to the power n.
const std::array<WorldInfo, kWorldCount> &worldTable();
const WorldInfo *worldOfMenuItem(int item);
const WorldInfo *worldOfNumber(int number);

// The value a world writes into VarnholtZZ when its user closes it. 9999 has
// world bits set (bits 0 to 3, 8, 9, 10 and 13), so it is tested first,
// everywhere: it selects no world.
inline constexpr std::int32_t kWorldClosedByUser = 9999;

// Whether the VarnholtZZ value selects world number.
bool worldSelected(std::int32_t zz, int number);

class WorldsMenu {
public:
    explicit WorldsMenu(Simulator &sim);

    // A click on menu item index (0 to 14): switches its world off when it is
    // checked, else starts it.
    void mnuIOClick(int index);
    // Starts the world of CurrentWorld (after a project's I/O state was read).
    // Its program, as one from the menu, stays above the main window
    // (ownerWindow).
    void RunWorld();
    // Switches every world off.
    void CloseWorlds();
    // A world's user closed it (9999 in VarnholtZZ), or its program ended
    // on its own (a crash, a kill): outputs cleared, no world selected, no
    // check mark. True when that was the case.
    bool noticeWorldClosed();
    // Only item (or none for -1) carries a check mark.
    void CheckIOMenuItem(int item);
    // The I/O rack panel was closed by its close box: I/O Rack loses its
    // check mark and the I/O lamp goes out, while world 1 stays selected
    // (CurrentWorld, VarnholtZZ), so the project saves and reopens with it.
    void IOPanelClosed();

    const std::array<bool, kWorldCount> &checks() const { return m_checked; }
    bool ioIndicator() const { return m_ioIndicator; }

    // Where the world programs are and where their instance locks live.
    QString programFolder;
    QString runtimeFolder;
    // The simulator's main window, which every world program started is
    // asked to stay above (as a window of the simulator would), so that a
    // world is never lost behind the simulator on a desktop without a task
    // bar, while the simulator's own questions still come above the world.
    std::function<quintptr()> ownerWindow;
    // The places of the screen a world leaves free where it opens (the
    // ladder's scroll bars), in screen pixels; none when not set.
    std::function<QList<QRect>()> keepClear;
    // How long an old world may take to end before the start gives up.
    int oldWorldWaitMs = 5000;

    // The window's side: the I/O rack panel, the valve panel, the I/O map
    // picture, and saving the I/O panel state (only with a project name).
    std::function<void(bool)> showIOPanel;
    // Shows the valve panel (loading it when it is not), or hides it: a
    // hidden panel stays loaded and comes back with the student's setting.
    std::function<void(bool)> showValvePanel;
    // Unloads the valve panel, its state gone with it: only when the worlds
    // close (a project given up, the exit).
    std::function<void()> unloadValvePanel;
    std::function<void()> hideIOMap;
    std::function<void()> saveIO;
    // The status panel's I/O lamp: lit while the I/O rack is the world
    // selected, out for the valve panel, a world program or none.
    std::function<void(bool)> showIOLamp;

private:
    void setIOIndicator(bool on);
    bool startProgram(const WorldInfo &world);
    // The words the world opens, made ready for it (SharedWords::readyForWorld);
    // false, with a message naming each word that cannot be shared, when
    // the world would not exchange its values with the ladder.
    bool wordsReadyFor(const WorldInfo &world);
    // Waits until an old instance of the world has ended; false (with a
    // message) when it does not end in time.
    bool waitForOldWorld(const WorldInfo &world);
    void select(const WorldInfo &world);
    // The I/O rack panel or the valve panel, which are windows of the simulator.
    void startPanel(const WorldInfo &world);
    void call(const std::function<void(bool)> &f, bool on) const
    {
        if (f)
            f(on);
    }

    Simulator &m_sim;
    // True when the ticked world's program, started here and seen running
    // since (or started over a minute ago), no longer runs.
    bool worldProgramEnded();

    std::array<bool, kWorldCount> m_checked{};
    int m_startedWorld = 0; // the world this menu started last
    std::uint32_t m_worldStartedAt = 0;
    bool m_worldSeenRunning = false;
    bool m_ioIndicator = false;
};

} // namespace varnholt
