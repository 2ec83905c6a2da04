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
so each "Where is" answer leads somewhere. Every link of a note (a README.md
under the areas) must reach a file that exists too, outside code blocks and
code spans, and a link to a section of a note, the map or the folder list
("folders.md#folders") must name a heading it still has, by the heading's
anchor: lower case, every character but letters, digits, "_", "-" and
spaces dropped, spaces made "-".

A note's "Depends on:" line is held against the link graph, the libraries
and programs the CMake files make (cmakelibs.py). A folder in backticks from the source
root ("`simulator/ladder/scan/`") before "May not depend on:" is one the
folder uses; one after it, up to the first ";" or the end of that sentence,
is one it may not use ("any folder outside `platform/`" and "anything of
`simulator/` but the state" name the bound, not a folder it may not use).
A folder holds the libraries made in it or below it and the library whose
sources its files are. Then:
- no library the note's folder holds links a library of a folder that note
  may not use (a note speaks for the folders below it);
- a folder the note uses, other than its own and those above or below it,
  holds a library that the note's folder's library reaches through its links
  (the libraries made in the folder, else the one whose sources its files
  are, else those made below it): a note naming what its folder no longer
  uses is stale;
- no note uses a folder it, or a note of a folder above it, may not use.

Usage: check-folder-notes.py <source root>. Prints one line per fault; exits
1 when there is any.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # run from the source tree: leave no cache beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cmakelibs import closure, libraries, owner, programs  # noqa: E402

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
# A link of a note: its target (empty for the note itself) and its anchor.
NOTE_LINK = re.compile(r"\]\(([^)#\s]*)(?:#([^)\s]*))?\)")
CODE_SPAN = re.compile(r"(`+).*?\1")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
# A folder from the source root in backticks ("`simulator/ladder/scan/`").
FOLDER_NAMED = re.compile(r"`((?:platform|shared|simulator|worlds|viewer|quiz|guides)(?:/[A-Za-z0-9_]+)*/?)`")
# Words before a folder that make it the bound of what is forbidden.
BOUND = re.compile(r"(?:outside|anything of)\s+$")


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


def opening_of(text):
    """The lines of a note before its first section."""
    opening = []
    for line in text.splitlines():
        if line.startswith("## "):
            break
        opening.append(line)
    return opening


def dependencies(text):
    """The folders a note's "Depends on:" line uses and those it may not use.

    Each is a list of (folder without its trailing "/", as written)."""
    line = next((l for l in opening_of(text) if l.startswith("Depends on:")), None)
    if line is None:
        return [], []
    uses, _, forbids = line[len("Depends on:"):].partition("May not depend on:")
    forbids = re.split(r";|\.(?:\s|$)", forbids, maxsplit=1)[0]
    used = [(m.group(1).rstrip("/"), m.group(1)) for m in FOLDER_NAMED.finditer(uses)]
    forbidden = [(m.group(1).rstrip("/"), m.group(1)) for m in FOLDER_NAMED.finditer(forbids)
                 if not BOUND.search(forbids[:m.start()])]
    return used, forbidden


def within(folder, path):
    """Whether folder is path or lies below it."""
    return folder == path or folder.startswith(path + "/")


def dependency_faults(root, notes):
    """Where the notes' "Depends on:" lines contradict the links or each other.

    notes: folder -> the text of its README.md."""
    libs = libraries(root)
    graph = {folder: list(calls) for folder, calls in libs.items()}
    for folder, made in programs(root).items():
        graph.setdefault(folder, []).extend((name, links, [], []) for name, links in made)
    folder_of = {name: folder for folder, calls in graph.items() for name, *_ in calls}
    links = {name: set(l) for calls in graph.values() for name, l, _, _ in calls}
    reach = closure(graph)
    said = {folder: dependencies(text) for folder, text in notes.items()}

    def held(path):
        """The libraries a folder holds: made in it or below it, or whose sources its files are."""
        found = {name for name, folder in folder_of.items() if within(folder, path)}
        mine = owner(path + "/README.md", libs)
        return found | ({mine} if mine else set())

    faults = []
    for folder in sorted(said):
        used, forbidden = said[folder]
        where = f"{folder}/README.md"
        below = sorted(held(folder))
        for path, written in forbidden:
            for name in below:
                for link in sorted(links[name]):
                    if link in folder_of and within(folder_of[link], path):
                        faults.append(f"{where}: may not depend on {written}, but {name} links {link} "
                                      f"of {folder_of[link]}/")
        made = [name for name, f in folder_of.items() if f == folder]
        mine = owner(folder + "/README.md", libs)
        ours = made or ([mine] if mine else below)
        for path, written in used:
            if within(folder, path) or within(path, folder):
                continue
            theirs = held(path)
            if not theirs or not ours:
                continue
            if not any(name in theirs or theirs & reach.get(name, set()) for name in ours):
                faults.append(f"{where}: depends on {written}, which {', '.join(sorted(ours))} "
                              f"does not link; name what the folder uses")
        above = folder
        while above:
            for path, written in said.get(above, ([], []))[1]:
                for used_path, used_written in used:
                    if within(used_path, path):
                        note = "it" if above == folder else f"{above}/README.md"
                        faults.append(f"{where}: depends on {used_written}, which {note} says it may "
                                      f"not depend on ({written})")
            above = above.rpartition("/")[0]
    return faults


def slug(heading):
    """A heading's anchor: lower case, letters, digits, "_", "-" and spaces kept, spaces made "-"."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def prose_lines(text):
    """(line number, line with its code spans blanked) outside the code blocks."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith(FENCE):
            fenced = not fenced
            continue
        if not fenced:
            yield number, CODE_SPAN.sub("", line)


def anchors_of(path, cache):
    if path not in cache:
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError:
            text = ""
        cache[path] = {slug(m.group(1)) for _, line in prose_lines(text)
                       for m in [HEADING.match(line)] if m}
    return cache[path]


def link_faults(root, doc, text, check_files, cache):
    """The links of one note or doc that lead to a file or a section that is gone."""
    faults = []
    base = os.path.dirname(os.path.join(root, doc))
    for number, line in prose_lines(text):
        for target, anchor in NOTE_LINK.findall(line):
            if "://" in target or target.startswith("mailto:"):
                continue
            path = os.path.normpath(os.path.join(base, target)) if target else os.path.join(root, doc)
            if not os.path.exists(path):
                if check_files:
                    faults.append(f"{doc}:{number}: links to {target}, which is gone")
                continue
            if anchor and path.endswith(".md") and anchor not in anchors_of(path, cache):
                faults.append(f"{doc}:{number}: links to {target}#{anchor}, a section that is gone")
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
    notes = {}
    for area in AREAS:
        for folder, dirs, files in os.walk(os.path.join(root, area)):
            dirs[:] = sorted(d for d in dirs if not d.startswith((".", "__")))
            if "README.md" in files:
                with open(os.path.join(folder, "README.md"), encoding="utf-8") as f:
                    notes[os.path.relpath(folder, root).replace(os.sep, "/")] = f.read()
    faults += dependency_faults(root, notes)
    anchors = {}
    for folder in sorted(notes):
        faults += link_faults(root, f"{folder}/README.md", notes[folder], True, anchors)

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
        faults += link_faults(root, doc, text, False, anchors)

    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
