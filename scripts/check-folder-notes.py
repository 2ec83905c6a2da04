#!/usr/bin/env python3
"""Checks that every source folder has its note and the map lists it.

A folder under the areas that holds sources (.h, .cpp, .py) keeps a
README.md saying what it holds, so a change and its note travel together.
The note opens, before its first section, with an "Entry points:" line (the
files a newcomer opens first) and a "Depends on: ... May not depend on: ..."
line; outside its code blocks no line ends in "..." or "\u2026", the mark of a
sentence cut short.
The folder list, docs/folders.md, has a table under "## Folders" whose rows
begin with a folder in backticks (or a link whose text it is); it must name
every source folder, and every folder it names must still exist. A row may
stand for several folders with "*" for one folder name ("worlds/*/model/").
Every link of the map (docs/architecture.md) and of the folder list to a
file of the tree must reach a file that exists, and so must every file they
name in backticks from the source root ("simulator/ladder/scan/scanengine.h"),
so each "Where is" answer leads somewhere.

Usage: check-folder-notes.py <source root>. Prints one line per fault; exits
1 when there is any.
"""

import os
import re
import sys

AREAS = ("platform", "shared", "simulator", "worlds", "viewer", "quiz", "guides")
SOURCES = (".h", ".cpp", ".py")
MAP = "docs/architecture.md"
TABLE = "docs/folders.md"
# A file named from the source root in backticks: a top folder, a path, an
# extension; patterns ("<area>", "*") name no one file.
NAMED_FILE = re.compile(r"`((?:platform|shared|simulator|worlds|viewer|quiz|guides|docs|scripts|tests|cmake|bench|labs)/[A-Za-z0-9_./-]*\.[A-Za-z0-9]+)`")
ROW = re.compile(r"^\|\s*\[?`([^`]+)`(?:\]\([^)\s]*\))?\s*\|")
OPENING_LINES = (
    ("Entry points:", 'does not open with an "Entry points:" line naming the files to open first'),
    ("Depends on:", 'does not open with a "Depends on:" line saying what the folder uses'),
)
CUT = ("...", "\u2026")
FENCE = ("```", "~~~")
LINK = re.compile(r"\]\(([^)#\s]+)(?:#[^)]*)?\)")


def source_folders(root):
    """Every folder (relative, '/'-separated, no trailing '/') holding sources."""
    found = set()
    for area in AREAS:
        for folder, dirs, files in os.walk(os.path.join(root, area)):
            dirs[:] = sorted(d for d in dirs if not d.startswith((".", "__")))
            if any(f.endswith(SOURCES) for f in files):
                found.add(os.path.relpath(folder, root).replace(os.sep, "/"))
    return found


def note_faults(folder, text):
    """What a folder's note lacks in its opening, and the lines it cuts short."""
    where = f"{folder}/README.md"
    lines = text.splitlines()
    opening = []
    for line in lines:
        if line.startswith("## "):
            break
        opening.append(line)
    faults = []
    for start, fault in OPENING_LINES:
        if not any(line.startswith(start) for line in opening):
            faults.append(f"{where}: {fault}")
    depends = [line for line in opening if line.startswith("Depends on:")]
    if depends and not any("May not depend on:" in line for line in depends):
        faults.append(f'{where}: its "Depends on:" line does not say what the folder may not depend on')
    fenced = False
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith(FENCE):
            fenced = not fenced
            continue
        mark = next((m for m in CUT if line.rstrip().endswith(m)), None)
        if not fenced and mark:
            faults.append(f'{where}:{number}: ends in "{mark}", a sentence cut short; write it whole')
    return faults


def folder_rows(text):
    """The folders the table under "## Folders" names, in order."""
    rows, inside = [], False
    for line in text.splitlines():
        if line.startswith("## "):
            inside = line.strip() == "## Folders"
            continue
        m = ROW.match(line) if inside else None
        if m:
            rows.append(m.group(1).strip().rstrip("/"))
    return rows


def matches(pattern, folder):
    p, f = pattern.split("/"), folder.split("/")
    return len(p) == len(f) and all(a == "*" or a == b for a, b in zip(p, f))


def existing(root, pattern):
    """The folders of the tree a row names (a row with "*" may name several)."""
    parts = pattern.split("/")
    level = [""]
    for part in parts:
        nxt = []
        for base in level:
            here = os.path.join(root, base)
            names = sorted(os.listdir(here)) if part == "*" and os.path.isdir(here) else [part]
            nxt += [os.path.join(base, n) for n in names if os.path.isdir(os.path.join(here, n))]
        level = nxt
    return [p.replace(os.sep, "/") for p in level]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = []
    folders = source_folders(root)
    for folder in sorted(folders):
        note = os.path.join(root, folder, "README.md")
        if not os.path.isfile(note):
            faults.append(f"{folder}: holds sources but no README.md saying what they are")
            continue
        with open(note, encoding="utf-8") as f:
            faults += note_faults(folder, f.read())

    table_path = os.path.join(root, TABLE)
    try:
        with open(table_path, encoding="utf-8") as f:
            table = f.read()
    except OSError:
        faults.append(f"{TABLE}: missing; the list of the folders must be there")
        table = ""
    rows = folder_rows(table)
    if table and not rows:
        faults.append(f'{TABLE}: has no folder table under "## Folders"')
    for row in rows:
        if not existing(root, row):
            faults.append(f"{TABLE}: the folder table names {row}/, which is gone")
    for folder in sorted(folders):
        if rows and not any(matches(row, folder) for row in rows):
            faults.append(f"{TABLE}: the folder table misses {folder}/")
    for doc in (MAP, TABLE):
        path = os.path.join(root, doc)
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError:
            if doc == MAP:
                faults.append(f"{MAP}: missing; the map must be there")
            continue
        base = os.path.dirname(path)
        for target in LINK.findall(text):
            if "://" in target or target.startswith("mailto:"):
                continue
            if not os.path.exists(os.path.normpath(os.path.join(base, target))):
                faults.append(f"{doc}: links to {target}, which is gone")
        for named in sorted(set(NAMED_FILE.findall(text))):
            if not os.path.exists(os.path.join(root, named)):
                faults.append(f"{doc}: names {named}, which is gone")

    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
