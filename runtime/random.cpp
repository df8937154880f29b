#include "runtime/random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace tarvo {

float ClockSeededDraw()
{
    // Both halves of the nanosecond count go into the seed, so runs a few seconds apart (which
    // differ mostly in the high bits) and clicks a few microseconds apart (the low bits) both
    // start from different states. A fresh generator every call keeps no state between draws.
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const auto bits = static_cast<std::uint64_t>(nanoseconds);
    std::seed_seq seed{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
    std::mt19937 generator(seed);

    // The top 24 bits of one output, scaled by 2^-24: every value is a float exactly, and the
    // largest is 1 - 2^-24, so the draw never reaches 1 (std::generate_canonical<float> may).
    const std::uint32_t word = static_cast<std::uint32_t>(generator());
    return static_cast<float>(word >> 8) * 0x1p-24f;
}

} // namespace tarvo
