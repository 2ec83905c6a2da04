#pragma once
// Pictures of rungs for the course pages, drawn by the simulator's own ladder
// renderer so that a rung in the course looks as it does in the editor.
//
// A still picture shows rungs as the editor shows them Offline. A figure
// video is a run of frames in which the rungs are scanned by the simulator's
// scan engine, paced as the simulator paces it (one rung every 10 ms), and
// drawn Online: power bars beside the rails, the energised marks of the
// contacts and coils, and the live values of the boxes. A band under the
// ladder carries the note the script last gave ("Start is pressed"). A
// video's rungs may belong to several routines, the main routine first and
// then the routines its JSRs call; each is drawn under its name, one below
// the other.
//
//   StillRequest still{{{"XIC(Start)OTE(Motor);", "Start the motor"}}, 900};
//   PictureOutcome picture = drawStill(still);     // picture.image, or picture.error
//
// Both are pure functions of their request: the fonts are pinned, so the
// same request gives the same pixels on every machine.

#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace course {

struct RungSpec {
    RungSpec(QString rungText, QString rungComment, QString rungRoutine = {})
        : text(std::move(rungText))
        , comment(std::move(rungComment))
        , routine(std::move(rungRoutine))
    {
    }

    QString text;    // in the rung syntax of the project files: "XIC(Start)OTE(Motor);"
    QString comment; // the rung comment drawn above it; may be empty
    QString routine; // in a video, the routine the rung belongs to; empty: the main routine
};

// A tag the rungs use, with the value a picture shows and a video starts
// from. Addresses of the chassis (Local:1:I.Data.0) need none.
struct TagSpec {
    QString name;
    QString type;  // BOOL, DINT, REAL, TIMER, COUNTER
    QString value; // BOOL/DINT/REAL: the start value; TIMER/COUNTER: the preset
};

struct StillRequest {
    std::vector<RungSpec> rungs;
    int width = 900;           // of the picture, pixels
    std::vector<TagSpec> tags; // the values the boxes show; an undeclared tag shows "??"
};

struct [[nodiscard]] PictureOutcome {
    QImage image;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

PictureOutcome drawStill(const StillRequest &request);

// What happens at a time of the video: a tag or address takes a value (a
// push-button pressed), or the note band gets a new text. An expected value
// is what the page says the tag holds at that time: a scan that gives
// another refuses the video, so a page cannot claim what the engine does not do.
struct VideoEvent {
    int atMs = 0;
    QString target;      // empty for a note
    QString value;       // the value, or the note's text
    bool expect = false; // the value is the one the tag must hold, not one to write
};

struct VideoRequest {
    std::vector<TagSpec> tags;
    std::vector<RungSpec> rungs;
    std::vector<VideoEvent> events; // in time order
    int width = 800;
    int height = 0; // of the frame; 0: as the viewer's video box on a 16:9 screen
    int fps = 10;
    int lengthMs = 4000;
    int posterMs = -1; // the time of the frame the page shows as the video's still; -1: the last frame
    QStringList readAtEnd; // tag texts whose values the outcome reports, read at the end of the run
};

struct [[nodiscard]] FramesOutcome {
    std::vector<QImage> frames; // all of one size, with even sides for the encoder; the rungs and their
                                // note in the middle
    QImage poster;              // the poster frame's rungs and note without the page round them
    // The value text of each of VideoRequest::readAtEnd, in its order, as
    // the simulator reads it when the run has ended.
    QStringList valuesAtEnd;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

FramesOutcome scanFrames(const VideoRequest &request);

// What a course page may name of the simulator: the items of its I/O Worlds
// menu as the menu shows them ("AirComp2"), and the words of its chassis
// with their types ("Local:1:I.Data", "DINT"), from the simulator's own
// tables.
struct SimulatorFacts {
    QStringList worlds;
    std::vector<std::pair<QString, QString>> chassis;
};
SimulatorFacts simulatorFacts();

} // namespace course
