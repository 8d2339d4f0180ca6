#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "BoardGeometry.h"
#include "GameTypes.h"
#include "engine/render/sprite.h"

class FunnyNumber;
class b2World;
namespace tinyxml2 {
class XMLElement;
}

// The bubble board of one level: the grid of cells, the bubbles shown in them
// and the level's content from the level file. A sprite without a picture; the
// game frame places and scales it.
class GameZone : public engine::Sprite {
public:
    // A member of the game frame the board calls back, without arguments.
    using FrameCallback = void (engine::Object::*)();

    // The name the board goes by in the scene graph.
    static constexpr const char* kNodeName = "GameZone";
    static constexpr int kCountEntries = 14;
    static constexpr int kColorCount = 6;
    // Bubble codes with a look or a rule of their own (1-6 are the colours).
    static constexpr int kTrappedDragon = 50;
    static constexpr int kBlueStone = 52;
    static constexpr int kFirstMagic = 54;
    static constexpr int kLastMagic = 59;
    static constexpr int kMagicColorOffset = 53;  // a magic bubble's colour is code - 53

    struct Cell {
        int8_t code = 0;               // the bubble code; 0 for an empty cell
        int8_t mark = 0;               // scratch value of the searches
        engine::Node* node = nullptr;  // a child of the board, or none
    };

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
    void addGameFrameScore(FunnyNumber* scoreNumber) { m_scoreNumber = scoreNumber; }
    void addGameScore(int* score) { m_score = score; }
    void addSoundAndMusicFlag(bool* soundOn, bool* musicOn);
    void addDragonTagPosition(engine::Vec2 position) { m_dragonTagPosition = position; }
    void setSkillLevel(int level) { m_skillLevel = level; }
    void registerCallbackForGameFrame(engine::Object* target, FrameCallback gameReady,
                                      FrameCallback chapterFinished, FrameCallback outOfBubbles,
                                      FrameCallback callbackToNotificationo, FrameCallback checkTwoBallsColor,
                                      FrameCallback getDragons, FrameCallback setGameFlag, bool* levelOver);

    // A board point in the parent's coordinates (board -> world -> parent).
    engine::Vec2 convertToParentSpace(engine::Vec2 p) const;

    GameMode mode() const { return m_mode; }
    int level() const { return m_level; }
    b2World* world() const { return m_world; }
    const BoardGeometry& geometry() const { return m_geometry; }
    int top() const { return m_top; }
    int bottom() const { return m_bottom; }
    // An empty cell outside the grid.
    const Cell& cell(int row, int col) const;
    bool isGameRunning() const { return m_running; }
    bool isLevelWon() const { return m_won; }
    bool isLevelLost() const { return m_lost; }

protected:
    GameZone() = default;
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);

private:
    struct FrameCallbacks {
        engine::Object* target = nullptr;
        FrameCallback gameReady = nullptr;
        FrameCallback chapterFinished = nullptr;
        FrameCallback outOfBubbles = nullptr;
        FrameCallback callbackToNotificationo = nullptr;
        FrameCallback checkTwoBallsColor = nullptr;
        FrameCallback getDragons = nullptr;
        FrameCallback setGameFlag = nullptr;
    };

    bool initGameZone(GameMode mode, int level, b2World* world);
    // Reads the level; false when the level file cannot be used.
    bool dataInitialize();
    void addCeiling();
    void buildColorPermutation();
    void readBallCount(const tinyxml2::XMLElement* levelElement);
    // The rows read, at most 100.
    int readRows(const tinyxml2::XMLElement* levelElement);
    void readRow(int row, const char* text);
    void readCell(int row, int col, char c);
    // The code a level-file value stands for, after the colour permutation.
    int codeOfValue(int value) const;
    engine::Node* createBubbleNode(int code, engine::Vec2 centre);
    engine::Node* createTrappedDragon(engine::Vec2 centre);
    // Every other code's node, tagged with the code.
    static engine::Node* createBubbleLook(int code);
    static engine::Node* createBlueStone();

    GameMode m_mode = Mode_Survival;
    int m_level = 0;
    b2World* m_world = nullptr;
    BoardGeometry m_geometry;
    std::array<std::array<Cell, BoardGeometry::kColumns>, BoardGeometry::kRows> m_cells{};
    int m_top = 0;
    int m_bottom = 0;
    std::array<int, kColorCount> m_colors{};  // entry i at [i - 1]
    std::array<int, kCountEntries> m_counts{};

    bool m_running = false;
    bool m_won = false;
    bool m_lost = false;
    bool m_firstMove = true;
    engine::Vec2 m_goalPosition;

    engine::Node* m_flyingNode = nullptr;
    int m_shotCode = 0;
    float m_flyCos = 0;
    float m_flySin = 0;
    float m_flyStep = 0;
    int m_dockRow = -1;
    int m_dockCol = -1;

    int m_punctured = 0;
    int m_matched = 0;
    int m_exploded = 0;
    int m_dropCount = 0;
    int m_freedDragons = 0;

    int m_skillLevel = 0;
    bool m_skillActive = false;
    bool m_skillDrop = false;
    bool m_bombFlag = false;
    std::vector<int> m_pinkSelection;  // cell indices row * 10 + col, in touch order

    engine::RefPtr<engine::Sprite> m_redAlert;
    FunnyNumber* m_scoreNumber = nullptr;
    int* m_score = nullptr;
    bool* m_soundOn = nullptr;
    bool* m_musicOn = nullptr;
    engine::Vec2 m_dragonTagPosition;
    FrameCallbacks m_frame;
    bool* m_levelOver = nullptr;
};
