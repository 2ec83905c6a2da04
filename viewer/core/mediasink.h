#pragma once
// What the viewer's logic asks of the media player: play a video over the
// backdrop, play a narration unseen, stop everything.

#include <QString>

namespace morvend {

class MediaSink {
public:
    virtual ~MediaSink() = default;
    virtual void playVideo(const QString &source) = 0;
    virtual void playNarration(const QString &source) = 0;
    // Stops what plays and hides the backdrop.
    virtual void stopAll() = 0;
};

} // namespace morvend
