#pragma once
// The trace of media requests, passed on to the player when there is one,
// and a stand-in for the list windows that only traces (tests that run the
// course browser without the windows).

#include "viewer/core/dispatch.h"
#include "viewer/core/mediasink.h"
#include "viewer/core/trace.h"

namespace morvend {

class TraceMedia : public MediaSink {
public:
    explicit TraceMedia(const Trace &trace, MediaSink *next = nullptr)
        : m_trace(trace)
        , m_next(next)
    {
    }
    void playVideo(const QString &source) override
    {
        m_trace.line(QStringLiteral("video"), source);
        if (m_next)
            m_next->playVideo(source);
    }
    void playNarration(const QString &source) override
    {
        m_trace.line(QStringLiteral("narration"), source);
        if (m_next)
            m_next->playNarration(source);
    }
    void stopAll() override
    {
        m_trace.line(QStringLiteral("stop"), QString());
        if (m_next)
            m_next->stopAll();
    }

private:
    const Trace &m_trace;
    MediaSink *m_next;
};

class TraceLists : public ListWindows {
public:
    explicit TraceLists(const Trace &trace)
        : m_trace(trace)
    {
    }
    void open(Kind kind, bool firstVisit) override
    {
        static const char *const names[] = {"search", "index", "history"};
        m_trace.line(QStringLiteral("list"), QString::fromLatin1(names[int(kind)])
                                                 + (firstVisit ? QStringLiteral(" load") : QStringLiteral(" show")));
    }

private:
    const Trace &m_trace;
};

} // namespace morvend
