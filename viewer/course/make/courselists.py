"""The viewer's two course lists, built from the pages' own text:

files.mv2, the page list: line n is page n, "n TAB page name TAB title".
words.mv2, the word list: every word a student may look for, in alphabetical
order, each followed by the numbers of the pages that hold it, each number
followed by a TAB.

Both are text of the ANSI code page, lines ended by CR LF, at most 12000
lines. Words are letters, digits and "_", beginning with a letter, two
characters or more; the commonest small words are left out, except where a
section title holds them, since every word of a section title is listed.
"""

import re

MOST_LINES = 12000
ENCODING = "cp1252"
WORD = re.compile(r"(?<![A-Za-z0-9_])[A-Za-z][A-Za-z0-9_]*")
SMALL_WORDS = set("""
a an and are as at be been but by can do does for from had has have he her his how i if in into is it its
me my no not of on one or our she so than that the their them then there these they this those to too
up us was we were what when where which who why will with you your
""".split())


class ListFault(Exception):
    pass


def words_of(text):
    return WORD.findall(text)


def files_list(pages):
    lines = ["%d\t%s\t%s" % (n, page.name, page.title) for n, page in enumerate(pages, 1)]
    return encode(lines, "files.mv2")


def title_words(titles):
    return {w.lower() for t in titles for w in words_of(t)}


def words_list(pages, titles):
    """words.mv2 from the pages (in page-list order) and the section titles."""
    keep = title_words(titles)
    found = {}   # lower-case word -> {form: count}
    where = {}   # lower-case word -> ordered page numbers
    for n, page in enumerate(pages, 1):
        for piece in page.words:
            for word in words_of(piece):
                low = word.lower()
                if (len(word) < 2 or low in SMALL_WORDS) and low not in keep:
                    continue
                forms = found.setdefault(low, {})
                forms[word] = forms.get(word, 0) + 1
                numbers = where.setdefault(low, [])
                if not numbers or numbers[-1] != n:
                    numbers.append(n)
    lines = []
    for low in sorted(found):
        forms = found[low]
        # The spelling the course uses most ("XML", "controller"), the
        # smallest in code order on a tie.
        shown = sorted(forms, key=lambda f: (-forms[f], f))[0]
        lines.append(shown + "\t" + "".join("%d\t" % p for p in where[low]))
    return encode(lines, "words.mv2")


def encode(lines, name):
    if len(lines) > MOST_LINES:
        raise ListFault("%s would hold %d lines; the viewer reads %d" % (name, len(lines), MOST_LINES))
    text = "".join(line + "\r\n" for line in lines)
    try:
        return text.encode(ENCODING)
    except UnicodeEncodeError as e:
        raise ListFault("%s: %r is no character of the viewer's code page" % (name, text[e.start:e.end]))
