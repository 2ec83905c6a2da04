"""Reads the course source: course.md and one folder chNN/ per written
chapter (chapter.md and one sNN.md per section). README.md beside the
chapters says what a teacher writes; this module turns it into plain data
for the page writer, the media makers and the checker.

Every fault is reported with the file and line it stands on, and reading
goes on so that one build shows every fault of the source.
"""

import os
import re

# Fenced blocks with a meaning of their own; any other fence is shown as
# preformatted text.
RUNG, VIDEO, NARRATION = "rung", "video", "narration"
PAGE_BREAK = "<!-- page -->"
CHAPTER_FOLDER = re.compile(r"^ch(\d\d)$")
SECTION_FILE = re.compile(r"^s(\d\d)\.md$")
VIDEO_NAME = re.compile(r"^(fig(\d\d)(\d\d)|tt(\d\d)|title)$")
ROUTINE_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# A picture of the simulator's own window, which the screenshot tool takes:
# ![caption](screen:window).
SCREEN = "screen:"
SCREEN_NAME = re.compile(r"^[a-z][a-z0-9-]*$")


class SourceFault(Exception):
    """A fault of the source, at file:line."""

    def __init__(self, where, what):
        super().__init__("%s: %s" % (where, what))


class Faults:
    """Faults gathered while reading; the build stops after reading when any."""

    def __init__(self):
        self.items = []

    def add(self, where, what):
        self.items.append("%s: %s" % (where, what))


class Block:
    """One block of a page: kind, its lines or text, where it was written.

    kinds: heading (level, text), para (text), list (items, ordered),
    table (rows), note (text), pre (text), rung (caption, rungs, tags, lab), video
    (Video), image (caption, path), screen (caption, name)."""

    def __init__(self, kind, where, **fields):
        self.kind = kind
        self.where = where
        self.__dict__.update(fields)


class Video:
    """A figure video: rungs scanned Online with a script of inputs and notes."""

    def __init__(self, name, caption, where):
        self.name, self.caption, self.where = name, caption, where
        self.tags = []     # (name, type, value)
        self.rungs = []    # (text, comment, routine): routine "" is the main routine
        self.events = []   # (ms, "set" or "expect", target, value) or (ms, "note", text, None)
        self.length_ms = 5000
        self.poster_ms = None  # the frame the page shows; None: the last
        self.width = 800
        self.fps = 10
        self.lab = None  # a lab whose starter's tags the video takes, (name, where)

    def output(self):
        """The media file the video becomes, relative to the course folder."""
        m = VIDEO_NAME.match(self.name)
        if self.name == "title":
            return "plc/title.avi"
        if m.group(4):
            return "TechTips/tt%s.avi" % m.group(4)
        return "c%s/%s.avi" % (m.group(2), self.name)

    def link_page(self):
        """The link page that plays it."""
        if self.name == "title":
            return "title.mv2"
        if self.name.startswith("tt"):
            return "ttv%s.mv2" % self.name[2:]
        return self.name + ".mv2"


class Section:
    def __init__(self, chapter, number, title, where):
        self.chapter, self.number, self.title, self.where = chapter, number, title, where
        self.pages = []  # lists of blocks
        self.narration = None
        self.narration_where = where

    @property
    def ref(self):
        return "%d-%d" % (self.chapter, self.number)

    def page_name(self, page):
        """pl CC SS PP: chapter, section and page, from 1."""
        return "pl%02d%02d%02d.mv2" % (self.chapter, self.number, page)

    def narration_code(self):
        return "v%02d%02d" % (self.chapter, self.number)


class Chapter:
    def __init__(self, number, title, folder):
        self.number, self.title, self.folder = number, title, folder
        self.intro = []       # blocks of the module page
        self.objectives = []  # blocks of the objectives page
        self.review = []      # blocks of the review page
        self.sections = []

    @property
    def code(self):
        return "%02d" % self.number


class Course:
    def __init__(self, title, folder):
        self.title, self.folder = title, folder
        self.intro = []
        self.videos = []   # course-level videos: title, tips
        self.front = []    # the contents page's blocks, its videos among them
        self.chapters = []

    def screens(self):
        """The pictures of the simulator's windows the pages show: name -> the
        first place that shows it."""
        found = {}
        for chapter in self.chapters:
            for block in chapter_blocks(chapter):
                if block.kind == "screen":
                    found.setdefault(block.name, block.where)
        return found

    def all_videos(self):
        found = list(self.videos)
        for chapter in self.chapters:
            for block in chapter_blocks(chapter):
                if block.kind == VIDEO:
                    found.append(block.video)
        return found


def chapter_blocks(chapter):
    for blocks in [chapter.intro, chapter.objectives, chapter.review] + [
            p for s in chapter.sections for p in s.pages]:
        yield from blocks


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read().replace("\r\n", "\n")


def split_header(path, text, faults):
    """The fields between the two "---" lines that open the file, the body
    lines and the number of the body's first line."""
    lines = text.split("\n")
    if not lines or lines[0].strip() != "---":
        faults.add("%s:1" % path, 'the file must open with a header between two "---" lines')
        return {}, lines, 1
    fields = {}
    for i in range(1, len(lines)):
        line = lines[i].strip()
        if line == "---":
            return fields, lines[i + 1:], i + 2
        key, colon, value = line.partition(":")
        if not colon or not key.strip():
            faults.add("%s:%d" % (path, i + 1), 'a header line is "name: value"')
            continue
        fields[key.strip().lower()] = value.strip()
    faults.add("%s:1" % path, 'the header has no closing "---"')
    return fields, [], len(lines) + 1


def parse_video(name, caption, lines, where, faults):
    video = Video(name, caption, where)
    pending_comment = ""
    routine = ""
    for offset, raw in enumerate(lines):
        line = raw.strip()
        here = "%s+%d" % (where, offset + 1)
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        rest = rest.strip()
        if word == "tag":
            parts = rest.split()
            if len(parts) not in (2, 3):
                faults.add(here, 'a video tag is "tag <name> <type> [<value or preset>]"')
                continue
            video.tags.append((parts[0], parts[1], parts[2] if len(parts) == 3 else ""))
        elif word == "lab":
            video.lab = (rest, here)
        elif word == "comment":
            pending_comment = rest
        elif word == "rung":
            video.rungs.append((rest, pending_comment, routine))
            pending_comment = ""
        elif word == "routine":
            if not ROUTINE_NAME.match(rest):
                faults.add(here, 'a video routine is "routine <name>", a name of letters, digits and underscores')
                continue
            routine = rest
        elif word == "at":
            when, _, what = rest.partition(" ")
            kind, _, detail = what.strip().partition(" ")
            try:
                ms = round(float(when) * 1000)
            except ValueError:
                faults.add(here, '"at" needs a time in seconds')
                continue
            if kind == "note":
                video.events.append((ms, "note", detail.strip(), None))
            elif kind in ("set", "expect") and len(detail.split()) == 2:
                target, value = detail.split()
                video.events.append((ms, kind, target, value))
            else:
                faults.add(here, '"at" is "at <seconds> set <tag> <value>", "at <seconds> expect <tag> <value>" '
                                 'or "at <seconds> note <text>"')
        elif word in ("length", "width", "fps", "poster"):
            try:
                value = float(rest)
            except ValueError:
                faults.add(here, '"%s" needs a number' % word)
                continue
            if word == "length":
                video.length_ms = round(value * 1000)
            elif word == "poster":
                video.poster_ms = round(value * 1000)
            else:
                setattr(video, word, int(value))
        else:
            faults.add(here, '"%s" is not a line of a video (tag, lab, comment, rung, routine, at, length, poster, '
                             'width, fps)' % word)
    if not video.rungs:
        faults.add(where, "the video %s has no rung" % name)
    times = [e[0] for e in video.events]
    if times != sorted(times):
        faults.add(where, "the video %s has its events out of time order" % name)
    return video


def parse_rungs(lines, where, faults):
    """The rungs (text, comment) of a rung block, the tags (name, type,
    value) whose values its boxes show, and the lab whose starter's tags it
    takes (or None)."""
    rungs, tags, comment, lab = [], [], "", None
    for raw in lines:
        line = raw.strip()
        if not line:
            continue
        if line.startswith("lab:"):
            lab = line[len("lab:"):].strip()
            continue
        if line.startswith("comment:"):
            comment = line[len("comment:"):].strip()
            continue
        if line.startswith("tag:"):
            parts = line[len("tag:"):].split()
            if len(parts) not in (2, 3):
                faults.add(where, 'a rung block\'s tag is "tag: <name> <type> [<value>]"')
            else:
                tags.append((parts[0], parts[1], parts[2] if len(parts) == 3 else ""))
            continue
        if not line.endswith(";"):
            faults.add(where, 'a rung ends with ";": %s' % line)
        rungs.append((line, comment))
        comment = ""
    if not rungs:
        faults.add(where, "a rung block holds no rung")
    return rungs, tags, lab


class BodyReader:
    """Splits a body into pages of blocks (Markdown with the course's fences)."""

    def __init__(self, path, first_line, faults, folder):
        self.path, self.first_line, self.faults, self.folder = path, first_line, faults, folder
        self.pages = [[]]
        self.narrations = []  # (text, where)

    def where(self, index):
        return "%s:%d" % (self.path, self.first_line + index)

    def add(self, block):
        self.pages[-1].append(block)

    def read(self, lines):
        i = 0
        while i < len(lines):
            line = lines[i]
            stripped = line.strip()
            if stripped == PAGE_BREAK:
                self.pages.append([])
                i += 1
            elif stripped.startswith("```"):
                i = self.fence(lines, i)
            elif not stripped:
                i += 1
            elif stripped.startswith("#"):
                level = len(stripped) - len(stripped.lstrip("#"))
                text = stripped[level:].strip()
                if level not in (2, 3) or not text:
                    self.faults.add(self.where(i), "a heading on a page is ## or ### and a text")
                self.add(Block("heading", self.where(i), level=min(max(level, 2), 3), text=text))
                i += 1
            elif re.match(r"^!\[[^\]]*\]\([^)]+\)$", stripped):
                caption, target = re.match(r"^!\[([^\]]*)\]\(([^)]+)\)$", stripped).groups()
                self.image(caption, target, self.where(i))
                i += 1
            elif stripped.startswith(("- ", "* ")) or re.match(r"^\d+\. ", stripped):
                i = self.list(lines, i)
            elif stripped.startswith("|"):
                i = self.table(lines, i)
            elif stripped.startswith(">"):
                i = self.note(lines, i)
            else:
                i = self.paragraph(lines, i)
        return self

    def gather(self, lines, i, test):
        out = []
        while i < len(lines) and lines[i].strip() and test(lines[i].strip()):
            out.append(lines[i].strip())
            i += 1
        return out, i

    def paragraph(self, lines, i):
        start = i
        text, i = self.gather(lines, i, lambda s: not s.startswith(("#", "```", "|", ">", "- ", "* "))
                              and s != PAGE_BREAK and not re.match(r"^\d+\. ", s))
        self.add(Block("para", self.where(start), text=" ".join(text)))
        return i

    def list(self, lines, i):
        start = i
        number = re.match(r"^(\d+)\. ", lines[i].strip())
        ordered = bool(number)
        items = []
        while i < len(lines) and lines[i].strip():
            s = lines[i].strip()
            m = re.match(r"^(?:[-*]|\d+\.) (.*)$", s)
            if m:
                items.append(m.group(1))
            elif items and lines[i].startswith((" ", "\t")):
                items[-1] += " " + s
            else:
                break
            i += 1
        # A numbered list that goes on from another page keeps its numbers.
        self.add(Block("list", self.where(start), items=items, ordered=ordered,
                       first=int(number.group(1)) if number else 1))
        return i

    def table(self, lines, i):
        start = i
        rows, i = self.gather(lines, i, lambda s: s.startswith("|"))
        cells = [[c.strip() for c in r.strip("|").split("|")] for r in rows]
        cells = [r for r in cells if not all(re.match(r"^:?-+:?$", c) for c in r)]
        if len(cells) < 2 or len({len(r) for r in cells}) != 1:
            self.faults.add(self.where(start), "a table needs a head row and rows of the same number of cells")
        self.add(Block("table", self.where(start), rows=cells))
        return i

    def note(self, lines, i):
        start = i
        text, i = self.gather(lines, i, lambda s: s.startswith(">"))
        self.add(Block("note", self.where(start), text=" ".join(t.lstrip(">").strip() for t in text)))
        return i

    def image(self, caption, target, where):
        if target.startswith(SCREEN):
            name = target[len(SCREEN):]
            if not SCREEN_NAME.match(name):
                self.faults.add(where, "a picture of the simulator is screen:<name>, a name of small letters: %s" % target)
            elif not caption:
                self.faults.add(where, "a picture needs a caption: ![caption](%s)" % target)
            else:
                self.add(Block("screen", where, caption=caption, name=name))
            return
        path = os.path.normpath(os.path.join(self.folder, target))
        if not target.endswith(".svg") or not path.startswith(self.folder + os.sep) or not os.path.isfile(path):
            self.faults.add(where, "a picture is an SVG file of this chapter's folder: %s" % target)
            return
        if not caption:
            self.faults.add(where, "a picture needs a caption: ![caption](%s)" % target)
        self.add(Block("image", where, caption=caption, path=path))

    def fence(self, lines, i):
        start = i
        head = lines[i].strip()[3:].strip()
        kind, _, rest = head.partition(" ")
        i += 1
        body = []
        while i < len(lines) and not lines[i].strip().startswith("```"):
            body.append(lines[i])
            i += 1
        if i == len(lines):
            self.faults.add(self.where(start), "the fenced block has no closing ```")
        where = self.where(start)
        if kind == RUNG:
            rungs, tags, lab = parse_rungs(body, where, self.faults)
            self.add(Block(RUNG, where, caption=rest.strip(), rungs=rungs, tags=tags, lab=lab))
        elif kind == VIDEO:
            name, _, caption = rest.strip().partition(" ")
            if not VIDEO_NAME.match(name):
                self.faults.add(where, "a video is named figCCNN, ttNN or title: %s" % name)
            elif not caption.strip():
                self.faults.add(where, "a video needs a caption after its name")
            else:
                video = parse_video(name, caption.strip(), body, where, self.faults)
                self.add(Block(VIDEO, where, video=video))
        elif kind == NARRATION:
            self.narrations.append((" ".join(l.strip() for l in body if l.strip()), where))
        else:
            self.add(Block("pre", where, text="\n".join(body)))
        return i + 1


def read_body(path, lines, first_line, faults, folder):
    return BodyReader(path, first_line, faults, folder).read(lines)


def split_chapter_body(reader_lines, first_line):
    """The module text, then the parts under "# Objectives" and "# Review"."""
    parts = {"intro": [], "objectives": [], "review": []}
    starts = {"intro": first_line}
    current = "intro"
    for i, line in enumerate(reader_lines):
        key = line.strip().lower()
        if key in ("# objectives", "# review"):
            current = key[2:]
            starts[current] = first_line + i + 1
            continue
        parts[current].append(line)
    return parts, starts


def load_chapter(folder, number, faults):
    path = os.path.join(folder, "chapter.md")
    if not os.path.isfile(path):
        faults.add(folder, "a chapter folder holds chapter.md")
        return None
    fields, body, first = split_header(path, read_text(path), faults)
    if fields.get("chapter") != str(number):
        faults.add("%s:2" % path, "the header says chapter: %d (its folder's number)" % number)
    if not fields.get("title"):
        faults.add("%s:2" % path, "the header gives the chapter's title")
    chapter = Chapter(number, fields.get("title", ""), folder)
    parts, starts = split_chapter_body(body, first)
    for part in ("intro", "objectives", "review"):
        reader = read_body(path, parts[part], starts.get(part, first), faults, folder)
        if len(reader.pages) > 1 or reader.narrations:
            faults.add(path, "chapter.md holds no page break and no narration")
        setattr(chapter, part, reader.pages[0])
        if part != "intro" and not reader.pages[0]:
            faults.add(path, 'chapter.md needs a "# %s" part' % part.capitalize())
    numbers = []
    for name in sorted(os.listdir(folder)):
        m = SECTION_FILE.match(name)
        if m:
            section = load_section(os.path.join(folder, name), number, int(m.group(1)), faults)
            if section:
                chapter.sections.append(section)
                numbers.append(section.number)
    if numbers != list(range(1, len(numbers) + 1)):
        faults.add(folder, "the sections are s01.md, s02.md ... without a gap")
    return chapter


def load_section(path, chapter, number, faults):
    fields, body, first = split_header(path, read_text(path), faults)
    ref = "%d-%d" % (chapter, number)
    if fields.get("section") != ref:
        faults.add("%s:2" % path, "the header says section: %s (its chapter and file number)" % ref)
    if not fields.get("title"):
        faults.add("%s:2" % path, "the header gives the section's title")
    section = Section(chapter, number, fields.get("title", ""), "%s:1" % path)
    reader = read_body(path, body, first, faults, os.path.dirname(path))
    section.pages = [p for p in reader.pages]
    if any(not p for p in section.pages):
        faults.add(path, "a page of the section is empty")
    if len(section.pages) > 99:
        faults.add(path, "a section has at most 99 pages")
    if len(reader.narrations) != 1:
        faults.add(path, "a section has exactly one ```narration block")
    else:
        section.narration, section.narration_where = reader.narrations[0]
    return section


def written_chapters(source):
    """The numbers of the chapters whose folder exists: these are built and checked."""
    found = []
    for name in sorted(os.listdir(source)):
        m = CHAPTER_FOLDER.match(name)
        if m and os.path.isdir(os.path.join(source, name)):
            found.append(int(m.group(1)))
    return found


def load_course(source):
    """The whole course source; raises SourceFault listing every fault."""
    faults = Faults()
    path = os.path.join(source, "course.md")
    fields, body, first = split_header(path, read_text(path), faults)
    course = Course(fields.get("title", ""), source)
    if not course.title:
        faults.add("%s:2" % path, "the header gives the course's title")
    reader = read_body(path, body, first, faults, source)
    course.front = list(reader.pages[0])
    course.intro = [b for b in reader.pages[0] if b.kind != VIDEO]
    course.videos = [b.video for b in reader.pages[0] if b.kind == VIDEO]
    for video in course.videos:
        if video.name.startswith("fig"):
            faults.add(video.where, "a figure video belongs to its chapter's section")
    for number in written_chapters(source):
        if not 1 <= number <= 19:
            faults.add(source, "chapters are ch01 to ch19")
            continue
        chapter = load_chapter(os.path.join(source, "ch%02d" % number), number, faults)
        if chapter:
            course.chapters.append(chapter)
    check_videos(course, faults)
    if faults.items:
        raise SourceFault(source, "\n".join(faults.items))
    return course


def check_videos(course, faults):
    seen = {}
    for chapter in course.chapters:
        for block in chapter_blocks(chapter):
            if block.kind == VIDEO and block.video.name.startswith("fig") \
                    and block.video.name[3:5] != chapter.code:
                faults.add(block.where, "a figure video of chapter %s is named fig%sNN" % (chapter.code, chapter.code))
    for video in course.all_videos():
        if video.name in seen:
            faults.add(video.where, "the video %s is defined twice (first at %s)" % (video.name, seen[video.name]))
        seen[video.name] = video.where
