"""The course's media: rung pictures and figure-video frames drawn by the
picture tool (the simulator's ladder renderer and scan engine), the videos
encoded with ffmpeg, the pictures of the simulator's own windows taken by
the screenshot tool, and the narrations spoken with espeak-ng.

Every encoder runs with its bit-exact switches and one thread, so the same
source gives the same bytes.
"""

import concurrent.futures
import functools
import os
import shutil
import subprocess
import tempfile

import courselabs
import coursepages

BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-threads", "1"]
VOICE = ["-v", "en", "-s", "155"]
# Speech keeps its words at 16 kHz in 8-bit mu-law: a sixth of espeak's
# 22 kHz 16-bit size, so the whole course's narrations stay near 150 MB.
NARRATION_RATE = "16000"
NARRATION_CODEC = "pcm_mulaw"


class MediaFault(Exception):
    pass


# The picture tool, the encoder and the speech run this many at once; each
# is one process of its own, so the bytes they write do not depend on it.
WORKERS = max(1, min(4, os.cpu_count() or 1))


def picture_jobs(writer):
    """The picture tool's jobs for the rung pictures, one list of lines each."""
    jobs = []
    for stem, rungs, tags, where in writer.pictures.rungs:
        for width in coursepages.PICTURE_WIDTHS:
            lines = ["from %s" % where, "picture %s-%d.png %d" % (stem, width, width)]
            lines += [" ".join(x for x in ("tag", name, kind, value) if x) for name, kind, value in tags]
            for text, comment in rungs:
                if comment:
                    lines.append("comment " + comment)
                lines.append("rung " + text)
            jobs.append(lines + ["end"])
    return jobs


def video_job(video, frames_folder):
    lines = ["from %s" % video.where,
             "video %s/%s %d %d %d" % (frames_folder, video.name, video.width, video.fps, video.length_ms)]
    for name, kind, value in video.tags:
        lines.append(" ".join(x for x in ("tag", name, kind, value) if x))
    routine = ""
    for text, comment, rung_routine in video.rungs:
        if rung_routine != routine:
            lines.append("routine " + rung_routine)
            routine = rung_routine
        if comment:
            lines.append("comment " + comment)
        lines.append("rung " + text)
    for ms, kind, a, b in video.events:
        lines.append("at %d note %s" % (ms, a) if kind == "note" else "at %d %s %s %s" % (ms, kind, a, b))
    if video.poster_ms is not None:
        lines.append("poster %d" % video.poster_ms)
    return lines + ["end"]


def run(command, what, stdin=None):
    result = subprocess.run(command, capture_output=True, input=stdin)
    if result.returncode != 0:
        raise MediaFault("%s failed:\n%s" % (what, (result.stdout + result.stderr).decode(errors="replace")))
    return result.stdout


def at_once(calls):
    """Runs the calls on the workers; once all have ended, their faults are
    raised together, in the calls' order."""
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        futures = [pool.submit(call) for call in calls]
    faults = []
    for future in futures:
        try:
            future.result()
        except MediaFault as fault:
            # A picture drawn at every width says its fault once.
            faults += [line for line in str(fault).splitlines() if line not in faults]
    if faults:
        raise MediaFault("\n".join(faults))


def run_tool(tool, jobs, course_folder, job_file):
    with open(job_file, "w", encoding="utf-8") as f:
        f.write("\n".join(line for job in jobs for line in job) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([tool, job_file, course_folder], capture_output=True, text=True, env=env)
    if result.returncode != 0:
        raise MediaFault(result.stderr.strip() or "the picture tool failed")


def encode(video, folder, course_folder):
    out = os.path.join(course_folder, video.output())
    os.makedirs(os.path.dirname(out), exist_ok=True)
    run(["ffmpeg", "-v", "error", "-y", "-framerate", str(video.fps), "-i", os.path.join(folder, "f%04d.png"),
         "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p"] + BITEXACT + [out], "encoding " + video.name)
    shutil.copyfile(os.path.join(folder, "poster.png"), out[:-len(".avi")] + ".png")


def draw(tool, writer, videos, course_folder):
    """Runs the picture tool for every picture and video frame, the jobs
    dealt out over the workers; then encodes each video and keeps its poster,
    the chosen frame's rungs and note, as the still its page shows."""
    work = tempfile.mkdtemp(prefix="course-frames-", dir=course_folder)
    try:
        frames = os.path.basename(work)
        # The videos first: they take longest.
        jobs = [video_job(v, frames) for v in videos] + picture_jobs(writer)
        shares = [jobs[k::WORKERS] for k in range(WORKERS)]
        at_once([functools.partial(run_tool, tool, share, course_folder, os.path.join(work, "jobs%d.txt" % k))
                 for k, share in enumerate(shares) if share])
        at_once([functools.partial(encode, v, os.path.join(work, v.name), course_folder) for v in videos])
    finally:
        shutil.rmtree(work, ignore_errors=True)


def screens(tool, wanted, project, course_folder):
    """The pictures of the simulator's own windows the pages show: the
    screenshot tool opens the course's project (the lab FirstRung, which
    the page hands to the student) in the real program and takes them all
    into screens/; a name the tool does not take is a fault at the first
    place that shows it."""
    if not wanted:
        return
    if not project:
        raise MediaFault("the pictures of the simulator's window show the project %s, which the lab list does not hold"
                         % courselabs.SCREEN_LAB)
    folder = os.path.join(course_folder, os.path.dirname(coursepages.screen_file("x")))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([tool, project, folder], capture_output=True, text=True,
                            env=env)
    if result.returncode != 0:
        raise MediaFault("the simulator's windows could not be shot:\n%s" % result.stderr.strip())
    taken = sorted(n[:-len(".png")] for n in os.listdir(folder) if n.endswith(".png"))
    missing = ["%s: the screenshot tool takes no picture %s (it takes %s)" % (where, name, ", ".join(taken))
               for name, where in sorted(wanted.items()) if name not in taken]
    if missing:
        raise MediaFault("\n".join(missing))


def speak(text, out):
    """One narration: espeak-ng's speech as 16 kHz mono mu-law."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # The text goes in on standard input: it is never taken for a switch.
    speech = run(["espeak-ng"] + VOICE + ["--stdout"], "espeak-ng on " + out, text.encode("utf-8"))
    run(["ffmpeg", "-v", "error", "-y", "-f", "wav", "-i", "-", "-ar", NARRATION_RATE, "-ac", "1",
         "-c:a", NARRATION_CODEC] + BITEXACT + [out], "encoding " + out, speech)


def narrations(course, course_folder):
    at_once([functools.partial(speak, s.narration,
                               os.path.join(course_folder, "c" + c.code, s.narration_code() + ".wav"))
             for c in course.chapters for s in c.sections])
