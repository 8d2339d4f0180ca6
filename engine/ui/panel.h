#pragma once

#include <optional>

#include "engine/ui/widget.h"

namespace engine {

class ColorLayer;

// A rectangle that, when touch is enabled, swallows the touches inside it
// (a modal blocker); optionally filled with a colour.
class Panel : public Widget {
public:
    static Panel* create(Size size);
    bool init(Size size);
    const char* typeName() const override { return "Panel"; }

    void setBackgroundColor(Color4 color);
    std::optional<Color4> backgroundColor() const;
    void setContentSize(Size size) override;

protected:
    Panel() = default;
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    ColorLayer* background_ = nullptr;
};

}  // namespace engine
