#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace engine {

// A rectangle of a texture, in pixels with the origin top-left.
class SpriteFrame : public Object {
public:
    // Null when the texture is null or the rect is not inside it.
    static SpriteFrame* create(Texture* texture, const Rect& rect, std::string name);
    // The whole picture of an image file, named by its path; null (logged) when missing.
    static SpriteFrame* createWithFile(const std::string& path);
    bool init(Texture* texture, const Rect& rect, std::string name);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    Size size() const { return rect_.size; }
    const std::string& name() const { return name_; }
    // The rect in fractions of the texture (v grows downwards).
    Rect uvRect() const { return uvOf(rect_); }
    // Any pixel rectangle of the texture in those fractions.
    Rect uvOf(const Rect& pixels) const;

protected:
    SpriteFrame() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
