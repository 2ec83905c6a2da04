"""The labs of the course: the lab list (labs.txt: a lab's name and its
project file, from the top of the source tree), the tags of a lab's starter
project, which a rung or video block takes with a "lab:" line, and the
names the checker holds a lab's pages to.

A starter's tags come as a block declares them, (name, type, value): an
alias has the type of what it stands for (a bit of an input or output word
is a BOOL, a word a DINT, an analog channel a REAL); a TIMER or COUNTER
carries its preset, a CONTROL its length, an array the values of its
elements from element 0.
"""

import os
import re
import xml.etree.ElementTree as ElementTree

# A lab is LabCC_N; a section's own project (FirstRung, the project section
# 4-6's pictures show) is named by its name.
LAB_LINE = re.compile(r"^(?:Lab\d\d_\d{1,2}|[A-Z][A-Za-z0-9]*)$")
# The project the screenshot tool opens: the pictures show it, and the page
# that shows them hands it to the student.
SCREEN_LAB = "FirstRung"
ATOMIC = ("BOOL", "SINT", "INT", "DINT", "REAL")


class LabFault(Exception):
    pass


def read_labs(path, root, faults):
    """Lab name -> project path, for the labs whose project is shipped; a
    line that names no shipped project goes into faults."""
    labs = {}
    if not os.path.isfile(path):
        return labs
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2 or not LAB_LINE.match(parts[0]):
                faults.append("%s:%d: a lab line is \"LabCC_N <project path>\" (or a section's project by its name)" % (path, n))
                continue
            project = os.path.abspath(os.path.join(root, parts[1]))
            if not project.startswith(os.path.abspath(root) + os.sep) or not os.path.isfile(project):
                faults.append("%s:%d: the project of %s, %s, is not shipped" % (path, n, parts[0], parts[1]))
                continue
            labs[parts[0]] = project
    return labs


def alias_type(target, bases):
    """The type of what an alias stands for."""
    if target.startswith("Local:"):
        if re.match(r"^Local:\d+:[IO]\.Ch\dData$", target):
            return "REAL"
        return "BOOL" if re.match(r"^Local:\d+:[IO]\.Data\.\d+$", target) else "DINT"
    base, _, member = target.partition(".")
    kind = bases.get(base.split("[")[0])
    if kind is None:
        raise LabFault("the alias target %s is no tag of the project" % target)
    if member.isdigit():
        return "BOOL"
    return kind[0].split("[")[0] if "[" in base else kind[0]


def base_tag(tag):
    """(type, value) of a base tag's element as a block declares it."""
    kind = tag.get("DataType", "")
    dimensions = tag.get("Dimensions", "").strip()
    data = [d for d in tag.findall("Data") if d.get("Format") == "Decorated"]
    data = data[0] if data else None
    if dimensions:
        if not dimensions.isdigit() or kind not in ATOMIC:
            raise LabFault("the tag %s is an array a block cannot declare (%s[%s])"
                           % (tag.get("Name"), kind, dimensions))
        values = [e.get("Value", "0") for e in data.iter("Element")] if data is not None else []
        return "%s[%s]" % (kind, dimensions), ",".join(values)
    if kind in ("TIMER", "COUNTER", "CONTROL"):
        wanted = "LEN" if kind == "CONTROL" else "PRE"
        member = data.find(".//DataValueMember[@Name='%s']" % wanted) if data is not None else None
        return kind, member.get("Value", "0") if member is not None else "0"
    if kind in ATOMIC:
        value = data.find("DataValue") if data is not None else None
        return kind, value.get("Value", "0") if value is not None else "0"
    raise LabFault("the tag %s has the type %s, which a block cannot declare" % (tag.get("Name"), kind))


def read_project(project):
    """The project file's XML root; raises LabFault for a file that is no
    project (a document type, broken XML)."""
    with open(project, encoding="utf-8") as f:
        text = f.read()
    if "<!DOCTYPE" in text or "<!ENTITY" in text:
        raise LabFault("%s holds a document type; a lab's project holds none" % project)
    try:
        return ElementTree.fromstring(text)
    except ElementTree.ParseError as e:
        raise LabFault("%s is no well-formed project: %s" % (project, e))


def solution_of(project):
    """The teacher's solution beside a starter (labs/teacher for
    labs/student), or None."""
    folder, name = os.path.split(project)
    if os.path.basename(folder) != "student":
        return None
    solution = os.path.join(os.path.dirname(folder), "teacher", name)
    return solution if os.path.isfile(solution) else None


def project_names(project):
    """The names a lab's page may show in code: the tags of its starter,
    those the student makes (the solution's), and the routines."""
    names = set()
    for path in filter(None, (project, solution_of(project))):
        root = read_project(path)
        names |= {t.get("Name", "").lower() for t in root.iter("Tag")}
        names |= {r.get("Name", "").lower() for r in root.iter("Routine")}
    return names


def starter_tags(project):
    """The tags of a lab's starter project (controller and program tags) as
    (name, type, value), in the order the project lists them."""
    root = read_project(project)
    tags = [t for t in root.iter("Tag")]
    bases = {}
    for tag in tags:
        if tag.get("TagType", "Base") != "Alias":
            bases[tag.get("Name")] = base_tag(tag)
    out = []
    for tag in tags:
        name = tag.get("Name")
        if tag.get("TagType", "Base") == "Alias":
            out.append((name, alias_type(tag.get("AliasFor", ""), bases), ""))
        else:
            out.append((name,) + bases[name])
    return out
