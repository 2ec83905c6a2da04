#pragma once
// The life of a world program without its windows: the poll that follows
// VarnholtZZ and copies the output words in, and the one way out that every
// ending takes (the close box, the simulator's deselection, the simulator
// gone, a signal).

#include "worlds/common/core/worldwords.h"

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <functional>

namespace worlds {

enum class EndReason {
    ClosedByUser,  // the world window's close box
    Deselected,    // the world's bit left VarnholtZZ
    Signal,        // SIGTERM, SIGINT or SIGHUP
    OwnerGone,     // nobody drives the words any more: the simulator ended without a word
};

class WorldShell : public QObject {
    Q_OBJECT
public:
    WorldShell(const WorldSpec &spec, std::string prefix = {}, QObject *parent = nullptr);
    ~WorldShell() override;

    const WorldSpec &spec() const { return m_spec; }
    WorldWords &words() { return m_words; }
    // The world still counts as running for the simulator.
    bool isActive() const { return m_active; }
    bool hasEnded() const { return m_ended; }

    // Starts the repeating poll on the clock in force.
    void startPolling();
    // From now on every poll also asks whether a program still holds the
    // words' owner mark (platform/ipc/wordowner.h): a simulator killed or
    // crashed leaves its world's bit set, and nobody would ever clear it.
    void watchWordOwner() { m_watchOwner = true; }
    // One poll: VarnholtZZ first; while the world's bit is set in it (or
    // VarnholtZZ could not be opened) and the words' owner runs (when
    // watched), every output word, then the world's own step. Without its
    // bit, or without the owner, the world ends.
    void poll();

    // The way out, whatever its cause; later calls do nothing. 9999 goes to
    // VarnholtZZ when the user or the system closed a world the simulator
    // still selects; every input word above 0 is zeroed (a negative one
    // keeps its value) and the words are let go.
    void shutdown(EndReason reason);

    // The world's work at each poll, after the outputs were read.
    std::function<void()> onPoll;

signals:
    // The program should leave its event loop (emitted once).
    void ended(worlds::EndReason reason);

private:
    // The way out itself; false when it was taken before.
    [[nodiscard]] bool finish(EndReason reason);

    const WorldSpec &m_spec;
    WorldWords m_words;
    platform::TickTimer m_pollTimer;
    bool m_active = true;
    bool m_ended = false;
    bool m_watchOwner = false;
};

} // namespace worlds
