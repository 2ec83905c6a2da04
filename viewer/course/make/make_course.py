#!/usr/bin/env python3
"""Builds the course from its source into the viewer's program folder: the
pages under course/, the page list files.mv2 and the word list words.mv2
beside the program, the rung pictures, the figure videos and the
narrations.

Usage: make_course.py <course source> <picture tool> <program folder> <lab list> <source root> <screenshot tool>

A rung or video block's "lab:" line takes the tags of that lab's starter
project (the lab list names it, its path from the source root); the
block's own tag lines come first.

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

import courselabs  # noqa: E402
import coursemedia  # noqa: E402
import coursepages  # noqa: E402
import courselists  # noqa: E402
import coursesource  # noqa: E402


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def take_lab_tags(course, lab_list, root, faults):
    """Gives every block with a lab line the tags of that lab's starter that
    it does not declare itself. A block may show a tag of the starter with
    another value, never with another type."""
    problems = []
    labs = courselabs.read_labs(lab_list, root, problems)
    for problem in problems:
        faults.add(lab_list, problem)
    starters = {}
    for chapter in course.chapters:
        for block in coursesource.chapter_blocks(chapter):
            if block.kind == coursesource.RUNG and block.lab:
                owner, name, where = block, block.lab, block.where
            elif block.kind == coursesource.VIDEO and block.video.lab:
                owner, (name, where) = block.video, block.video.lab
            else:
                continue
            if name not in labs:
                faults.add(where, "the block takes the tags of %s, which the lab list does not name" % name)
                continue
            if name not in starters:
                try:
                    starters[name] = courselabs.starter_tags(labs[name])
                except courselabs.LabFault as fault:
                    faults.add(where, "the tags of %s cannot be taken: %s" % (name, fault))
                    starters[name] = []
            starter = {t[0].lower(): t for t in starters[name]}
            for tag, kind, _ in owner.tags:
                held = starter.get(tag.lower())
                if held and held[1].upper() != kind.upper():
                    faults.add(where, "the block declares %s a %s, but the starter of %s holds a %s"
                               % (tag, kind, name, held[1]))
            own = {t[0].lower() for t in owner.tags}
            owner.tags = list(owner.tags) + [t for t in starters[name] if t[0].lower() not in own]


def build(source, tool, folder, lab_list, root, screen_tool):
    course = coursesource.load_course(source)
    faults = coursesource.Faults()
    take_lab_tags(course, lab_list, root, faults)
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
    coursemedia.screens(screen_tool, course.screens(), courselabs.read_labs(lab_list, root, []).get(courselabs.SCREEN_LAB),
                        course_folder)
    coursemedia.narrations(course, course_folder)
    write(os.path.join(folder, "files.mv2"), files)
    write(os.path.join(folder, "words.mv2"), words)


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: make_course.py <course source> <picture tool> <program folder> <lab list> <source root> "
                 "<screenshot tool>")
    source, tool, folder, lab_list, root, screen_tool = sys.argv[1:]
    try:
        build(os.path.abspath(source), tool, folder, lab_list, root, screen_tool)
    except (coursesource.SourceFault, courselists.ListFault, coursemedia.MediaFault) as fault:
        shutil.rmtree(os.path.join(folder, "course"), ignore_errors=True)
        sys.exit("The course was not built:\n%s" % fault)


if __name__ == "__main__":
    main()
