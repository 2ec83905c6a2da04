"""The course's media: rung pictures and figure-video frames drawn by the
picture tool (the simulator's ladder renderer and scan engine), the videos
encoded with ffmpeg, and the narrations spoken with espeak-ng.

Every encoder runs with its bit-exact switches and one thread, so the same
source gives the same bytes.
"""

import os
import shutil
import subprocess
import tempfile

import coursepages

BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-threads", "1"]
VOICE = ["-v", "en", "-s", "155"]
# Speech keeps its words at 16 kHz; the files stay a third of espeak's size.
NARRATION_RATE = "16000"


class MediaFault(Exception):
    pass


def job_lines(writer, videos, frames_folder):
    lines = []
    for stem, rungs, where in writer.pictures.rungs:
        for width in coursepages.PICTURE_WIDTHS:
            lines.append("from %s" % where)
            lines.append("picture %s-%d.png %d" % (stem, width, width))
            for text, comment in rungs:
                if comment:
                    lines.append("comment " + comment)
                lines.append("rung " + text)
            lines.append("end")
    for video in videos:
        lines.append("from %s" % video.where)
        lines.append("video %s/%s %d %d %d" % (frames_folder, video.name, video.width, video.fps, video.length_ms))
        for name, kind, value in video.tags:
            lines.append(" ".join(x for x in ("tag", name, kind, value) if x))
        for text, comment in video.rungs:
            if comment:
                lines.append("comment " + comment)
            lines.append("rung " + text)
        for ms, kind, a, b in video.events:
            lines.append("at %d set %s %s" % (ms, a, b) if kind == "set" else "at %d note %s" % (ms, a))
        if video.poster_ms is not None:
            lines.append("poster %d" % video.poster_ms)
        lines.append("end")
    return "\n".join(lines) + "\n"


def run(command, what):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise MediaFault("%s failed:\n%s%s" % (what, result.stdout, result.stderr))


def draw(tool, writer, videos, course_folder):
    """Runs the picture tool once for every picture and video frame; then
    encodes each video and keeps its poster, the chosen frame's rungs and note,
    as the still its page shows."""
    work = tempfile.mkdtemp(prefix="course-frames-", dir=course_folder)
    try:
        frames = os.path.basename(work)
        jobs = os.path.join(work, "jobs.txt")
        with open(jobs, "w", encoding="utf-8") as f:
            f.write(job_lines(writer, videos, frames))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        result = subprocess.run([tool, jobs, course_folder], capture_output=True, text=True, env=env)
        if result.returncode != 0:
            raise MediaFault(result.stderr.strip() or "the picture tool failed")
        for video in videos:
            folder = os.path.join(work, video.name)
            out = os.path.join(course_folder, video.output())
            os.makedirs(os.path.dirname(out), exist_ok=True)
            run(["ffmpeg", "-v", "error", "-y", "-framerate", str(video.fps), "-i", os.path.join(folder, "f%04d.png"),
                 "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p"] + BITEXACT + [out], "encoding " + video.name)
            shutil.copyfile(os.path.join(folder, "poster.png"), out[:-len(".avi")] + ".png")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def speak(text, out):
    """One narration: espeak-ng's speech resampled to 16 kHz mono."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # The text goes in on standard input: it is never taken for a switch.
    speech = subprocess.run(["espeak-ng"] + VOICE + ["--stdout"], input=text.encode("utf-8"), capture_output=True)
    if speech.returncode != 0:
        raise MediaFault("espeak-ng failed on %s: %s" % (out, speech.stderr.decode(errors="replace")))
    encode = subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "wav", "-i", "-", "-ar", NARRATION_RATE, "-ac", "1",
                             "-c:a", "pcm_s16le"] + BITEXACT + [out], input=speech.stdout, capture_output=True)
    if encode.returncode != 0:
        raise MediaFault("ffmpeg failed on %s: %s" % (out, encode.stderr.decode(errors="replace")))


def narrations(course, course_folder):
    for chapter in course.chapters:
        for section in chapter.sections:
            speak(section.narration, os.path.join(course_folder, "c" + chapter.code, section.narration_code() + ".wav"))
