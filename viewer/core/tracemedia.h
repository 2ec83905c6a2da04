#pragma once
// Stand-ins that only trace what they were asked: the media player until it
// comes, and the search, index and history windows until they come.

#include "viewer/core/dispatch.h"
#include "viewer/core/mediasink.h"
#include "viewer/core/trace.h"

namespace morvend {

class TraceMedia : public MediaSink {
public:
    explicit TraceMedia(const Trace &trace)
        : m_trace(trace)
    {
    }
    void playVideo(const QString &source) override { m_trace.line(QStringLiteral("video"), source); }
    void playNarration(const QString &source) override { m_trace.line(QStringLiteral("narration"), source); }
    void stopAll() override { m_trace.line(QStringLiteral("stop"), QString()); }

private:
    const Trace &m_trace;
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
