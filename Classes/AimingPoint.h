#pragma once

#include <string>

#include "engine/render/sprite.h"

// One dot of the dotted aiming line; it remembers how far along the line it sits.
class AimingPoint : public engine::Sprite {
public:
    static AimingPoint* create();
    // The factories below answer null (logged) when the picture is missing.
    static AimingPoint* create(const std::string& file);
    static AimingPoint* createWithSpriteFrameName(const std::string& name);
    static AimingPoint* createWithSpriteFrame(engine::SpriteFrame* frame);

    const char* typeName() const override { return "AimingPoint"; }
    void dumpFields(engine::DumpWriter& out) const override;

    // Along the line from the cannon, in design units; the aiming line moves it.
    float distance = 0;

protected:
    AimingPoint() = default;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
};
