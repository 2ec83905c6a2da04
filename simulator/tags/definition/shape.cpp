/*
 * Finds a shape by trying one, two and then three dimensions, converting only the texts each test
 * needs. A text that is no number ends the search with a failure status, while three numbers with
 * one below 1 leave the shape unfit but the status a success.
 */
#include "simulator/tags/definition/shape.h"

#include <limits>
#include <optional>

namespace varnholt {

using platform::db::Status;

namespace {

// The counts of a dimension are 32-bit; an array of that size is refused by
// the row limit long before it is written.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = QStringView(text).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

std::int64_t Shape::elements() const
{
    // dims is 0 for an unfit shape as well as for a single value; only fits tells 0 elements from
    // 1.
    if (!fits || dims == 0)
        return fits ? 1 : 0;
    std::int64_t n = 1;
    for (int i = 0; i < dims; ++i)
        n = saturatingProduct(n, size[i]);
    return n;
}

std::int64_t saturatingProduct(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (a <= 0 || b <= 0)
        return 0;
    // Dividing first avoids the overflow: kMax / b rounds down, so an a up to it still gives a
    // product in range.
    return a > kMax / b ? kMax : a * b;
}

Shape shapeOf(const QString &dimx, const QString &dimy, const QString &dimz)
{
    Shape shape;
    if (dimx.isEmpty() && dimy.isEmpty() && dimz.isEmpty()) {
        shape.fits = true;
        return shape;
    }
    const QString *texts[3] = {&dimx, &dimy, &dimz};
    auto convert = [&](std::initializer_list<int> which, int *out) -> bool {
        for (int i : which) {
            const std::optional<int> n = wholeNumber(*texts[i]);
            if (!n) {
                shape.status = Status::failure(
                    QStringLiteral("dimension %1 \"%2\" is no whole number").arg(i + 1).arg(*texts[i]));
                return false;
            }
            out[i] = *n;
        }
        return true;
    };
    int n[3] = {0, 0, 0};
    if (!convert({0}, n))
        return shape;
    if (dimy.isEmpty() && dimz.isEmpty() && n[0] >= 1) {
        shape.fits = true;
        shape.dims = 1;
    } else {
        // "0" with two empty texts falls through to here, and the status then names dimension 2,
        // the empty one.
        if (!convert({1, 0}, n))
            return shape;
        if (dimz.isEmpty() && n[0] >= 1 && n[1] >= 1) {
            shape.fits = true;
            shape.dims = 2;
        } else {
            if (!convert({1, 2, 0}, n))
                return shape;
            if (n[0] >= 1 && n[1] >= 1 && n[2] >= 1) {
                shape.fits = true;
                shape.dims = 3;
            }
        }
    }
    // An unfit shape keeps dims 0 and zero sizes, so forEachElement visits nothing.
    for (int i = 0; i < shape.dims; ++i)
        shape.size[i] = n[i];
    return shape;
}

} // namespace varnholt
