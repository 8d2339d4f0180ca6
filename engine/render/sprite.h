#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/renderer.h"
#include "engine/render/sprite_frame.h"

namespace engine {

class Texture;

// A node showing one picture (a frame of a loaded atlas or an image file)
// over its content rectangle, tinted by its colour at its displayed opacity.
// A picture that cannot be found is a log line and an empty sprite.
class Sprite : public Node {
public:
    // No picture: a holder for other nodes.
    static Sprite* create();
    static Sprite* createWithFrameName(const std::string& name);
    static Sprite* createWithFile(const std::string& path);
    // A loaded frame of that name, else an image file of that path.
    static Sprite* createWithPicture(const std::string& name);
    static Sprite* createWithFrame(SpriteFrame* frame);
    bool init();

    const char* typeName() const override { return "Sprite"; }
    // The frame name, or the file path for a picture from a file.
    std::string resourceName() const override;

    // Each switches the picture and sets the content size to it; when the
    // picture is missing it logs, answers false and leaves the sprite as it was.
    bool setFrameName(const std::string& name);
    bool setFile(const std::string& path);
    bool setPicture(const std::string& name);
    // Null takes the picture away and keeps the content size.
    void setFrame(SpriteFrame* frame);
    SpriteFrame* frame() const { return frame_.get(); }
    Texture* texture() const;

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    bool flippedX() const { return flippedX_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    // A picture of `count` rays (0: an ordinary picture) is drawn as only
    // its rays: see WedgeFan.
    int wedges() const { return wedges_; }
    void setWedges(int count) { wedges_ = count; }

    void draw(Renderer& renderer) override;

protected:
    Sprite() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    bool showFrame(SpriteFrame* frame);

    RefPtr<SpriteFrame> frame_;
    BlendMode blend_ = BlendMode::Normal;
    bool flippedX_ = false;
    int wedges_ = 0;
};

}  // namespace engine
