#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/recorded_frame.h"

namespace engine {

// Same size, clear colour, clips and batches in the same order: only the
// contents of batches may differ.
bool sameShape(const RecordedFrame& a, const RecordedFrame& b);

// Where two frames of one shape differ, as a few rectangles: the old and the
// new place of every piece that changed, those close together merged and the
// rest kept apart without overlapping, and past a cap the closest merged
// until they fit. None when the frames show the same. `quadsCutExactly`: the
// renderer draws every quad, turned or not, the same inside any rectangle.
std::vector<SDL_Rect> damageBetween(const RecordedFrame& now, const RecordedFrame& before,
                                    bool quadsCutExactly = false);

}  // namespace engine
