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
that draw a window or model one, listed in WINDOW_STATE_READERS, and by the
state's owner; the project's logic never includes it, so it cannot come to
depend on what a window shows.

No logic library depends on a widget. A library links widgets when it
links Qt's widget modules or platform_widgets, or links a library that
does, however far down; only the window libraries (window_library) may. A
logic library's sources include no QtWidgets header either (<QWidget>,
<QDialog>, <QtWidgets/...>, ...): the include would compile through
platform's headers today and hide the dependency from the link graph.

A library of the simulator, logic or window, links no library of a layer
above its own (LAYERS: state, tags, ladder, then editing, aoi, process and
files, then app); only app/, the top layer, links everything. A window of a
layer may link the logic and windows of its own layer and of the layers
below: a window that needs a higher layer's logic or window belongs to that
layer, or reaches it through an interface the lower layer holds.

Usage: check-includes.py <source root>. Prints one line per fault; exits 1
when there is any.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # run from the source tree: leave no cache beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cmakelibs import AREAS, closure, libraries, owner  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
MAIN_WINDOW_CLASS = "frmVarnholt"
MAIN_WINDOW_HEADER = "simulator/app/mainwindow/frmvarnholt.h"
MAIN_WINDOW_FOLDER = "simulator/app/mainwindow/"
# The program's wiring makes the window and hands its interfaces round: the
# program's parts (simulator/app/program), the program's main() and the
# screenshot tools of the course and the guides, which make the same parts
# and show their windows.
PROGRAM_WIRING = ("simulator/app/varnholt/", "simulator/app/program/", "viewer/course/screens/", "guides/screens/")
# Comments, string and character literals (raw strings first): the class
# name inside them names nothing.
NOT_CODE = re.compile(r'R"([^(\s]*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
CLASS_NAMED = re.compile(r"(?<!::)(?<!::~)\b" + MAIN_WINDOW_CLASS + r"\b(?!\s*::)")
# A member's definition begins a line: "void frmVarnholt::name(".
MEMBER_WRITTEN = re.compile(r"^\S[^\n]*?\b" + MAIN_WINDOW_CLASS + r"::~?\w+\s*\(", re.M)

WINDOW_STATE_FOLDER = "simulator/state/views/"
# The libraries that draw a window or model one (a window-free model of a
# view, tested without it). A new window's library is added here.
WINDOW_STATE_READERS = {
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
    "sim_aoieditwindow",  # the Edit Tags tab keeps the name a press landed on (ClickedOnName2)
    "sim_udteditor",
    "sim_searchmenu",  # the Search menu's decisions read the search texts and the ladder selection
}

# What makes a library a widget library when it links it.
WIDGET_LINKS = {
    "Qt6::Widgets",
    "Qt6::PrintSupport",  # its printer and print dialogs are widgets
    "Qt6::OpenGLWidgets",
    "Qt6::WebEngineWidgets",
    "Qt6::MultimediaWidgets",
    "Qt6::PdfWidgets",
    "platform_widgets",
}
# The headers of Qt's widget modules, by class (<QWidget>, <QPrinter>, ...).
WIDGET_HEADERS = {"Q" + name for name in """
    AbstractButton AbstractGraphicsShapeItem AbstractItemDelegate AbstractItemView 
    AbstractScrollArea AbstractSlider AbstractSpinBox AccessibleWidget Application BoxLayout 
    ButtonGroup CalendarWidget CheckBox ColorDialog Colormap ColumnView ComboBox CommandLinkButton 
    CommonStyle Completer DataWidgetMapper DateEdit DateTimeEdit Dial Dialog DialogButtonBox 
    DockWidget DoubleSpinBox ErrorMessage FileDialog FileIconProvider FocusFrame FontComboBox 
    FontDialog FormLayout Frame Gesture GestureEvent GestureRecognizer GraphicsAnchor 
    GraphicsAnchorLayout GraphicsBlurEffect GraphicsColorizeEffect GraphicsDropShadowEffect 
    GraphicsEffect GraphicsEllipseItem GraphicsGridLayout GraphicsItem GraphicsItemAnimation 
    GraphicsItemGroup GraphicsLayout GraphicsLayoutItem GraphicsLineItem GraphicsLinearLayout 
    GraphicsObject GraphicsOpacityEffect GraphicsPathItem GraphicsPixmapItem GraphicsPolygonItem 
    GraphicsProxyWidget GraphicsRectItem GraphicsRotation GraphicsScale GraphicsScene 
    GraphicsSceneContextMenuEvent GraphicsSceneDragDropEvent GraphicsSceneEvent 
    GraphicsSceneHelpEvent GraphicsSceneHoverEvent GraphicsSceneMouseEvent GraphicsSceneMoveEvent 
    GraphicsSceneResizeEvent GraphicsSceneWheelEvent GraphicsSimpleTextItem GraphicsTextItem 
    GraphicsTransform GraphicsView GraphicsWidget GridLayout GroupBox HBoxLayout HeaderView 
    InputDialog ItemDelegate ItemEditorCreator ItemEditorCreatorBase ItemEditorFactory 
    KeySequenceEdit LCDNumber Label Layout LayoutItem LineEdit ListView ListWidget ListWidgetItem 
    MainWindow MdiArea MdiSubWindow Menu MenuBar MessageBox PanGesture PinchGesture 
    PlainTextDocumentLayout PlainTextEdit ProgressBar ProgressDialog ProxyStyle PushButton 
    RadioButton RubberBand ScrollArea ScrollBar Scroller ScrollerProperties SizeGrip SizePolicy 
    Slider SpacerItem SpinBox SplashScreen Splitter SplitterHandle StackedLayout StackedWidget 
    StandardItemEditorCreator StatusBar Style StyleFactory StyleHintReturn StyleHintReturnMask 
    StyleHintReturnVariant StyleOption StyleOptionButton StyleOptionComboBox StyleOptionComplex 
    StyleOptionDockWidget StyleOptionFocusRect StyleOptionFrame StyleOptionGraphicsItem 
    StyleOptionGroupBox StyleOptionHeader StyleOptionHeaderV2 StyleOptionMenuItem 
    StyleOptionProgressBar StyleOptionRubberBand StyleOptionSizeGrip StyleOptionSlider 
    StyleOptionSpinBox StyleOptionTab StyleOptionTabBarBase StyleOptionTabWidgetFrame 
    StyleOptionTitleBar StyleOptionToolBar StyleOptionToolBox StyleOptionToolButton 
    StyleOptionViewItem StylePainter StylePlugin StyledItemDelegate SwipeGesture SystemTrayIcon 
    TabBar TabWidget TableView TableWidget TableWidgetItem TableWidgetSelectionRange 
    TapAndHoldGesture TapGesture TextBrowser TextEdit TileRules TimeEdit ToolBar ToolBox ToolButton 
    ToolTip TreeView TreeWidget TreeWidgetItem TreeWidgetItemIterator UndoView VBoxLayout WhatsThis 
    Widget WidgetAction WidgetData WidgetItem WidgetItemV2 Wizard WizardPage AbstractPrintDialog 
    PageSetupDialog PrintDialog PrintEngine PrintPreviewDialog PrintPreviewWidget Printer 
    PrinterInfo PdfView
""".split()}
WIDGET_MODULES = ("QtWidgets/", "QtPrintSupport/", "QtOpenGLWidgets/", "QtWebEngineWidgets/",
                  "QtMultimediaWidgets/", "QtPdfWidgets/")

# The window libraries: the libraries that draw a window, a dialog or a
# control, or start a program with windows. They, and only they, may link
# widgets and include QtWidgets headers; every other library is logic. In the
# simulator the folder says which: a library in a layer's windows/ folder
# (simulator/editing/windows/edittags/) or in simulator/app/ is a window
# library. Elsewhere they are named here, one line each, with the worlds'
# pendants and renderers by their pattern.
WINDOW_FOLDER = re.compile(r"^simulator/(app/|([a-z]+/)+windows/)")
WINDOW_LIBRARIES = {
    "platform_widgets",
    "quiz_ui",
    "screenkit",  # the screenshot tools' pictures of the windows
    "viewer_media",
    "viewer_ui",
    "viewer_web",
    "world_program",
    "world_render",
    "world_ui",
}
# Worlds: each world's pendant is its window and a world's own renderer
# draws on its widget.
WINDOW_LIBRARY_PATTERN = re.compile(r"^world_\w+_(pendant|render)$")

# The simulator's layers, from the bottom: a logic library links only
# libraries of its own layer or of a layer below it. editing, aoi, process
# and files are one level: each may use the others' logic.
LAYERS = {"state": 0, "tags": 1, "ladder": 2, "editing": 3, "aoi": 3, "process": 3, "files": 3, "app": 4}

# The folder of every library, filled by main() from the CMake calls.
FOLDER_OF = {}


def layer_of(name):
    """The simulator layer a library's folder sits in, or None outside it."""
    folder = FOLDER_OF.get(name, "")
    parts = folder.split("/")
    return parts[1] if len(parts) > 1 and parts[0] == "simulator" and parts[1] in LAYERS else None


def window_library(name):
    return (name in WINDOW_LIBRARIES or WINDOW_LIBRARY_PATTERN.match(name) is not None
            or WINDOW_FOLDER.match(FOLDER_OF.get(name, "") + "/") is not None)


def may_use_widgets(name):
    return window_library(name)


def widget_header(header):
    return header in WIDGET_HEADERS or header.startswith(WIDGET_MODULES)


def code_of_includes(text):
    """The text with comments blanked, so a commented-out include counts for nothing."""
    return re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)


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


def widget_link_faults(libs):
    """Where a logic library links a widget library, directly or through others."""
    links = {name: links for calls in libs.values() for name, links, _, _ in calls}
    memo = {}

    def through(name, seen=()):
        """The widget library name reaches first, or None."""
        if name in memo:
            return memo[name]
        found = None
        for link in sorted(set(links.get(name, ()))):
            if link in WIDGET_LINKS or window_library(link):
                found = link
            elif link in seen:
                continue
            elif through(link, seen + (name,)):
                found = f"{link}, which links {through(link)}"
            if found:
                break
        memo[name] = found
        return found

    faults = []
    for name in sorted(links):
        if may_use_widgets(name):
            continue
        why = through(name)
        if why:
            faults.append(f"{name}: a logic library, links {why}; move what it needs to logic, "
                          f"or let the window call the logic")
    return faults


def layer_faults(libs):
    """Where a simulator library, logic or window, links one of a layer above its own."""
    faults = []
    for calls in libs.values():
        for name, links, _, _ in calls:
            here = layer_of(name)
            if here is None:
                continue
            window = window_library(name)
            for link in sorted(set(links)):
                there = layer_of(link)
                if there is None or LAYERS[there] <= LAYERS[here]:
                    continue
                if window:
                    faults.append(f"{name}: a window library of simulator/{here}/, links {link} of "
                                  f"simulator/{there}/, a layer above it; move what both need down, or lift "
                                  f"the window to the layer whose logic it combines")
                # a window library linked from logic is the widget rule's fault
                elif not window_library(link):
                    faults.append(f"{name}: a library of simulator/{here}/, links {link} of simulator/{there}/, "
                                  f"a layer above it; move what both need down to the lower layer")
    return sorted(faults)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    libs = libraries(root)
    for folder, calls in libs.items():
        for name, _, _, _ in calls:
            FOLDER_OF[name] = folder
    reach = closure(libs)
    faults = widget_link_faults(libs) + layer_faults(libs)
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
                if mine is not None and not may_use_widgets(mine):
                    for header in SYSTEM_INCLUDE.findall(code_of_includes(text)):
                        if widget_header(header):
                            faults.append(f"{rel} ({mine}): a logic library's file includes <{header}>, a widget; "
                                          f"the window that shows it belongs in a window library")
                for inc in includes:
                    if inc.startswith(WINDOW_STATE_FOLDER) and mine is not None and mine not in WINDOW_STATE_READERS:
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
