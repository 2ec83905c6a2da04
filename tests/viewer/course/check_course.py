#!/usr/bin/env python3
"""Checks the sample course generator: two runs give identical bytes, every
course link names a page that exists, the media have their lengths, and the
list files hold the cases the viewer's readers are tested on."""

import filecmp
import os
import re
import subprocess
import sys
import tempfile


def generate(script, folder):
    subprocess.run([sys.executable, script, folder], check=True)


def same_tree(a, b):
    cmp = filecmp.dircmp(a, b)
    if cmp.left_only or cmp.right_only or cmp.funny_files:
        return False
    _, mismatch, errors = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    return not mismatch and not errors and all(same_tree(os.path.join(a, d), os.path.join(b, d))
                                               for d in cmp.common_dirs)


def duration(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def main():
    script = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        first, second = os.path.join(tmp, "a"), os.path.join(tmp, "b")
        generate(script, first)
        generate(script, second)
        if not same_tree(first, second):
            failures.append("two runs differ")
        course = os.path.join(first, "course")

        pages = sorted(n for n in os.listdir(course) if n.endswith(".mv2"))
        for name in ["plc%s.mv2" % l for l in "abcdefg"] + ["plccr%s.mv2" % l for l in "abcdefg"] + [
                "pl010000.mv2", "pl050000.mv2", "pl050001.mv2", "pl060001.mv2", "pl060010.mv2",
                "pl050203.mv2", "pl050204.mv2", "rev05.mv2", "search.mv2", "index.mv2", "hist.mv2",
                "title.mv2", "ttv07.mv2", "fig0512.mv2", "v0503.mv2", "pop0501.mv2"] + [
                "%s%s%s.mv2" % (k, m, l) for k in ("mod", "obj") for m in ("01", "05", "06") for l in "abcdefg"]:
            if name not in pages:
                failures.append("missing page " + name)

        messengers = set()
        foreign = 0
        for name in pages:
            with open(os.path.join(course, name), encoding="utf-8") as f:
                links = re.findall(r'href="([^"]*)"', f.read())
            if name.startswith("plc") and len([l for l in links if l.endswith(".mv2")]) < 6:
                failures.append(name + " has fewer than six page links")
            for link in links:
                if link.startswith("morvend2:"):
                    messengers.add(link)
                elif link.startswith("https://"):
                    foreign += 1
                elif not os.path.isfile(os.path.join(course, link)):
                    failures.append("%s links to missing %s" % (name, link))
        for wanted in ("morvend2:lab?name=Lab05_1", "morvend2:lab?name=PLC0000", "morvend2:prac?ch=05",
                       "morvend2:prac?ch=11", "morvend2:pop?page=pop0501.mv2&w=400&h=300"):
            if wanted not in messengers:
                failures.append("no link " + wanted)
        if foreign == 0:
            failures.append("no foreign link")

        for path, low, high in (("plc/title.avi", 2.9, 3.2), ("TechTips/tt07.avi", 1.5, 2.5),
                                ("c05/fig0512.avi", 1.5, 2.5), ("c05/v0503.wav", 1.0, 10.0),
                                ("c11/v1104.wav", 1.0, 10.0)):
            seconds = duration(os.path.join(course, path))
            if not low <= seconds <= high:
                failures.append("%s lasts %.2f s" % (path, seconds))

        with open(os.path.join(first, "files.mv2"), "rb") as f:
            files = f.read()
        lines = files.split(b"\r\n")
        if b"" not in lines[:-1] or not any(l.count(b"\t") > 2 for l in lines):
            failures.append("files.mv2 lacks its blank line or its title with TABs")
        with open(os.path.join(first, "words.mv2"), "rb") as f:
            words = f.read().split(b"\r\n")
        if not any(w.startswith(b" ") for w in words) or not any(w and b"\t" not in w for w in words):
            failures.append("words.mv2 lacks its leading-space word or its line without TAB")
        for word in (b"motor\t", b"motion\t", b"starter\t", b"coil\t"):
            if not any(w.startswith(word) for w in words):
                failures.append("words.mv2 lacks " + word.decode().strip())

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
