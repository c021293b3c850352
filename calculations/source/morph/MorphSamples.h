#pragma once

// Resampling by rays keeps a profile's corners (internal): each vertex of a resampled stretch takes
// the place of the sample nearest to it in direction.

#include <cstddef>
#include <vector>

namespace ORX {
namespace Calculations {

// For each vertex (directions growing, as the samples' do), the index of the sample whose place it
// takes, or -1: the sample nearest in direction among those after the one taken before, from
// `firstFree` on.
inline std::vector<int> nearestSamples(const std::vector<double>& samples,
                                       const std::vector<double>& vertices, std::size_t firstFree) {
    std::vector<int> taken(vertices.size(), -1);
    std::size_t free = firstFree;
    for (std::size_t v = 0; v < vertices.size() && free < samples.size(); ++v) {
        const double direction = vertices[v];
        std::size_t nearest = free;
        while (nearest + 1 < samples.size() && samples[nearest + 1] <= direction) {
            ++nearest;
        }
        if (nearest + 1 < samples.size() && samples[nearest + 1] - direction < direction - samples[nearest]) {
            ++nearest;
        }
        taken[v] = static_cast<int>(nearest);
        free = nearest + 1;
    }
    return taken;
}

} // namespace Calculations
} // namespace ORX
