/*
 * Keeps a row of dots creeping along the aiming ray and shows those before the first obstacle.
 * init builds them transparent, fadeIn and fadeOut change their opacity, and advance moves them
 * once a frame, asking the board about each position to find the cut. A dot's distance is what
 * lasts between frames; its position, scale and visibility are worked out from it anew.
 */
#include "AimingLine.h"

#include <algorithm>
#include <string>

#include "AimingPoint.h"
#include "GameZone.h"
#include "engine/core/actions.h"
#include "utils/Numbered.h"
#include "utils/Random.h"

namespace {

constexpr int kDotZ = -7;
constexpr float kSpacing = 50;
constexpr float kCreep = 0.5f;  // units a frame
// Equal to kDots * kSpacing (32 * 50), so a dot that starts again keeps the even 50-unit gap.
constexpr float kWrap = 1600;   // a dot that reaches this starts again at the cannon
constexpr int kColours = rules::kColorCount;

std::string dotPicture(int colour) { return numbered("aiming%02d.png", colour); }

}  // namespace

void AimingLine::init(engine::Node* parent, int colour, engine::Vec2 origin) {
    m_colour = colour;
    m_dots.clear();
    for (int i = 0; i < kDots; ++i) {
        AimingPoint* dot = AimingPoint::createWithSpriteFrameName(dotPicture(colour));
        if (!dot) continue;
        dot->distance = kSpacing * static_cast<float>(i);
        dot->setPosition(origin + engine::Vec2(0, dot->distance));
        dot->setOpacity(0);
        parent->addChild(dot, kDotZ);
        m_dots.emplace_back(dot);
    }
}

void AimingLine::takeColour(int code) {
    if (code == m_colour) return;
    // m_colour keeps the colour drawn, not the special code.
    m_colour = code > kColours ? randomInt() % kColours + 1 : code;
    paint();
}

void AimingLine::paint() {
    const std::string picture = dotPicture(m_colour);
    for (const auto& dot : m_dots) dot->setFrameName(picture);
}

void AimingLine::fadeIn() {
    for (const auto& dot : m_dots) {
        dot->stopAllActions();
        dot->runAction(engine::FadeIn::create(0.05f));
    }
}

void AimingLine::fadeOut() {
    for (const auto& dot : m_dots) {
        dot->stopAllActions();
        dot->runAction(engine::FadeOut::create(1));
    }
}

void AimingLine::advance(GameZone& board, engine::Vec2 origin, engine::Vec2 direction, float length) {
    float cut = length;
    // The board is a child of the dots' parent: one transform each way serves every dot.
    const engine::Affine toParent = board.nodeToParent();
    const engine::Affine toBoard = toParent.inverse();
    for (const auto& dot : m_dots) {
        dot->distance += kCreep;
        if (dot->distance >= kWrap) dot->distance = 0;
        engine::Vec2 point = toBoard.apply(origin + direction * dot->distance);
        bool free = board.changeAimingVec(point);
        if (!free && dot->distance < cut) cut = dot->distance;
        dot->setPosition(toParent.apply(point));
    }
    // A second pass, because cut is final only after every dot has been tested; wrapped dots are
    // not in order of distance.
    for (const auto& dot : m_dots) {
        // Shrinks by a tenth per 100 units: 0.8 at 200, and 0.5 from 500 on.
        dot->setScale(std::max(1 - dot->distance / 100 * 0.1f, 0.5f));
        dot->setVisible(cut > dot->distance);
    }
}
