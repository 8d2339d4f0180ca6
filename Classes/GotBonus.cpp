/*
 * Dims the game behind a celebration for one unlocked dragon and waits for a tap to go on. init
 * stores what it was given, builds the light, the dragon with its skill line and, if asked, the
 * banner, then installs the listener and queues the hint. A tap only sets m_tapped and removes the
 * layer; the caller is called from onExit, which checks that flag.
 */
#include "GotBonus.h"

#include <utility>

#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "utils/Sound.h"

GotBonus* GotBonus::create(int kind, FunnyNumber* coins, engine::WeakCallback<> closed, bool withBanner) {
    return engine::makeObject<GotBonus>(kind, coins, std::move(closed), withBanner);
}

bool GotBonus::init(int kind, FunnyNumber* coins, engine::WeakCallback<> closed, bool withBanner) {
    if (!engine::ColorLayer::init({20, 20, 20, 128})) return false;
    auto& director = engine::Director::instance();
    // The helpers called below read the size, m_origin, m_kind and m_showUnlock, so these must be
    // set before addLight and the rest run.
    setContentSize(director.visibleSize());
    m_origin = director.visibleOrigin();
    m_coins = coins;
    m_kind = kind;
    m_closed = std::move(closed);
    m_showUnlock = withBanner;
    addLight();
    playStoredSound("music/gameitem.mp3", true);
    addCentrepiece();
    if (m_showUnlock) showUnlock();
    listen();
    showTapHint();
    return true;
}

// It takes a tap from the start; the hint comes once the banner has had its moment.
void GotBonus::showTapHint() {
    const engine::Size size = contentSize();
    engine::Sprite* hint = engine::Sprite::createWithFrameName("caption_tap.png");
    hint->setPosition(m_origin + engine::Vec2(0.5f * size.width, 0.22f * size.height));
    hint->setOpacity(0);
    addChild(hint, 200);
    // With the banner the wait of 2 s matches its 1 s hold and 1 s fade, so the hint is fully
    // visible at 2.3 s; without it, at 0.8 s.
    hint->runAction(engine::Sequence::create(
        {engine::Delay::create(m_showUnlock ? 2.0f : 0.5f), engine::FadeIn::create(0.3f)}));
}

void GotBonus::addLight() {
    const engine::Size size = contentSize();
    engine::Sprite* light = engine::Sprite::createWithFrameName("rotatelight.png");
    light->setPosition(m_origin + engine::Vec2(0.5f * size.width, 0.6f * size.height));
    // A quarter turn each second, repeated without end: one full turn takes four seconds.
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    addChild(light);
}

void GotBonus::addCentrepiece() {
    // For another kind the dragon and its skill line are left out, but the layer still opens and a
    // tap still closes it, so the caller is called back all the same. Past this check, not green
    // means pink.
    if (m_kind != kGreenDragon && m_kind != kPinkDragon) {
        engine::log("GotBonus: nothing to show for kind %d", m_kind);
        return;
    }
    const engine::Size size = contentSize();
    auto* dragon =
        engine::Armature::create(m_kind == kGreenDragon ? "lvlong_zhengmian" : "honglong_zhengmian");
    dragon->setPosition(m_origin + engine::Vec2(0.5f * size.width, 0.6f * size.height));
    dragon->setScale(0.6f);
    dragon->animation().playByIndex(0);
    addChild(dragon);
    addSkillLine();
}

// What the new companion does, under it, for as long as the celebration shows.
void GotBonus::addSkillLine() {
    const engine::Size size = contentSize();
    engine::Sprite* line =
        engine::Sprite::createWithFrameName(m_kind == kGreenDragon ? "skill_green.png" : "skill_pink.png");
    line->setPosition(m_origin + engine::Vec2(0.5f * size.width, 0.31f * size.height));
    addChild(line, 200);
}

void GotBonus::showUnlock() {
    const engine::Size size = contentSize();
    engine::Sprite* banner = engine::Sprite::createWithFrameName("itemunlock.png");
    banner->setPosition(0.5f * size.width, 0.4f * size.height);
    addChild(banner, 200);
    // The banner removes itself after two seconds; a tap before that takes it away together with
    // the layer.
    banner->runAction(engine::Sequence::create(
        {engine::Delay::create(1), engine::FadeOut::create(1), engine::RemoveSelf::create()}));
}

void GotBonus::listen() {
    auto* listener = engine::TouchListener::create();
    listener->swallow = true;
    // Accepting the touch is what brings its end to onEnded; swallowing it keeps it from listeners
    // below.
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this](const engine::Touch&) {
        // Set before the removal, because leaving the scene runs onExit, which reads it.
        m_tapped = true;
        removeFromParent();
    };
    // Any tap goes on; a keyboard's press taps the middle.
    listener->modal = true;
    listener->focusables = [this]() -> std::vector<engine::Focusable> {
        const engine::Size size = contentSize();
        return {{nodeToWorld().applyRect({0, 0, size.width, size.height}), this}};
    };
    engine::Director::instance().events().addTouchListener(listener, this);
}

void GotBonus::onExit() {
    if (m_tapped) m_closed();
    engine::ColorLayer::onExit();
}
