#!/usr/bin/env python3
"""The course checker and the course build on a small fixture course
(tests/fixtures/coursesource: chapter 7 written, chapter 8 with a bank but
no folder yet). The fixture as it stands passes; each case below breaks one
thing of the built course, its banks or its lab list, or one claim a page
makes of the simulator or of safe practice (a world, an address, outputs
sent at the end of the scan, a stop or a permissive examined with XIO, a
lab's tag), and the checker must name that fault. The build itself must refuse a faulty source at the
place the teacher wrote it, a rung that would not scan on the simulator's
engine among them.

Usage: checker_test.py <course make folder> <fixture source> <picture tool> <screenshot tool>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave


def run(*command):
    result = subprocess.run([sys.executable] + list(command), capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def remove(path):
    os.remove(path)


def append_link(page, link):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    with open(page, "w", encoding="utf-8") as f:
        f.write(text.replace("</main>", '<a href="%s">more</a></main>' % link))


def short_wav(path):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(16000)
        w.writeframes(b"\0\0" * 32000)


def edit_lines(path, change):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")[:-1]
    with open(path, "wb") as f:
        f.write(b"".join(l + b"\r\n" for l in change(lines)))


def without_word(word):
    return lambda lines: [l for l in lines if not l.lower().startswith(word + b"\t")]


def swapped(lines):
    return [lines[1], lines[0]] + lines[2:]


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# (name, what to break, the fault the checker must name). Each breaks a
# copy: "out" is the built program folder, "banks" the banks, "labs" the
# lab list, "root" the folder the lab list's paths start from.
CASES = [
    ("a bank section without its page", lambda d: remove(d["out"] + "/course/pl070201.mv2"),
     "section 7-2, which the bank refers to, has no page"),
    ("a bank section without its narration", lambda d: remove(d["out"] + "/course/c07/v0702.wav"),
     "section 7-2, which the bank refers to, has no narration c07/v0702.wav"),
    ("a narration too short to teach", lambda d: short_wav(d["out"] + "/course/c07/v0701.wav"),
     "the narration of section 7-1 lasts 2 s"),
    ("a bank that names a section not written",
     lambda d: write(d["banks"] + "/07/bank.txt", "chapter 07\nquestion 1\ntext |x\nsection 7-3\n"
                     "question 2\ntext |y\nsection 7-1\nquestion 3\ntext |z\nsection 7-2\n"),
     "section 7-3, which the bank refers to, has no page"),
    ("a section the bank does not refer to",
     lambda d: write(d["banks"] + "/07/bank.txt", "chapter 07\nquestion 1\ntext |x\nsection 7-1\n"),
     "section 7-2 is written but chapter 07's bank refers to no such section"),
    ("a link to a page the course lacks", lambda d: append_link(d["out"] + "/course/pl070101.mv2", "pl079999.mv2"),
     "pl070101.mv2 links to pl079999.mv2, which the course does not hold"),
    ("a video link whose video is missing", lambda d: remove(d["out"] + "/course/c07/fig0701.avi"),
     "links to fig0701.mv2, whose media c07/fig0701.avi the course does not hold"),
    ("a picture the course lacks", lambda d: remove(d["out"] + "/course/c07/rungs/s01-1-1180.png"),
     "links to c07/rungs/s01-1-1180.png, which the course does not hold"),
    ("a link out of the course", lambda d: append_link(d["out"] + "/course/pl070102.mv2", "https://example.org/"),
     "pl070102.mv2 links outside the course: https://example.org/"),
    ("a lab whose project is not shipped", lambda d: remove(d["root"] + "/projects/Lab07_1.V5X"),
     "rev07.mv2 links to the lab Lab07_1, whose project is not shipped"),
    ("a lab not in the lab list", lambda d: write(d["labs"], "# no labs\n"),
     "rev07.mv2 links to the lab Lab07_1, whose project is not shipped"),
    ("a practice quiz without a bank", lambda d: append_link(d["out"] + "/course/rev07.mv2", "morvend2:prac?ch=12"),
     "rev07.mv2 links to practice quiz 12, which does not exist"),
    ("a page in six classes of seven", lambda d: remove(d["out"] + "/course/mod07e.mv2"),
     "mod07 exists in screen classes a, b, c, d, f, g but not in e"),
    ("a return page in six classes of seven", lambda d: remove(d["out"] + "/course/plccrg.mv2"),
     "plccr exists in screen classes a, b, c, d, e, f but not in g"),
    ("a title word missing from the word list", lambda d: edit_lines(d["out"] + "/words.mv2", without_word(b"delay")),
     "the word list and the index miss \"delay\" of the title of section 7-1"),
    ("a word list out of order", lambda d: edit_lines(d["out"] + "/words.mv2", swapped),
     "breaks the alphabetical order"),
    ("a picture of the simulator's window missing", lambda d: remove(d["out"] + "/course/screens/window.png"),
     "pl070202.mv2 links to screens/window.png, which the course does not hold"),
]

# What a page claims of the simulator, broken in a copy of the source; the
# built course stays as it is (these faults are the source's alone).
CLAIM_CASES = [
    ("a world the I/O Worlds menu does not hold", "ch07/s02.md", "the simulator's Warehouse Door world",
     "the simulator's Pressure Loop world", "ch07/s02.md:10: \"Pressure Loop world\" names no item of the I/O Worlds menu"),
    ("a menu path to no world", "ch07/s02.md", "(I/O Worlds > I/O Rack)", "(I/O Worlds > Compressor Pair)",
     "ch07/s02.md:10: \"I/O Worlds > Compressor Pair\" names no item of the I/O Worlds menu"),
    ("an address of another chassis, not said to be", "ch07/s02.md", "On another controller the start button",
     "The start button", "ch07/s02.md:5: Local:2:I.Data.3 is not an address of the simulator's chassis"),
    ("a bit past a word's 32", "ch07/s02.md", "| `Local:1:I.Data.0` | `StartPB`", "| `Local:1:I.Data.32` | `StartPB`",
     "Local:1:I.Data.32 is not an address of the simulator's chassis"),
    ("outputs sent at the end of the scan, and nothing of the simulator", "ch07/s02.md",
     "The **EN** bit follows the rung;", "The **EN** bit follows the rung, and the output is written at the end of the scan;",
     "ch07/s02.md:5: \"The EN bit follows the rung, and the output is written at the end of the scan; the TT bit is on "
     "while the timer times\" says when outputs are sent without saying that this simulator sends each output word"),
    ("outputs sent at the end of that scan", "ch07/s02.md", "The **EN** bit follows the rung;",
     "The **EN** bit follows the rung, and the output is written at the end of that scan;",
     "ch07/s02.md:5: \"The EN bit follows the rung, and the output is written at the end of that scan; the TT bit is on "
     "while the timer times\" says when outputs are sent"),
    ("results copied to the output cards only then", "ch07/s02.md", "The **EN** bit follows the rung;",
     "The controller solves the rungs and only then copies the results to the output cards. The **EN** bit follows "
     "the rung;", "ch07/s02.md:5: \"The controller solves the rungs and only then copies the results to the output "
     "cards\" says when outputs are sent"),
    ("outputs at the end of the scan in a paragraph that names the simulator for something else", "ch07/s02.md",
     "The **EN** bit follows the rung;", "The simulator draws the rung in green. The output is written at the end of "
     "the scan. The **EN** bit follows the rung;",
     "ch07/s02.md:5: \"The output is written at the end of the scan\" says when outputs are sent"),
    ("outputs at the end of the scan on the contents page", "course.md", "A course of one chapter,",
     "The outputs are sent at the end of each scan. A course of one chapter,",
     "course.md:4: \"The outputs are sent at the end of each scan\" says when outputs are sent"),
    ("a sealed-in coil whose stop button is examined with XIO", "ch07/s01.md",
     "XIC(Local:1:I.Data.0)TON(Delay,2000,0);", "[XIC(Local:1:I.Data.0),XIC(Run)]XIO(Stop)OTE(Run);",
     "ch07/s01.md:7: the rung [XIC(Local:1:I.Data.0),XIC(Run)]XIO(Stop)OTE(Run); examines its stop Stop with XIO"),
    ("a sealed-in coil whose stop input, so named in its comment, is examined with XIO", "ch07/s01.md",
     "XIC(Local:1:I.Data.0)TON(Delay,2000,0);",
     "comment: Input 1 stops it\n[XIC(Local:1:I.Data.0),XIC(Run)]XIO(Local:1:I.Data.1)OTE(Run);",
     "examines its stop Local:1:I.Data.1 with XIO"),
    ("a stop examined with XIO on the contents page's video", "course.md", "for the course checker's tests.",
     "for the course checker's tests.\n\n```video title A motor\nrung [XIC(Local:1:I.Data.0),XIC(Local:2:O.Data.0)]"
     "XIO(Stop)OTE(Local:2:O.Data.0);\nlength 1\n```",
     "course.md:6: the rung [XIC(Local:1:I.Data.0),XIC(Local:2:O.Data.0)]XIO(Stop)OTE(Local:2:O.Data.0); examines its "
     "stop Stop with XIO"),
    ("a stop input, so named in its comment, examined with XIO on a rung that seals nothing", "ch07/s01.md",
     "XIC(Local:1:I.Data.0)TON(Delay,2000,0);",
     "comment: Stop on input 1 puts the lamp out\nXIC(Local:1:I.Data.0)XIO(Local:1:I.Data.1)OTE(Local:2:O.Data.0);",
     "ch07/s01.md:7: the rung XIC(Local:1:I.Data.0)XIO(Local:1:I.Data.1)OTE(Local:2:O.Data.0); examines its stop "
     "Local:1:I.Data.1 with XIO"),
    ("a permissive input examined with XIO, the valve open unless the tank is full", "ch07/s01.md",
     "XIC(Local:1:I.Data.0)TON(Delay,2000,0);",
     "comment: The valve opens unless the tank is full\nXIC(Local:1:I.Data.0)XIO(Local:1:I.Data.3)OTE(Local:2:O.Data.0);",
     "ch07/s01.md:7: the rung XIC(Local:1:I.Data.0)XIO(Local:1:I.Data.3)OTE(Local:2:O.Data.0); examines its "
     "permissive Local:1:I.Data.3 with XIO"),
    ("a permissive tag, an input of the lab's table, examined with XIO in a rung of the text", "ch07/s02.md",
     "The **EN** bit follows the rung;",
     "The lamp lights by `XIC(Delay.DN)XIO(StartPB)OTE(Lamp)`, never with `StartPB` on. The **EN** bit follows the rung;",
     "ch07/s02.md:5: the rung XIC(Delay.DN)XIO(StartPB)OTE(Lamp) examines its permissive StartPB with XIO"),
    ("a lab's tag its starter lacks on a page between the lab's two links", "ch07/s02.md",
     "3. Choose Online and press the start button.",
     "<!-- page -->\nPress `Lamp_Out`, then [open the lab again](lab:Lab07_1).\n\n3. Choose Online and press the start "
     "button.", "ch07/s02.md:30: the page of Lab07_1 names the tag Lamp_Out, which the lab's starter"),
    ("pictures of the window without the link to their project", "ch07/s02.md",
     ", or [the project of the picture](lab:FirstRung)", "",
     "ch07/s02.md:27: the section shows the simulator's window with the project FirstRung but never links it"),
    ("a lab page's table names a tag its starter lacks", "ch07/s02.md", "| `Lamp` | the lamp |",
     "| `Lamp_Out` | the lamp |", "ch07/s02.md:12: the page of Lab07_1 names the tag Lamp_Out, which the lab's starter"),
    ("a lab page's rung text names a tag its starter lacks", "ch07/s02.md", "Write `XIC(StartPB)TON(Delay,2000,0)`",
     "Write `XIC(Start)TON(Delay,2000,0)`", "ch07/s02.md:17: the page of Lab07_1 names the tag Start,"),
]

# Source faults the build must refuse, named at the file and line.
SOURCE_CASES = [
    ("a link to a section that does not exist", "ch07/s02.md", "The **EN**", "See [it](section:7-9). The **EN**",
     "ch07/s02.md:5: the link target section:7-9 names nothing of the course"),
    ("a rung that does not follow the rung syntax", "ch07/s01.md", "TON(Delay,2000,0);", "TON(Delay,2000,0;",
     "ch07/s01.md:7: the rung \"XIC(Local:1:I.Data.0)TON(Delay,2000,0;\" does not follow the rung syntax"),
    ("a section without its narration", "ch07/s02.md", "```narration", "```pre",
     "ch07/s02.md: a section has exactly one ```narration block"),
    ("a video routine without its name", "ch07/s01.md", "rung XIC(Local:1:I.Data.0)TON(Delay,500,0);",
     "routine\nrung XIC(Local:1:I.Data.0)TON(Delay,500,0);",
     "ch07/s01.md:21+2: a video routine is \"routine <name>\""),
    ("a rung's tag its block does not declare", "ch07/s01.md", "tag: Delay TIMER 2000\n", "",
     "ch07/s01.md:7: the rungs use the tag Delay, which the block does not declare"),
    ("a video's tag it does not declare", "ch07/s01.md", "tag Delay TIMER 500\n", "",
     "ch07/s01.md:21: the rungs use the tag Delay, which the block does not declare"),
    ("an instruction the simulator does not know", "ch07/s01.md", "TON(Delay,2000,0);", "TOX(Delay,2000,0);",
     "ch07/s01.md:7: the simulator knows no instruction TOX"),
    ("a rung's address not on the chassis", "ch07/s01.md", "XIC(Local:1:I.Data.0)TON(Delay,2000,0);",
     "XIC(Local:2:I.Data.0)TON(Delay,2000,0);", "ch07/s01.md:7: the address Local:2:I.Data.0 is not on the simulator's chassis"),
    ("a block's lab the list does not name", "ch07/s02.md", "lab: Lab07_1", "lab: Lab07_9",
     "ch07/s02.md:19: the block takes the tags of Lab07_9, which the lab list does not name"),
    ("a lab's tag with another type than the starter's", "ch07/s02.md", "lab: Lab07_1", "lab: Lab07_1\ntag: Delay DINT 5",
     "ch07/s02.md:19: the block declares Delay a DINT, but the starter of Lab07_1 holds a TIMER"),
    ("a lab's rung naming a tag the starter lacks", "ch07/s02.md", "OTE(Lamp);", "OTE(Lamp2);",
     "ch07/s02.md:19: the rungs use the tag Lamp2, which the block does not declare"),
    ("a video's claimed value the scan does not give", "ch07/s01.md", "at 0.8 expect Delay.DN 1",
     "at 0.8 expect Delay.DN 0", "ch07/s01.md:21: at 0.8 s the page says Delay.DN is 0, but the scan gives 1"),
    ("a claimed value after the video's end", "ch07/s01.md", "at 0.8 expect Delay.DN 1",
     "at 0.9 expect Delay.DN 1", "ch07/s01.md:21: at 0.9 s the page says Delay.DN is 1, but the video ends before"),
    ("a picture of a window the screenshot tool does not take", "ch07/s02.md", "(screen:window)",
     "(screen:nowindow)", "ch07/s02.md:27: the screenshot tool takes no picture nowindow"),
]


def built_page_faults(base):
    """What the built fixture's pages must show: the contents page keeps the
    viewer's Section, << and >> links (the contents itself twice, then the
    first module) without a module page's labels, and a numbered list that
    goes on from an earlier page keeps its numbers."""
    faults = []
    with open(os.path.join(base, "course", "plca.mv2"), encoding="utf-8") as f:
        contents = f.read()
    links = re.findall(r'href="([^"]*)"', contents.split('<nav class="top">')[1])
    if links[:3] != ["plca.mv2", "plca.mv2", "pl070000.mv2"]:
        faults.append("the contents page's first three links are %s, not the contents twice and module 7" % links[:3])
    if "Sections of module" in contents or "&lt;&lt; Previous" in contents:
        faults.append("the contents page carries a module page's links")
    with open(os.path.join(base, "course", "pl070202.mv2"), encoding="utf-8") as f:
        if '<ol start="3">' not in f.read():
            faults.append("a numbered list from 3 on a page is numbered from 1")
    return faults


def edited_copy(fixture, source, file, old, new):
    """A copy of the fixture source with one text of one file replaced."""
    shutil.rmtree(source, ignore_errors=True)
    shutil.copytree(fixture, source)
    path = os.path.join(source, file)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        raise SystemExit("FAIL: the case's text %r is not in %s" % (old, file))
    write(path, text.replace(old, new, 1))
    return source


def check(make, source, out, banks, labs, root, tool):
    return run(os.path.join(make, "check_course.py"), source, out, banks, labs, root, tool)


def build(make, source, tool, out):
    return run(os.path.join(make, "make_course.py"), source, tool, out, source + "/labs.txt", source, SCREEN_TOOL[0])


# The screenshot tool, and the project it opens, which the fixture takes from
# the course beside the make folder.
SCREEN_TOOL = [None]


def with_screen_project(make, fixture, copy):
    """A copy of the fixture with the course's screenshot project in it: the
    lab FirstRung of the labs, registered in the copy's lab list."""
    shutil.copytree(fixture, copy)
    shutil.copyfile(os.path.join(make, "..", "..", "..", "labs", "student", "FirstRung.V5X"),
                    os.path.join(copy, "projects", "FirstRung.V5X"))
    with open(os.path.join(copy, "labs.txt"), "a", encoding="utf-8") as f:
        f.write("FirstRung  projects/FirstRung.V5X\n")
    return copy


def main():
    make, fixture, tool, SCREEN_TOOL[0] = sys.argv[1:5]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        fixture = with_screen_project(make, fixture, os.path.join(tmp, "fixture"))
        base = os.path.join(tmp, "built")
        code, text = build(make, fixture, tool, base)
        if code != 0:
            print("FAIL: the fixture course does not build:\n" + text)
            return 1
        code, text = check(make, fixture, base, fixture + "/banks", fixture + "/labs.txt", fixture, tool)
        if code != 0 or "checked the written chapters: ch07\n" not in text:
            failures.append("the fixture course as it stands must pass, chapter 8 unchecked:\n" + text)
        failures += built_page_faults(base)
        for name, breakage, fault in CASES:
            case = os.path.join(tmp, "case")
            shutil.rmtree(case, ignore_errors=True)
            shutil.copytree(base, case + "/out")
            shutil.copytree(fixture + "/banks", case + "/banks")
            shutil.copytree(fixture + "/projects", case + "/root/projects")
            shutil.copyfile(fixture + "/labs.txt", case + "/labs.txt")
            places = {"out": case + "/out", "banks": case + "/banks", "labs": case + "/labs.txt", "root": case + "/root"}
            breakage(places)
            code, text = check(make, fixture, places["out"], places["banks"], places["labs"], places["root"], tool)
            if code == 0 or fault not in text:
                failures.append("%s: the checker must say %r; it said:\n%s" % (name, fault, text))
        for name, file, old, new, fault in CLAIM_CASES:
            source = edited_copy(fixture, os.path.join(tmp, "source"), file, old, new)
            code, said = check(make, source, base, source + "/banks", source + "/labs.txt", source, tool)
            if code == 0 or fault not in said.replace(source + "/", ""):
                failures.append("%s: the checker must say %r; it said:\n%s" % (name, fault, said))
        for name, file, old, new, fault in SOURCE_CASES:
            source = edited_copy(fixture, os.path.join(tmp, "source"), file, old, new)
            out = os.path.join(tmp, "faulty")
            code, said = build(make, source, tool, out)
            if code == 0 or fault not in said.replace(source + "/", ""):
                failures.append("%s: the build must say %r; it said:\n%s" % (name, fault, said))
            elif os.path.exists(os.path.join(out, "course")):
                failures.append("%s: a refused build must leave no course behind" % name)
    for failure in failures:
        print("FAIL:", failure)
    print("%d checker cases, %d claim cases and %d source cases" % (len(CASES), len(CLAIM_CASES), len(SOURCE_CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
