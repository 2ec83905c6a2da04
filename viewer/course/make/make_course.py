#!/usr/bin/env python3
"""Builds the course from its source into the viewer's program folder: the
pages under course/, the page list files.mv2 and the word list words.mv2
beside the program, the rung pictures, the figure videos and the
narrations.

Usage: make_course.py <course source> <picture tool> <program folder>

The same source gives the same bytes: the pages and lists are written in a
fixed order, the pictures come from pinned fonts, and the encoders run
bit-exact. Nothing is downloaded. A fault of the source is reported at its
file and line, and nothing is left in the course folder then.
"""

import os
import shutil
import sys

# The build writes nothing into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import coursemedia  # noqa: E402
import coursepages  # noqa: E402
import courselists  # noqa: E402
import coursesource  # noqa: E402


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def build(source, tool, folder):
    course = coursesource.load_course(source)
    faults = coursesource.Faults()
    listed, other, writer = coursepages.all_pages(course, faults)
    if faults.items:
        raise coursesource.SourceFault(source, "\n".join(faults.items))
    titles = [s.title for c in course.chapters for s in c.sections]
    files = courselists.files_list(listed)
    words = courselists.words_list(listed, titles)

    course_folder = os.path.join(folder, "course")
    shutil.rmtree(course_folder, ignore_errors=True)
    os.makedirs(course_folder)
    write(os.path.join(course_folder, "course.css"), coursepages.css())
    for page in listed + other:
        write(os.path.join(course_folder, page.name), page.html())
    coursemedia.draw(tool, writer, course.all_videos(), course_folder)
    coursemedia.narrations(course, course_folder)
    write(os.path.join(folder, "files.mv2"), files)
    write(os.path.join(folder, "words.mv2"), words)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_course.py <course source> <picture tool> <program folder>")
    source, tool, folder = sys.argv[1:]
    try:
        build(os.path.abspath(source), tool, folder)
    except (coursesource.SourceFault, courselists.ListFault, coursemedia.MediaFault) as fault:
        shutil.rmtree(os.path.join(folder, "course"), ignore_errors=True)
        sys.exit("The course was not built:\n%s" % fault)


if __name__ == "__main__":
    main()
