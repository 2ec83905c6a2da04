/*
 * Splits bank lines into the pieces to be drawn, each with its font role and its index in the
 * line. Question lines and option lines have separate scans, because type marks and "#" variables
 * count only in the first. variableSlots reads its numbers from the question scan, so it cannot
 * differ from what that scan yields.
 */
#include "quiz/core/markup.h"

namespace quiz {

namespace {

// Text also means that the character is no role mark; the scans step forward only on another
// result.
FontRole roleOf(QChar c)
{
    switch (c.unicode()) {
    case u'^': return FontRole::Raised;
    case u'@': return FontRole::Lowered;
    case u'~': return FontRole::Greek;
    default: return FontRole::Text;
    }
}

bool isTypeMark(QChar c) { return c == u'|' || c == u'$' || c == u'}'; }

} // namespace

QList<MarkupPiece> scanQuestionLine(const QString &line)
{
    QList<MarkupPiece> pieces;
    const qsizetype n = line.size();
    // Gives a null character past the end, so the look-ahead below needs no bounds checks.
    auto at = [&](qsizetype i) { return i < n ? line[i] : QChar(); };
    qsizetype pos = 0;
    while (pos < n) {
        const FontRole role = roleOf(line[pos]);
        if (role != FontRole::Text)
            ++pos;
        if (isTypeMark(at(pos)))
            ++pos;
        if (at(pos) == u'#') {
            const qsizetype first = pos;
            ++pos;
            if (at(pos) == u'#')
                ++pos;
            // isDigit() accepts digits of other scripts, hence the ASCII limit. One digit is
            // taken: "#12" is slot 1 followed by the character "2".
            if (at(pos).isDigit() && at(pos).unicode() < 128) {
                pieces.append({MarkupPiece::Variable, role, {}, at(pos).digitValue(), int(first)});
                ++pos;
                continue;
            }
        }
        // A line ending in a mark, such as "a^" or "a#", has nothing left to append.
        if (pos < n)
            pieces.append({MarkupPiece::Character, role, line[pos], 0, int(pos)});
        ++pos;
    }
    return pieces;
}

QList<MarkupPiece> scanOptionLine(const QString &line)
{
    QList<MarkupPiece> pieces;
    for (qsizetype pos = 0; pos < line.size(); ++pos) {
        const FontRole role = roleOf(line[pos]);
        // The character after a mark is taken as it is, so "^^" gives one raised "^".
        if (role != FontRole::Text)
            ++pos;
        if (pos < line.size())
            pieces.append({MarkupPiece::Character, role, line[pos], 0, int(pos)});
    }
    return pieces;
}

int optionPicture(const QString &line)
{
    if (!line.startsWith(u'`'))
        return 0;
    bool ok = false;
    const int number = line.mid(1).trimmed().toInt(&ok);
    // "`54x" and "`0" both give 0 and so count as text.
    return ok && number > 0 ? number : 0;
}

QChar greekLetter(QChar latin)
{
    // A..Z and a..z as the symbol layout places the Greek letters on them.
    static const char16_t upper[] = u"\u0391\u0392\u03a7\u0394\u0395\u03a6\u0393\u0397\u0399\u03d1\u039a\u039b\u039c"
                                    u"\u039d\u039f\u03a0\u0398\u03a1\u03a3\u03a4\u03a5\u03c2\u03a9\u039e\u03a8\u0396";
    static const char16_t lower[] = u"\u03b1\u03b2\u03c7\u03b4\u03b5\u03c6\u03b3\u03b7\u03b9\u03d5\u03ba\u03bb\u03bc"
                                    u"\u03bd\u03bf\u03c0\u03b8\u03c1\u03c3\u03c4\u03c5\u03d6\u03c9\u03be\u03c8\u03b6";
    const char16_t c = latin.unicode();
    // The tables are indexed by distance from "A" or "a", "W" being 22, so each must keep its 26
    // entries in place.
    if (c >= u'A' && c <= u'Z')
        return QChar(upper[c - u'A']);
    if (c >= u'a' && c <= u'z')
        return QChar(lower[c - u'a']);
    return latin;
}

QList<int> variableSlots(const QString &line)
{
    // Repeats and order are kept: "#2 #1 #2" gives 2, 1, 2.
    QList<int> found;
    for (const MarkupPiece &piece : scanQuestionLine(line)) {
        if (piece.kind == MarkupPiece::Variable)
            found.append(piece.slot);
    }
    return found;
}

} // namespace quiz
