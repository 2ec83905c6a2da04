/*
 * Wires the shell, pendant buttons, arrow repeat and log together, so that START both presses its
 * button and begins a new log, and the shell's end stops whatever could still write to the words.
 */
#include "worlds/common/core/compressorworld.h"

namespace worlds {

// The buttons take the shell's words, so m_shell must stay declared before m_buttons.
CompressorWorld::CompressorWorld(const WorldSpec &spec, std::string wordPrefix, int stopBit, int startBit,
                                 QString logDigits, QString dataFolder, QObject *parent)
    : QObject(parent),
      m_shell(spec, std::move(wordPrefix)),
      m_camera(compressorCamera()),
      m_buttons(m_shell.words(), shared::WordId::I1, stopBit, startBit),
      m_log(std::move(logDigits), std::move(dataFolder))
{
    // Nothing may write to the words after the way out zeroed them.
    connect(&m_shell, &WorldShell::ended, this, [this] {
        m_buttons.cancel();
        m_repeat.disarm();
    });
}

void CompressorWorld::pressStart()
{
    if (m_shell.hasEnded())
        return;
    m_buttons.pressStart();
    m_log.restart(words().readName());
}

void CompressorWorld::pressStop()
{
    if (!m_shell.hasEnded())
        m_buttons.pressStop();
}

} // namespace worlds
