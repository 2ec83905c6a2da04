#!/usr/bin/env python3
"""Checks that the include graph follows the link graph.

Every library made by varnholt_add_library may include its own headers and
those of the libraries it links, directly or through them; an include of any
other library's header runs up a floor (or sideways), and the linker would
only catch it once the header grew a function body.

The main window's class is known to its own files and the program's wiring
only. Its own files are those of its folder that write its members
(frmVarnholt::...); they alone, and the program's wiring, include its
header. Anywhere
else, the window's own files included, the class name stands only before
"::": no other class holds, names or forward-declares it. The helpers and
the windows it opens reach it through the interfaces it implements
(mainwindowaccess.h and the like), so nothing it builds can call back into it
by its class and the two never reach each other both ways.

What the windows keep (simulator/state/views) is included by the libraries
that draw a window or model one, listed in WINDOW_LIBRARIES, and by the
state's owner; the project's logic never includes it, so it cannot come to
depend on what a window shows.

Usage: check-includes.py <source root>. Prints one line per fault; exits 1
when there is any.
"""

import os
import re
import sys

AREAS = ("platform", "shared", "simulator", "worlds", "viewer", "quiz")
CALL = re.compile(r"varnholt_add_library\(\s*([A-Za-z0-9_]+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MAIN_WINDOW_CLASS = "frmVarnholt"
MAIN_WINDOW_HEADER = "simulator/mainwindow/frmvarnholt.h"
MAIN_WINDOW_FOLDER = "simulator/mainwindow/"
# The program's wiring makes the window and hands its interfaces round: the
# program's parts (simulator/program), the program's main() and the course's
# screenshot tool, which makes the same parts and shows their windows.
PROGRAM_WIRING = ("simulator/varnholt/", "simulator/program/", "viewer/course/screens/")
# Comments, string and character literals (raw strings first): the class
# name inside them names nothing.
NOT_CODE = re.compile(r'R"([^(\s]*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
CLASS_NAMED = re.compile(r"(?<!::)(?<!::~)\b" + MAIN_WINDOW_CLASS + r"\b(?!\s*::)")
# A member's definition begins a line: "void frmVarnholt::name(".
MEMBER_WRITTEN = re.compile(r"^\S[^\n]*?\b" + MAIN_WINDOW_CLASS + r"::~?\w+\s*\(", re.M)

WINDOW_STATE_FOLDER = "simulator/state/views/"
# The libraries that draw a window or model one (a window-free model of a
# view, tested without it). A new window's library is added here.
WINDOW_LIBRARIES = {
    "sim_state",  # the owner: Simulator makes the window state
    "sim_renderer",
    "sim_editor",
    "sim_ladderview",
    "sim_mainwindow",
    "sim_organizer",
    "sim_monitortags",
    "sim_edittags",
    "sim_palettewindow",
    "sim_crossrefwindow",
    "sim_cptwindow",
    "sim_iopanel",
    "sim_iopanelwindow",
    "sim_findwindows",
    "sim_trendwindow",
    "sim_pidwindow",
    "sim_modulewindows",
    "sim_tagpickerwindow",
    "sim_aoibrowserwindow",
    "sim_udteditor",
}


def libraries(root):
    """Folder (relative, '/'-separated) -> (library, links, excluded subfolders)."""
    found = {}
    for area in AREAS:
        for folder, _, files in os.walk(os.path.join(root, area)):
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            for name, args in CALL.findall(text):
                words = args.split()
                links, excluded, mode = [], [], None
                for w in words:
                    if w in ("LIBS", "EXCLUDE"):
                        mode = w
                    elif mode == "LIBS":
                        links.append(w)
                    elif mode == "EXCLUDE":
                        excluded.append(w)
                rel = os.path.relpath(folder, root).replace(os.sep, "/")
                found[rel] = (name, links, excluded)
    return found


def owner(path, libs):
    """The library whose sources include path, or None."""
    parts = path.split("/")
    for i in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:i])
        if folder in libs:
            name, _, excluded = libs[folder]
            rest = parts[i:]
            if rest and rest[0] in excluded:
                return None
            return name
    return None


def closure(libs):
    links = {name: set(l) for name, l, _ in libs.values()}
    reach = {}

    def visit(name, seen):
        if name in reach:
            return reach[name]
        if name in seen:
            return set()
        seen.add(name)
        out = set()
        for l in links.get(name, ()):
            out.add(l)
            out |= visit(l, seen)
        reach[name] = out
        return out

    for name in links:
        visit(name, set())
    return reach


def code_of(text):
    """The text with comments and literals blanked, lines kept in place."""
    return NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n") + " ", text)


def main_window_faults(rel, text, includes):
    """Where a file reaches the main window's class other than as its own."""
    if rel == MAIN_WINDOW_HEADER or rel.startswith(PROGRAM_WIRING):
        return []
    faults = []
    code = code_of(text)
    own = rel.startswith(MAIN_WINDOW_FOLDER) and MEMBER_WRITTEN.search(code) is not None
    if MAIN_WINDOW_HEADER in includes and not own:
        faults.append(f"{rel}: includes the main window's header; hold the interface it implements instead "
                      f"(mainwindowaccess.h)")
    lines = sorted({code.count("\n", 0, m.start()) + 1 for m in CLASS_NAMED.finditer(code)})
    if lines:
        where = ", ".join(str(n) for n in lines)
        faults.append(f"{rel}: names the main window's class (line {where}); reach it through an interface "
                      f"it implements")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    libs = libraries(root)
    reach = closure(libs)
    faults = []
    for area in AREAS:
        for folder, _, files in os.walk(os.path.join(root, area)):
            for file in files:
                if not file.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(folder, file), root).replace(os.sep, "/")
                with open(os.path.join(folder, file), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                includes = INCLUDE.findall(text)
                faults += main_window_faults(rel, text, includes)
                mine = owner(rel, libs)
                for inc in includes:
                    if inc.startswith(WINDOW_STATE_FOLDER) and mine is not None and mine not in WINDOW_LIBRARIES:
                        faults.append(f"{rel} ({mine}): includes {inc}, what the windows keep; "
                                      f"pass the logic what it needs through its hooks")
                    if mine is None or not inc.startswith(AREAS):
                        continue
                    theirs = owner(inc, libs)
                    if theirs is None or theirs == mine or theirs in reach.get(mine, ()):
                        continue
                    faults.append(f"{rel} ({mine}): includes {inc} of {theirs}, which {mine} does not link")
    for line in sorted(faults):
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
