#pragma once

// The simulator's own random numbers, so a seed gives the same values on every machine and with every
// standard library: xoshiro256** seeded through splitmix64, uniform values from its upper 53 bits and
// standard normal values by the Box-Muller transform (the second value of each pair is kept for the next
// call).

#include "PlatformApi.h"

#include <array>
#include <cstdint>

namespace SIM {

class PLATFORM_API Random {
public:
    Random() : Random(1) {}
    explicit Random(std::uint64_t seed);

    // Starts the sequence of a seed again.
    void seed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in the open interval (0, 1).
    double uniform();
    // Standard normal.
    double gaussian();

private:
    std::array<std::uint64_t, 4> m_state{};
    bool m_hasSpare = false;
    double m_spare = 0.0;
};

} // namespace SIM
