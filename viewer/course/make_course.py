#!/usr/bin/env python3
"""Writes the sample course of the courseware viewer: a short course about
ladder logic, its list files and its media.

Usage: make_course.py <program folder>

Everything written is a pure function of this script (fixed text, fixed test
patterns, bit-exact encoders), so two runs give identical bytes. The pages
land in <program folder>/course/, the list files beside the program.
"""

import os
import shutil
import subprocess
import sys

LETTERS = "abcdefg"
# Module pages of the sample course and their subjects.
MODULES = {
    "01": "What a controller does",
    "05": "Contacts and coils",
    "06": "Timers on the rung",
}
# Each module's entry page (module 6 has the irregular one).
ENTRY = {"01": "pl010000.mv2", "05": "pl050000.mv2", "06": "pl060001.mv2"}

STYLE = """body { font-family: 'Liberation Sans', sans-serif; margin: 24px; background: #fdfdf8; }
h1 { color: #203060; font-size: 22px; }
p { font-size: 15px; line-height: 1.4; max-width: 60em; }
a { color: #1030a0; }
nav a { margin-right: 1.2em; }
pre { background: #eef; padding: 8px; }
"""


def page(title, body, links=()):
    """One course page: the links come first, in the order the viewer takes
    them (Section, previous, next, ...), then the text."""
    nav = "".join('<a href="%s">%s</a>\n' % (href, text) for href, text in links)
    return ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>%s</title>\n'
            '<link rel="stylesheet" href="course.css"></head>\n<body>\n<nav>\n%s</nav>\n'
            '<h1>%s</h1>\n%s\n</body></html>\n') % (title, nav, title, body)


def contents_links():
    return [
        ("pl010000.mv2", "Module 1: What a controller does"),
        ("pl010001.mv2", "Module 1 objectives"),
        ("pl050000.mv2", "Module 5: Contacts and coils"),
        ("pl050001.mv2", "Module 5 objectives"),
        ("pl060001.mv2", "Module 6: Timers on the rung"),
        ("pl060010.mv2", "Module 6 objectives"),
        ("pl050203.mv2", "Normally open contacts"),
        ("rev05.mv2", "Review of module 5"),
        ("search.mv2", "Search"),
        ("index.mv2", "Index"),
        ("hist.mv2", "History"),
        ("title.mv2", "Welcome video"),
        ("morvend2:lab?name=PLC0000", "Open the simulator"),
        ("morvend2:prac?ch=05", "Practice quiz 5"),
        ("https://example.org/", "A page outside the course"),
    ]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8", "newline": ""})) as f:
        f.write(data)


def pages():
    """Every page of the course: name -> HTML."""
    out = {}
    intro = ("<p>A programmable logic controller reads its inputs, runs its ladder "
             "program from the first rung to the last, and then writes its outputs. "
             "This course walks through that scan one rung at a time.</p>")
    for i, letter in enumerate(LETTERS):
        size = "screen class %d" % (i + 1)
        out["plc%s.mv2" % letter] = page("Ladder logic course (%s)" % size, intro, contents_links())
        # The sixth link (index 5) of a contents return page is its contents link.
        ret = [("mod05%s.mv2" % letter, "Module 5"), ("mod05%s.mv2" % letter, "Back"),
               ("mod06%s.mv2" % letter, "Next"), ("rev05.mv2", "Review"),
               ("pl050203.mv2", "Contacts"), ("plc%s.mv2" % letter, "Contents"),
               ("search.mv2", "Search")]
        out["plccr%s.mv2" % letter] = page("Back to the contents (%s)" % size,
                                          "<p>You have finished this part of the course.</p>", ret)
        for num, subject in MODULES.items():
            for kind, what in (("mod", subject), ("obj", "Objectives: " + subject)):
                links = [("plc%s.mv2" % letter, "Section"), (ENTRY[num], "&lt;&lt;"),
                         ("pl050203.mv2", "&gt;&gt;")]
                body = ("<p>%s, laid out for %s.</p><p>Each rung is read from left to right: "
                        "when a path of closed contacts reaches the coil, the coil is energised.</p>"
                        % (what, size))
                out["%s%s%s.mv2" % (kind, num, letter)] = page("Module %d: %s" % (int(num), what), body, links)
    for name, target in (("pl010000", "mod01"), ("pl010001", "obj01"), ("pl050000", "mod05"),
                         ("pl050001", "obj05"), ("pl060001", "mod06"), ("pl060010", "obj06")):
        out[name + ".mv2"] = page("Opening %s" % target,
                                  "<p>The course opens the page sized for your screen.</p>",
                                  [("plca.mv2", "Contents"), ("pl050203.mv2", "Contacts"), ("rev05.mv2", "Review")])
    out["pl050203.mv2"] = page(
        "Normally open contacts",
        "<p>A normally open contact passes power when its bit is 1. Put one in series "
        "with a coil and the coil follows the input: this is the simplest motor starter.</p>"
        "<pre>--] [--------( )--\n  Start     Motor</pre>",
        [("plcb.mv2", "Section"), ("pl050000.mv2", "&lt;&lt;"), ("pl050204.mv2", "&gt;&gt;"),
         ("fig0512.mv2", "Watch the rung scan"), ("v0503.mv2", "Listen to the explanation"),
         ("ttv07.mv2", "Tech tip 7"), ("title.mv2", "Welcome video"),
         ("morvend2:lab?name=Lab05_1", "Try it in the simulator: Lab 5.1"),
         ("morvend2:lab?name=PLC0000", "Open the simulator"),
         ("morvend2:prac?ch=05", "Practice quiz 5"), ("morvend2:prac?ch=11", "Practice quiz 11"),
         ("morvend2:pop?page=pop0501.mv2&w=400&h=300", "What is a seal-in?"),
         ("https://example.org/ladder", "Further reading elsewhere")])
    out["pl050204.mv2"] = page(
        "Normally closed contacts",
        "<p>A normally closed contact passes power while its bit is 0: a stop button "
        "wired normally closed stops the motor when pressed, and also when its wire breaks.</p>",
        [("plcb.mv2", "Section"), ("pl050203.mv2", "&lt;&lt;"), ("rev05.mv2", "&gt;&gt;"),
         ("plccrb.mv2", "Back to the contents")])
    out["rev05.mv2"] = page(
        "Review of module 5",
        "<p>Contacts test bits; coils write them. A coil that seals itself in with a "
        "contact of its own bit keeps the motor running after the start button is released.</p>",
        [("plcb.mv2", "Section"), ("pl050204.mv2", "&lt;&lt;"), ("plccrb.mv2", "&gt;&gt;")])
    for name, what in (("title", "the welcome video"), ("ttv07", "tech tip 7"),
                       ("fig0512", "the rung scan video"), ("v0503", "the spoken explanation")):
        out[name + ".mv2"] = page("Playing " + what, "<p>The viewer plays %s.</p>" % what, [("plca.mv2", "Contents")])
    out["search.mv2"] = page("Search", "<p>Type a word to find the pages that hold it.</p>", [("plca.mv2", "Contents")])
    out["index.mv2"] = page("Index", "<p>Every word of the course, A to Z.</p>", [("plca.mv2", "Contents")])
    out["hist.mv2"] = page("History", "<p>The pages you have visited.</p>", [("plca.mv2", "Contents")])
    out["pop0501.mv2"] = page("Seal-in", "<p>A contact of the motor's own coil, parallel to the start "
                              "button, keeps the rung true once the motor runs.</p>")
    return out


def files_list():
    """files.mv2: line n is page n. Line 3 is blank on purpose (it still takes a
    number); one title holds TABs."""
    rows = [
        "1\tplca.mv2\tLadder logic course",
        "2\tpl050203.mv2\tNormally open contacts",
        "",
        "4\tpl050204.mv2\tNormally closed contacts",
        "5\trev05.mv2\tReview of module 5",
        "6\tpl010000.mv2\tModule 1\tWhat a controller does",
        "7\tpl050000.mv2\tModule 5: Contacts and coils",
        "8\tpl060001.mv2\tModule 6: Timers on the rung",
        "9\tplccrb.mv2\tBack to the contents",
    ]
    return "".join(r + "\r\n" for r in rows)


def words_list():
    """words.mv2: alphabetical, each page number followed by a TAB. One word
    begins with a space, one line lacks its TAB, and one names pages the page
    list does not have (0, past its end, past the limit)."""
    rows = [
        " motor\t2\t",
        "coil\t2\t4\t5\t",
        "contact\t2\t4\t",
        "controller\t1\t6\t",
        "ladder\t1\t6\t7\t8\t",
        "motion\t8\t",
        "motor\t2\t5\t",
        "rung\t2\t7\t",
        "scan\t1\t6\t",
        "seal",
        "starter\t2\t5\t",
        "timer\t8\t0\t99\t12001\t",
    ]
    return "".join(r + "\r\n" for r in rows)


BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-threads", "1"]


def video(path, seconds, source):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y",
                    "-f", "lavfi", "-i", "%s=duration=%d:size=320x240:rate=10" % (source, seconds),
                    "-f", "lavfi", "-i", "sine=frequency=440:duration=%d:sample_rate=22050" % seconds,
                    "-c:v", "mjpeg", "-q:v", "6", "-c:a", "pcm_s16le"] + BITEXACT + [path], check=True)


def narration(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["espeak-ng", "-v", "en", "-s", "160", "-w", path, text], check=True)


# The chapter quizzes' banks beside this viewer: every section a bank names
# gets a narration, so a Hint on any question of it has something to play.
BANKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "quiz", "chapters")


def bank_sections():
    sections = set()
    for chapter in sorted(os.listdir(BANKS)):
        path = os.path.join(BANKS, chapter, "bank.txt")
        if not (chapter.isdigit() and os.path.isfile(path)):
            continue
        with open(path, encoding="utf-8") as bank:
            for line in bank:
                words = line.split()
                if len(words) == 2 and words[0] == "section":
                    ch, _, sec = words[1].partition("-")
                    if ch.isdigit() and sec.isdigit():
                        sections.add((int(ch), int(sec)))
    return sorted(sections)


def bank_narrations(course):
    for ch, sec in bank_sections():
        path = os.path.join(course, "c%02d" % ch, "v%02d%02d.wav" % (ch, sec))
        if not os.path.exists(path):
            narration(path, "Chapter %d, section %d." % (ch, sec))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_course.py <program folder>")
    folder = sys.argv[1]
    course = os.path.join(folder, "course")
    shutil.rmtree(course, ignore_errors=True)
    write(os.path.join(course, "course.css"), STYLE)
    for name, html in sorted(pages().items()):
        write(os.path.join(course, name), html)
    write(os.path.join(folder, "files.mv2"), files_list())
    write(os.path.join(folder, "words.mv2"), words_list())
    video(os.path.join(course, "plc", "title.avi"), 3, "testsrc")
    video(os.path.join(course, "TechTips", "tt07.avi"), 2, "smptebars")
    video(os.path.join(course, "c05", "fig0512.avi"), 2, "rgbtestsrc")
    narration(os.path.join(course, "c05", "v0503.wav"),
              "A normally open contact passes power when its bit is one.")
    narration(os.path.join(course, "c11", "v1104.wav"),
              "A timer counts while its rung is true.")
    bank_narrations(course)


if __name__ == "__main__":
    main()
