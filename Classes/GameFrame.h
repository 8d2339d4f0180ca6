#pragma once

#include <memory>
#include <optional>

#include "BoardEvents.h"
#include "BonusItemStand.h"
#include "ButtonTable.h"
#include "CannonQueue.h"
#include "DragonSkill.h"
#include "FrameHud.h"
#include "FrameSound.h"
#include "GameTypes.h"
#include "GuideActions.h"
#include "LevelEnding.h"
#include "LevelSession.h"
#include "TouchRegions.h"
#include "TutorialGuide.h"
#include "engine/core/weak_callback.h"
#include "engine/render/sprite.h"
#include "rules/board_geometry.h"
#include "rules/bubble_codes.h"

class ContactListener;
class FunnyNumber;
class GameZone;
class SkillProgress;
class b2World;
namespace engine {
class Armature;
struct Touch;
enum class Key;
}  // namespace engine

// One played level around the bubble board: the physics world the cut-off
// bubbles fall in, the board, the play area around it and the only touch, key
// and per-frame listeners of the game. Its parts do the rest: the cannon with
// its queue and aiming line, the end of the level, the tutorial, the dragon's
// skill, the bonus item and the heads-up display. Its own space is 720 x 1280,
// origin bottom-left.
class GameFrame : public engine::Sprite, public BoardEvents, private GuideActions {
public:
    using Slot = CannonQueue::Slot;
    // What a finger taps besides the board.
    enum class Button { Swap, BonusItem, Skill, Pause };

    static constexpr const char* kNodeName = "GameFrame";
    static constexpr float kWidth = rules::kFrameWidth;
    static constexpr float kHeight = 1280;

    static GameFrame* create();
    bool init();
    ~GameFrame() override;

    // False (logged) when the level cannot be read.
    bool initGameFrame(GameMode mode, int level, engine::WeakCallback<> owner, engine::WeakCallback<> restart,
                       engine::WeakCallback<> next, BubbleDragonType dragon, int bonusItem);

    void update(float dt) override;

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onKeyReleased(engine::Key key);

    void gamePause();
    // The start sequence; gameReady is the board's first callback.
    void gameReady() override;
    void gameReadyStep1();
    void gameReadyStep2();
    void gameStart() override;

    // The board's other reports.
    void chapterFinished() override { m_ending->chapterFinished(); }
    void outOfBubbles() override { m_ending->outOfBubbles(); }
    void checkTwoBallsColor() override;
    void getDragons() override;
    void setGameFlag() override { m_playing = false; }
    void setLevelOver() override { m_session.endLevel(); }
    void addScore(int points) override { m_session.addPoints(points); }
    bool isSoundOn() const override { return m_sound.isSoundOn(); }

    // The end of a level.
    void spurtBubbles() { m_ending->spurtBubbles(); }
    void checkUnlock() { m_ending->checkUnlock(); }
    void popWinDialog() { m_ending->popWinDialog(); }
    void popLoseDialog() { m_ending->popLoseDialog(); }
    void playOn() { m_ending->playOn(); }
    void playOnStart() { m_ending->playOnStart(); }

    // The tutorial steps; each runs on a tap in its guide box.
    void initGuide() { m_guide->initGuide(); }
    void onGuide() { m_guide->onGuide(); }
    void onGuide1() { m_guide->onGuide1(); }
    void onGuide2_1() { m_guide->onGuide2_1(); }
    void onGuide2_2() { m_guide->onGuide2_2(); }
    void onGuide3() { m_guide->onGuide3(); }
    void onGuide4() { m_guide->onGuide4(); }

    // The bonus item and the dragon's skill; a charge is sent by the board.
    void useColorBall() override { m_cannonQueue.loadColourBall(); }
    void useBomb() { m_cannonQueue.loadSpecial(rules::kFireBomb); }
    void playUseGameItemSound();
    void addSkillProgress() override { m_skill.addSkillProgress(); }
    void useDragonSkill() override { m_skill.useDragonSkill(); }
    void bluedragonResumeAnimation() { m_skill.bluedragonResumeAnimation(); }
    // Ends the pink dragon's skill on the scratched bubbles.
    void pinkdragonScratch() { m_skill.pinkdragonScratch(); }

    // Turns the cannon towards a point of the frame; at once when duration is (nearly) 0.
    void adjustBatteryDirection(engine::Vec2 point, float duration);
    // A bubble of a colour still on the board, or of the given code, in the
    // slot; a bubble the slot still held is removed.
    engine::Sprite* createBubble(Slot slot, engine::Vec2 position);
    engine::Sprite* createBubble(Slot slot, engine::Vec2 position, int code);
    void bubbleExchange(float duration);

    void initAimingLine();
    void showAimingLine();
    void hideAimingLine();
    void updateAimingLine();
    // 450 units, or 1600 after the aiming-line item.
    void setLineLength(float length) { m_cannonQueue.setLineLength(length); }

    // --- read by the driver and the tests ---
    int level() const { return m_level; }
    BubbleDragonType dragon() const { return m_dragon; }
    int bonusItem() const { return m_session.bonusItem(); }
    bool isPlaying() const { return m_playing; }
    bool isPopupOpen() const { return m_popupOpen; }
    bool isLevelOver() const { return m_session.isLevelOver(); }
    bool isPinkScratch() const { return m_skill.isPinkScratch(); }
    bool isSkillFull() const { return m_skill.isSkillFull(); }
    int ballsLeft() const { return m_session.ballsLeft(); }
    int bonusBalls() const { return m_session.bonusBalls(); }
    int score() const { return m_session.score(); }
    const LevelSession& session() const { return m_session; }
    float cannonTurn() const { return m_cannonQueue.aim().turn(); }
    float aimAngle() const { return m_cannonQueue.aim().angle(); }
    engine::Vec2 aimDirection() const { return m_cannonQueue.aim().direction(); }
    // Where shots start, in the frame's space (the cannon layer slides in before play).
    engine::Vec2 frameShotOrigin() const { return m_cannonQueue.frameShotOrigin(); }
    // In the cannon layer's space, which lies on the frame's once play starts.
    engine::Vec2 shotOrigin() const { return m_cannonQueue.shotOrigin(); }
    engine::Vec2 nextPosition() const { return m_cannonQueue.nextPosition(); }
    engine::Sprite* bubble(Slot slot) const { return m_cannonQueue.bubble(slot); }
    // The centre of a button in the visible area; none while it is not on the frame.
    std::optional<engine::Vec2> buttonCentre(Button button) const;
    bool isLineShown() const { return m_cannonQueue.isLineShown(); }
    float lineLength() const { return m_cannonQueue.lineLength(); }
    const AimingLine& aimingLine() const { return m_cannonQueue.aimingLine(); }
    GameZone* board() const { return m_board; }
    engine::Sprite* redAlertSprite() const { return m_redAlert; }
    b2World* world() const { return m_world.get(); }
    const FunnyNumber* scoreNumber() const { return m_hud.scoreNumber(); }
    const FunnyNumber* rescuedNumber() const { return m_hud.rescuedNumber(); }
    const FunnyNumber* onBoardNumber() const { return m_hud.onBoardNumber(); }
    const SkillProgress* skillBar() const { return m_skill.bar(); }
    // The guide layer of the step waiting for its tap, or null.
    const GuideLayer* guideLayer() const { return m_guide ? m_guide->guideLayer() : nullptr; }

protected:
    GameFrame();
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    void storeParameters(GameMode mode, int level, engine::WeakCallback<> owner,
                         engine::WeakCallback<> restart, engine::WeakCallback<> next, BubbleDragonType dragon,
                         int bonusItem);
    void createWorld();
    void addSideFrames();
    bool addBoard();
    void addTopBar();
    void addBottom();
    void addCans();
    void addAlertLine();
    static engine::Size visibleInFrame();
    void addGround();
    void addShadows();
    void addListeners();
    void addSkipButton();
    void addRedAlert();
    void registerWithBoard();

    bool canPause() const;
    void showPausePopup();
    // Touch routing: the places of play as two tables, for touch-down and release.
    void addTouchRegions();
    TouchRegions::Point touchPoint(const engine::Touch& touch) const;

    // What the tutorial does to the level.
    void stopPlay() override;
    void takeAwayBonusItem() override { m_bonusItem.takeAway(); }
    void chargeSkillTo(float charge) override { m_skill.chargeSkillTo(charge); }

    // Parameters.
    GameMode m_mode = Mode_Survival;
    int m_level = 1;
    BubbleDragonType m_dragon = Dragon_Blue;
    engine::WeakCallback<> m_ownerCallback;
    engine::WeakCallback<> m_restartCallback;
    engine::WeakCallback<> m_nextCallback;

    // The world outlives the listener it calls and every body in it.
    std::unique_ptr<b2World> m_world;
    engine::RefPtr<ContactListener> m_contactListener;
    GameZone* m_board = nullptr;

    // Flags.
    bool m_playing = false;
    bool m_popupOpen = false;
    FrameSound m_sound;

    LevelSession m_session;
    float m_boardScale = 1;

    CannonQueue m_cannonQueue;
    BonusItemStand m_bonusItem;
    DragonSkill m_skill;

    // Display nodes, all children (or deeper) of the frame.
    engine::Node* m_cansFront = nullptr;
    engine::Node* m_cansBack = nullptr;
    engine::Node* m_cannonLayer = nullptr;
    engine::Sprite* m_pauseButton = nullptr;
    engine::Armature* m_skipButton = nullptr;
    // Pause and skip, which answer before the touches of play.
    ButtonTable m_buttons{ButtonTable::Release::Pressed};
    TouchRegions m_touchDown;
    TouchRegions m_touchUp;
    engine::Sprite* m_redAlert = nullptr;
    FrameHud m_hud;

    // Built once the board and the display are.
    std::optional<LevelEnding> m_ending;
    std::optional<TutorialGuide> m_guide;
};
