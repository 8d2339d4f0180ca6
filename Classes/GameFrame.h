#pragma once

#include <memory>
#include <optional>

#include "AimingLine.h"
#include "BoardEvents.h"
#include "ButtonTable.h"
#include "CannonAim.h"
#include "FrameHud.h"
#include "GameTypes.h"
#include "LevelSession.h"
#include "QueueColours.h"
#include "SkillEgg.h"
#include "TouchRegions.h"
#include "engine/core/weak_callback.h"
#include "engine/render/sprite.h"
#include "rules/board_geometry.h"

class ContactListener;
class FunnyNumber;
class GameZone;
class GuideLayer;
class SkillProgress;
class b2World;
namespace engine {
class Armature;
class TimedAction;
struct Touch;
enum class Key;
}  // namespace engine

// One played level around the bubble board: the physics world the cut-off
// bubbles fall in, the board, the heads-up display, the cannon with its queue
// and aiming line, and the only touch, key and per-frame listeners of the
// game. Its own space is 720 x 1280, origin bottom-left.
class GameFrame : public engine::Sprite, public BoardEvents {
public:
    // The two queued bubbles.
    enum class Slot { Current, Next };
    // What a finger taps besides the board.
    enum class Button { Swap, BonusItem, Skill, Pause };

    static constexpr const char* kNodeName = "GameFrame";
    static constexpr float kWidth = rules::kFrameWidth;
    static constexpr float kHeight = 1280;
    // The level every dragon skill is used at.
    static constexpr int kSkillLevel = 2;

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
    void gameStart();

    // The board's other reports.
    void chapterFinished() override;
    void outOfBubbles() override;
    void checkTwoBallsColor() override;
    void getDragons() override;
    void setGameFlag() override { m_playing = false; }
    void setLevelOver() override { m_session.endLevel(); }
    void addScore(int points) override { m_session.addPoints(points); }
    bool isSoundOn() const override { return m_soundOn; }

    void initGuide();
    // One charge of the dragon's skill, sent by the board.
    void addSkillProgress() override;
    void useDragonSkill();
    void playUseGameItemSound();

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
    void setLineLength(float length) { m_lineLength = length; }

    // --- read by the driver and the tests ---
    int level() const { return m_level; }
    BubbleDragonType dragon() const { return m_dragon; }
    int bonusItem() const { return m_session.bonusItem(); }
    bool isPlaying() const { return m_playing; }
    bool isPopupOpen() const { return m_popupOpen; }
    bool isLevelOver() const { return m_session.isLevelOver(); }
    bool isPinkScratch() const { return m_pinkScratch; }
    bool isSkillFull() const { return m_skillFull; }
    int ballsLeft() const { return m_session.ballsLeft(); }
    int bonusBalls() const { return m_session.bonusBalls(); }
    int score() const { return m_session.score(); }
    const LevelSession& session() const { return m_session; }
    float cannonTurn() const { return m_aim.turn(); }
    float aimAngle() const { return m_aim.angle(); }
    engine::Vec2 aimDirection() const { return m_aim.direction(); }
    // Where shots start, in the frame's space (the cannon layer slides in before play).
    engine::Vec2 frameShotOrigin() const;
    // In the cannon layer's space, which lies on the frame's once play starts.
    engine::Vec2 shotOrigin() const { return m_shotOrigin; }
    engine::Vec2 nextPosition() const { return m_nextPosition; }
    engine::Sprite* bubble(Slot slot) const;
    // The centre of a button in the visible area; none while it is not on the frame.
    std::optional<engine::Vec2> buttonCentre(Button button) const;
    bool isLineShown() const { return m_lineShown; }
    float lineLength() const { return m_lineLength; }
    const AimingLine& aimingLine() const { return m_aimingLine; }
    GameZone* board() const { return m_board; }
    engine::Sprite* redAlertSprite() const { return m_redAlert; }
    b2World* world() const { return m_world.get(); }
    const FunnyNumber* scoreNumber() const { return m_hud.scoreNumber(); }
    const FunnyNumber* rescuedNumber() const { return m_hud.rescuedNumber(); }
    const FunnyNumber* onBoardNumber() const { return m_hud.onBoardNumber(); }
    const SkillProgress* skillBar() const { return m_skillEgg.bar(); }

protected:
    GameFrame();
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    void storeParameters(GameMode mode, int level, engine::WeakCallback<> owner,
                         engine::WeakCallback<> restart, engine::WeakCallback<> next, BubbleDragonType dragon,
                         int bonusItem);
    void startMusicAndReadSound();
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
    void addBonusItem();
    void addCannon(float barHeight);
    void addSwapArea();
    void addDragon();
    void addFirstQueue();
    void addListeners();
    void addSkipButton();
    void addRedAlert();
    void registerWithBoard();

    bool canPause() const;
    // Touch routing: the places of play as two tables, for touch-down and release.
    void addTouchRegions();
    TouchRegions::Point touchPoint(const engine::Touch& touch) const;
    bool onSwapArea(engine::Vec2 layerPoint) const;
    bool onBonusItem(engine::Vec2 layerPoint) const;
    void aimBegan(engine::Vec2 framePoint);
    void aimEnded(engine::Vec2 framePoint, engine::Vec2 layerPoint);
    void shoot();

    QueueColours coloursOnBoard() const;
    // A queued bubble whose colour has gone from the board.
    bool needsRecolour(const engine::Sprite* bubble) const;
    engine::RefPtr<engine::Sprite>& slot(Slot which);
    void moveIntoSlot(engine::Sprite* bubble, engine::Vec2 position, float scale, float duration);
    void turnSwapHolder(float duration);
    void playSound(const char* path) const;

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
    bool m_soundOn = true;
    bool m_musicOn = true;
    bool m_aiming = false;
    bool m_rotating = false;
    bool m_swapPressed = false;
    bool m_pinkScratch = false;
    bool m_lineShown = false;
    bool m_skillFull = false;

    LevelSession m_session;
    float m_boardScale = 1;

    // Cannon and queue.
    CannonAim m_aim;
    engine::Vec2 m_shotOrigin;
    engine::Vec2 m_nextPosition;
    engine::RefPtr<engine::Sprite> m_current;
    engine::RefPtr<engine::Sprite> m_next;
    AimingLine m_aimingLine;
    float m_lineLength = 450;
    // Where a tap uses the dragon's skill, in the cannon layer.
    const engine::Rect m_skillArea{0, 280, 160, 220};

    // Display nodes, all children (or deeper) of the frame.
    engine::Node* m_cansFront = nullptr;
    engine::Node* m_cansBack = nullptr;
    engine::Node* m_cannonLayer = nullptr;
    engine::Sprite* m_cannon = nullptr;
    engine::Sprite* m_barrel = nullptr;
    engine::Armature* m_cannonLight = nullptr;
    engine::Sprite* m_swapButton = nullptr;
    engine::Sprite* m_swapHolder = nullptr;
    engine::Sprite* m_bonusItemPicture = nullptr;
    engine::Armature* m_dragonAnimation = nullptr;
    SkillEgg m_skillEgg;
    engine::Sprite* m_pauseButton = nullptr;
    engine::Armature* m_skipButton = nullptr;
    // Pause and skip, which answer before the touches of play.
    ButtonTable m_buttons{ButtonTable::Release::Pressed};
    TouchRegions m_touchDown;
    TouchRegions m_touchUp;
    engine::Sprite* m_redAlert = nullptr;
    FrameHud m_hud;

    // --- the end of a level (GameFrameEnding.cpp) ---
public:
    void spurtBubbles();
    void checkUnlock();
    void popWinDialog();
    void popLoseDialog();
    void playOn();
    void playOnStart();
    // The popup of gamePause, which has paused the director.
    void showPausePopup();
    // The hidden coin total that the popups spend from.
    FunnyNumber* coinNumber() const { return m_hud.coinNumber(); }

private:
    void turnCannonAtRandom();
    void fireBonusBall();
    // The celebration of a dragon unlocked on its level's first clear; false when none is due.
    bool unlockDragon();
    void askForRating();
    // Puts a popup or screen on the frame's parent, over the game.
    void showOverGame(engine::Node* node, int z);

    // --- the bonus item and the dragon's skill (GameFrameSkills.cpp), the tutorial guides
    // (GameFrameGuides.cpp) ---
public:
    void useColorBall();
    void useBomb();
    void bluedragonResumeAnimation();
    // Ends the pink dragon's skill on the scratched bubbles.
    void pinkdragonScratch();
    // The tutorial steps; each runs on a tap in its guide box.
    void onGuide();
    void onGuide1();
    void onGuide2_1();
    void onGuide2_2();
    void onGuide3();
    void onGuide4();
    // The guide layer of the step waiting for its tap, or null.
    const GuideLayer* guideLayer() const { return m_guideLayer.get(); }

private:
    void spendBonusItem();
    // bonus item := 0; its picture slides off towards the cannon.
    void takeAwayBonusItem();
    // An animated special bubble takes the cannon's place.
    void loadSpecialBubble(int code);
    // The bar glides to the charge.
    void chargeSkillTo(float charge);
    void useBlueSkill();
    void useGreenSkill();
    void usePinkSkill();
    void scratchBegan(engine::Vec2 location);
    void scratchMoved(engine::Vec2 location);
    void scratchEnded(engine::Vec2 location);
    void stopPlayForGuide();
    void aimForGuide(engine::Vec2 target);
    engine::TimedAction* playThenStop(float seconds);
    void addGuideStep(engine::Vec2 target, engine::Vec2 handOffset, engine::TimedAction* beforeHand,
                      const char* caption, void (GameFrame::*next)());
    void guidedShot();

    engine::WeakRef<GuideLayer> m_guideLayer;
};
