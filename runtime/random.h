#pragma once
// The random source of the picture rotation: one single-precision draw in [0, 1) from a generator
// that is seeded anew from the system clock immediately before the draw.

#include <functional>

namespace tarvo {

// A draw of a uniform value in [0, 1), single precision.
using UniformDraw = std::function<float()>;

// Seeds a fresh generator from the system clock's nanoseconds and draws once. Two draws in the
// same nanosecond give the same value; draws differ from run to run.
float ClockSeededDraw();

} // namespace tarvo
