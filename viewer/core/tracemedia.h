#pragma once
// Stand-in until the media player comes: a MediaSink that only traces what
// it was asked to play or stop.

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

} // namespace morvend
