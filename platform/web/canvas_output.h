#pragma once

#include "engine/core/renderer.h"

namespace web {

// The canvas keeps what the last frame showed, so a frame draws only what moved: in
// software its pixels reach the canvas straight from the game's memory, only the rectangles
// redrawn; on WebGL (a drawing buffer kept between frames) only those rectangles are drawn.
void drawOnCanvas(engine::Renderer& renderer);

}  // namespace web
