/*
 * Compares recorded commands and empties a frame for reuse.
 */
#include "engine/render/recorded_frame.h"

#include "engine/render/pixel_rects.h"

namespace engine {

bool RecordedFrame::Command::operator==(const Command& o) const {
    return op == o.op && batch == o.batch && sameRect(rect, o.rect) && inverted == o.inverted &&
           threshold == o.threshold;
}

// Clearing keeps the vectors' capacity for refilling; width, height and clear colour stay as they
// were.
void RecordedFrame::reset() {
    commands.clear();
    batches.clear();
    pieces.clear();
    vertices.clear();
    indices.clear();
}

}  // namespace engine
