#pragma once
// The trend windows as the program registers them: a trend of the project
// opened, New Trend, Trend Properties, a deleted trend's window closed and a
// tag's quick trend, each an opener of its kind (openkind), and the quick
// trend not saved forgotten when the project's windows close.

namespace varnholt {

struct FeatureContext;

void registerTrendWindows(FeatureContext &context);

} // namespace varnholt
