/*
 * Shows the dragon's skill charge as an egg picture with a bar inside it and a glow behind it.
 * build comes first: pulse, showFull and showEmpty use the icon without a check, while the bar is
 * tested because its creation can fail. The passing glow and the lasting one share a tag, by which
 * showFull and showEmpty take a glow away.
 */
#include "SkillEgg.h"

#include "SkillProgress.h"
#include "engine/core/actions.h"
#include "utils/Pictures.h"

namespace {

constexpr int kChargeFrames = 5;
constexpr int kEmptyFrames = 10;
constexpr int kGlowTag = 1;
constexpr const char* kGlowPicture = "map/buylife_light.png";

}  // namespace

void SkillEgg::build(engine::Node* cannonLayer, BubbleDragonType dragon) {
    const engine::Vec2 position = dragon == Dragon_Blue    ? engine::Vec2(62, 330)
                                  : dragon == Dragon_Green ? engine::Vec2(62, 328)
                                                           : engine::Vec2(62, 340);
    m_icon = addPicture(cannonLayer, "dragon_dan1.png", position, 10);
    m_icon->setScale(0.6f);
    m_bar = SkillProgress::create(engine::Sprite::createWithFrameName("dragon_dan2.png"));
    if (!m_bar) return;
    m_bar->setType(engine::ProgressBar::Type::Bar);
    // Only the height changes with the percentage, and the midpoint at the bottom makes the bar
    // fill upwards.
    m_bar->setBarChangeRate({0, 1});
    m_bar->setMidpoint({0, 0});
    m_bar->setPercentage(0);
    m_bar->setAnchorPoint({0.5f, 0.5f});
    const engine::Size icon = m_icon->contentSize();
    m_bar->setPosition(icon.width / 2, icon.height / 2);
    m_bar->setScale(0.97f);
    m_icon->addChild(m_bar, 12);
}

void SkillEgg::showCharge(float charge) {
    if (m_bar) m_bar->setPercentageDuration(charge, kChargeFrames);
}

void SkillEgg::pulse() {
    // The glow fades out and in within 0.4 s and then removes itself.
    addGlow(0.45f, engine::Sequence::create({engine::FadeOut::create(0.2f), engine::FadeIn::create(0.2f),
                                             engine::RemoveSelf::create()}));
}

void SkillEgg::showFull() {
    if (m_bar) m_bar->sprite()->setFrameName("dragon_dan3.png");
    // A pulse still running would otherwise overlap the lasting glow.
    m_icon->removeChildByTag(kGlowTag);
    addGlow(0.6f, engine::RepeatForever::create(engine::Sequence::create(
                      {engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
}

void SkillEgg::showEmpty() {
    if (m_bar) {
        m_bar->setPercentageDuration(0, kEmptyFrames);
        m_bar->sprite()->setFrameName("dragon_dan2.png");
    }
    m_icon->removeChildByTag(kGlowTag);
}

void SkillEgg::addGlow(float scale, engine::Action* action) {
    engine::Sprite* glow = engine::Sprite::createWithFile(kGlowPicture);
    const engine::Size size = m_icon->contentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setScale(scale);
    m_icon->addChild(glow, -1, kGlowTag);
    glow->runAction(action);
}
