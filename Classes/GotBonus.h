#pragma once

#include "engine/core/weak_callback.h"
#include "engine/render/color_layer.h"

class FunnyNumber;

// The celebration over the game when a dragon is unlocked: a turning light,
// the dragon facing front and the unlock banner. A tap closes it, and only
// then is the caller called back.
class GotBonus : public engine::ColorLayer {
public:
    static constexpr int kGreenDragon = 35;
    static constexpr int kPinkDragon = 36;

    static GotBonus* create(int kind, FunnyNumber* coins, engine::WeakCallback<> closed, bool showUnlock);
    bool init(int kind, FunnyNumber* coins, engine::WeakCallback<> closed, bool showUnlock);
    const char* typeName() const override { return "GotBonus"; }

    void addSkillLine();
    void showUnlock();
    void showTapHint();
    void onExit() override;

    int kind() const { return m_kind; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    GotBonus() = default;

    void addLight();
    void addCentrepiece();
    void listen();

    engine::Vec2 m_origin;
    FunnyNumber* m_coins = nullptr;
    int m_kind = kGreenDragon;
    bool m_showUnlock = false;
    engine::WeakCallback<> m_closed;
    // Only a tap hands over to the caller, not the end of the whole scene.
    bool m_tapped = false;
};
