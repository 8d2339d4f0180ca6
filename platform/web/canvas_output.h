#pragma once

#include "engine/core/renderer.h"

namespace web {

// Where the window draws in software, its pixels reach the page's canvas straight from
// the game's memory, and only the rectangles redrawn in the frame.
void showSoftwareOnCanvas(engine::Renderer& renderer);

}  // namespace web
