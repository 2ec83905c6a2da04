"""The libraries of the source tree, as its CMake files make them.

Every library is made by one varnholt_add_library(name LIBS ... EXCLUDE ...
ONLY ...) call in a CMakeLists.txt under the areas; check-includes.py and
check-folder-notes.py read the calls the same way, so the include graph and
the folder notes are held against one link graph.
"""

import os
import re

AREAS = ("platform", "shared", "simulator", "worlds", "viewer", "quiz", "guides")
CALL = re.compile(r"varnholt_add_library\(\s*([A-Za-z0-9_]+)([^)]*)\)", re.S)


def cmake_files(root):
    """Each CMakeLists.txt under the areas: its folder (relative, '/'-separated)
    and its text with the comments left out."""
    for area in AREAS:
        for folder, _, files in os.walk(os.path.join(root, area)):
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            yield os.path.relpath(folder, root).replace(os.sep, "/"), text



def libraries(root):
    """Folder (relative, '/'-separated) -> [(library, links, excluded subfolders, only paths)].

    A folder may hold more than one library: a call with ONLY takes the
    listed subfolders and files, a later call the rest."""
    found = {}
    for rel, text in cmake_files(root):
        for name, args in CALL.findall(text):
            words = args.split()
            lists = {"LIBS": [], "EXCLUDE": [], "ONLY": []}
            mode = None
            for w in words:
                if w in lists:
                    mode = w
                elif mode:
                    lists[mode].append(w)
            found.setdefault(rel, []).append((name, lists["LIBS"], lists["EXCLUDE"], lists["ONLY"]))
    return found


def under(rest, paths):
    """Whether the path rest (a list of parts) is one of paths or lies below one."""
    joined = "/".join(rest)
    return any(joined == p or joined.startswith(p + "/") for p in paths)


def owner(path, libs):
    """The library whose sources include path, or None."""
    parts = path.split("/")
    for i in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:i])
        if folder in libs:
            rest = parts[i:]
            claimed = []
            for name, _, excluded, only in libs[folder]:
                if only:
                    if under(rest, only):
                        return name
                    claimed += only
                elif not under(rest, excluded + claimed):
                    return name
            return None
    return None


def closure(libs):
    links = {name: set(l) for calls in libs.values() for name, l, _, _ in calls}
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


PROGRAM_CALL = re.compile(r"varnholt_add_program\(\s*([A-Za-z0-9_]+)([^)]*)\)", re.S)
EXECUTABLE = re.compile(r"add_executable\(\s*([A-Za-z0-9_]+)\b")
TARGET_LINKS = re.compile(r"target_link_libraries\(\s*([A-Za-z0-9_]+)([^)]*)\)", re.S)
LINK_WORDS = ("PRIVATE", "PUBLIC", "INTERFACE")


def programs(root):
    """Folder -> [(program, links)]: the programs and tools the CMake files make.

    A program is made by varnholt_add_program(name SOURCES ... LIBS ...) or by
    add_executable(name ...) with its target_link_libraries(name ...); names
    made by a function's arguments (${...}) are no one program."""
    found = {}
    for rel, text in cmake_files(root):
        made = {}
        for name, args in PROGRAM_CALL.findall(text):
            words = args.split()
            at = words.index("LIBS") + 1 if "LIBS" in words else len(words)
            made[name] = [w for w in words[at:] if w.isidentifier() or "::" in w]
        for name in EXECUTABLE.findall(text):
            made.setdefault(name, [])
        for name, args in TARGET_LINKS.findall(text):
            if name in made:
                made[name] += [w for w in args.split() if w not in LINK_WORDS and "$" not in w]
        if made:
            found[rel] = sorted(made.items())
    return found
