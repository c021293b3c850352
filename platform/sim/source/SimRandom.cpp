/*
 * Produces repeatable pseudo-random numbers from a 64-bit seed with the xoshiro256** generator.
 * seed() spreads the seed over the state with splitmix64, next() advances that state, and
 * uniform() and gaussian() draw from next(), so mixing their calls changes what later calls
 * return.
 */
#include "SimRandom.h"

#include <cmath>

namespace SIM {
namespace {

constexpr double kTwoPi = 2 * 3.141592653589793;

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must lie within 1 to 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

Random::Random(std::uint64_t seedValue) {
    seed(seedValue);
}

void Random::seed(std::uint64_t seedValue) {
    std::uint64_t x = seedValue;
    for (std::uint64_t& word : m_state) {
        word = splitmix64(x);
    }
    // A spare left from before would make the first gaussian() ignore the new seed.
    m_hasSpare = false;
    m_spare = 0.0;
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

double Random::uniform() {
    // The middle of one of 2^53 equal cells: never 0, never 1.
    return (static_cast<double>(next() >> 11) + 0.5) * (1.0 / 9007199254740992.0);
}

double Random::gaussian() {
    if (m_hasSpare) {
        m_hasSpare = false;
        return m_spare;
    }
    // Box-Muller: two uniform draws give two independent normal values, the sine one being kept
    // for the next call. The logarithm stays finite because uniform() never returns 0.
    const double radius = std::sqrt(-2.0 * std::log(uniform()));
    const double angle = kTwoPi * uniform();
    m_spare = radius * std::sin(angle);
    m_hasSpare = true;
    return radius * std::cos(angle);
}

} // namespace SIM
