"""Writes the course pages from the read source: the contents and contents
return pages and the module and objectives pages of every chapter in all
seven screen classes, the entry pages, the section pages (pl CC SS PP), the
review pages and the small pages the viewer turns into playback or its list
windows.

The screen class changes the layout, never the text: a sized page carries
its class's column width and pictures; a page without a class letter in its
name carries every class's picture and takes the one for the window's width.
Every page keeps its first three links for the viewer's Section, << and >>
buttons.
"""

import html
import os
import re
import xml.etree.ElementTree as ElementTree

import coursesource as src

CLASSES = "abcdefg"
# Column width (pixels) and body text size of each screen class; a rung
# picture of a class is drawn as wide as its column.
COLUMN = {"a": 740, "b": 940, "c": 940, "d": 940, "e": 1180, "f": 1380, "g": 1500}
TEXT_SIZE = {"a": 15, "b": 16, "c": 16, "d": 17, "e": 17, "f": 18, "g": 18}
# A page without a class letter takes its column by the window's width, on
# the width rows of the screen-size classes.
WIDTH_TIERS = [(0, "a"), (920, "b"), (1400, "e"), (1700, "f"), (1930, "g")]
PICTURE_WIDTHS = sorted(set(COLUMN.values()))

# The module entry and objectives entry pages of the nineteen modules.
ENTRY_PAGES = {
    1: ("pl010000", "pl010001"), 2: ("pl020000", "pl020001"), 3: ("pl030000", "pl030001"),
    4: ("pl040000", "pl040001"), 5: ("pl050000", "pl050001"), 6: ("pl060001", "pl060010"),
    7: ("pl070000", "pl070001"), 8: ("pl080000", "pl080001"), 9: ("pl090001", "pl090006"),
    10: ("pl100001", "pl100007"), 11: ("pl110001", "pl110007"), 12: ("pl120001", "pl120006"),
    13: ("pl130001", "pl130006"), 14: ("pl140001", "pl140002"), 15: ("pl150001", "pl150006"),
    16: ("pl160000", "pl160001"), 17: ("pl170000", "pl170001"), 18: ("pl180000", "pl180001"),
    19: ("pl190000", "pl190001"),
}
LAB_NAME = re.compile(r"^(Lab\d\d_\d{1,2}|PLC0000|[A-Z][A-Za-z0-9]*)$")


def module_entry(n):
    return ENTRY_PAGES[n][0] + ".mv2"


def objectives_entry(n):
    return ENTRY_PAGES[n][1] + ".mv2"


def css():
    out = ["body { font-family: 'Liberation Sans', Arial, sans-serif; background: #fdfdf8; color: #111;"
           " margin: 0; padding: 12px 24px 32px 24px; line-height: 1.45; }",
           "main, nav { margin: 0 auto; }",
           "nav.top, nav.bottom { display: flex; gap: 1.6em; font-size: 14px; padding: 4px 0; }",
           "nav.top { border-bottom: 1px solid #c8c8c0; margin-bottom: 8px; }",
           "nav.bottom { border-top: 1px solid #c8c8c0; margin-top: 20px; }",
           "h1 { color: #203060; font-size: 1.45em; margin: 0.4em 0 0.5em 0; }",
           "h2 { color: #203060; font-size: 1.15em; margin: 1.1em 0 0.3em 0; }",
           "h3 { color: #203060; font-size: 1.0em; margin: 0.9em 0 0.2em 0; }",
           "a { color: #0a6a1a; }",
           "p, li { margin: 0.45em 0; }",
           "code { font-family: 'Liberation Mono', monospace; font-size: 0.92em; background: #eef0e6; padding: 0 3px; }",
           "pre { font-family: 'Liberation Mono', monospace; background: #eef0e6; padding: 8px; overflow-x: auto; }",
           "figure { margin: 14px 0; }",
           "figure img, figure svg { display: block; max-width: 100%; height: auto; }",
           "figure.rung img { border: 1px solid #d8d8d0; background: #fff; }",
           "figure.screen img { display: block; max-width: 100%; height: auto; border: 1px solid #9098a8; }",
           "figure.diagram svg { width: 100%; background: #fff; border: 1px solid #d8d8d0; }",
           "figcaption { font-size: 0.9em; color: #444; margin-top: 4px; }",
           "table { border-collapse: collapse; margin: 10px 0; }",
           "th, td { border: 1px solid #c8c8c0; padding: 3px 10px; text-align: left; vertical-align: top; }",
           "th { background: #e6ead8; }",
           ".note { border-left: 4px solid #7a9a3a; background: #f1f5e6; padding: 6px 12px; margin: 12px 0; }",
           ".media a, a.media { font-weight: bold; }",
           ".pageof { color: #555; font-size: 0.9em; }",
           "ul.sections li { margin: 0.25em 0; }"]
    for letter in CLASSES:
        out.append("body.class-%s main, body.class-%s nav { width: %dpx; } body.class-%s { font-size: %dpx; }"
                   % (letter, letter, COLUMN[letter], letter, TEXT_SIZE[letter]))
    for low, letter in WIDTH_TIERS:
        rule = ("body.unsized main, body.unsized nav { width: %dpx; } body.unsized { font-size: %dpx; }"
                % (COLUMN[letter], TEXT_SIZE[letter]))
        out.append(rule if low == 0 else "@media (min-width: %dpx) { %s }" % (low, rule))
    return "\n".join(out) + "\n"


class Page:
    """One page: its name, title, links for the three buttons, body HTML and
    the plain text its words come from."""

    def __init__(self, name, title, letter=None):
        self.name, self.title, self.letter = name, title, letter
        self.nav = []     # (href, label), first three: Section, <<, >>
        self.body = []
        self.words = []   # plain text pieces
        self.bottom = True

    def html(self):
        # A link without a label is there for the viewer's buttons alone.
        nav = "".join('<a href="%s">%s</a>' % (html.escape(h), html.escape(t)) if t
                      else '<a href="%s" hidden aria-hidden="true" tabindex="-1"></a>' % html.escape(h)
                      for h, t in self.nav)
        bottom = ""
        if self.bottom and len(self.nav) >= 3:
            bottom = '<nav class="bottom"><a href="%s">&lt;&lt; Previous</a><a href="%s">Next &gt;&gt;</a></nav>\n' % (
                html.escape(self.nav[1][0]), html.escape(self.nav[2][0]))
        klass = "class-" + self.letter if self.letter else "unsized"
        return ('<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">\n<title>%s</title>\n'
                '<link rel="stylesheet" href="course.css"></head>\n<body class="%s">\n'
                '<nav class="top">%s</nav>\n<main>\n%s</main>\n%s</body></html>\n'
                % (html.escape(self.title), klass, nav, "".join(self.body), bottom))


class Pictures:
    """The PNG pictures the pages name; the media maker draws them."""

    def __init__(self):
        self.rungs = []   # (output stem, rungs, tags, where): stem + "-<width>.png" for each width
        self.counts = {}

    def rung_stem(self, folder, owner):
        n = self.counts.get((folder, owner), 0) + 1
        self.counts[(folder, owner)] = n
        return "%s/rungs/%s-%d" % (folder, owner, n)


class Writer:
    """Renders blocks into pages; resolves the course's link targets."""

    def __init__(self, course, faults):
        self.course, self.faults = course, faults
        self.pictures = Pictures()
        self.chapters = {c.number: c for c in course.chapters}
        self.videos = {v.name: v for v in course.all_videos()}
        self.rung_stems = {}  # id(block) -> stem, one set of pictures per block

    # ---- links -------------------------------------------------------
    def resolve(self, target, where):
        kind, _, value = target.partition(":")
        try:
            return self._resolve(kind, value)
        except (KeyError, ValueError, IndexError):
            self.faults.add(where, "the link target %s names nothing of the course" % target)
            return "plca.mv2"

    def _resolve(self, kind, value):
        if kind == "section":
            ref, _, page = value.partition("/")
            ch, sec = (int(x) for x in ref.split("-"))
            section = self.chapters[ch].sections[sec - 1]
            page = int(page or "1")
            if not 1 <= page <= len(section.pages):
                raise IndexError
            return section.page_name(page)
        if kind in ("module", "objectives", "review"):
            n = int(value)
            self.chapters[n]  # a written chapter only
            return {"module": module_entry, "objectives": objectives_entry,
                    "review": lambda m: "rev%02d.mv2" % m}[kind](n)
        if kind == "video":
            return self.videos[value].link_page()
        if kind == "narration":
            ch, sec = (int(x) for x in value.split("-"))
            return self.chapters[ch].sections[sec - 1].narration_code() + ".mv2"
        if kind == "lab":
            if not LAB_NAME.match(value):
                raise ValueError
            return "morvend2:lab?name=" + value
        if kind == "quiz":
            if not re.match(r"^\d\d$", value) or not 1 <= int(value) <= 19:
                raise ValueError
            return "morvend2:prac?ch=" + value
        if kind == "contents" and not value:
            return "plca.mv2"
        raise KeyError(kind)

    # ---- inline text ---------------------------------------------------
    def inline(self, text, where):
        """HTML of a line of text: `code`, **bold**, *italic*, [label](target)."""
        pieces = []

        def keep(fragment):
            pieces.append(fragment)
            return "\x00%d\x00" % (len(pieces) - 1)

        text = re.sub(r"`([^`]+)`", lambda m: keep("<code>%s</code>" % html.escape(m.group(1))), text)
        text = re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)",
                      lambda m: keep('<a href="%s">%s</a>' % (html.escape(self.resolve(m.group(2), where)),
                                                             self.emphasis(html.escape(m.group(1))))), text)
        text = self.emphasis(html.escape(text))
        return re.sub("\x00(\\d+)\x00", lambda m: pieces[int(m.group(1))], text)

    @staticmethod
    def emphasis(text):
        text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
        return re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<em>\1</em>", text)

    @staticmethod
    def plain(text):
        text = re.sub(r"\[([^\]]+)\]\([^)]+\)", r"\1", text)
        return text.replace("**", "").replace("`", "").replace("*", "")

    # ---- blocks --------------------------------------------------------
    def blocks(self, page, blocks, folder, owner):
        for block in blocks:
            getattr(self, "block_" + block.kind)(page, block, folder, owner)

    def block_heading(self, page, b, folder, owner):
        page.body.append("<h%d>%s</h%d>\n" % (b.level, self.inline(b.text, b.where), b.level))
        page.words.append(self.plain(b.text))

    def block_para(self, page, b, folder, owner):
        page.body.append("<p>%s</p>\n" % self.inline(b.text, b.where))
        page.words.append(self.plain(b.text))

    def block_note(self, page, b, folder, owner):
        page.body.append('<p class="note">%s</p>\n' % self.inline(b.text, b.where))
        page.words.append(self.plain(b.text))

    def block_pre(self, page, b, folder, owner):
        page.body.append("<pre>%s</pre>\n" % html.escape(b.text))
        page.words.append(b.text)

    def block_list(self, page, b, folder, owner):
        tag = "ol" if b.ordered else "ul"
        items = "".join("<li>%s</li>\n" % self.inline(i, b.where) for i in b.items)
        opening = '<ol start="%d">' % b.first if b.ordered and b.first != 1 else "<%s>" % tag
        page.body.append("%s\n%s</%s>\n" % (opening, items, tag))
        page.words.extend(self.plain(i) for i in b.items)

    def block_table(self, page, b, folder, owner):
        head, *rows = b.rows
        out = ["<table>\n<tr>%s</tr>\n" % "".join("<th>%s</th>" % self.inline(c, b.where) for c in head)]
        for row in rows:
            out.append("<tr>%s</tr>\n" % "".join("<td>%s</td>" % self.inline(c, b.where) for c in row))
        out.append("</table>\n")
        page.body.append("".join(out))
        page.words.extend(self.plain(c) for r in b.rows for c in r)

    def block_image(self, page, b, folder, owner):
        svg, text = load_svg(b.path, b.where, self.faults)
        page.body.append('<figure class="diagram">%s<figcaption>%s</figcaption></figure>\n'
                         % (svg, self.inline(b.caption, b.where)))
        page.words.extend([self.plain(b.caption), text])

    def block_screen(self, page, b, folder, owner):
        page.body.append('<figure class="screen"><img src="%s" alt="%s"><figcaption>%s</figcaption></figure>\n'
                         % (screen_file(b.name), html.escape(self.plain(b.caption)), self.inline(b.caption, b.where)))
        page.words.append(self.plain(b.caption))

    def block_rung(self, page, b, folder, owner):
        stem = self.rung_stems.get(id(b))
        if stem is None:
            stem = self.pictures.rung_stem(folder, owner)
            self.rung_stems[id(b)] = stem
            self.pictures.rungs.append((stem, b.rungs, b.tags, b.where))
        alt = " ".join(text for text, _ in b.rungs)
        page.body.append('<figure class="rung">%s%s</figure>\n' % (
            picture_html(stem, alt, page.letter),
            "<figcaption>%s</figcaption>" % self.inline(b.caption, b.where) if b.caption else ""))
        page.words.extend([self.plain(b.caption), alt] + [c for _, c in b.rungs])

    def block_video(self, page, b, folder, owner):
        video = b.video
        poster = video.output()[:-len(".avi")] + ".png"
        page.body.append('<figure class="rung video"><a href="%s"><img src="%s" alt="%s"></a>'
                         '<figcaption class="media"><a href="%s">&#9654; Play the video: %s</a></figcaption></figure>\n'
                         % (video.link_page(), poster, html.escape(video.caption), video.link_page(),
                            html.escape(video.caption)))
        page.words.append(video.caption)


def screen_file(name):
    """Where a picture of the simulator's window lies in the course folder."""
    return "screens/%s.png" % name


def picture_html(stem, alt, letter):
    alt = html.escape(alt)
    if letter:
        return '<img src="%s-%d.png" alt="%s">' % (stem, COLUMN[letter], alt)
    sources = "".join('<source media="(min-width: %dpx)" srcset="%s-%d.png">' % (low, stem, COLUMN[l])
                      for low, l in reversed(WIDTH_TIERS) if low > 0)
    return '<picture>%s<img src="%s-%d.png" alt="%s"></picture>' % (sources, stem, COLUMN["a"], alt)


def load_svg(path, where, faults):
    """The SVG drawing as it goes into the page, and its texts. A drawing
    with a document type or entities is refused: the course's XML carries
    none."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if "<!DOCTYPE" in text or "<!ENTITY" in text:
        faults.add(where, "%s holds a document type; a course drawing holds none" % path)
        return "", ""
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as e:
        faults.add(where, "%s is no well-formed drawing: %s" % (path, e))
        return "", ""
    if not root.tag.endswith("svg") or "viewBox" not in root.attrib:
        faults.add(where, "%s is an <svg> drawing with a viewBox" % path)
        return "", ""
    words = " ".join(t.strip() for e in root.iter() if e.tag.endswith("text") or e.tag.endswith("tspan")
                     for t in [e.text or ""] if t.strip())
    body = re.sub(r"^\s*<\?xml[^>]*\?>\s*", "", text)
    # Several drawings may stand on one page: their ids are made the
    # drawing's own.
    prefix = re.sub(r"[^A-Za-z0-9]", "-", os.path.splitext(os.path.basename(path))[0]) + "-"
    body = re.sub(r'\bid="', 'id="' + prefix, body)
    body = re.sub(r"url\(#", "url(#" + prefix, body)
    body = re.sub(r'href="#', 'href="#' + prefix, body)
    return body.strip(), words


# ---- the pages of the course ---------------------------------------------

def contents_page(writer, letter):
    course = writer.course
    first = course.chapters[0].number if course.chapters else None
    page = Page("plc%s.mv2" % letter, "Contents", letter)
    here = "plc%s.mv2" % letter
    start = module_entry(first) if first else here
    # The viewer's Section and << buttons stay on the contents, which comes
    # before every module; >> begins the first module.
    page.nav = [(here, ""), (here, ""),
                (start, "Begin with module %d: %s >>" % (first, course.chapters[0].title) if first else "Contents")]
    page.body.append("<h1>%s</h1>\n" % html.escape(course.title))
    writer.blocks(page, course.intro, "plc", "contents")
    if any(v.name == "title" for v in course.videos):
        page.body.append('<p class="media"><a href="title.mv2">&#9654; Play the welcome video</a></p>\n')
    page.body.append('<h2>Modules</h2>\n<ul class="sections">\n')
    for chapter in course.chapters:
        page.body.append('<li><a href="%s">Module %d: %s</a> &middot; <a href="%s">objectives</a></li>\n'
                         % (module_entry(chapter.number), chapter.number, html.escape(chapter.title),
                            objectives_entry(chapter.number)))
    page.body.append('</ul>\n<h2>Finding your way</h2>\n<ul>\n<li><a href="search.mv2">Search</a> for the pages '
                     'that hold a word</li>\n<li><a href="index.mv2">Index</a> of every word of the course</li>\n'
                     '<li><a href="hist.mv2">History</a> of the pages you have opened</li>\n'
                     '<li><a href="morvend2:lab?name=PLC0000">Open the simulator</a> without a lab</li>\n</ul>\n')
    page.bottom = False
    return page


def return_page(letter):
    contents = "plc%s.mv2" % letter
    page = Page("plccr%s.mv2" % letter, "Back to the contents", letter)
    page.nav = [(contents, "Contents"), (contents, "<< Previous"), (contents, "Next >>")]
    # The sixth link (index 5) is the contents link the viewer points at
    # the contents page of the window's class.
    page.body.append('<h1>End of the module</h1>\n<p>You have come to the end of this module. Choose the next '
                     'module from the contents, or look something up.</p>\n<ul>\n'
                     '<li><a href="search.mv2">Search</a></li>\n<li><a href="index.mv2">Index</a></li>\n'
                     '<li><a href="%s">Back to the contents</a></li>\n<li><a href="hist.mv2">History</a></li>\n'
                     '</ul>\n' % contents)
    page.bottom = False
    return page


def end_page_name(chapter):
    return "end%s.mv2" % chapter.code


def end_page(chapter):
    """The page after a module's review: it names the module it ends, its
    << and Page Up lead back to the review and its >> to the contents."""
    n = chapter.number
    title = "End of module %d: %s" % (n, chapter.title)
    page = Page(end_page_name(chapter), title)
    page.nav = [(module_entry(n), "Sections"), ("rev%s.mv2" % chapter.code, "<< Previous"),
                ("plca.mv2", "Next >>")]
    page.words.append("end " + chapter.title)
    page.body.append('<h1>%s</h1>\n<p>You have come to the end of module %d, %s. Choose the next module from '
                     'the contents, or look something up.</p>\n<ul>\n'
                     '<li><a href="search.mv2">Search</a></li>\n<li><a href="index.mv2">Index</a></li>\n'
                     '<li><a href="plca.mv2">Back to the contents</a></li>\n<li><a href="hist.mv2">History</a></li>\n'
                     '<li><a href="rev%s.mv2">Back to the review of module %d</a></li>\n</ul>\n'
                     % (html.escape(title), n, html.escape(chapter.title), chapter.code, n))
    page.bottom = False
    return page


def sections_list(chapter):
    return "".join('<li><a href="%s">%s %s</a></li>\n' % (s.page_name(1), s.ref, html.escape(s.title))
                   for s in chapter.sections)


def module_page(writer, chapter, letter, name=None):
    n = chapter.number
    page = Page(name or "mod%s%s.mv2" % (chapter.code, letter), "Module %d: %s" % (n, chapter.title), letter)
    page.nav = [(module_entry(n), "Sections"), ("plc%s.mv2" % (letter or "a"), "<< Contents"),
                (objectives_entry(n), "Next >>")]
    page.body.append("<h1>Module %d: %s</h1>\n" % (n, html.escape(chapter.title)))
    page.words.append(chapter.title)
    writer.blocks(page, chapter.intro, "c" + chapter.code, "module")
    page.body.append('<h2>Sections</h2>\n<ul class="sections">\n%s</ul>\n' % sections_list(chapter))
    page.words.extend("%s %s" % (s.ref, s.title) for s in chapter.sections)
    page.body.append('<p><a href="%s">Objectives of this module</a> &middot; <a href="rev%s.mv2">Review</a> '
                     '&middot; <a href="morvend2:prac?ch=%s">Practice quiz %d</a></p>\n'
                     % (objectives_entry(n), chapter.code, chapter.code, n))
    return page


def objectives_page(writer, chapter, letter, name=None):
    n = chapter.number
    page = Page(name or "obj%s%s.mv2" % (chapter.code, letter), "Module %d objectives" % n, letter)
    page.nav = [(module_entry(n), "Sections"), (module_entry(n), "<< Previous"),
                (chapter.sections[0].page_name(1), "Next >>")]
    page.body.append("<h1>Module %d: objectives</h1>\n" % n)
    page.words.append("objectives " + chapter.title)
    writer.blocks(page, chapter.objectives, "c" + chapter.code, "objectives")
    page.body.append('<p><a href="%s">Begin with section %s: %s</a></p>\n'
                     % (chapter.sections[0].page_name(1), chapter.sections[0].ref,
                        html.escape(chapter.sections[0].title)))
    return page


def section_pages(writer, chapter, previous_of_first, next_of_last):
    pages = []
    flat = [(s, p) for s in chapter.sections for p in range(1, len(s.pages) + 1)]
    for i, (section, p) in enumerate(flat):
        name = section.page_name(p)
        count = len(section.pages)
        title = "%s %s" % (section.ref, section.title) + (" (%d)" % p if count > 1 else "")
        page = Page(name, title)
        before = flat[i - 1][0].page_name(flat[i - 1][1]) if i else previous_of_first
        after = flat[i + 1][0].page_name(flat[i + 1][1]) if i + 1 < len(flat) else next_of_last
        page.nav = [(module_entry(chapter.number), "Sections"), (before, "<< Previous"), (after, "Next >>")]
        page.body.append("<h1>%s %s</h1>\n" % (section.ref, html.escape(section.title)))
        if count > 1:
            page.body.append('<p class="pageof">Page %d of %d</p>\n' % (p, count))
        page.words.append("%s %s" % (section.ref, section.title))
        writer.blocks(page, section.pages[p - 1], "c" + chapter.code, "s%02d" % section.number)
        page.body.append('<p class="media"><a href="%s.mv2">&#9654; Listen to section %s</a></p>\n'
                         % (section.narration_code(), section.ref))
        pages.append(page)
    return pages


def review_page(writer, chapter, previous):
    n = chapter.number
    page = Page("rev%s.mv2" % chapter.code, "Module %d review" % n)
    page.nav = [(module_entry(n), "Sections"), (previous, "<< Previous"), (end_page_name(chapter), "Next >>")]
    page.body.append("<h1>Module %d review</h1>\n" % n)
    page.words.append("review " + chapter.title)
    writer.blocks(page, chapter.review, "c" + chapter.code, "review")
    page.body.append('<p class="media"><a href="morvend2:prac?ch=%s">Take practice quiz %d</a>: a timed exam '
                     'of questions on this module. Its Hint button reads you the section a question comes '
                     'from.</p>\n' % (chapter.code, n))
    return page


def link_page(name, title):
    """A page whose link the viewer plays (a video, a narration) or turns
    into a list window (search, index, history); a browser without the
    viewer shows this."""
    page = Page(name, title)
    page.nav = [("plca.mv2", "Contents")]
    page.body.append("<h1>%s</h1>\n" % html.escape(title))
    page.bottom = False
    return page


def all_pages(course, faults):
    """Every page, in the order of the page list (files.mv2), and the writer
    that holds the pictures they name. Returns (listed pages, other pages, writer)."""
    writer = Writer(course, faults)
    listed, other = [], []
    listed += [contents_page(writer, l) for l in CLASSES]
    listed += [return_page(l) for l in CLASSES]
    for chapter in course.chapters:
        n = chapter.number
        other += [module_page(writer, chapter, l) for l in CLASSES]
        other += [objectives_page(writer, chapter, l) for l in CLASSES]
        # The entry pages carry the sized pages' text unsized: the search
        # and the history name them, and the viewer forwards them.
        listed.append(module_page(writer, chapter, None, module_entry(n)))
        listed.append(objectives_page(writer, chapter, None, objectives_entry(n)))
        sections = section_pages(writer, chapter, objectives_entry(n), "rev%s.mv2" % chapter.code)
        listed += sections
        listed.append(review_page(writer, chapter, sections[-1].name))
        listed.append(end_page(chapter))
        for section in chapter.sections:
            other.append(link_page(section.narration_code() + ".mv2", "Narration of section %s" % section.ref))
    for video in course.all_videos():
        other.append(link_page(video.link_page(), "Video: " + video.caption))
    other += [link_page("search.mv2", "Search"), link_page("index.mv2", "Index"), link_page("hist.mv2", "History")]
    return listed, other, writer
