#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Sprite;

// A widget showing one picture; its size is the picture's.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& picture = "");
    bool init(const std::string& picture);
    const char* typeName() const override { return "ImageView"; }
    std::string resourceName() const override;

    // A frame name of a loaded atlas, else an image file path.
    void loadTexture(const std::string& picture);

protected:
    ImageView() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    Sprite* sprite_ = nullptr;
};

}  // namespace engine
