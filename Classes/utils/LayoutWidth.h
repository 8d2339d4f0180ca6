#pragma once

#include <algorithm>

// The screens' layouts are drawn 800 design units wide: a narrower screen
// shrinks them to fit, a wider one shows them at their size in the middle.
inline constexpr float kLayoutWidth = 800;

inline float layoutScale(float visibleWidth) {
    return visibleWidth < kLayoutWidth ? visibleWidth / kLayoutWidth : 1.0f;
}

// Where a layout's left edge goes on a screen wider than it.
inline float layoutInset(float visibleWidth) { return std::max(0.0f, (visibleWidth - kLayoutWidth) / 2); }
