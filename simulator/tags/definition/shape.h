#pragma once
// The shape of a tag's rows from the three dimension texts of its data type
// (DINT[2,3] gives "2", "3" and ""): a single value, or an array of one to
// three dimensions, elements visited with the last subscript fastest.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>

namespace varnholt {

struct Shape {
    platform::db::Status status = platform::db::Status::success(); // a dimension text that is no number
    bool fits = false; // false: the texts give no shape, and no rows are due
    int dims = 0;      // 0: a single value
    int size[3] = {0, 0, 0};

    // Elements of an array shape (1 for a single value), saturating.
    std::int64_t elements() const;
};

// a * b for counts of rows, held at the largest value instead of overflowing.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b);

// The tests in their order: all three empty is a single value; an empty
// second and third text with a first of at least 1 is one dimension; an
// empty third text with the others at least 1 is two; all three at least 1
// is three. Every text a test reaches must be a whole number (blanks around
// it allowed), else the status says which one is not.
Shape shapeOf(const QString &dimx, const QString &dimy, const QString &dimz);

// Calls visit(subscripts, count) for every element of an array shape.
template <class Visit>
platform::db::Status forEachElement(const Shape &shape, Visit &&visit)
{
    int sub[3] = {0, 0, 0};
    const int n0 = shape.size[0];
    const int n1 = shape.dims > 1 ? shape.size[1] : 1;
    const int n2 = shape.dims > 2 ? shape.size[2] : 1;
    for (sub[0] = 0; sub[0] < n0; ++sub[0])
        for (sub[1] = 0; sub[1] < n1; ++sub[1])
            for (sub[2] = 0; sub[2] < n2; ++sub[2]) {
                platform::db::Status s = visit(static_cast<const int *>(sub), shape.dims);
                if (!s)
                    return s;
            }
    return platform::db::Status::success();
}

} // namespace varnholt
