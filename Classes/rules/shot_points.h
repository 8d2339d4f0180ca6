#pragma once

#include <algorithm>

// What the bubbles of a shot pay.
namespace rules {

// The n-th bubble burst in one go: 10, then 20 three times, 30 three times…
inline constexpr int burstPoints(int n) { return ((n + 4) / 3 + n / 10) * 10; }

inline constexpr int kMostDropPoints = 500;
// The n-th bubble of one drop: 100 for the first four, 200 for the next
// five, and so on up to 500.
inline constexpr int dropPoints(int n) { return std::min((n / 5 + 1) * 100, kMostDropPoints); }

}  // namespace rules
