#include "quiz/core/markup.h"

namespace quiz {

namespace {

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
            if (at(pos).isDigit() && at(pos).unicode() < 128) {
                pieces.append({MarkupPiece::Variable, role, {}, at(pos).digitValue(), int(first)});
                ++pos;
                continue;
            }
        }
        if (pos < n)
            pieces.append({MarkupPiece::Character, role, line[pos], 0, int(pos)});
        ++pos;
    }
    return pieces;
}

QList<int> variableSlots(const QString &line)
{
    QList<int> found;
    for (const MarkupPiece &piece : scanQuestionLine(line)) {
        if (piece.kind == MarkupPiece::Variable)
            found.append(piece.slot);
    }
    return found;
}

} // namespace quiz
