// Data type texts split into base type and dimension texts, and dimension
// texts read as a shape of rows.

#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/tags/aliases/basetag.h"
#include "simulator/tags/definition/shape.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// splitDataType takes commas, blanks or a mix of them between the numbers and leaves absent
// dimensions as empty texts. The texts are not cleaned up fully: in "DINT[2, 3, 4]" the second
// comes back as "3" but the third as " 4" with its blank, so whoever converts them has to cope
// with a leading blank.
TEST(SplitDataType, EveryListSpelling)
{
    struct Case {
        const char *type, *base, *x, *y, *z;
    };
    const Case cases[] = {
        {"REAL", "REAL", "", "", ""},
        {"DINT[10]", "DINT", "10", "", ""},
        {"DINT[2,3]", "DINT", "2", "3", ""},
        {"DINT[2,3,4]", "DINT", "2", "3", "4"},
        {"DINT[2, 3]", "DINT", "2", "3", ""},
        {"DINT[2, 3, 4]", "DINT", "2", "3", " 4"},
        {"DINT[2 3 4]", "DINT", "2", "3", "4"},
        {"DINT[2,3 4]", "DINT", "2", "3", "4"},
        {"", "", "", "", ""},
        {"Recipe[2]", "Recipe", "2", "", ""},
    };
    for (const Case &c : cases) {
        const DataTypeSplit d = splitDataType(QString::fromLatin1(c.type));
        EXPECT_EQ(d.baseType, QLatin1String(c.base)) << c.type;
        EXPECT_EQ(d.dimx, QLatin1String(c.x)) << c.type;
        EXPECT_EQ(d.dimy, QLatin1String(c.y)) << c.type;
        EXPECT_EQ(d.dimz, QLatin1String(c.z)) << c.type;
    }
}

// shapeOf reports two different outcomes. A text that can't be converted clears status.ok, while
// numbers that convert but make no shape leave ok set and clear fits; both give 0 elements. No
// dimensions at all is a valid scalar with 1 element.
TEST(ShapeOf, TestsInOrderAndConversionFailures)
{
    struct Case {
        const char *x, *y, *z;
        bool ok, fits;
        int dims;
        std::int64_t elements;
    };
    // The " 4" row takes the text splitDataType leaves behind: 2 * 3 * 4 gives 24 elements.
    const Case cases[] = {
        {"", "", "", true, true, 0, 1},
        {"3", "", "", true, true, 1, 3},
        {"2", "3", "", true, true, 2, 6},
        {"2", "3", " 4", true, true, 3, 24},
        {"2", "0", "3", true, false, 0, 0},  // numbers that fit no shape: quietly nothing
        {"0", "", "", false, false, 0, 0},   // the second test converts the empty second text
        {"2", "", "4", false, false, 0, 0},  // an empty second text before a third
        {"x", "", "", false, false, 0, 0},
        {"100", "100", "100", true, true, 3, 1000000},
    };
    for (const Case &c : cases) {
        const Shape s = shapeOf(QString::fromLatin1(c.x), QString::fromLatin1(c.y), QString::fromLatin1(c.z));
        SCOPED_TRACE(std::string(c.x) + "," + c.y + "," + c.z);
        EXPECT_EQ(s.status.ok, c.ok) << s.status.error.toStdString();
        EXPECT_EQ(s.fits, c.fits);
        EXPECT_EQ(s.dims, c.dims);
        EXPECT_EQ(s.elements(), c.elements);
    }
    // Two factors make 4e18, which still fits 64 bits; the third takes the product past about
    // 9.2e18. elements() must stop at the maximum instead of wrapping to a small or negative
    // count.
    const Shape huge = shapeOf(u"2000000000"_qs, u"2000000000"_qs, u"2000000000"_qs);
    EXPECT_EQ(huge.elements(), std::numeric_limits<std::int64_t>::max());
}

// The rest keeps its leading dot or bracket, so root and rest join up again without a separator. A
// "(C)" right after the root belongs to neither part and is reported through controllerMark alone.
TEST(SplitTagPath, RootEndsAtTheFirstDotOrBracket)
{
    struct Case {
        const char *tag, *root, *rest;
        bool mark;
    };
    const Case cases[] = {
        {"T", "T", "", false},
        {"T[3].PRE", "T", "[3].PRE", false},
        {"T.PRE.5", "T", ".PRE.5", false},
        {"A.B[2].C", "A", ".B[2].C", false},
        {"A.B.C.D", "A", ".B.C.D", false}, // three member levels still find the root
        {"T(C).PRE", "T", ".PRE", true},
        {"Pump(C)", "Pump", "", true},
        {"Local:1:I.Data", "Local:1:I", ".Data", false},
    };
    for (const Case &c : cases) {
        const TagPathSplit s = splitTagPath(QString::fromLatin1(c.tag));
        EXPECT_EQ(s.root, QLatin1String(c.root)) << c.tag;
        EXPECT_EQ(s.rest, QLatin1String(c.rest)) << c.tag;
        EXPECT_EQ(s.controllerMark, c.mark) << c.tag;
    }
    // The mark moves from behind the root to the end of the whole path; a path that already ends
    // in it comes back unchanged.
    EXPECT_EQ(moveControllerMark(u"U(C).PRE"_qs), u"U.PRE(C)");
    EXPECT_EQ(moveControllerMark(u"U(C)"_qs), u"U(C)");
}

} // namespace
} // namespace varnholt
