/*
 * Wraps a GlyphLabel as a widget, passing text through to it and copying its size back after each
 * change. The text lives only in the inner label, so init must have succeeded before text() or
 * setText() is called.
 */
#include "engine/ui/digit_label.h"

#include "engine/core/scene_dump.h"
#include "engine/render/glyph_label.h"

namespace engine {

DigitLabel* DigitLabel::create(const std::string& text, const std::string& picture, int cellWidth,
                               int cellHeight, char firstChar) {
    return makeObject<DigitLabel>(text, picture, cellWidth, cellHeight, firstChar);
}

bool DigitLabel::init(const std::string& text, const std::string& picture, int cellWidth, int cellHeight,
                      char firstChar) {
    if (!Widget::init()) return false;
    setCascadeOpacity(true);
    glyphs_ = GlyphLabel::create(text, picture, cellWidth, cellHeight, firstChar);
    // Without the inner label init fails, since the other methods use it untested.
    if (!glyphs_) return false;
    picture_ = picture;
    glyphs_->setAnchorPoint({0, 0});
    addChild(glyphs_);
    setContentSize(glyphs_->contentSize());
    return true;
}

void DigitLabel::dumpFields(DumpWriter& out) const {
    Widget::dumpFields(out);
    out.add("text", text());
}

void DigitLabel::setText(const std::string& text) {
    glyphs_->setText(text);
    // The new text may be wider or narrower, and the widget's size does not follow by itself.
    setContentSize(glyphs_->contentSize());
}

std::string DigitLabel::text() const { return glyphs_->text(); }

}  // namespace engine
