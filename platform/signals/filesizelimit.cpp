/*
 * Switches one signal off, so that the write call itself reports the failure.
 */
#include "platform/signals/filesizelimit.h"

#include <csignal>

namespace platform {

void failWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
