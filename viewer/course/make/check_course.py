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
- a lab link names a lab whose project is not shipped;
- a section shows pictures of the simulator's window (screen:<name>) and
  does not link the project they show (lab:FirstRung), so the student
  could not follow them;
- a page names a world ("the Valve world", "I/O Worlds > Valve") that is
  not an item of the simulator's I/O Worlds menu;
- a page names a Local: address the simulator's chassis does not have,
  outside a paragraph, item, row or note that speaks of another controller;
- a sentence says outputs reach their terminals at the end of the scan
  ("at the end of that scan", "only then copies the results to the output
  cards") and neither it nor the sentence before or after it says what this
  simulator does (it sends each output word as soon as a rung writes it);
- a rung seals a coil in and examines its stop with XIO (a tag named a
  stop, or an input its comment calls the stop) on a page that never says
  the stop is normally open: every stop of the course is a normally closed
  button examined with XIC, so that a broken wire stops the machine;
- any other rung examines a stop, or an input the section presents as a
  permissive (the valve opens "unless the tank is full", the heater "never
  with" the high-temperature switch on), with XIO on a page that never says
  the device is normally open: a permissive is a normally closed device
  examined with XIC, so that a broken wire holds the output off;
- a lab's pages (from its "Lab N-M" heading to its last lab link) name a tag,
  in the text or in a rung, that the lab's starter project does not hold
  (nor the solution, for a tag the student makes; a routine's name is no
  tag).

The menu's items and the chassis's words come from the picture tool, which
reads them from the simulator's own tables. Whether a rung or video block
scans on the simulator's engine the build checks when it draws it.

A chapter is written, and checked, once its folder chNN exists in the
course source; the chapters without one are left alone. The contents page
of course.md and its videos are held to the same claims as a chapter's.

Usage: check_course.py <course source> <program folder> <banks folder> <lab list> <source root> <picture tool>
Prints one line per fault and ends with 1 when there is any.
"""

import os
import re
import struct
import subprocess
import sys

# The build writes nothing into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import courselabs  # noqa: E402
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
    def __init__(self, source, folder, banks, labs_path, root, tool):
        self.source, self.folder, self.banks = source, folder, banks
        self.tool = tool
        self.course_folder = os.path.join(folder, "course")
        self.faults = []
        self.labs = courselabs.read_labs(labs_path, root, self.faults)
        self.course = coursesource.load_course(source)
        self.pages = sorted(n for n in os.listdir(self.course_folder) if n.endswith(".mv2"))

    def fail(self, text):
        if text not in self.faults:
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

    # ---- what the pages claim of the simulator ----------------------------
    def simulator_facts(self):
        """The I/O Worlds menu's items and the chassis's words, (name, type),
        as the picture tool reads them from the simulator's tables."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        result = subprocess.run([self.tool, "--facts"], capture_output=True, text=True, env=env)
        worlds, words = [], {}
        for line in result.stdout.splitlines():
            kind, _, rest = line.partition(" ")
            if kind == "world":
                worlds.append(rest)
            elif kind == "chassis" and len(rest.split()) == 2:
                words[rest.split()[0]] = rest.split()[1]
        if result.returncode != 0 or not worlds or not words:
            self.fail("the picture tool %s does not tell the simulator's worlds and chassis: %s"
                      % (self.tool, result.stderr.strip()))
        return worlds, words

    def claims(self):
        worlds, words = self.simulator_facts()
        # Longest first, so that "AirComp2" is not taken for "AirComp".
        worlds.sort(key=len, reverse=True)
        front = self.course.front
        for where, text in [t for c in self.course.chapters for t in page_texts(c)] + list(block_page_texts(front)):
            plain = text.replace("**", "").replace("`", "")
            for fault in world_faults(plain, worlds):
                self.fail("%s: %s" % (where, fault))
            for fault in end_of_scan_faults(plain):
                self.fail("%s: %s" % (where, fault))
            if "another controller" not in plain:
                for address in LOCAL.findall(plain):
                    if not on_chassis(address.rstrip("."), words):
                        self.fail("%s: %s is not an address of the simulator's chassis; name one of its "
                                  "slots, or say that the example is of another controller" % (where, address))
        for where, fault in stop_faults(front) + guard_faults([front]):
            self.fail("%s: %s" % (where, fault))
        for chapter in self.course.chapters:
            for section in chapter.sections:
                for page in section.pages:
                    for where, fault in stop_faults(page):
                        self.fail("%s: %s" % (where, fault))
                for where, fault in guard_faults(section.pages):
                    self.fail("%s: %s" % (where, fault))
                self.lab_pages(section)
                self.screen_project(section)

    def screen_project(self, section):
        blocks = [b for page in section.pages for b in page]
        shots = [b for b in blocks if b.kind == "screen"]
        link = "(lab:%s)" % courselabs.SCREEN_LAB
        if shots and not any(link in text for b in blocks for text in block_texts(b)):
            self.fail("%s: the section shows the simulator's window with the project %s but never links it "
                      "(%s), so the student cannot follow its pictures" % (shots[0].where, courselabs.SCREEN_LAB,
                                                                           link[1:-1]))

    def lab_pages(self, section):
        for lab, pages in lab_page_ranges(section):
            if lab not in self.labs:
                continue  # the link check names it
            try:
                tags = courselabs.project_names(self.labs[lab])
            except courselabs.LabFault as fault:
                self.fail("%s: the tags of %s cannot be read: %s" % (section.where, lab, fault))
                continue
            for blocks in pages:
                for where, name in named_tags(blocks):
                    if name.lower() not in tags:
                        self.fail("%s: the page of %s names the tag %s, which the lab's starter does not hold"
                                  % (where, lab, name))

    def run(self):
        self.sections()
        self.links()
        self.classes()
        self.lists()
        self.claims()
        return self.faults


# A Local: address in a page's text: chassis, slot, I, O or C, members.
LOCAL = re.compile(r"Local:\d+:[A-Z](?:\.[A-Za-z0-9]+)*")
# Words before "world" that name no world: "the world", "each world".
NOT_A_NAME = {"The", "A", "An", "This", "That", "Each", "Every", "Its", "Any", "One", "Which"}


def page_texts(chapter):
    """(place, text) of every text of a chapter's pages: headings, paragraphs,
    list items, table rows, notes, captions, rung comments and video notes."""
    return block_page_texts(coursesource.chapter_blocks(chapter))


def block_page_texts(blocks):
    for block in blocks:
        kind = block.kind
        if kind in ("heading", "para", "note"):
            yield block.where, block.text
        elif kind == "list":
            for item in block.items:
                yield block.where, item
        elif kind == "table":
            for row in block.rows:
                yield block.where, " | ".join(row)
        elif kind in ("image", "screen"):
            yield block.where, block.caption
        elif kind == "rung":
            yield block.where, " ".join([block.caption] + [c for _, c in block.rungs if c])
        elif kind == "video":
            video = block.video
            yield block.where, " ".join([video.caption] + [e[2] for e in video.events if e[1] == "note"]
                                        + [c for _, c, _ in video.rungs if c])


def world_faults(text, worlds):
    """The world names of a text that are not I/O Worlds items: after
    "I/O Worlds >", and a name of capitalised words before "world"."""
    faults = []
    for m in re.finditer(r"I/O Worlds > ", text):
        rest = text[m.end():]
        if not any(rest.startswith(w) and not rest[len(w):len(w) + 1].isalnum() for w in worlds):
            faults.append("\"I/O Worlds > %s\" names no item of the I/O Worlds menu (%s)"
                          % (re.split(r"[,.;:)]", rest)[0].strip(), ", ".join(sorted(worlds))))
    for m in re.finditer(r"\bworld\b", text):
        before = text[:m.start()].rstrip()
        if any(before.endswith(w) and (len(before) == len(w) or not before[-len(w) - 1].isalnum())
               for w in worlds):
            continue
        words = before.split()
        name = []
        while words and re.match(r"^[A-Z0-9][\w/-]*$", words[-1]) and words[-1] not in NOT_A_NAME:
            name.insert(0, words.pop())
        if name:
            faults.append("\"%s world\" names no item of the I/O Worlds menu (%s)"
                          % (" ".join(name), ", ".join(sorted(worlds))))
    return faults


# A sentence that says outputs are sent when the scan ends: "at the end of
# the scan", "at the end of that scan", "and only then copies the results to
# the output cards".
OUTPUT_WORD = re.compile(r"\boutputs?\b", re.I)
AT_SCAN_END = re.compile(r"\bend of (?:the|each|that|every|a|its|this) scan\b|\bonly then\b", re.I)
SENDING = re.compile(r"\b(?:sent|sends|send|written|writes|write|update|updated|updates|copied|copies|copy|switched|"
                     r"switches|reaches|reach|turns|turned)\b", re.I)
# A sentence that says what this simulator does with its outputs.
SIMULATOR_OUTPUTS = re.compile(r"\bsimulator\b[^.]*\b(?:as soon as|each time|whenever|the moment)\b[^.]*"
                               r"\b(?:rung|coil)s?\b[^.]*\bwrites?\b|\bsimulator\b[^.]*\bsends each output word\b", re.I)


def sentences_of(text):
    """The sentences of a text: a point, question or exclamation mark and a
    space end one ("1.5 s" and "e.g." stand inside a sentence)."""
    return [s for s in re.split(r"(?<=[.!?])\s+", text.strip()) if s]


def end_of_scan_faults(text):
    """The sentences of a text that have outputs sent at the end of the scan,
    where neither they nor the sentence before or after them say what this
    simulator does: it sends each output word as soon as a rung writes it, so
    a student who watches a world sees what the sentence denies. A page that
    names the simulator elsewhere does not answer for the sentence."""
    sentences = sentences_of(text)
    faults = []
    for i, sentence in enumerate(sentences):
        if not (OUTPUT_WORD.search(sentence) and AT_SCAN_END.search(sentence) and SENDING.search(sentence)):
            continue
        if any(SIMULATOR_OUTPUTS.search(s) for s in sentences[max(0, i - 1):i + 2]):
            continue
        faults.append("\"%s\" says when outputs are sent without saying that this simulator sends each output word "
                      "as soon as a rung writes it" % sentence.strip().rstrip("."))
    return faults


# What a page says when it shows a normally open stop on purpose.
OPEN_STOP = re.compile(r"normally open|1 while (?:it is |STOP is )?pressed", re.I)
SEAL_COIL = re.compile(r"\bOT[EL]\(([^()]+)\)")
XIO_OPERAND = re.compile(r"\bXIO\(([^()]+)\)")
# A tag that names a stop push-button (Stop, Stop_PB, Line2_StopPB, E_Stop),
# not a stop request the program makes itself (Filler_Stop, Panel_Stop).
STOP_BUTTON = re.compile(r"^(?:e_?)?stop(?:_?pb|_?button)?$|^\w*stop_?(?:pb|button)$", re.I)


def stop_faults(blocks):
    """(place, fault) of each rung of a page that holds a coil in with its
    own contact and examines its stop button with XIO, while the page never
    says that stop is normally open."""
    rungs = []
    for block in blocks:
        if block.kind == "rung":
            rungs += [(block.where, text, " ".join([block.caption, comment or ""])) for text, comment in block.rungs]
        elif block.kind == "video":
            rungs += [(block.where, text, " ".join([block.video.caption, comment or ""]))
                      for text, comment, _ in block.video.rungs]
    if not rungs or any(OPEN_STOP.search(text) for b in blocks for text in block_texts(b) + [getattr(b, "caption", "")]):
        return []
    faults = []
    for where, text, words in rungs:
        sealed = [c for c in SEAL_COIL.findall(text) if "XIC(%s)" % c in text]
        for operand in XIO_OPERAND.findall(text):
            named = bool(STOP_BUTTON.match(operand))
            said = operand.startswith("Local:") and ":I." in operand and re.search(r"\bstop", words, re.I)
            if sealed and (named or said):
                faults.append((where, "the rung %s examines its stop %s with XIO; a stop is a normally closed button "
                                      "examined with XIC, so that a broken wire stops the machine (or say on the page "
                                      "that this stop is normally open)" % (text, operand)))
    return faults


# What makes an input a permissive (or a stop) of the output on its rung: the
# condition under which that output must not run.
GUARD_WORDS = re.compile(r"\bunless\b|\bnever (?:while|with|when)\b|\bpermissive\b|\binterlock|\bguard\b|"
                         r"\b(?:tank|vessel|bin|hopper|silo|receiver) (?:is )?(?:too )?full\b|"
                         r"\bhigh[- ](?:level|temperature|pressure)\b|\bover-?(?:temperature|pressure|travel)\b|"
                         r"\btoo (?:full|hot|high)\b|\bobstruct|\boverload\b", re.I)
# A rung whose output is itself a stop request, an alarm or a fault: there
# XIO of a stop or a switch is what makes it fail safe.
REQUEST_COIL = re.compile(r"stop|alarm|fault|fail|trip|reject|discrepan|broken", re.I)
REQUEST_WORDS = re.compile(r"\balarm|\bfault|\bfailed\b|\btrip|\breject|\bdiscrepan", re.I)
INPUT_ADDRESS = re.compile(r"^Local:\d+:I\.")
RUNG_SPAN = re.compile(r"`([^`]*\bXIO\([^`]*)`")
COILS = re.compile(r"\b(?:OT[ELU]|MOV|TON|RTO|JSR)\(([^(),]+)")


def input_tags(pages):
    """The tags a section's tables tie to an input address: row cells of an
    address `Local:N:I.Data.n` and a tag."""
    found = set()
    for blocks in pages:
        for block in blocks:
            if block.kind != "table":
                continue
            for row in block.rows:
                spans = [re.findall(r"`([^`]+)`", cell) for cell in row]
                if any(INPUT_ADDRESS.match(x) for cell in spans for x in cell):
                    found.update(x.lower() for cell in spans for x in cell if tag_of(x))
    return found


def page_rungs(blocks):
    """(place, rung text, the words around it) of a page: its rung and video
    blocks with their captions and comments, and a rung given in the code of
    a text with that text."""
    rungs = []
    for block in blocks:
        if block.kind == "rung":
            rungs += [(block.where, text, " ".join([block.caption, comment or ""])) for text, comment in block.rungs]
        elif block.kind == "video":
            rungs += [(block.where, text, " ".join([block.video.caption, comment or ""]))
                      for text, comment, _ in block.video.rungs]
        for text in block_texts(block):
            rungs += [(block.where, span, text) for span in RUNG_SPAN.findall(text)]
    return rungs


def whole_texts(block):
    """The texts of a block with a table's rows whole, so that a row's tag and
    what it says of the device stand together."""
    if block.kind == "table":
        return [" | ".join(row) for row in block.rows]
    return block_texts(block) + [getattr(block, "caption", "")]


def guard_faults(pages):
    """(place, fault) of each rung of a section that examines a stop, or an
    input the section presents as a permissive, with XIO, on a page that never
    says the device is normally open. A rung that seals a coil in with its
    stop is the seal-in rule's."""
    inputs = input_tags(pages)
    texts = [text for blocks in pages for b in blocks for text in whole_texts(b)]
    faults = []
    for blocks in pages:
        if any(OPEN_STOP.search(text) for b in blocks for text in block_texts(b) + [getattr(b, "caption", "")]):
            continue
        for where, rung, words in page_rungs(blocks):
            coils = COILS.findall(rung)
            if any(REQUEST_COIL.search(c) for c in coils) or REQUEST_WORDS.search(words):
                continue
            sealed = [c for c in SEAL_COIL.findall(rung) if "XIC(%s)" % c in rung]
            for operand in XIO_OPERAND.findall(rung):
                address = bool(INPUT_ADDRESS.match(operand))
                if STOP_BUTTON.match(operand) or (address and re.search(r"\bstop", words, re.I)):
                    if not sealed:
                        faults.append((where, "the rung %s examines its stop %s with XIO; a stop is a normally closed "
                                              "button examined with XIC, so that a broken wire stops the machine (or "
                                              "say on the page that this stop is normally open)" % (rung, operand)))
                    continue
                if not (address or operand.lower() in inputs):
                    continue
                said = [words] if address else [words] + [t for t in texts if re.search(
                    r"(?<![\w.])%s(?![\w\[])" % re.escape(operand), t)]
                if any(GUARD_WORDS.search(t) for t in said):
                    faults.append((where, "the rung %s examines its permissive %s with XIO; a permissive is a normally "
                                          "closed device examined with XIC, so that a broken wire holds the output off "
                                          "(or say on the page that this device is normally open)" % (rung, operand)))
    return faults


def on_chassis(address, words):
    """A word of the chassis, a bit of one of its DINT words, or a module tag
    beside its data: a slot's configuration (C), its input or output tag, an
    input module's Fault member."""
    if address in words:
        return True
    word, _, bit = address.rpartition(".")
    if word in words and words[word] == "DINT" and bit.isdigit() and int(bit) < 32 and str(int(bit)) == bit:
        return True
    m = re.match(r"^Local:(\d+):([ICO])(\.Fault)?$", address)
    if not m:
        return False
    slot, kind, fault = m.groups()
    slots = {w.split(":")[1] for w in words}
    if kind == "C":
        return slot in slots and not fault
    own = {w.split(":")[1] for w in words if w.split(":")[2].startswith(kind + ".")}
    if fault:
        return kind == "I" and any(w == "Local:%s:I.Data" % slot for w in words)
    return slot in own


def lab_page_ranges(section):
    """(lab, pages) of each lab a section gives: the pages from the one with
    the lab's "Lab N-M" heading to the one with its last link, so that a lab
    linked beside its heading and again after its checks is held to its
    starter on every page between. A link with no such heading before it only
    mentions the lab."""
    found = {}
    for p, blocks in enumerate(section.pages):
        for block in blocks:
            for text in block_texts(block):
                for lab in re.findall(r"\(lab:(Lab\d\d_\d{1,2})\)", text):
                    heading = "Lab %d-%d" % (int(lab[3:5]), int(lab[6:]))
                    for q in range(p, -1, -1):
                        if any(b.kind == "heading" and re.match(re.escape(heading) + r"\b", b.text)
                               for b in section.pages[q]):
                            first = found.get(lab, (q, p))[0]
                            found[lab] = (first, p)
                            break
    return [(lab, section.pages[q:p + 1]) for lab, (q, p) in found.items()]


def block_texts(block):
    if block.kind in ("heading", "para", "note"):
        return [block.text]
    if block.kind == "list":
        return block.items
    if block.kind == "table":
        return [c for r in block.rows for c in r]
    return []


# A code span that names a tag: a name with its subscripts and members.
TAG_SPAN = re.compile(r"^[A-Za-z_]\w*(?:\[[^\]]*\])?(?:\.\w+)*$")
INSTRUCTION = re.compile(r"([A-Z][A-Z0-9]*)\(([^()]*)\)")
# Operands that name a routine or a label, not a tag.
NAME_OPERANDS = {"JSR": (0,), "JMP": (0,), "LBL": (0,)}
# Names of a project's parts that a page may show in code.
PROJECT_NAMES = {"maintask", "mainprogram", "mainroutine"}


def tag_of(text):
    """The tag a code span or operand names, or None: numbers, addresses,
    "?", instruction mnemonics and data types (all capitals), lab and
    project names name none."""
    text = text.strip()
    if not TAG_SPAN.match(text):
        return None
    base = re.split(r"[.\[]", text)[0]
    if re.match(r"^[A-Z]+$", base) or re.match(r"^Lab\d\d_\d", base) or base.lower() in PROJECT_NAMES:
        return None
    return base


def rung_tags(rung):
    """The tags of a rung text's operands, subscripts and expressions included."""
    out = []
    for m in INSTRUCTION.finditer(rung):
        skip = NAME_OPERANDS.get(m.group(1), ())
        for k, operand in enumerate(m.group(2).split(",")):
            if k in skip:
                continue
            for piece in re.split(r"[-+*/()\s\[\]]+", operand):
                name = tag_of(piece)
                if name:
                    out.append(name)
    return out


def named_tags(blocks):
    """(place, tag) of every tag the blocks of a page name: code spans of its
    text, rung texts in code, the rungs of its rung and video blocks."""
    for block in blocks:
        for text in block_texts(block):
            for span in re.findall(r"`([^`]+)`", text):
                if INSTRUCTION.search(span):
                    for name in rung_tags(span):
                        yield block.where, name
                elif tag_of(span):
                    yield block.where, tag_of(span)
        if block.kind == "rung":
            for rung, _ in block.rungs:
                for name in rung_tags(rung):
                    yield block.where, name
        elif block.kind == "video":
            for rung, _, _ in block.video.rungs:
                for name in rung_tags(rung):
                    yield block.where, name


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: check_course.py <course source> <program folder> <banks folder> <lab list> <source root> "
                 "<picture tool>")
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
