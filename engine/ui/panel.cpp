/*
 * Sizes a widget and gives it an optional colour layer, made by the first setBackgroundColor call
 * and only recoloured after that. background_ is the sole record of whether a colour is set, and
 * the getter reads the colour back from the layer.
 */
#include "engine/ui/panel.h"

#include "engine/render/color_layer.h"

namespace engine {

Panel* Panel::create(Size size) { return makeObject<Panel>(size); }

bool Panel::init(Size size) {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    setContentSize(size);
    return true;
}

void Panel::setBackgroundColor(Color4 color) {
    Size s = contentSize();
    if (!background_) {
        background_ = ColorLayer::create(color, s.width, s.height);
        if (!background_) return;
        addChild(background_, -1);
        return;
    }
    background_->setColor({color.r, color.g, color.b});
    background_->setOpacity(color.a);
}

std::optional<Color4> Panel::backgroundColor() const {
    if (!background_) return std::nullopt;
    Color3 c = background_->color();
    return Color4{c.r, c.g, c.b, background_->opacity()};
}

void Panel::setContentSize(Size size) {
    Widget::setContentSize(size);
    // init sets the size before there is any layer to resize.
    if (background_) background_->setContentSize(size);
}

}  // namespace engine
