#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/renderer.h"

namespace engine {

class Sprite;
class SpriteFrame;

// Shows part of a sprite's picture: a rectangle growing from a midpoint, or a
// pie sweeping clockwise from 12 o'clock. The sprite is only read, never drawn
// or added as a child, so its picture can be switched while the bar shows it.
class ProgressBar : public Node {
public:
    enum class Type { Bar, Radial };

    // Null without a sprite.
    static ProgressBar* create(Sprite* sprite);
    ~ProgressBar() override;
    bool init(Sprite* sprite);

    const char* typeName() const override { return "ProgressBar"; }
    std::string resourceName() const override;
    void dumpFields(DumpWriter& out) const override;

    Sprite* sprite() const { return sprite_.get(); }
    // Also takes the sprite's size as the bar's.
    void setSprite(Sprite* sprite);
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    // In 0..1 of the content: where a bar grows from, or a pie's centre.
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 p);
    // Per axis, 0 keeps the full extent and 1 lets the percentage set it.
    Vec2 barChangeRate() const { return changeRate_; }
    void setBarChangeRate(Vec2 rate);
    float percentage() const { return percentage_; }
    void setPercentage(float percent);

    void draw(Renderer& renderer) override;

protected:
    ProgressBar();
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    void drawBar(Renderer& renderer, const SpriteFrame& frame);
    void drawRadial(Renderer& renderer, const SpriteFrame& frame);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
