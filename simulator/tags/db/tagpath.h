#pragma once
// The one written form of a tag path. Element subscripts reach the tag
// database in two spellings: "T[1, 2]" from the tag-definition writers and
// "T[1,2]" from a read project. The canonical form drops every blank and tab
// inside square brackets and changes nothing else (letter case, blanks outside
// brackets, leading and trailing blanks stay). Writers store paths in this
// form; the tag collation compares any stored text as if it were in it.

#include <QString>
#include <QStringView>

namespace varnholt {

QString canonicalTagPath(QStringView path);

// The form the tag grids show a path in: the subscripts of one bracket
// separated by a comma and a blank ("Mix[0, 1].Code"), whichever spelling
// is stored. Only for showing: the grids keep the stored path beside it, and
// every action on a row goes by that.
[[nodiscard]] QString shownTagPath(QStringView path);

// The key a path is looked up by is canonicalTagPath's text case-folded.
// For a path of ASCII (nearly every one) this walks that key without making
// the canonical text first: each character of the key, letters folded to
// lower case, goes to take(char16_t). At the first character beyond ASCII,
// whose letters may fold into others, it stops and gives false (the caller
// then folds canonicalTagPath's text as a whole).
template <class Take>
[[nodiscard]] bool walkAsciiTagPathKey(QStringView path, Take take)
{
    int depth = 0;
    for (const QChar c : path) {
        char16_t u = c.unicode();
        if (u >= 0x80)
            return false;
        if (u == u'[')
            ++depth;
        else if (u == u']' && depth > 0)
            --depth;
        else if (depth > 0 && (u == u' ' || u == u'\t'))
            continue;
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + (u'a' - u'A'));
        take(u);
    }
    return true;
}

} // namespace varnholt
