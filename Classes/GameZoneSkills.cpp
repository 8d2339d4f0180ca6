// The board's side of the items and the dragons' skills: the fire bomb, the
// light bomb (also the green dragon's), the blue dragon's shake and the pink
// dragon's scratched bubbles.
#include <algorithm>
#include <cmath>

#include "GameZone.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "rules/board_hold.h"
#include "utils/Later.h"
#include "utils/Pictures.h"
#include "utils/Random.h"

namespace {

constexpr float kRadius = BoardGeometry::kRadius;
constexpr float kPitch = BoardGeometry::kRowPitch;
constexpr int kColumns = BoardGeometry::kColumns;

constexpr int kFireBombReach = 5;
constexpr int8_t kBlasted = 1;
constexpr int kBluePasses = 3;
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
    const engine::Vec2 at = centre({m_state.dockRow, m_state.dockCol});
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

    bombExplode(m_state.dockRow, m_state.dockCol, kFireBombReach);
    m_state.matched = rules::kGroupSize;
}

// Glass and dragons burst only once the whole reach is known: bursting them
// on the way would empty their cells and stop the blast short of what lies behind.
void GameZone::bombExplode(int row, int col, int level) {
    for (const BoardGeometry::CellIndex c : m_board.blastReach({row, col}, level)) {
        if (m_board.code(c.row, c.col) == rules::kGlass ||
            m_board.code(c.row, c.col) == rules::kTrappedDragon)
            punctureBubble(c.row, c.col);
        else
            m_state.marks[c.row][c.col] = kBlasted;
    }
}

// --- light bomb and the green dragon ---

void GameZone::useGreendragonSkill(int level) {
    m_state.skillLevel = level;
    m_state.skillActive = true;
    m_state.skillDrop = true;
    const engine::Vec2 at = centre({m_state.dockRow, m_state.dockCol});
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

    markFromSeedRow();
    const float reach = 2 * kRadius * static_cast<float>(level);
    const int seedRow = std::max(top() - 2, 0);
    for (int row = bottom(); row >= seedRow; --row) {
        const float above = rowY(row) - at.y;
        if (above > reach) break;
        if (above < -reach) continue;
        for (int col = 0; col < kColumns; ++col) {
            const engine::Vec2 c = m_geometry.centre(row, col);
            if (at.x - c.x > reach) continue;
            if (c.x - at.x > reach) break;
            if (m_board.code(row, col) != 0 && c.distance(at) <= reach) m_state.marks[row][col] = 0;
        }
    }
}

// Shared by the light bomb and the pink dragon: what was unmarked falls, then what that left hanging.
void GameZone::greendragonSkillEnd() {
    // Rows the descent has brought into range since the marking were never looked at: they stay.
    for (int row = std::max(top() - 3, 0); row < std::min(m_state.skillMarkedFrom, bottom() + 1); ++row)
        for (int col = 0; col < kColumns; ++col)
            if (m_board.code(row, col) != 0) m_state.marks[row][col] = rules::kHeld;
    dropCells(takeUnmarked());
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
    markFromSeedRow();
    const int seedRow = std::max(top() - 2, 0);
    int left = m_state.skillLevel * 3 + 1;
    for (int pass = 0; pass < kBluePasses && left > 0; ++pass)
        for (int row = bottom(); row >= seedRow && left > 0; --row)
            for (int col = 0; col < kColumns && left > 0; ++col) {
                int8_t& mark = m_state.marks[row][col];
                if (mark != rules::kHeld || randomInt() % 3 != 0) continue;
                lightUpPicked(row, col);
                mark = 0;
                --left;
            }
    dropCells(takeUnmarked());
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
    const float rowZeroY = rowY(0);
    if (p.y > rowZeroY) return count;
    const int first = static_cast<int>((rowZeroY - p.y) / kPitch);
    for (int row = first; row <= first + 1 && row < BoardGeometry::kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const engine::Vec2 c = m_geometry.centre(row, col);
            if (c.x - p.x > kRadius) break;
            if (p.x - c.x > kRadius) continue;
            // Only bubbles are picked: a stroke over empty cells wastes nothing.
            if (c.distance(p) > kRadius || m_board.code(row, col) == 0) continue;
            lightUpPicked(row, col);
            m_state.pinkSelection.push_back(cellIndex(row, col));
            return count + 1;
        }
    return count;
}

// The latest scratched bubbles drop; one that has fallen since it was picked costs nothing.
void GameZone::usePinkDragonSkill(int level) {
    if (m_state.pinkSelection.empty()) return;
    m_state.skillLevel = level;
    m_state.skillActive = true;
    m_state.skillDrop = true;
    markFromSeedRow();
    for (int left = level * 2 + 1; left > 0 && !m_state.pinkSelection.empty();
         m_state.pinkSelection.pop_back()) {
        const int index = m_state.pinkSelection.back();
        if (m_board.code(index / kColumns, index % kColumns) == 0) continue;
        m_state.marks[index / kColumns][index % kColumns] = 0;
        --left;
    }
    runAction(later(kLightBombEndDelay, [this] { greendragonSkillEnd(); }));
}

// --- shared ---

void GameZone::markFromSeedRow() {
    markHeld();
    m_state.skillMarkedFrom = std::max(top() - rules::kRowsSearchedAboveTop, 0);
}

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
