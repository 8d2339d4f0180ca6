#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>

#include "engine/render/recorded_frame.h"

namespace engine {

// Where drawing `area` of a recorded frame can begin: the command of the
// last batch with a piece that fills all of the area with opaque pixels,
// outside any stencil. Whatever comes before it is hidden there, the clear
// colour too. None when no piece does: the area is cleared first.
// Pieces count only when placed on whole pixels (the software renderer),
// where a rectangle fills exactly its box.
std::optional<std::size_t> firstShownCommand(const RecordedFrame& frame, const SDL_Rect& area);

}  // namespace engine
