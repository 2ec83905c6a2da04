#!/usr/bin/env python3
"""The course build gives the same bytes from the same source: a second
build into a folder of its own must equal, file for file and byte for byte,
the course built beside the viewer (pages, lists, pictures, videos,
narrations).

Usage: same_bytes.py <make_course.py> <course source> <picture tool> <program folder> <lab list> <source root>
                     <screenshot tool>
"""

import filecmp
import os
import subprocess
import sys
import tempfile


def differences(a, b, at=""):
    cmp = filecmp.dircmp(a, b)
    out = ["only in the first build: " + os.path.join(at, n) for n in cmp.left_only]
    out += ["only in the second build: " + os.path.join(at, n) for n in cmp.right_only]
    _, mismatch, errors = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    out += ["differs: " + os.path.join(at, n) for n in mismatch + errors]
    for d in sorted(cmp.common_dirs):
        out += differences(os.path.join(a, d), os.path.join(b, d), os.path.join(at, d))
    return out


def main():
    make, source, tool, built, labs, root, screens = sys.argv[1:8]
    with tempfile.TemporaryDirectory() as again:
        subprocess.run([sys.executable, make, source, tool, again, labs, root, screens], check=True)
        faults = differences(os.path.join(built, "course"), os.path.join(again, "course"), "course")
        for name in ("files.mv2", "words.mv2"):
            if not filecmp.cmp(os.path.join(built, name), os.path.join(again, name), shallow=False):
                faults.append("differs: " + name)
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
