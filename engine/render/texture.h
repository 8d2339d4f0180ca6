#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/core/renderer.h"

namespace engine {

// A picture in the renderer's hands. Made through the Director's renderer when
// one is set; without one it only has a size.
class Texture : public Object {
public:
    // rgba: straight RGBA8, rows top to bottom. Null when the size is not positive.
    static Texture* create(int width, int height, const uint8_t* rgba, std::string path);
    bool init(int width, int height, const uint8_t* rgba, std::string path);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const TextureHandle* handle() const { return handle_.get(); }
    // The name it was loaded under ("" for made-up pictures such as text).
    const std::string& path() const { return path_; }

protected:
    Texture() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    std::unique_ptr<TextureHandle> handle_;
};

}  // namespace engine
