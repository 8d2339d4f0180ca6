#pragma once

#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite_frame.h"

namespace engine {

// Text drawn from fixed-size cells of one picture, laid out left to right and
// top to bottom, the first cell showing firstChar. Content size: one cell per
// character. Characters without a cell leave a blank.
class GlyphLabel : public Node {
public:
    // picture: a loaded frame of that name, else an image file.
    static GlyphLabel* create(const std::string& text, const std::string& picture, int cellWidth,
                              int cellHeight, char firstChar);
    bool init(const std::string& text, const std::string& picture, int cellWidth, int cellHeight,
              char firstChar);

    const char* typeName() const override { return "GlyphLabel"; }
    std::string resourceName() const override { return frame_ ? frame_->name() : std::string(); }
    const std::string& text() const { return text_; }
    void setText(const std::string& text);

    void draw(Renderer& renderer) override;

protected:
    GlyphLabel() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    // The character's cell in the texture's pixels, if it has one.
    std::optional<Rect> cellOf(char c) const;

    std::string text_;
    RefPtr<SpriteFrame> frame_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    char firstChar_ = '0';
};

}  // namespace engine
