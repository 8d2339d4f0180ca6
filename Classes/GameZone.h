#pragma once

#include <array>
#include <optional>
#include <vector>

#include "BoardEvents.h"
#include "BoardGeometry.h"
#include "BoardScore.h"
#include "BoardState.h"
#include "GameTypes.h"
#include "engine/render/sprite.h"
#include "rules/board_advance.h"
#include "rules/board_model.h"
#include "rules/bubble_codes.h"

class FunnyNumber;
class b2World;
namespace tinyxml2 {
class XMLElement;
}

// The bubble board of one level: the grid of cells, the bubbles shown in them,
// the level's content from the level file, the bubble in flight and the rules
// of a shot, from its flight to the bubbles it cuts off. A sprite without a
// picture; the game frame places and scales it and steps the physics world the
// cut-off bubbles fall in.
class GameZone : public engine::Sprite {
public:
    // The name the board goes by in the scene graph.
    static constexpr const char* kNodeName = "GameZone";
    static constexpr int kCountEntries = BoardState::kCountEntries;
    // The entry of the counts that holds the level's shots.
    static constexpr int kBallCountEntry = 9;
    // The frame's line the lowest row is held on.
    static constexpr float kTargetLine = rules::kTargetLine;
    // The frame's line the board loses on reaching.
    static constexpr float kLoseLine = rules::kLoseLine;
    // The tag of the board's moves into place.
    static constexpr int kMoveTag = 50;

    using Cell = rules::BoardModel::Cell;

    // Null when the level file cannot be read.
    static GameZone* create(GameMode mode, int level, b2World* world);
    bool init(GameMode mode, int level, b2World* world);

    // Entries 6, 7, 8: trapped blue, green and pink dragons on the board;
    // 9: the level's ball count. 0 outside 0-13.
    int getCount(int i) const;
    // The colour shown for colour i (1-6) of the level file; 0 outside.
    int getColor(int i) const;
    // A bubble of colour c, or a magic bubble of it, between bottom and top.
    bool existSameColor(int c) const;

    void registerRedAlert(engine::Sprite* redAlert) { m_redAlert = redAlert; }
    void addGameFrameScore(FunnyNumber* scoreNumber) { m_score.setNumber(scoreNumber); }
    void addDragonTagPosition(engine::Vec2 position) { m_dragonTagPosition = position; }
    void setSkillLevel(int level) { m_state.skillLevel = level; }
    // Where the board reports; null: nowhere (the board then plays its sounds).
    // Whoever registers clears it before it goes.
    void registerCallbackForGameFrame(BoardEvents* events);

    // A board point in the parent's coordinates (board -> world -> parent).
    engine::Vec2 convertToParentSpace(engine::Vec2 p) const;

    // --- shots ---
    // Fires a bubble of `code` from the cannon mouth (world coordinates) at
    // `angle` degrees (90 is straight up); false when the board takes no shot now.
    bool shootPrepare(float angle, engine::Vec2 worldOrigin, int code);
    // Folds a point of the aiming ray back between the side walls; false when
    // it lies above the board's top line or touches a bubble.
    bool changeAimingVec(engine::Vec2& p) const;
    bool aimingTouch(engine::Vec2 p) const;
    // Chooses the empty cell nearest the stopped bubble and settles it there.
    void bubbleDocking();
    // The bubble in flight comes to rest at a board point and docks from there.
    void stopShotAt(engine::Vec2 at);

    // --- the board's place in the frame and the level's course ---
    // Places the board for the frame's line y; survival always uses 850.
    void contentMove(float y);
    void adjustContentPosition(float y);
    void recountBottomIndex();
    void countCurrentTop();
    // The skip button: the board jumps to where its move was going.
    void moveRightNow();
    void callGameFrameForReady();
    void popWinDialog();
    void popLoseDialog();
    void startGame() { m_state.running = true; }
    void pauseGame() { m_state.running = false; }
    // After a play-on: the level goes on.
    void restartGame();

    // What lost its hold falls.
    void markConnectedBubbles();

    void update(float dt) override;
    // Shows the board only inside `box`, a rectangle of its parent: rows past the
    // frame stay hidden on screens taller than it.
    void clipToParentBox(const engine::Rect& box) { m_parentClip = box; }

    GameMode mode() const { return m_state.mode; }
    int level() const { return m_state.level; }
    // False when the level file has no such level (the board is then empty).
    bool hasLevel() const { return m_state.hasLevel; }
    b2World* world() const { return m_world; }
    const BoardGeometry& geometry() const { return m_geometry; }
    int top() const { return m_board.top(); }
    int bottom() const { return m_board.bottom(); }
    // An empty cell outside the grid.
    const Cell& cell(int row, int col) const;
    // The board's rules and state as a value.
    const rules::BoardModel& model() const { return m_board; }
    // The marks of a running skill or bomb.
    const rules::BoardMarks& marks() const { return m_state.marks; }
    // The node showing a cell: a child of the board, or null (also outside the grid).
    engine::Node* cellNode(int row, int col) const;
    bool isGameRunning() const { return m_state.running; }
    bool isLevelWon() const { return m_board.won(); }
    bool isLevelLost() const { return m_board.lost(); }
    // The bubble in flight or settling, or null.
    engine::Node* flyingNode() const { return m_flyingNode; }
    int shotCode() const { return m_state.flight.shotCode; }
    // (0, 0) once the shot has hit.
    engine::Vec2 flightDirection() const;
    // (-1, -1) when no cell has been chosen.
    BoardGeometry::CellIndex dockingCell() const { return m_state.flight.dock; }
    int punctured() const { return static_cast<int>(m_state.flight.punctured.size()); }
    int matched() const { return m_state.matched; }
    int exploded() const { return m_state.exploded; }
    int dropCount() const { return m_state.dropCount; }
    int getFreedDragons() const { return m_board.freed(); }
    // A dragon skill is running; the board takes no shot meanwhile.
    bool isSkillActive() const { return m_state.skillActive; }
    // Bodies falling in the physics world.
    int fallingCount() const;

    // --- the board side of items and dragon skills (GameZoneSkills.cpp) ---
    // A fire bomb has settled: everything within four steps of it clears.
    void useFireBomb();
    void bombExplode(int row, int col, int level);
    // A light bomb has settled (its cell already emptied), or the green dragon's.
    void useGreendragonSkill(int level);
    void greendragonSkillEnd();
    void useBluedragonSkill(int level);
    void bluedragonSkillEnd();
    void usePinkDragonSkillBegin();
    // Selects the cell under a point of the world; answers how many are selected.
    int getIndexOfTouchedBubble(engine::Vec2 worldPoint);
    void usePinkDragonSkill(int level);
    bool isSkillDrop() const { return m_state.skillDrop; }
    const std::vector<int>& pinkSelection() const { return m_state.pinkSelection; }

private:
    // A bubble chosen by a skill glows and swells before it drops.
    void lightUpPicked(int row, int col);

protected:
    GameZone() = default;
    void visitChildren(engine::Renderer& renderer) override;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    // --- creation and the level file ---
    bool initGameZone(GameMode mode, int level, b2World* world);
    // Reads the level; false when the level file cannot be used.
    bool dataInitialize();
    void addCeiling();
    void buildColorPermutation();
    void readBallCount(const tinyxml2::XMLElement* levelElement);
    bool holdsBubble() const;
    // The rows read, at most 100.
    int readRows(const tinyxml2::XMLElement* levelElement);
    void readRow(int row, const char* text);
    void readCell(int row, int col, char c);
    // The code a level-file value stands for, after the colour permutation.
    int codeOfValue(int value) const;
    engine::Node* createBubbleNode(const Cell& cell, engine::Vec2 centre);
    // A trapped dragon's type, counted among the board's dragons.
    int drawDragonType();

    // --- flight and docking ---
    void flyShot(float dt);
    // The glass and dragons the shot burst on its way, or a blast, as the model burst them.
    void playPassing(const rules::ShotOutcome& outcome);
    // A burst glass bubble or dragon goes, paying the points it was given.
    void punctureBubble(int row, int col, int points);
    // The shot is gone without settling; what it burst on its way still counts.
    void removeFlyingBubble();
    void moveToTargetPosition();
    void bumpBoard();
    void collisionTransmit();
    void vibrationTransmit(int level, int row, int col);

    // --- matching and clearing ---
    void bubbleDockOver();
    // The model settles the shot; the board plays what changed.
    void settleByModel();
    void settleOnMarks();
    void settleShot();
    void afterNoGroup(bool magicFired);
    void afterBlast();
    void addActionToClearBubbles();
    void playBursts(const rules::ShotOutcome& outcome);
    bool playChange(const rules::ShotEvent& e);
    void bubbleBreak(int row, int col, float delay);
    void bubbleExplode(engine::Node* node);
    void sendSkillCharge(engine::Node* node);

    // --- falling ---
    // The cells fall, dragons freed where they hang; then the win, or the board moves into place.
    void dropCells(const std::vector<BoardGeometry::CellIndex>& cells);
    void freeFallingDragon(int row, int col);
    void startFalling(int row, int col, float delay);
    void createBodyForFallBubble(engine::Node* node);

    // --- special bubbles ---
    void dragonFall(engine::Vec2 position, int type);
    // The freed dragon flies to the counter.
    void showFreedDragon(engine::Vec2 position, int type);
    void saveDragon();
    void hatchEgg(int row, int col, int code);
    void fillBesideEgg(int row, int col, int code, float delay);
    void paintCell(int row, int col, int code, float delay);
    void bluestoneChangeToBubble(int row, int col, int code, float delay);
    // The cell shows the picture of `code` in a new container; answers the picture.
    engine::Sprite* convertCell(int row, int col, int code);

    // --- board movement and the end of the level ---
    void moveIntoPlace(float distance);
    void descend(float dt);
    void placeAfterChange();
    void winLevel();
    void loseLevel();

    // --- helpers ---
    bool inRowRange(int row, int col) const {
        return row >= top() && row <= bottom() && col >= 0 && col < BoardGeometry::kColumns;
    }
    engine::Vec2 centre(BoardGeometry::CellIndex c) const { return m_geometry.centre(c.row, c.col); }
    BoardGeometry::CellIndex dock() const { return m_state.flight.dock; }
    // A cell as one number, row by row: the tag of its picture and its entry in the cell lists.
    static int cellIndex(int row, int col) { return row * BoardGeometry::kColumns + col; }
    void emptyCell(int row, int col);
    void playSound(const char* path) const;
    // Where the board's effects for the frame go: its parent.
    engine::Node* frameNode() const { return parent(); }
    // A point of the frame in board coordinates.
    engine::Vec2 convertFromParentSpace(engine::Vec2 p) const;
    // Hears nothing: the reports of a board without a frame.
    static BoardEvents& nobody();

    // The cells, the rows in play, the dragons and the level's outcome.
    rules::BoardModel m_board;
    BoardState m_state;
    b2World* m_world = nullptr;
    BoardGeometry m_geometry;
    // The nodes showing the cells of m_state, children of the board.
    std::array<std::array<engine::Node*, BoardGeometry::kColumns>, BoardGeometry::kRows> m_nodes{};
    engine::Vec2 m_goalPosition;
    engine::Node* m_flyingNode = nullptr;  // a child of the board while it flies and settles
    engine::Vec2 m_burstSum;               // of the bubbles burst in the current clearing

    engine::RefPtr<engine::Sprite> m_redAlert;
    BoardScore m_score;
    engine::Vec2 m_dragonTagPosition;
    BoardEvents* m_frame = &nobody();
    std::optional<engine::Rect> m_parentClip;
};
