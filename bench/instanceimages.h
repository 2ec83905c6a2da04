#pragma once
// The timed part of the image benchmarks: the save's own InstanceImages path
// over a list of tags of one type, from the reset to the last image, as the
// project writer runs it. A tag that gives no image ends the benchmark with
// its reason.

#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/state/simulator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace varnholt::bench {

inline void imageTags(benchmark::State &state, Simulator &sim, const TagSource &src, const QString &type,
                      const std::vector<QString> &names)
{
    InstanceImages images;
    std::size_t bytes = 0;
    for (auto _ : state) {
        images.reset(&sim.Types, &sim.AOIProps, &sim.AOIInstanceTags);
        bytes = 0;
        for (const QString &name : names) {
            const TagImage image = images.image(src, type, name);
            if (!image.bytes) {
                state.SkipWithError(image.error.isEmpty() ? "no image" : image.error.toStdString().c_str());
                return;
            }
            bytes += image.bytes->size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_tag"] = names.empty() ? 0.0 : double(bytes) / double(names.size());
}

} // namespace varnholt::bench
