#!/usr/bin/env python3
"""Checks a built course against its source, the chapters' question banks
and the lab list. Fails when

- a section a written chapter's bank refers to ("section N-M") has no page
  or no narration, or a written chapter's sections are not its bank's;
- a link of a page names a page, media file, lab or quiz that does not
  exist, or leads outside the course;
- a page exists in one screen class and not in another;
- the word list (which the index shows) misses a word of a section title,
  or a list breaks the viewer's rules;
- a lab link names a lab whose project is not shipped.

A chapter is written, and checked, once its folder chNN exists in the
course source; the chapters without one are left alone.

Usage: check_course.py <course source> <program folder> <banks folder> <lab list> <source root>
Prints one line per fault and ends with 1 when there is any.
"""

import os
import re
import struct
import sys

# The build writes nothing into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import courselists  # noqa: E402
import coursepages  # noqa: E402
import coursesource  # noqa: E402

LINK = re.compile(r'(?:href|src)="([^"]*)"|srcset="([^"]*)"')
SIZED = re.compile(r"^(plc|plccr)([a-g])\.mv2$|^(mod|obj)(\d\d)([a-g])\.mv2$")
NARRATION_SECONDS = (30.0, 90.0)


def bank_sections(banks, chapter):
    """The sections chapter's bank refers to, in the order of their numbers;
    None when the chapter has no bank."""
    path = os.path.join(banks, "%02d" % chapter, "bank.txt")
    if not os.path.isfile(path):
        return None
    found = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^section\s+(\d+)-(\d+)\s*$", line)
            if m:
                found.add((int(m.group(1)), int(m.group(2))))
    return sorted(found)


def read_labs(path, root, faults):
    """Lab name -> project path, for the labs whose project is shipped."""
    labs = {}
    if not os.path.isfile(path):
        return labs
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2 or not re.match(r"^Lab\d\d_\d{1,2}$", parts[0]):
                faults.append("%s:%d: a lab line is \"LabCC_N <project path>\"" % (path, n))
                continue
            project = os.path.abspath(os.path.join(root, parts[1]))
            if not project.startswith(os.path.abspath(root) + os.sep) or not os.path.isfile(project):
                faults.append("%s:%d: the project of %s, %s, is not shipped" % (path, n, parts[0], parts[1]))
                continue
            labs[parts[0]] = project
    return labs


def wav_seconds(path):
    """The length of a WAV file from its format and data chunks (PCM and
    mu-law alike); raises ValueError for anything else."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("no RIFF WAVE file")
    at, rate, block, size = 12, None, None, None
    while at + 8 <= len(data):
        kind, length = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if kind == b"fmt ":
            _, channels, rate, _, block = struct.unpack("<HHIIH", data[at + 8:at + 22])
        elif kind == b"data":
            size = min(length, len(data) - at - 8)
        at += 8 + length + (length & 1)
    if not rate or not block or size is None:
        raise ValueError("no format or no data chunk")
    return size / float(block) / rate


def media_of(page):
    """The media file a video or narration link page plays, as the viewer
    names it; None for other pages."""
    if page == "title.mv2":
        return "plc/title.avi"
    stem = page[:-len(".mv2")]
    if page.startswith("ttv"):
        return "TechTips/tt%s.avi" % page[3:5]
    if page.startswith("fig"):
        return "c%s/%s.avi" % (page[3:5], stem)
    if page.startswith("v"):
        return "c%s/%s.wav" % (page[1:3], stem)
    return None


class Checker:
    def __init__(self, source, folder, banks, labs_path, root):
        self.source, self.folder, self.banks = source, folder, banks
        self.course_folder = os.path.join(folder, "course")
        self.faults = []
        self.labs = read_labs(labs_path, root, self.faults)
        self.course = coursesource.load_course(source)
        self.pages = sorted(n for n in os.listdir(self.course_folder) if n.endswith(".mv2"))

    def fail(self, text):
        self.faults.append(text)

    def exists(self, relative):
        return os.path.isfile(os.path.join(self.course_folder, relative))

    def sections(self):
        for chapter in self.course.chapters:
            wanted = bank_sections(self.banks, chapter.number)
            if wanted is None:
                self.fail("chapter %s is written but has no question bank" % chapter.code)
                continue
            written = [(chapter.number, s.number) for s in chapter.sections]
            for ch, sec in wanted:
                ref = "%d-%d" % (ch, sec)
                if ch != chapter.number:
                    self.fail("chapter %s's bank refers to section %s of another chapter" % (chapter.code, ref))
                    continue
                if not self.exists("pl%02d%02d01.mv2" % (ch, sec)):
                    self.fail("section %s, which the bank refers to, has no page" % ref)
                wav = "c%02d/v%02d%02d.wav" % (ch, ch, sec)
                if not self.exists(wav):
                    self.fail("section %s, which the bank refers to, has no narration %s" % (ref, wav))
                else:
                    self.narration_length(ref, wav)
            for ch, sec in written:
                if (ch, sec) not in wanted:
                    self.fail("section %d-%d is written but chapter %s's bank refers to no such section"
                              % (ch, sec, chapter.code))

    def narration_length(self, ref, wav):
        try:
            seconds = wav_seconds(os.path.join(self.course_folder, wav))
        except (ValueError, struct.error) as e:
            self.fail("%s is no narration the viewer can play: %s" % (wav, e))
            return
        low, high = NARRATION_SECONDS
        if not low <= seconds <= high:
            self.fail("the narration of section %s lasts %.0f s; a narration lasts %d to %d s"
                      % (ref, seconds, low, high))

    def links(self):
        for name in self.pages:
            with open(os.path.join(self.course_folder, name), encoding="utf-8") as f:
                text = f.read()
            for href, srcset in LINK.findall(text):
                for link in ([href] if href else srcset.split(",")):
                    self.link(name, link.strip().split(" ")[0])

    def link(self, page, link):
        if link.startswith("#"):
            return  # a place inside the page itself, such as a drawing's marker
        if link.startswith("morvend2:"):
            return self.messenger_link(page, link)
        if ":" in link or link.startswith(("/", "\\")) or ".." in link.split("/"):
            return self.fail("%s links outside the course: %s" % (page, link))
        if not self.exists(link):
            return self.fail("%s links to %s, which the course does not hold" % (page, link))
        media = media_of(link) if link.endswith(".mv2") and "/" not in link else None
        if media and not self.exists(media):
            self.fail("%s links to %s, whose media %s the course does not hold" % (page, link, media))

    def messenger_link(self, page, link):
        m = re.match(r"^morvend2:(lab|prac|pop)\?(.*)$", link)
        query = dict(p.split("=", 1) for p in m.group(2).split("&") if "=" in p) if m else {}
        if m and m.group(1) == "lab":
            name = query.get("name", "")
            if name != "PLC0000" and name not in self.labs:
                self.fail("%s links to the lab %s, whose project is not shipped" % (page, name))
        elif m and m.group(1) == "prac":
            chapter = query.get("ch", "")
            if not re.match(r"^\d\d$", chapter) or bank_sections(self.banks, int(chapter)) is None:
                self.fail("%s links to practice quiz %s, which does not exist" % (page, chapter))
        elif m and m.group(1) == "pop":
            if not self.exists(query.get("page", "")):
                self.fail("%s links to the pop-up page %s, which the course does not hold" % (page, query.get("page")))
        else:
            self.fail("%s holds a viewer link the viewer does not know: %s" % (page, link))

    def classes(self):
        variants = {}
        for name in self.pages:
            m = SIZED.match(name)
            if m:
                stem = m.group(1) or m.group(3) + m.group(4)
                variants.setdefault(stem, set()).add(m.group(2) or m.group(5))
        wanted = {"plc", "plccr"} | {k + c.code for c in self.course.chapters for k in ("mod", "obj")}
        for stem in sorted(wanted | set(variants)):
            missing = sorted(set(coursepages.CLASSES) - variants.get(stem, set()))
            if missing:
                self.fail("%s exists in screen classes %s but not in %s"
                          % (stem, ", ".join(sorted(variants.get(stem, set()))) or "none", ", ".join(missing)))
        for chapter in self.course.chapters:
            for entry in (coursepages.module_entry(chapter.number), coursepages.objectives_entry(chapter.number)):
                if not self.exists(entry):
                    self.fail("module %d has no entry page %s" % (chapter.number, entry))

    def read_list(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.isfile(path):
            self.fail("%s is missing" % name)
            return []
        with open(path, "rb") as f:
            data = f.read()
        if data and not data.endswith(b"\r\n"):
            self.fail("%s does not end its last line with CR LF" % name)
        lines = data.split(b"\r\n")[:-1]
        if len(lines) > courselists.MOST_LINES:
            self.fail("%s holds %d lines; the viewer reads %d" % (name, len(lines), courselists.MOST_LINES))
        try:
            return [l.decode(courselists.ENCODING) for l in lines]
        except UnicodeDecodeError:
            self.fail("%s is not text of the viewer's code page" % name)
            return []

    def lists(self):
        files = self.read_list("files.mv2")
        for n, line in enumerate(files, 1):
            parts = line.split("\t", 2)
            if len(parts) != 3 or parts[0] != str(n) or not self.exists(parts[1]):
                self.fail("files.mv2 line %d names no page of the course: %r" % (n, line))
        words = {}
        previous = None
        for n, line in enumerate(self.read_list("words.mv2"), 1):
            word, tab, pages = line.partition("\t")
            numbers = pages.split("\t")
            if not tab or not word or numbers[-1] != "" or len(numbers) < 2 \
                    or not all(p.isdigit() and 1 <= int(p) <= len(files) for p in numbers[:-1]):
                self.fail("words.mv2 line %d is no word with its pages: %r" % (n, line))
                continue
            if previous is not None and word.lower() < previous:
                self.fail("words.mv2 line %d (%s) breaks the alphabetical order" % (n, word))
            previous = word.lower()
            words[word.lower()] = numbers[:-1]
        for chapter in self.course.chapters:
            for section in chapter.sections:
                for word in courselists.words_of(section.title):
                    if word.lower() not in words:
                        self.fail("the word list and the index miss \"%s\" of the title of section %s"
                                  % (word, section.ref))

    def run(self):
        self.sections()
        self.links()
        self.classes()
        self.lists()
        return self.faults


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: check_course.py <course source> <program folder> <banks folder> <lab list> <source root>")
    try:
        faults = Checker(*sys.argv[1:]).run()
    except coursesource.SourceFault as fault:
        faults = [str(fault)]
    for fault in faults:
        print("FAIL:", fault)
    written = ", ".join(c for c in sorted(n for n in os.listdir(sys.argv[1]) if coursesource.CHAPTER_FOLDER.match(n)))
    print("checked the written chapters: %s" % (written or "none"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
