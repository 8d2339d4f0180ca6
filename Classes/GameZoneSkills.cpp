// The board's side of the items and the dragons' skills: the fire bomb, the
// light bomb (also the green dragon's), the blue dragon's shake and the pink
// dragon's scratched bubbles.
#include <algorithm>
#include <cmath>

#include "GameZone.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "utils/Later.h"
#include "utils/Pictures.h"
#include "utils/Random.h"

namespace {

constexpr float kRadius = BoardGeometry::kRadius;
constexpr int kColumns = BoardGeometry::kColumns;

constexpr int kFireBombReach = 5;
constexpr float kPickedScale = 1.5f;
constexpr float kFingerLightScale = 0.4444f;
constexpr float kLightBombEndDelay = 0.2f;

// A turn about the board's upright axis, seen from the front: only its width changes.
engine::TimedAction* turnAboutUpright(float duration, float degrees, float baseX, float baseY) {
    return engine::ScaleTo::create(duration, baseX * std::cos(degrees * 3.14159265f / 180), baseY);
}

}  // namespace

// --- fire bomb ---

void GameZone::useFireBomb() {
    const engine::Vec2 at = centre(dock());
    engine::Armature* blast = addAnimation(this, "firebombing", 0, at);
    blast->setScale(1.5f);
    blast->runAction(engine::Sequence::create({engine::Delay::create(1), engine::RemoveSelf::create()}));
    playSound("music/bomb.mp3");

    const float sx = scaleX(), sy = scaleY();
    float angle = 0;
    std::vector<engine::TimedAction*> wobble;
    for (float turn : {2.5f, -5.0f, 3.75f, -2.5f, 1.25f}) {
        angle += turn;
        wobble.push_back(turnAboutUpright(0.05f, angle, sx, sy));
    }
    runAction(engine::Sequence::create(wobble));

    bombExplode(dock().row, dock().col, kFireBombReach);
    m_state.matched = rules::kGroupSize;
}

// Glass and dragons burst only once the whole reach is known: bursting them
// on the way would empty their cells and stop the blast short of what lies behind.
void GameZone::bombExplode(int row, int col, int level) {
    rules::ShotOutcome passed;
    for (const BoardGeometry::CellIndex c : m_board.blast(m_state.flight, {row, col}, level, passed))
        m_state.marks.blasted(c);
    playPassing(passed);
}

// --- light bomb and the green dragon ---

void GameZone::useGreendragonSkill(int level) {
    m_state.skillLevel = level;
    m_state.skillActive = true;
    m_state.skillDrop = true;
    const engine::Vec2 at = centre(dock());
    if (m_flyingNode)
        m_flyingNode->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create()}));
    addAnimation(this, "lightbombeffect", 0, at)
        ->runAction(engine::Sequence::create({engine::Delay::create(kLightBombEndDelay),
                                              engine::Callback::create([this] { greendragonSkillEnd(); }),
                                              engine::Delay::create(1.5f), engine::RemoveSelf::create()}));
    playSound("music/lbomb.mp3");

    const float sx = scaleX(), sy = scaleY();
    runAction(engine::Sequence::create(
        {engine::Delay::create(0.2f), engine::ScaleTo::create(0.2f, sx * 0.98f, sy),
         engine::ScaleTo::create(0.2f, sx * 1.01f, sy), engine::ScaleTo::create(0.2f, sx, sy)}));

    m_state.marks.markHeld(m_board);
    m_state.marks.releaseNear(m_board, dock(), level);
}

// Shared by the light bomb and the pink dragon: what was unmarked falls, then what that left hanging.
void GameZone::greendragonSkillEnd() {
    m_state.marks.holdRowsSinceMarking(m_board);
    dropCells(m_state.marks.takeUnheld(m_board));
    markConnectedBubbles();
    m_state.skillActive = false;
    m_state.skillDrop = false;
}

// --- blue dragon ---

void GameZone::useBluedragonSkill(int level) {
    m_state.skillLevel = level;
    m_state.skillActive = true;
    runAction(engine::Sequence::create(
        {engine::Delay::create(1.0f / 6), engine::MoveBy::create(0.05f, {0, -30}),
         engine::MoveBy::create(0.07f, {0, 40}), engine::MoveBy::create(0.05f, {0, -20}),
         engine::MoveBy::create(0.05f, {0, 15}), engine::MoveBy::create(0.05f, {0, -5}),
         engine::Callback::create([this] { bluedragonSkillEnd(); })}));
}

// Picks connected bubbles at random, one chance in three each, in up to three sweeps.
void GameZone::bluedragonSkillEnd() {
    m_state.marks.markHeld(m_board);
    const int count = m_state.skillLevel * 3 + 1;
    for (const BoardGeometry::CellIndex c :
         m_state.marks.pickHeld(m_board, count, [] { return randomInt() % 3 == 0; }))
        lightUpPicked(c.row, c.col);
    dropCells(m_state.marks.takeUnheld(m_board));
    markConnectedBubbles();
    m_state.skillActive = false;
}

// --- pink dragon ---

void GameZone::usePinkDragonSkillBegin() { m_state.pinkSelection.clear(); }

int GameZone::getIndexOfTouchedBubble(engine::Vec2 worldPoint) {
    const int count = static_cast<int>(m_state.pinkSelection.size());
    const engine::Vec2 p = convertToNodeSpace(worldPoint);
    if (count >= m_state.skillLevel * 2 + 1) return count;
    for (int index : m_state.pinkSelection)
        if (m_geometry.centre(index / kColumns, index % kColumns).distance(p) <= kRadius) return count;
    // Only bubbles are picked: a stroke over empty cells wastes nothing.
    const BoardGeometry::CellIndex picked = m_board.bubbleUnder(BoardGeometry::point(p));
    if (picked.row < 0) return count;
    lightUpPicked(picked.row, picked.col);
    m_state.pinkSelection.push_back(cellIndex(picked.row, picked.col));
    return count + 1;
}

// The latest scratched bubbles drop; one that has fallen since it was picked costs nothing.
void GameZone::usePinkDragonSkill(int level) {
    if (m_state.pinkSelection.empty()) return;
    m_state.skillLevel = level;
    m_state.skillActive = true;
    m_state.skillDrop = true;
    m_state.marks.markHeld(m_board);
    for (int left = level * 2 + 1; left > 0 && !m_state.pinkSelection.empty();
         m_state.pinkSelection.pop_back()) {
        const int index = m_state.pinkSelection.back();
        if (m_board.code(index / kColumns, index % kColumns) == 0) continue;
        m_state.marks.release({index / kColumns, index % kColumns});
        --left;
    }
    runAction(later(kLightBombEndDelay, [this] { greendragonSkillEnd(); }));
}

// --- shared ---

void GameZone::lightUpPicked(int row, int col) {
    engine::Node* node = m_nodes[row][col];
    if (!node) return;
    auto* light = engine::Sprite::createWithFrameName("fingerlight.png");
    const engine::Size size = node->contentSize();
    light->setPosition(size.width / 2, size.height / 2);
    light->setScale(kFingerLightScale);
    node->addChild(light);
    node->setScale(kPickedScale);
}
