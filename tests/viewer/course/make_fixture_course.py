#!/usr/bin/env python3
"""Lays out the viewer tests' fixture course as a program folder: the pages
and lists of tests/fixtures/course (lists with the odd lines the readers are
tested on: a blank line, a title with TABs, a word with a leading space, a
line without a TAB, page numbers past the list) and its media, test patterns
and a tone of known lengths made with ffmpeg, and two short narrations.

Usage: make_fixture_course.py <fixture folder> <program folder>
"""

import os
import shutil
import subprocess
import sys

BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-threads", "1"]
VIDEOS = [("plc/title.avi", 3, "testsrc"), ("TechTips/tt07.avi", 2, "smptebars"), ("c05/fig0512.avi", 2, "rgbtestsrc")]
NARRATIONS = [("c05/v0503.wav", "A normally open contact passes power when its bit is one."),
              ("c11/v1104.wav", "A timer counts while its rung is true.")]


def main():
    fixture, folder = sys.argv[1:3]
    course = os.path.join(folder, "course")
    shutil.rmtree(course, ignore_errors=True)
    shutil.copytree(os.path.join(fixture, "course"), course, ignore=shutil.ignore_patterns(".gitattributes"))
    for name in ("files.mv2", "words.mv2"):
        shutil.copyfile(os.path.join(fixture, name), os.path.join(folder, name))
    for path, seconds, source in VIDEOS:
        out = os.path.join(course, path)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["ffmpeg", "-v", "error", "-y",
                        "-f", "lavfi", "-i", "%s=duration=%d:size=320x240:rate=10" % (source, seconds),
                        "-f", "lavfi", "-i", "sine=frequency=440:duration=%d:sample_rate=22050" % seconds,
                        "-c:v", "mjpeg", "-q:v", "6", "-c:a", "pcm_s16le"] + BITEXACT + [out], check=True)
    for path, text in NARRATIONS:
        out = os.path.join(course, path)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["espeak-ng", "-v", "en", "-s", "160", "-w", out, text], check=True)


if __name__ == "__main__":
    main()
