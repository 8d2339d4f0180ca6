#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"

namespace engine {

class FontFace;

// Text set in a TrueType font, drawn from a texture made from the text.
// Its content size is the size of the set text; a font that cannot be opened
// is a log line and a label that draws nothing.
class Label : public Node {
public:
    // size: the font size in design units.
    static Label* createTtf(const std::string& text, const std::string& fontPath, float size);
    bool init(const std::string& text, const std::string& fontPath, float size);
    ~Label() override;

    const char* typeName() const override { return "Label"; }
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    Color3 textColor() const { return textColor_; }
    void setTextColor(Color3 color) { textColor_ = color; }

    void draw(Renderer& renderer) override;

protected:
    Label() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    void typeset();

    std::string text_;
    Color3 textColor_;
    std::unique_ptr<FontFace> font_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
