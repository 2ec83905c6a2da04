#include "platform/text/readback.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace platform::text {

namespace {

// The text functions write the value's digits correctly rounded (to_chars)
// and Val reads the decimal they stand for correctly rounded (from_chars);
// the same digits in a buffer give the same number.
template <typename F>
double readBack(F value, int significant)
{
    if (value == 0)
        return 0.0;
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                       significant - 1);
    double magnitude = 0;
    if (std::from_chars(buf, written.ptr, magnitude).ec == std::errc::result_out_of_range) {
        // As Val reads a text beyond the double range: 15 digits of the
        // largest doubles round up past it.
        const char *e = static_cast<const char *>(std::memchr(buf, 'e', std::size_t(written.ptr - buf)));
        magnitude = e && e[1] == '-' ? std::numeric_limits<double>::denorm_min()
                                     : std::numeric_limits<double>::infinity();
    }
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

double singleTextValue(float value)
{
    return readBack(value, 7);
}

double doubleTextValue(double value)
{
    return readBack(value, 15);
}

} // namespace platform::text
