#pragma once
// The job file of the picture tool: what the course build asks it to draw,
// one job after another. The course build writes it from the rung and video
// blocks of the course source; each job names the source place it came from,
// so a fault is reported where the teacher wrote it.
//
//   from ch01/s01.md:40          the place of the next job in the course source
//   picture c01/r0101-900.png 900
//   tag Count DINT 42            a value the boxes show (optional)
//   comment Start and stop       the comment of the next rung (optional)
//   rung XIC(Start)OTE(Motor);
//   end
//   video frames/fig0101 800 10 4000     folder, width, frames a second, length in ms
//   tag Motor BOOL 0                     also TIMER and COUNTER with their preset
//   rung XIC(Local:1:I.Data.0)JSR(Lamp_Sub,0);
//   routine Lamp_Sub                     the rungs below belong to this routine (optional)
//   rung XIC(Motor)OTE(Lamp);
//   at 1000 set Local:1:I.Data.0 1
//   at 1000 note Start is pressed
//   at 1500 expect Motor 1               the value the page says the tag has then
//   poster 1500                          the frame the page shows (optional; the last one)
//   end
//
// Blank lines and lines starting with "#" are skipped.

#include "viewer/course/pictures/rungpictures.h"

#include <QString>

#include <variant>
#include <vector>

namespace course {

struct PictureJob {
    QString origin;
    QString output; // PNG file
    StillRequest request;
};

struct VideoJob {
    QString origin;
    QString folder; // frames f0000.png ... are written here
    VideoRequest request;
};

using Job = std::variant<PictureJob, VideoJob>;

struct [[nodiscard]] JobFileRead {
    std::vector<Job> jobs;
    QString error; // "line N: ..." on the first fault; no jobs then
    bool ok() const { return error.isEmpty(); }
};

JobFileRead readJobFile(const QString &text);

} // namespace course
