#pragma once

#include "GameTypes.h"
#include "engine/render/sprite.h"

class SkillProgress;

// The egg beside the dragon that shows the skill's charge: a bar filling it, a
// glow that pulses with each charge and shines on while the skill is full.
class SkillEgg {
public:
    // On the cannon layer, where the dragon stands.
    void build(engine::Node* cannonLayer, BubbleDragonType dragon);

    // Without its bar the egg takes no charge.
    bool hasBar() const { return m_bar != nullptr; }
    // The bar glides to the charge.
    void showCharge(float charge);
    void pulse();
    void showFull();
    // The skill is used: the bar glides back to empty.
    void showEmpty();

    engine::Sprite* icon() const { return m_icon; }
    const SkillProgress* bar() const { return m_bar; }

private:
    void addGlow(float scale, engine::Action* action);

    // Children of the cannon layer, which outlives the egg.
    engine::Sprite* m_icon = nullptr;
    SkillProgress* m_bar = nullptr;
};
