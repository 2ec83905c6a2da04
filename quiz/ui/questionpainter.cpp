/*
 * Draws lines of text runs onto a surface, replacing what was there. paintLines clears the
 * surface, hands the runs of a line to paintRun in order, then breaks the line.
 */
#include "quiz/ui/questionpainter.h"

#include "platform/gfx/surface.h"

namespace quiz {

namespace {

const platform::FontSpec kTextFont{QStringLiteral("Times New Roman"), 13.0, 700, false};
constexpr double kSmallSize = 9.0; // raised and lowered glyphs
constexpr double kShift = 5.0;     // pixels up or down

void paintRun(platform::Surface &surface, const TextRun &run)
{
    const double baseY = surface.CurrentY();
    platform::FontSpec font = kTextFont;
    QString text = run.text;
    double y = baseY;
    switch (run.role) {
    case FontRole::Text: break;
    case FontRole::Greek:
        for (QChar &c : text)
            c = greekLetter(c);
        break;
    case FontRole::Raised:
        // With the pen at 20, a raised glyph is printed at 20 - 5 + 4 = 19 and a lowered one at
        // 29.
        font.size = kSmallSize;
        y = baseY - kShift + 4; // the smaller glyph's top sits higher than the text's
        break;
    case FontRole::Lowered:
        font.size = kSmallSize;
        y = baseY + kShift + 4;
        break;
    }
    surface.setFont(font);
    surface.setCurrentY(y);
    surface.print(text, platform::LineEnd::No);
    // Undoes the shift, so the next run starts from the line's own height.
    surface.setCurrentY(baseY);
}

} // namespace

void paintLines(platform::Surface &surface, const QList<Line> &lines)
{
    surface.Cls();
    for (const Line &line : lines) {
        for (const TextRun &run : line)
            paintRun(surface, run);
        // A raised or lowered last run leaves the small font set.
        surface.setFont(kTextFont);
        surface.newLine();
    }
}

} // namespace quiz
