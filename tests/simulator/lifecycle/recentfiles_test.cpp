/*
 * Checks only that the recent-files header compiles as first include.
 */
#include "simulator/lifecycle/recentfiles.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {
TEST(RecentFiles, Placeholder) { SUCCEED(); }
} // namespace
} // namespace varnholt
