/*
 * Sets text once into a white texture and draws that texture tinted. Each setText runs typeset,
 * which replaces the texture and the content size; a change of colour needs no new texture.
 */
#include "engine/render/label.h"

#include "engine/render/font_face.h"
#include "engine/render/quad_batch.h"

namespace engine {

Label* Label::createTtf(const std::string& text, const std::string& fontPath, float size) {
    return makeObject<Label>(text, fontPath, size);
}

bool Label::init(const std::string& text, const std::string& fontPath, float size) {
    setAnchorPoint({0.5f, 0.5f});
    font_ = FontFace::open(fontPath, size);
    setText(text);
    return true;
}

// Defined here, where FontFace is a complete type, as the unique_ptr needs to delete it.
Label::~Label() = default;

void Label::setText(const std::string& text) {
    text_ = text;
    typeset();
}

void Label::typeset() {
    // Dropped first, so that empty text or a failed rendering leaves no old picture behind.
    texture_.reset();
    if (!font_) return;
    // The text comes white: the text colour tints it at draw time.
    std::optional<Image> image = font_->render(text_);
    if (image) texture_ = Texture::create(image->width(), image->height(), image->rgba(), "");
    // Without a picture the label keeps the height of one line at zero width.
    setContentSize(texture_ ? texture_->size() : Size(0, static_cast<float>(font_->lineHeight())));
}

void Label::draw(Renderer& renderer) {
    if (!texture_) return;
    Color4 tint = QuadBatch::tint(*this);
    // Multiplies two 0 to 255 channels: 200 under 128 gives 25600 / 255 = 100.
    tint.r = static_cast<uint8_t>(tint.r * textColor_.r / 255);
    tint.g = static_cast<uint8_t>(tint.g * textColor_.g / 255);
    tint.b = static_cast<uint8_t>(tint.b * textColor_.b / 255);
    Size size = contentSize();
    QuadBatch::drawQuad(renderer, texture_->handle(), BlendMode::Normal, nodeToWorld(),
                        Rect(0, 0, size.width, size.height), Rect(0, 0, 1, 1), tint);
}

}  // namespace engine
