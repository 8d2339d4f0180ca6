/*
 * Fills a node's content rectangle with one colour. The colour given at creation is split into the
 * node's colour and opacity, and draw reads both back, so later changes to either show on the next
 * draw.
 */
#include "engine/render/color_layer.h"

#include "engine/core/director.h"
#include "engine/render/quad_batch.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4 color) { return makeObject<ColorLayer>(color); }

ColorLayer* ColorLayer::create(Color4 color, float width, float height) {
    return makeObject<ColorLayer>(color, width, height);
}

bool ColorLayer::init(Color4 color) {
    Size visible = Director::instance().visibleSize();
    return init(color, visible.width, visible.height);
}

bool ColorLayer::init(Color4 color, float width, float height) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(Renderer& renderer) {
    Size size = contentSize();
    // With a null texture the quad is a plain fill, so an empty uv rectangle is enough.
    QuadBatch::drawQuad(renderer, nullptr, BlendMode::Normal, nodeToWorld(),
                        Rect(0, 0, size.width, size.height), Rect(), QuadBatch::tint(*this));
}

}  // namespace engine
