#include "worlds/common/core/worldshell.h"

#include "platform/ipc/wordowner.h"

namespace worlds {

using shared::WordId;

WorldShell::WorldShell(const WorldSpec &spec, std::string prefix, QObject *parent)
    : QObject(parent), m_spec(spec), m_words(spec, std::move(prefix))
{
    connect(&m_pollTimer, &platform::TickTimer::timeout, this, &WorldShell::poll);
}

// Going away is a way out too, told to nobody: the listeners may be gone,
// and a world torn down without being asked to end leaves VarnholtZZ alone.
WorldShell::~WorldShell() { (void)finish(EndReason::Deselected); }

void WorldShell::startPolling()
{
    if (!m_ended)
        m_pollTimer.start(m_spec.pollMs);
}

void WorldShell::poll()
{
    if (m_ended)
        return;
    // A VarnholtZZ the world could not open tells it nothing: it runs on,
    // as it does without any other word.
    if (m_words.isOpen(WordId::ZZ)) {
        m_words.read(WordId::ZZ);
        if (!worldSelected(m_words.shadowInt(WordId::ZZ), m_spec.zzBit)) {
            shutdown(EndReason::Deselected);
            return;
        }
    }
    // A mark that cannot be asked (an error, a file not the user's) keeps
    // the world running: it ends only when the owner is known to be gone.
    if (m_watchOwner && platform::ipc::wordOwner(m_words.prefix()) == platform::ipc::WordOwner::Gone) {
        shutdown(EndReason::OwnerGone);
        return;
    }
    for (WordId id : m_spec.outputs)
        m_words.read(id);
    if (onPoll)
        onPoll();
}

void WorldShell::shutdown(EndReason reason)
{
    if (finish(reason))
        emit ended(reason);
}

bool WorldShell::finish(EndReason reason)
{
    if (m_ended)
        return false;
    m_ended = true;
    m_pollTimer.stop();
    // Closed by the user or by the system, the world tells the simulator,
    // which then clears the outputs and the world's tick. Without a
    // simulator nobody waits for the notice, and the next simulator would
    // find it for a world it never chose.
    if (reason != EndReason::Deselected && reason != EndReason::OwnerGone && m_active) {
        // Re-read first: the simulator may have deselected the world since
        // the last poll, and then nobody is waiting for the close notice.
        m_words.read(WordId::ZZ);
        if (worldSelected(m_words.shadowInt(WordId::ZZ), m_spec.zzBit))
            m_words.writeInt(WordId::ZZ, kClosedByUser);
    }
    m_active = false;
    m_words.zeroInputs();
    m_words.close();
    return true;
}

} // namespace worlds
