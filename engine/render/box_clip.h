#pragma once

#include <functional>

#include "engine/core/geometry.h"
#include "engine/core/renderer.h"

namespace engine {

// Runs `draw` with everything it draws shown only inside `box`, a rectangle
// in the space that `toWorld` maps to the screen: a scissor while that space
// is unturned, a stencil of the box otherwise.
void drawClippedToBox(Renderer& renderer, const Affine& toWorld, const Rect& box,
                      const std::function<void()>& draw);

}  // namespace engine
