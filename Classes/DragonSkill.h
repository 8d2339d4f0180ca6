#pragma once

#include "GameTypes.h"
#include "SkillEgg.h"
#include "engine/core/geometry.h"

class CannonQueue;
class FrameSound;
class GameZone;
class LevelSession;
namespace engine {
class Armature;
class Node;
}  // namespace engine

// The companion dragon beside the cannon and its skill: the egg that charges
// with the bursts, and the skill a tap on the full egg fires (the blue dragon's
// blast, the green one's light bomb, the pink one's scratch across the board).
class DragonSkill {
public:
    // The level every dragon skill is used at.
    static constexpr int kSkillLevel = 2;
    // Where a tap uses the skill, in the cannon layer.
    static constexpr engine::Rect kSkillArea{0, 280, 160, 220};

    // The egg on the cannon layer; the frame gets the pink dragon's shade and hand.
    void build(engine::Node& frame, engine::Node& cannonLayer, GameZone& board, CannonQueue& cannon,
               LevelSession& session, const FrameSound& sound, BubbleDragonType dragon);
    // The dragon beside the swap holder.
    void addDragon(engine::Vec2 holder);

    // One charge of the skill, sent by the board.
    void addSkillProgress();
    // The bar glides to the charge.
    void chargeSkillTo(float charge);
    void useDragonSkill();
    void bluedragonResumeAnimation();
    // Ends the pink dragon's skill on the scratched bubbles.
    void pinkdragonScratch();

    // While the pink dragon's skill waits for the player to pick bubbles, touches pick them.
    bool isPinkScratch() const { return m_pinkScratch; }
    void scratchBegan(engine::Vec2 location);
    void scratchMoved(engine::Vec2 location);
    void scratchEnded(engine::Vec2 location);

    bool isSkillFull() const { return m_skillFull; }
    const SkillProgress* bar() const { return m_skillEgg.bar(); }

private:
    void useBlueSkill();
    void useGreenSkill();
    void usePinkSkill();

    engine::Node* m_frame = nullptr;
    engine::Node* m_layer = nullptr;
    GameZone* m_board = nullptr;
    CannonQueue* m_cannon = nullptr;
    LevelSession* m_session = nullptr;
    const FrameSound* m_sound = nullptr;
    BubbleDragonType m_dragon = Dragon_Blue;

    SkillEgg m_skillEgg;
    // A child of the cannon layer.
    engine::Armature* m_dragonAnimation = nullptr;
    bool m_pinkScratch = false;
    bool m_skillFull = false;
};
