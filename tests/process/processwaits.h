#pragma once
// The process tests' waits: a shared word opened as a world opens it, and
// the plain poll over a stretch of the plant's time (a pressure watched for
// four seconds). A wait for an event the test judges is
// testsupport::waitUntil (tests/support/waits.h).

#include "platform/ipc/sharedword.h"
#include "shared/words.h"
#include "tests/support/waits.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <string>

namespace testsupport {

// Polls every 10 ms until done() holds or ms passed; true when it held. For
// a watch over the plant's time, never for an event awaited.
inline bool pollUntil(int ms, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A word as a world program holds it: opened by name, and held by the
// simulator once an open no longer starts it afresh (an open that would is
// closed again, so that the simulator starts the word at zero). Unmapped
// when the simulator did not make it within ms (by default, as long as a
// program may take before it is called hung).
inline platform::ipc::SharedWord openHeldWord(const std::string &prefix, shared::WordId id, int ms = waitLeftMs())
{
    const shared::WordInfo &info = shared::wordInfo(id);
    platform::ipc::SharedWord word;
    (void)pollUntil(ms, [&] {
        word = platform::ipc::SharedWord::open(prefix, info.name, info.size);
        if (word.isMapped() && !word.isFresh())
            return true;
        word.close();
        return false;
    });
    return word;
}

} // namespace testsupport
