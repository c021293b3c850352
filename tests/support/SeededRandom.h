#pragma once

// The seeded random source of the randomised tests. The seed is fixed, so every run of the suite draws
// the same cases, unless the environment variable the test names gives one: a number replays that seed,
// "random" draws a fresh one for a wider search. The seed is printed and recorded as the test's property
// "seed", so a failure can be replayed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace test_support {

class SeededRandom {
public:
    // `library` names the seed in the output; `seedVariable` is the environment variable that sets it.
    SeededRandom(const char* library, const char* seedVariable)
        : m_Seed(ChooseSeed(seedVariable)), m_Engine(m_Seed) {
        std::cout << library << " random seed: " << m_Seed << " (replay with " << seedVariable << "="
                  << m_Seed << ")\n";
        ::testing::Test::RecordProperty("seed", std::to_string(m_Seed));
    }

    std::uint64_t Seed() const { return m_Seed; }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_Engine); }
    // Spread evenly over the orders of magnitude between lo and hi (both positive).
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
    double Sign() { return Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0; }

private:
    static std::uint64_t ChooseSeed(const char* seedVariable) {
        if (const char* text = std::getenv(seedVariable)) {
            if (std::string(text) == "random") {
                return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
            }
            return std::strtoull(text, nullptr, 10);
        }
        return 20261227u;
    }

    std::uint64_t m_Seed;
    std::mt19937_64 m_Engine;
};

} // namespace test_support
