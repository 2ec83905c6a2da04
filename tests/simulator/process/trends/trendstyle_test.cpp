/*
 * Checks how a pen's stored texts and the view settings turn into what the chart draws: the value
 * range, line and marker styles, colours and axis labels. yRange picks the range from the option,
 * the pens and a type lookup handed in by the caller; drawnYRange then makes sure the maximum is
 * above the minimum. seriesStyle brings the pen's style texts together for one series. The
 * functions take their inputs as arguments, so no Simulator is needed.
 */
#include "simulator/process/trends/trendstyle.h"

#include <gtest/gtest.h>

using namespace varnholt;
using platform::LineStyle;
using platform::MarkerShape;

namespace {

TrendPenSettings pen(const char *tag, const char *min, const char *max, bool shown = true)
{
    TrendPenSettings p;
    p.tag = QString::fromLatin1(tag);
    p.min = QString::fromLatin1(min);
    p.max = QString::fromLatin1(max);
    p.visible = shown ? QStringLiteral("true") : QStringLiteral("false");
    return p;
}

QString typeOf(const QString &tag)
{
    // Only the first letter decides, so P\b1 counts as BOOL just because yRange passes the tag
    // without what stands before the backslash.
    return tag.startsWith(u'b') ? QStringLiteral("BOOL") : QStringLiteral("REAL");
}

TEST(YRangeTable, AutomaticPresetCustom)
{
    struct Case {
        const char *name;
        TrendYRange option;
        std::vector<TrendPenSettings> pens;
        const char *customMin, *customMax;
        YRange expected;
    };
    // Automatic gives 0 to 1 or 0 to 100. Preset takes the lowest Min and the highest Max of the
    // visible pens, each limit judged by itself: with 1 to 5 and abc to 9 the result is 1 to 9.
    // Texts that give no finite number are skipped, and 0 to 100 is used when none is left. Custom
    // rounds its two texts, so 0.6 to 7.49 becomes 1 to 7.
    const Case cases[] = {
        {"BOOL pens only", TrendYRange::Automatic, {pen("P\\b1", "0", "1"), pen("b2", "0", "1")}, "", "", {0, 1}},
        {"one REAL among BOOLs", TrendYRange::Automatic, {pen("P\\b1", "0", "1"), pen("P\\r", "0", "1")}, "", "",
         {0, 100}},
        {"hidden REAL does not count", TrendYRange::Automatic, {pen("P\\b1", "", ""), pen("P\\r", "", "", false)},
         "", "", {0, 1}},
        // Nothing shown: the 0 to 1 of BOOL pens, whatever the Custom numbers hold.
        {"no pen", TrendYRange::Automatic, {}, "20", "30", {0, 1}},
        {"no pen shown", TrendYRange::Automatic, {pen("P\\r", "0", "1", false)}, "-10", "10", {0, 1}},
        // Fixed by the pens' types alone, never by their Min and Max.
        {"REAL pen with a small range", TrendYRange::Automatic, {pen("P\\r", "2", "3")}, "", "", {0, 100}},
        {"preset covers both", TrendYRange::Preset, {pen("P\\r", "0", "100"), pen("P\\s", "-50", "50")}, "", "",
         {-50, 100}},
        // Starts from the first visible pen, not from the previous trend's range.
        {"preset narrow", TrendYRange::Preset, {pen("P\\r", "2", "3"), pen("P\\s", "2.5", "2.75")}, "", "", {2, 3}},
        {"preset skips no-number", TrendYRange::Preset, {pen("P\\r", "1", "5"), pen("P\\s", "abc", "9")}, "", "",
         {1, 9}},
        {"preset first pen no-number", TrendYRange::Preset, {pen("P\\r", "low", "high")}, "", "", {0, 100}},
        {"preset infinite limit", TrendYRange::Preset, {pen("P\\r", "-inf", "1e999")}, "", "", {0, 100}},
        {"preset empty range", TrendYRange::Preset, {pen("P\\r", "5", "5")}, "", "", {5, 5}},
        // The typed limits round to whole numbers, halves to the even one.
        {"custom 2.5 to 10.5", TrendYRange::Custom, {}, "2.5", "10.5", {2, 10}},
        {"custom 3.5 to 11.5", TrendYRange::Custom, {}, " 3.5", "11.5 ", {4, 12}},
        {"custom negative halves", TrendYRange::Custom, {}, "-2.5", "-0.4", {-2, 0}},
        {"custom fractions", TrendYRange::Custom, {}, "0.6", "7.49", {1, 7}},
        // Empty and reversed ranges as typed (the chart widens them, with a word).
        {"custom rounds to one number", TrendYRange::Custom, {}, "0.2", "0.4", {0, 0}},
        {"custom not numbers", TrendYRange::Custom, {}, "abc", "", {0, 100}},
        {"custom max below min", TrendYRange::Custom, {}, "10", "3", {10, 3}},
        {"custom equal", TrendYRange::Custom, {}, "7", "7", {7, 7}},
    };
    for (const Case &c : cases) {
        TrendViewSettings s;
        s.yRange = c.option;
        s.pens = c.pens;
        s.yMin = QString::fromLatin1(c.customMin);
        s.yMax = QString::fromLatin1(c.customMax);
        EXPECT_EQ(yRange(s, typeOf), c.expected) << c.name;
    }
}

// The chart needs a maximum above its minimum: an empty or reversed range
// is drawn from its minimum to minimum + 1, and the note says so.
TEST(YRangeTable, AnEmptyOrReversedRangeIsWidenedWithAWord)
{
    EXPECT_EQ(drawnYRange(YRange{2, 10}).range, (YRange{2, 10}));
    EXPECT_FALSE(drawnYRange(YRange{2, 10}).note);
    EXPECT_EQ(drawnYRange(YRange{7, 7}).range, (YRange{7, 8}));
    // The minimum wins: the 3 is dropped and the range becomes 10 to 10 + 1. The limits are not
    // swapped.
    const DrawnYRange reversed = drawnYRange(YRange{10, 3});
    EXPECT_EQ(reversed.range, (YRange{10, 11}));
    EXPECT_EQ(reversed.note, QStringLiteral("The trend's Y range runs from 10 to 3, and a scale needs a maximum above "
                                            "its minimum: the chart is drawn from 10 to 11."));
}

TEST(PenStyleMaps, DashesMarkersWidthsSeriesAndColours)
{
    EXPECT_EQ(lineStyle(QStringLiteral("1")), LineStyle::Dashed);
    EXPECT_EQ(lineStyle(QStringLiteral("4")), LineStyle::DashDotDot);
    // A number past the last style takes the last one, and a text that is no number gives a solid
    // line.
    EXPECT_EQ(lineStyle(QStringLiteral("9")), LineStyle::DashDotDot);
    EXPECT_EQ(lineStyle(QStringLiteral("x")), LineStyle::Solid);
    struct M {
        const char *text;
        MarkerShape shape;
    };
    // o and O are different markers, so case counts there, while a padded capital X is still the
    // cross. A text outside the list gives the diamond, and so does none in lower case.
    for (const M m : {M{"None", MarkerShape::None}, M{"Boxed", MarkerShape::FilledSquare},
                      M{"Up triangle", MarkerShape::UpTriangle}, M{"Down triangle", MarkerShape::DownTriangle},
                      M{"o", MarkerShape::Circle}, M{"O", MarkerShape::Ball}, M{"+", MarkerShape::Plus},
                      M{"x", MarkerShape::Cross}, M{" X ", MarkerShape::Cross}, M{"#", MarkerShape::Diamond},
                      M{"Line number", MarkerShape::Diamond}, M{"none", MarkerShape::Diamond}})
        EXPECT_EQ(markerShape(QString::fromLatin1(m.text)), m.shape) << m.text;
    EXPECT_EQ(penWidth(QStringLiteral("2")), 2);
    // The width the pen holds, never bounded to the list's 1 to 10.
    EXPECT_EQ(penWidth(QStringLiteral("40")), 40);
    EXPECT_EQ(penWidth(QStringLiteral("2.5")), 2);
    EXPECT_EQ(penWidth(QStringLiteral("0")), 0);
    EXPECT_EQ(penWidth(QStringLiteral("wide")), 0);
    // The index counts from 0. An XY plot gives 2 * 2 + 1 = 5, an ordinary one 2 + 1 = 3.
    EXPECT_EQ(seriesNumber(2, true), 5) << "third visible pen of an XY plot";
    EXPECT_EQ(seriesNumber(2, false), 3);
    // A bad colour takes the slot's own colour.
    EXPECT_EQ(penColor(QStringLiteral("junk"), 2), 255u);
    EXPECT_EQ(penColor(QStringLiteral("16#0000_FF00"), 2), 0xFF00u);
    // Red sits in the lowest byte and blue in the third, so 1, 2, 3 packs to 0x030201; reading it
    // as RGB would swap red and blue.
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 0x030201u);
}

TEST(PenStyleMaps, ShowOnlyMarkersHidesTheLine)
{
    TrendPenSettings p = pen("P\\r", "0", "1");
    // With the marker None and the line hidden this pen draws nothing: the None marker is not
    // replaced by a visible one.
    p.marker = QStringLiteral("None");
    p.color = QStringLiteral("255");
    const platform::SeriesStyle st = seriesStyle(p, 0, QStringLiteral("Show only markers"));
    EXPECT_FALSE(st.showLine);
    EXPECT_EQ(st.marker, MarkerShape::None);
    EXPECT_TRUE(seriesStyle(p, 0, QStringLiteral("Connect points")).showLine);
}

TEST(YLabels, RadixesAndDecimals)
{
    auto labels = [](double lo, double hi, int n, const char *dec, const char *radix) {
        QStringList out;
        for (int j = 0; j <= n; ++j)
            out << yLabelText(lo, hi, j, n, QString::fromLatin1(dec), QString::fromLatin1(radix));
        return out;
    };
    // 256 over 4 divisions steps by 64, which is 40 in hexadecimal and 100 in octal.
    EXPECT_EQ(labels(0, 256, 4, "0", "Hexadecimal"), QStringList({"0h", "40h", "80h", "C0h", "100h"}));
    EXPECT_EQ(labels(0, 256, 4, "0", "Octal"), QStringList({"0o", "100o", "200o", "300o", "400o"}));
    EXPECT_EQ(labels(0, 10, 2, "2", "Decimal"), QStringList({"0.00", "5.00", "10.00"}));
    // The step is 2.5 and 2.5 reads as 3, so halves go up here, unlike the typed Custom limits,
    // where 2.5 becomes 2.
    EXPECT_EQ(labels(0, 10, 4, "0", "Decimal"), QStringList({"0", "3", "5", "8", "10"}));
    // The -1 is shown as its 32-bit two's complement.
    EXPECT_EQ(labels(-1, 0, 1, "0", "Hexadecimal"), QStringList({"FFFFFFFFh", "0h"}));
    EXPECT_EQ(labels(0, 1, 1, "x", "Decimal"), QStringList({"0", "1"}));
    // Steps under one with no decimals: neighbours never read alike.
    EXPECT_EQ(labels(0, 1, 5, "0", "Decimal"), QStringList({"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
    // Steps of 0.5 cannot be told apart in whole numbers, so the labels fall back to decimals
    // without the h.
    EXPECT_EQ(labels(0, 1, 2, "0", "Hexadecimal"), QStringList({"0.0", "0.5", "1.0"}));
    EXPECT_EQ(labels(0, 0.05, 5, "0", "Decimal"), QStringList({"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"}));
}

TEST(RowLabels, FractionCut)
{
    // The cut runs from the dot to the next blank, so AM stays.
    EXPECT_EQ(rowLabel(QStringLiteral("10:15:30.250 AM")), "10:15:30 AM");
    EXPECT_EQ(rowLabel(QStringLiteral("10:15:30.250")), "10:15:30");
    EXPECT_EQ(rowLabel(QStringLiteral("10:15:30 PM")), "10:15:30 PM");
}

} // namespace
