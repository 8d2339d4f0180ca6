/*
 * Draws text from a picture cut into equal cells, one cell for each byte of the string. init has
 * to fix the cell size before it calls setText, because the content size is computed from it. draw
 * looks each byte up through cellOf and sends all quads out in one batch.
 */
#include "engine/render/glyph_label.h"

#include "engine/platform/log.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite_frame_cache.h"

namespace engine {

GlyphLabel* GlyphLabel::create(const std::string& text, const std::string& picture, int cellWidth,
                               int cellHeight, char firstChar) {
    return makeObject<GlyphLabel>(text, picture, cellWidth, cellHeight, firstChar);
}

bool GlyphLabel::init(const std::string& text, const std::string& picture, int cellWidth, int cellHeight,
                      char firstChar) {
    setAnchorPoint({0.5f, 0.5f});
    // A refused size leaves both members at their initial 0: the content size is then zero and
    // cellOf finds nothing.
    if (cellWidth > 0 && cellHeight > 0) {
        cellWidth_ = cellWidth;
        cellHeight_ = cellHeight;
    } else {
        log("GlyphLabel: bad cell size %d x %d for %s", cellWidth, cellHeight, picture.c_str());
    }
    firstChar_ = firstChar;
    frame_ = SpriteFrameCache::instance().picture(picture);
    setText(text);
    return true;
}

void GlyphLabel::setText(const std::string& text) {
    text_ = text;
    setContentSize(
        {static_cast<float>(cellWidth_) * static_cast<float>(text_.size()), static_cast<float>(cellHeight_)});
}

std::optional<Rect> GlyphLabel::cellOf(char c) const {
    if (!frame_ || cellWidth_ == 0) return std::nullopt;
    int columns = static_cast<int>(frame_->size().width) / cellWidth_;
    int rows = static_cast<int>(frame_->size().height) / cellHeight_;
    // Compared as unsigned bytes, so that values above 127 do not turn negative. With 10 columns
    // and '0' first, 'A' is 65 - 48 = 17: column 7, row 1.
    int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(firstChar_);
    // Also protects the division below: a picture narrower than one cell has 0 columns, and any
    // index is refused here.
    if (index < 0 || index >= columns * rows) return std::nullopt;
    int column = index % columns;
    int row = index / columns;
    return Rect(frame_->rect().minX() + static_cast<float>(column * cellWidth_),
                frame_->rect().minY() + static_cast<float>(row * cellHeight_), static_cast<float>(cellWidth_),
                static_cast<float>(cellHeight_));
}

void GlyphLabel::draw(Renderer& renderer) {
    if (!frame_) return;
    Affine world = nodeToWorld();
    Color4 tint = QuadBatch::tint(*this);
    QuadBatch batch;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        std::optional<Rect> cell = cellOf(text_[i]);
        // The position comes from i, so a skipped character still takes up its width.
        if (!cell) continue;
        batch.add(world,
                  Rect(static_cast<float>(i) * cell->size.width, 0, cell->size.width, cell->size.height),
                  frame_->uvOf(*cell), tint);
    }
    batch.draw(renderer, frame_->texture()->handle(), BlendMode::Normal);
}

}  // namespace engine
