/*
 * Builds a bubble board from one level of an XML file and plays it: a shot flies, docks and bursts
 * its group, and what no longer hangs on falls. The grid is kept twice, as rules in m_board and as
 * pictures in m_nodes, and the code here keeps both in step while it turns the model's events into
 * actions, sounds and points. A shot runs from shootPrepare through flyShot, bubbleDocking and
 * bubbleDockOver into settleByModel or settleOnMarks. Loosened cells end in dropCells, which
 * either wins the level or slides the board back to its line. Much of this runs in delayed
 * actions, so counters in m_state outlive the call that set them.
 */
#include "GameZone.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "BoardEffects.h"
#include "BubbleLook.h"
#include "FallingBubble.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/box_clip.h"
#include "rules/board_advance.h"
#include "rules/board_model.h"
#include "rules/level_record.h"
#include "rules/shot_flight.h"
#include "rules/shot_points.h"
#include "utils/Later.h"
#include "utils/Random.h"

namespace {

constexpr const char* kLogTag = "GameZone";
constexpr const char* kLevelFile = "level_data.xml";
constexpr int kFirstDragonEntry = 5;  // entry 5 + type counts the trapped dragons of that type
constexpr float kBubbleScale = BoardGeometry::kBubbleScale;
// The middle of the board: dragons left of it look towards it, and charges
// and freed dragons take their path by the side they start from.
constexpr float kMiddleX = rules::kBoardWidth / 2;
using rules::kDragonTypes;

constexpr float kRadius = BoardGeometry::kRadius;
constexpr float kWidth = BoardGeometry::kWidth;
constexpr float kHeight = BoardGeometry::kHeight;
constexpr int kColumns = BoardGeometry::kColumns;

using rules::isMagic;
using rules::kBlueStone;
using rules::kColorBall;
using rules::kColorCount;
using rules::kFireBomb;
using rules::kGroupSize;
using rules::kHitDistance;
using rules::kLightBomb;
using rules::kMagicColorOffset;
using rules::kTrappedDragon;
// Depth of the shake around a docked shot: the docking cell has level 3, its neighbours 2 and
// their neighbours 1, where the spreading stops.
constexpr int kRippleLevel = 3;

// Seconds between the starts of two falling bubbles: the first falls at once and the eleventh
// after half a second.
constexpr float kDropInterval = 0.05f;

// Serves for converting heights between frame and board; only the y of the converted points is
// read.
constexpr float kFrameMiddleX = rules::kFrameWidth / 2;
// Makes slides run at constant speed rather than constant time: three radii take 0.6 seconds.
constexpr float kMoveSecondsPerRadius = 0.2f;

std::string describeCharacter(char c) {
    // std::isprint is undefined for negative values, and char may be signed, so the character goes
    // through unsigned char first. A byte of 0xC3 is then reported as "byte 195".
    auto byte = static_cast<unsigned char>(c);
    if (std::isprint(byte)) return std::string("\"") + c + "\"";
    return "byte " + std::to_string(byte);
}

// Three outcomes share this type: found, absent, and malformed. The caller fails the load only for
// the last; an absent level gives an empty board.
struct LevelSearch {
    const tinyxml2::XMLElement* level = nullptr;  // null when the file does not hold it
    bool malformed = false;
};

// Levels go by their first attribute; an element without one before the level
// means the file is not a level file.
LevelSearch findLevel(const tinyxml2::XMLElement* root, int level) {
    for (const auto* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* id = element->FirstAttribute();
        // Elements after the wanted level are not checked, because the search returns as soon as
        // the number matches.
        if (!id) {
            engine::logTagged(kLogTag, "level %d: <%s> without attributes comes before the level in %s",
                              level, element->Name(), kLevelFile);
            return {nullptr, true};
        }
        if (rules::wholeNumber(id->Value()) == level) return {element, false};
    }
    return {};
}

}  // namespace

GameZone* GameZone::create(GameMode mode, int level, b2World* world) {
    return engine::makeObject<GameZone>(mode, level, world);
}

bool GameZone::init(GameMode mode, int level, b2World* world) {
    return engine::Sprite::init() && initGameZone(mode, level, world);
}

// A false result comes only from dataInitialize, when the level file cannot be read, parsed or
// searched. By then the ceiling is attached and updates are scheduled.
bool GameZone::initGameZone(GameMode mode, int level, b2World* world) {
    m_state.mode = mode;
    m_state.level = level;
    m_world = world;
    m_board.setPlacement({0, true});
    setName(kNodeName);
    setContentSize({BoardGeometry::kWidth, BoardGeometry::kHeight});
    addCeiling();
    // Flight, falling bubbles and the descent run on it once the level starts.
    scheduleUpdate();
    return dataInitialize();
}

void GameZone::addCeiling() {
    auto* ceiling = engine::Sprite::createWithFrameName("topframe.png");
    ceiling->setScale(1.296296f);
    ceiling->setPosition(BoardGeometry::kWidth / 2, BoardGeometry::kHeight + 13.6111f);
    addChild(ceiling);
}

bool GameZone::dataInitialize() {
    m_state.counts.fill(0);
    // Has to come before the rows are read: codeOfValue looks colours up in this table, and an
    // unfilled slot would turn a bubble into code 0.
    buildColorPermutation();
    auto text = engine::FileUtils::instance().readText(kLevelFile);
    if (!text) {
        engine::logTagged(kLogTag, "level %d: cannot read %s", m_state.level, kLevelFile);
        return false;
    }
    // Whitespace is preserved so that a character's index in the row text stays its column.
    // Collapsing it would move later bubbles to the left.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(text->data(), text->size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || !root) {
        engine::logTagged(kLogTag, "level %d: %s is not an XML file: %s", m_state.level, kLevelFile,
                          document.Error() ? document.ErrorStr() : "no root element");
        return false;
    }
    LevelSearch search = findLevel(root, m_state.level);
    if (search.malformed) return false;
    if (!search.level) {
        engine::logTagged(kLogTag, "level %d is not in %s; the board is empty", m_state.level, kLevelFile);
        return true;
    }
    readBallCount(search.level);
    int rows = readRows(search.level);
    // Without a bubble play would never start: the level is as good as missing.
    m_state.hasLevel = holdsBubble();
    if (!m_state.hasLevel)
        engine::logTagged(kLogTag, "level %d holds no bubble; there is nothing to play", m_state.level);
    // Row indices start at 0, so 12 rows give a bottom of 11, and a level without rows gives 0.
    // Trailing rows count even if they hold no bubble. The top row starts kRowsAboveBottomAtStart
    // higher, held at row 0 for short levels.
    const int bottom = std::max(rows - 1, 0);
    m_board.setRows(std::max(0, bottom - rules::BoardModel::kRowsAboveBottomAtStart), bottom);
    return true;
}

// Shuffles the colours 1 to kColorCount by drawing slots until a free one turns up; 0 marks a free
// slot. The loop ends because k - 1 slots are taken when colour k is placed. A digit in the level
// file therefore stands for the same colour throughout one board, but not from one board to the
// next.
void GameZone::buildColorPermutation() {
    m_state.colors.fill(0);
    for (int k = 1; k <= kColorCount; ++k) {
        int slot = randomInt() % kColorCount;
        while (m_state.colors[slot] != 0) slot = randomInt() % kColorCount;
        m_state.colors[slot] = k;
    }
}

void GameZone::readBallCount(const tinyxml2::XMLElement* levelElement) {
    // Attributes go by position, not by name: the first is the level number and the second the
    // ball count. The first exists because findLevel matched the level by it.
    const tinyxml2::XMLAttribute* balls = levelElement->FirstAttribute()->Next();
    const rules::BallCount count =
        rules::ballCount(balls ? std::optional<std::string_view>(balls->Value()) : std::nullopt);
    m_state.counts[kBallCountEntry] = count.balls;
    if (!count.fault.empty())
        engine::logTagged(kLogTag, "level %d: %s; it plays with %d balls", m_state.level, count.fault.c_str(),
                          count.balls);
}

// Looks through the whole grid instead of the rows from top to bottom, since dataInitialize sets
// those only afterwards.
bool GameZone::holdsBubble() const {
    for (int row = 0; row < BoardGeometry::kRows; ++row)
        if (m_board.rowHasBubble(row)) return true;
    return false;
}

int GameZone::readRows(const tinyxml2::XMLElement* levelElement) {
    int row = 0;
    for (const auto* line = levelElement->FirstChildElement(); line;
         line = line->NextSiblingElement(), ++row) {
        // Tested before the row is read, so neither m_board nor m_nodes is written past the last
        // row. The count returned is then exactly kRows.
        if (row == BoardGeometry::kRows) {
            engine::logTagged(kLogTag, "level %d row %d: the board has %d rows; the rest is ignored",
                              m_state.level, row, BoardGeometry::kRows);
            break;
        }
        readRow(row, line->GetText());
    }
    return row;
}

void GameZone::readRow(int row, const char* text) {
    // GetText gives null for an element without text; such a row is logged as having 0 characters
    // and stays empty.
    std::size_t length = text ? std::strlen(text) : 0;
    auto columns = static_cast<std::size_t>(BoardGeometry::kColumns);
    if (length < columns)
        engine::logTagged(kLogTag,
                          "level %d row %d: %zu characters instead of %zu; the rest of the row is empty",
                          m_state.level, row, length, columns);
    else if (length > columns)
        engine::logTagged(kLogTag,
                          "level %d row %d: %zu characters instead of %zu; only the first %zu are read",
                          m_state.level, row, length, columns, columns);
    for (std::size_t col = 0; col < std::min(length, columns); ++col)
        readCell(row, static_cast<int>(col), text[col]);
}

void GameZone::readCell(int row, int col, char c) {
    if (!rules::isLevelCharacter(c)) {
        engine::logTagged(kLogTag, "level %d row %d: %s in column %d is not a bubble; the cell stays empty",
                          m_state.level, row, describeCharacter(c).c_str(), col);
        return;
    }
    // The value is the distance from '0' in the character set, so it can go past 9 as far as
    // isLevelCharacter allows: ':' would be 10.
    int value = c - '0';
    if (value == 0) return;
    const int code = codeOfValue(value);
    // The cell is written first because createBubbleNode reads the code and the dragon type back
    // from it. drawDragonType also raises the trapped count, so it must run once for each dragon
    // cell and for no other.
    m_board.setCell({row, col}, code, code == kTrappedDragon ? drawDragonType() : 0);
    m_nodes[row][col] = createBubbleNode(cell(row, col), m_geometry.centre(row, col));
}

// Plain and magic bubbles go through the same shuffle, so a magic bubble keeps matching its plain
// colour. If the table maps 1 to 2, value 1 becomes 2 and kMagicColorOffset + 1 becomes
// kMagicColorOffset + 2. Other values are codes already.
int GameZone::codeOfValue(int value) const {
    if (value >= 1 && value <= kColorCount) return getColor(value);
    if (isMagic(value)) return getColor(value - kMagicColorOffset) + kMagicColorOffset;
    return value;
}

engine::Node* GameZone::createBubbleNode(const Cell& cell, engine::Vec2 centre) {
    engine::Node* node = cell.code == kTrappedDragon
                             ? BubbleLook::createTrappedDragon(cell.dragon, centre.x < kMiddleX)
                             : BubbleLook::create(cell.code);
    node->setPosition(centre);
    node->setScale(kBubbleScale);
    addChild(node);
    return node;
}

int GameZone::drawDragonType() {
    int type = 1 + randomInt() % kDragonTypes;
    m_board.setTrapped(type, m_board.trapped(type) + 1);
    return type;
}

// The entries after kFirstDragonEntry are answered from the board's live trapped counts:
// getCount(7) is trapped(2). The remaining entries come from the stored array, and an index
// outside it gives 0.
int GameZone::getCount(int i) const {
    if (i > kFirstDragonEntry && i <= kFirstDragonEntry + kDragonTypes)
        return m_board.trapped(i - kFirstDragonEntry);
    return i >= 0 && i < kCountEntries ? m_state.counts[i] : 0;
}

// Colours count from 1 while the table counts from 0; anything out of range gives 0, the code of
// an empty cell.
int GameZone::getColor(int i) const { return i >= 1 && i <= kColorCount ? m_state.colors[i - 1] : 0; }

// Only rows between the current top and bottom are searched, so a colour found solely above the
// top row counts as absent. A magic bubble counts as its colour.
bool GameZone::existSameColor(int c) const {
    for (int row = bottom(); row >= top(); --row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            int8_t code = cell(row, col).code;
            if (code == c || (isMagic(code) && code - kMagicColorOffset == c)) return true;
        }
    return false;
}

const GameZone::Cell& GameZone::cell(int row, int col) const { return m_board.cell(row, col); }

engine::Node* GameZone::cellNode(int row, int col) const {
    return BoardGeometry::inGrid(row, col) ? m_nodes[row][col] : nullptr;
}

void GameZone::registerCallbackForGameFrame(BoardEvents* events) {
    // Null is swapped for a receiver that ignores everything, so calls through m_frame need no
    // null check. m_score is handed the pointer as it came, null included.
    m_frame = events ? events : &nobody();
    m_score.reportTo(events);
}

BoardEvents& GameZone::nobody() {
    // One shared object for all boards. The class overrides nothing and is still instantiated, so
    // BoardEvents must keep a body for each of its handlers.
    static class : public BoardEvents {
    } none;
    return none;
}

void GameZone::visitChildren(engine::Renderer& renderer) {
    if (!m_parentClip || !parent()) {
        Sprite::visitChildren(renderer);
        return;
    }
    // The box is measured in the parent's space, so it stays in place while the board slides
    // underneath it.
    engine::drawClippedToBox(renderer, parent()->nodeToWorld(), *m_parentClip,
                             [&] { Sprite::visitChildren(renderer); });
}

engine::Vec2 GameZone::convertToParentSpace(engine::Vec2 p) const {
    engine::Vec2 world = convertToWorldSpace(p);
    // Without a parent, world space takes the place of parent space; convertFromParentSpace does
    // the same in reverse.
    return parent() ? parent()->convertToNodeSpace(world) : world;
}

engine::Vec2 GameZone::convertFromParentSpace(engine::Vec2 p) const {
    return convertToNodeSpace(parent() ? parent()->convertToWorldSpace(p) : p);
}

int GameZone::fallingCount() const { return m_world ? FallingBubble::count(*m_world) : 0; }

void GameZone::update(float dt) {
    // Until the level runs, nothing flies or descends. The opening slide is an action and does not
    // depend on this method.
    if (!m_state.running) return;
    if (m_world) FallingBubble::followBodies(*m_world, frameNode());
    flyShot(dt);
    // Asked after flyShot because a shot that leaves the board can drop what it cut loose and win
    // the level within this same frame. Once the level is decided the board stands still, while
    // falling bubbles are still followed.
    if (!m_board.won() && !m_board.lost()) descend(dt);
}

// --- shots ---

bool GameZone::shootPrepare(float angle, engine::Vec2 worldOrigin, int code) {
    // One shot at a time: m_flyingNode stays set from launch until the shot has settled or been
    // removed, which also covers the slide into its cell. Code 0 means there is no bubble to
    // shoot.
    if (!m_state.running || m_board.won() || m_board.lost() || m_state.skillActive || m_flyingNode ||
        code == 0)
        return false;
    const rules::Heading heading = rules::headingOf(angle);
    // Only a heading with an upward part is accepted; a level or downward one would gain no height
    // towards the bubbles.
    if (heading.sin <= 0) return false;
    const engine::Vec2 start = convertToNodeSpace(worldOrigin);
    m_state.flight = rules::BoardModel::launch(BoardGeometry::point(start), heading, code);
    m_flyingNode = BubbleLook::createShot(code);
    m_flyingNode->setScale(kBubbleScale);
    m_flyingNode->setPosition(start);
    addChild(m_flyingNode);
    return true;
}

engine::Vec2 GameZone::flightDirection() const {
    if (m_state.flight.hit) return {0, 0};
    return {m_state.flight.cos, m_state.flight.sin};
}

void GameZone::flyShot(float dt) {
    // While docking, the MoveTo started by moveToTargetPosition owns the node's position, and
    // advancing the flight would pull against it.
    if (!m_flyingNode || m_state.docking) return;
    rules::ShotOutcome passed;
    m_board.advance(m_state.flight, dt * rules::kShotSpeed, passed);
    m_flyingNode->setPosition(BoardGeometry::vec(m_state.flight.at));
    playPassing(passed);
    // A shot that has left the board is dropped without docking. One that hit something goes on to
    // look for a cell, and otherwise the flight continues next frame.
    if (m_state.flight.left)
        removeFlyingBubble();
    else if (m_state.flight.hit)
        bubbleDocking();
}

void GameZone::playPassing(const rules::ShotOutcome& outcome) {
    for (const rules::ShotEvent& e : outcome.events) {
        // Goes to showFreedDragon and not to dragonFall, because dragonFall would also call
        // countFreed for a dragon the model itself reported as freed.
        if (e.kind == rules::ShotEvent::Kind::DragonFreed)
            showFreedDragon(m_geometry.centre(e.cell.row, e.cell.col), e.code);
        else if (e.kind == rules::ShotEvent::Kind::Punctured)
            punctureBubble(e.cell.row, e.cell.col, e.points);
    }
}

void GameZone::punctureBubble(int row, int col, int points) {
    const engine::Vec2 at = m_geometry.centre(row, col);
    // Only the picture is taken away here. The event comes from m_board.advance, and this method
    // writes nothing back to the model.
    m_nodes[row][col]->removeFromParent();
    m_nodes[row][col] = nullptr;
    BoardEffects::bubbleBreak(this, at);
    playSound("music/through.mp3");
    m_score.add(points);
    BoardEffects::points(this, points, at, 1);
}

void GameZone::stopShotAt(engine::Vec2 at) {
    if (!m_flyingNode) return;
    // Both the flight and the node take the point, given in board coordinates: dockAt searches
    // from flight.at, and the slide into the cell starts from the node.
    m_state.flight.at = BoardGeometry::point(at);
    m_flyingNode->setPosition(at);
    bubbleDocking();
}

void GameZone::bubbleDocking() {
    if (!m_flyingNode) return;
    // Remembered because dockAt may open a new lowest row for the shot. The frame is then told,
    // and bottomGrew makes afterNoGroup move the board even if nothing bursts.
    const int bottomBefore = bottom();
    const BoardGeometry::CellIndex best = m_board.dockAt(m_state.flight.at);
    if (best.row < 0) {
        // Stopped with nowhere to settle: the shot breaks where it is rather than the level stalling.
        engine::logTagged(kLogTag, "can not docking: no empty cell in reach of the shot; it breaks");
        BoardEffects::bubbleBreak(this, m_flyingNode->position());
        removeFlyingBubble();
        return;
    }
    // Must be set before collisionTransmit and moveToTargetPosition, which both read it through
    // dock().
    m_state.flight.dock = best;
    if (bottom() > bottomBefore) {
        m_frame->callbackToNotificationo();
        m_state.bottomGrew = true;
    }
    collisionTransmit();
    bumpBoard();
    if (!m_state.docking) {
        moveToTargetPosition();
        playSound("music/dock.mp3");
        m_state.docking = true;
    }
}

void GameZone::removeFlyingBubble() {
    m_flyingNode->removeFromParent();
    m_flyingNode = nullptr;
    // Bubbles the shot burst on its way may have held others up, so those must fall now that no
    // docking will follow. Without punctures the support search is skipped.
    if (!m_state.flight.punctured.empty()) {
        m_state.flight.punctured.clear();
        markConnectedBubbles();
    }
}

// The shot slides to the cell centre in 0.1 seconds, and only then does bubbleDockOver enter it in
// the grid. Until that moment the model still sees the cell as empty.
void GameZone::moveToTargetPosition() {
    BoardEffects::dockLight(m_flyingNode);
    m_flyingNode->runAction(
        engine::Sequence::create({engine::MoveTo::create(0.1f, centre(dock())),
                                  engine::Callback::create([this] { bubbleDockOver(); })}));
}

void GameZone::bumpBoard() {
    engine::Vec2 bump(0, 0.01f * engine::Director::instance().visibleSize().height);
    runAction(
        engine::Sequence::create({engine::MoveBy::create(0.1f, bump), engine::MoveBy::create(0.2f, -bump)}));
}

void GameZone::collisionTransmit() { vibrationTransmit(kRippleLevel, dock().row, dock().col); }

// A bubble reached along several paths shakes once per path.
void GameZone::vibrationTransmit(int level, int row, int col) {
    // Row 0 does not shake, and the ripple does not spread through it.
    if (row < 1 || !inRowRange(row, col)) return;
    const int here = m_board.code(row, col);
    // The docking cell is still empty at this point, yet the ripple has to start from it; other
    // empty cells end their path.
    bool isDockingCell = dock() == BoardGeometry::CellIndex{row, col};
    if (here == 0 && !isDockingCell) return;
    if (here != 0) {
        engine::Vec2 v = m_geometry.centre(row, col) - centre(dock());
        // Dividing by the length leaves a unit vector pointing away from the dock, so a neighbour
        // at level 2 moves 0.2 radii and a bubble one step further 0.1. The docking cell has
        // length zero, but being empty it does not get here.
        engine::Vec2 shake = v * kRadius * 0.1f * static_cast<float>(level) / v.length();
        m_nodes[row][col]->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.1f, shake), engine::MoveBy::create(0.1f, -shake)}));
    }
    if (level > 1)
        for (BoardGeometry::CellIndex n : BoardGeometry::neighbours(row, col))
            vibrationTransmit(level - 1, n.row, n.col);
}

bool GameZone::changeAimingVec(engine::Vec2& p) const {
    if (p.y > kHeight - kRadius) return false;
    // Folds the aiming point back at the side walls until it lies between them, as a rebounding
    // shot would travel. A point 10 beyond the right limit ends up 10 inside it, and a point far
    // outside may take several folds. The caller gets the folded point through p, and false once
    // it touches a bubble.
    for (;;) {
        if (p.x >= kRadius && p.x <= kWidth - kRadius) return !aimingTouch(p);
        if (p.x > kWidth - kRadius) p.x = 2 * (kWidth - kRadius) - p.x;
        if (p.x < kRadius) p.x = 2 * kRadius - p.x;
    }
}

bool GameZone::aimingTouch(engine::Vec2 p) const {
    return rules::scanNear(BoardGeometry::point(p), bottom(), top(), true, [&](int row, int col) {
        return m_board.code(row, col) != 0 && m_geometry.centre(row, col).distance(p) < kHitDistance;
    });
}

// --- matching and clearing ---

void GameZone::bubbleDockOver() {
    // The shot's own node becomes the picture of the cell. This comes before settling, since
    // bubbleBreak finds the node to burst in m_nodes.
    m_nodes[dock().row][dock().col] = m_flyingNode;
    const int shot = m_state.flight.shotCode;
    if (m_state.skillDrop || shot == kFireBomb || shot == kLightBomb)
        settleOnMarks();
    else
        settleByModel();
    // Cleared only after settling, because the burst delays are measured from dock(). Actions that
    // settling leaves for later must not read it.
    m_state.flight.dock = {-1, -1};
    m_flyingNode = nullptr;
    m_state.docking = false;
    // Bombs settle without the egg rule; the next shot's eggs must not skip this one's cells.
    m_state.flight.punctured.clear();
}

void GameZone::settleByModel() {
    std::vector<BoardGeometry::CellIndex> punctured;
    // Punctured cells are stored as single numbers, row times kColumns plus column: 2 * kColumns +
    // 3 is row 2, column 3.
    for (const int index : m_state.flight.punctured)
        punctured.push_back({index / kColumns, index % kColumns});
    const int bottomBefore = bottom();
    const rules::ShotOutcome outcome = m_board.settleShot(dock(), m_state.flight.shotCode, punctured);
    m_state.matched = outcome.matched;
    // The model may give the shot another code while it settles, so the stored one is refreshed.
    m_state.flight.shotCode = outcome.shotCode;
    if (bottom() > bottomBefore) {
        m_frame->callbackToNotificationo();
        m_state.bottomGrew = true;
    }
    const bool group = m_state.matched >= kGroupSize;
    // A clearing's ranks run on until the next clearing, across shots that clear nothing.
    if (group) playBursts(outcome);
    bool magicFired = false;
    // playChange stands on the left of the || on purpose: with the operands swapped, the first
    // magic bubble would keep every later change from being shown.
    for (const rules::ShotEvent& e : outcome.events) magicFired = playChange(e) || magicFired;
    if (group)
        runAction(later(0.1f, [this] { markConnectedBubbles(); }));
    else
        afterNoGroup(magicFired);
}

// Bombs, and a shot that settles while a skill's drop is pending: their searches run on the skill's marks.
void GameZone::settleOnMarks() {
    settleShot();
    // While a skill's drop is pending, the matched group stays marked and no blast is started
    // here.
    if (!m_state.skillDrop && m_state.matched >= kGroupSize) afterBlast();
}

// The shot takes its cell and sets off what its code does there.
void GameZone::settleShot() {
    const int shot = m_state.flight.shotCode;
    m_board.setCell(dock(), shot);
    // Codes without a branch below leave this at 0, so no clearing follows from an earlier shot's
    // count.
    m_state.matched = 0;
    if (shot >= 1 && shot <= kColorCount) {
        m_state.matched = m_state.marks.markGroup(m_board, dock(), shot);
    } else if (shot == kColorBall) {
        const rules::BoardMarks::ColourBallGroup group = m_state.marks.markColorBall(m_board, dock());
        m_state.matched = group.matched;
        // Eggs and blue stones take the colour the ball took, never the ball itself.
        if (group.colour != 0) m_state.flight.shotCode = group.colour;
    } else if (shot == kFireBomb) {
        useFireBomb();
    } else if (shot == kLightBomb) {
        emptyCell(dock().row, dock().col);
        useGreendragonSkill(2);
    }
}

// What the shot burst on its way may have cut off.
void GameZone::afterNoGroup(bool magicFired) {
    // markConnectedBubbles ends in dropCells, which calls checkTwoBallsColor itself, so the frame
    // is asked directly only when nothing was punctured.
    if (m_state.flight.punctured.empty()) {
        if (magicFired) m_frame->checkTwoBallsColor();
    } else {
        m_state.flight.punctured.clear();
        markConnectedBubbles();
    }
    if (m_state.bottomGrew) {
        placeAfterChange();
        m_state.bottomGrew = false;
    }
}

// The blast bursts; what it held falls a moment later.
void GameZone::afterBlast() {
    addActionToClearBubbles();
    runAction(later(0.1f, [this] { markConnectedBubbles(); }));
}

void GameZone::addActionToClearBubbles() {
    m_state.exploded = 0;
    m_burstSum = {};
    for (const BoardGeometry::CellIndex c : m_state.marks.takeGroup(m_board)) {
        // The burst is started before the cell is emptied, because emptyCell clears the pointer
        // through which bubbleBreak finds the picture.
        bubbleBreak(c.row, c.col, rules::burstDelay(dock(), c));
        emptyCell(c.row, c.col);
    }
}

// The group bursts as the model says; the bursts start in cell order, so those
// shown in the same frame rank as they always have.
void GameZone::playBursts(const rules::ShotOutcome& outcome) {
    // A new clearing starts ranking at 1 again and collects a fresh sum of positions for the
    // praise.
    m_state.exploded = 0;
    m_burstSum = {};
    std::vector<rules::ShotEvent> bursts;
    for (const rules::ShotEvent& e : outcome.events)
        if (e.kind == rules::ShotEvent::Kind::Burst) bursts.push_back(e);
    std::sort(bursts.begin(), bursts.end(), [](const rules::ShotEvent& a, const rules::ShotEvent& b) {
        return cellIndex(a.cell.row, a.cell.col) < cellIndex(b.cell.row, b.cell.col);
    });
    for (const rules::ShotEvent& e : bursts) {
        bubbleBreak(e.cell.row, e.cell.col, e.at);
        emptyCell(e.cell.row, e.cell.col);
    }
}

// Stones, eggs and magic as the model changed them; true for a magic bubble fired.
bool GameZone::playChange(const rules::ShotEvent& e) {
    using Kind = rules::ShotEvent::Kind;
    switch (e.kind) {
        case Kind::StoneTurned:
            bluestoneChangeToBubble(e.cell.row, e.cell.col, e.code, e.at);
            break;
        case Kind::EggFilled:
            fillBesideEgg(e.cell.row, e.cell.col, e.code, e.at);
            break;
        case Kind::EggHatched:
            hatchEgg(e.cell.row, e.cell.col, e.code);
            break;
        case Kind::MagicFired:
            BoardEffects::magic(this, m_geometry.centre(e.cell.row, e.cell.col), e.code);
            playSound("music/magic.mp3");
            return true;
        case Kind::Painted:
            paintCell(e.cell.row, e.cell.col, e.code, e.at);
            break;
        // Bursts are left to playBursts.
        default:
            break;
    }
    return false;
}

// The grid is already updated; the picture bursts later, outwards from the settled bubble.
void GameZone::bubbleBreak(int row, int col, float delay) {
    // The callback holds the node rather than the cell, which is emptied or refilled long before
    // the delay is over. The sequence runs on that same node, so the node is still there when it
    // fires, and it removes itself 0.7 seconds after the burst.
    engine::Node* node = m_nodes[row][col];
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::Callback::create([this, node] { bubbleExplode(node); }),
         engine::FadeOut::create(0.1f), engine::Delay::create(0.6f), engine::RemoveSelf::create()}));
    // The picture gets a fade of its own, because cascading opacity is not switched on here as it
    // is in bluestoneChangeToBubble.
    if (engine::Node* picture = node->childByTag(BubbleLook::kPictureTag))
        picture->runAction(
            engine::Sequence::create({engine::Delay::create(delay), engine::FadeOut::create(0.1f)}));
}

void GameZone::bubbleExplode(engine::Node* node) {
    // The rank of this burst within the clearing, which decides its points. Bubbles broken by
    // freeFallingDragon raise the same count.
    int n = ++m_state.exploded;
    BoardEffects::burstLight(node);
    playSound("music/breaking.mp3");
    // The second burst and every third one after it send a charge: a group of seven sends two, at
    // ranks 2 and 5.
    if (n % 3 == 2) sendSkillCharge(node);
    int points = rules::burstPoints(n);
    BoardEffects::points(this, points, node->position(), 0.8f);
    m_score.add(points);
    m_burstSum += node->position();
    // Praise waits for the burst whose rank equals the size of the group, and appears at the mean
    // position: bursts at x 100, 120 and 140 put it at 120.
    if (n != m_state.matched) return;
    const BoardEffects::Praise* praise = BoardEffects::praiseFor(m_state.matched);
    if (!praise || !frameNode()) return;
    BoardEffects::praise(frameNode(), praise->picture,
                         convertToParentSpace(m_burstSum / static_cast<float>(m_state.matched)));
    playSound(praise->sound);
}

void GameZone::sendSkillCharge(engine::Node* node) {
    if (!frameNode()) return;
    // The charge travels on the frame node and can outlast the board, so its callback holds a weak
    // reference and does nothing once the board is gone.
    BoardEffects::skillCharge(frameNode(), convertToParentSpace(node->position()),
                              node->positionX() >= kMiddleX, [board = engine::WeakRef<GameZone>(this)] {
                                  if (GameZone* zone = board.get()) zone->m_frame->addSkillProgress();
                              });
}

// --- falling ---

void GameZone::markConnectedBubbles() { dropCells(m_board.cutOff()); }

void GameZone::dropCells(const std::vector<BoardGeometry::CellIndex>& cells) {
    m_state.dropCount = 0;
    // Counts only bubbles that fall, so a dragon in the list leaves no gap in the rhythm.
    int k = 0;
    for (const BoardGeometry::CellIndex c : cells) {
        if (m_board.code(c.row, c.col) == kTrappedDragon)
            freeFallingDragon(c.row, c.col);
        else
            startFalling(c.row, c.col, static_cast<float>(k++) * kDropInterval);
        emptyCell(c.row, c.col);
    }
    m_frame->checkTwoBallsColor();
    // winLevel clears the rest of the board through this method a second later, so the question is
    // asked again after a win. winIfAllFreed must report a win only once, or the ending would
    // start over.
    if (m_board.winIfAllFreed())
        winLevel();
    else
        placeAfterChange();
}

void GameZone::freeFallingDragon(int row, int col) {
    // The freed dragon is shown by a separate picture on the frame, so the one inside the bubble
    // is hidden before the bubble bursts.
    if (engine::Node* dragon = m_nodes[row][col]->childByTag(BubbleLook::kDragonPictureTag))
        dragon->setVisible(false);
    dragonFall(m_geometry.centre(row, col), m_board.cell(row, col).dragon);
    bubbleBreak(row, col, 0);
}

void GameZone::startFalling(int row, int col, float delay) {
    engine::Node* node = m_nodes[row][col];
    // Until it lands, a falling bubble's tag is the cell it left.
    node->setTag(cellIndex(row, col));
    node->runAction(later(delay, [this, node] { createBodyForFallBubble(node); }));
}

void GameZone::createBodyForFallBubble(engine::Node* node) {
    // Without a physics world nothing can fall: the bubble disappears and scores no points.
    if (!m_world) {
        node->removeFromParent();
        return;
    }
    engine::Vec2 at = convertToParentSpace(node->position());
    // Points depend on the order of falling within one drop; dropCells sets the count back to 0.
    int points = rules::dropPoints(++m_state.dropCount);
    m_score.addToScore(points);
    // The can shows it when the bubble lands.
    node->setTag(points);
    node->runAction(engine::ScaleTo::create(2, kBubbleScale * 0.6f));
    // randomInt() % 5 gives 0 to 4, so the sideways push is 0.125, 0.075, 0.025, -0.025 or -0.075
    // and is never zero. The upward value is 0.15 or 0.3.
    float pushX = (2.5f - static_cast<float>(randomInt() % 5)) * 0.05f;
    float pushY = static_cast<float>(1 + randomInt() % 2) * 0.15f;
    FallingBubble::create(*m_world, node, at, {pushX, pushY});
    playSound("music/falling.mp3");
}

// --- special bubbles ---

void GameZone::dragonFall(engine::Vec2 position, int type) {
    // Counted right away and not when the dragon's picture arrives, so that the model is current
    // when dropCells asks winIfAllFreed.
    m_board.countFreed(type);
    showFreedDragon(position, type);
}

void GameZone::showFreedDragon(engine::Vec2 position, int type) {
    // The picture's callback leads to saveDragon. Without a frame node there is no picture, so the
    // frame is not told of the dragon either.
    if (frameNode())
        BoardEffects::freedDragon(frameNode(), type, convertToParentSpace(position), position.x < kMiddleX,
                                  m_dragonTagPosition, [board = engine::WeakRef<GameZone>(this)] {
                                      if (GameZone* zone = board.get()) zone->saveDragon();
                                  });
    playSound("music/save.mp3");
}

void GameZone::saveDragon() { m_frame->getDragons(); }

void GameZone::hatchEgg(int row, int col, int code) {
    BoardEffects::eggLight(this, m_geometry.centre(row, col));
    // The old node gets its farewell action before convertCell overwrites the pointer to it. It
    // shrinks for 0.2 seconds, and the new picture waits that long before growing.
    m_nodes[row][col]->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, kBubbleScale * 0.4f), engine::RemoveSelf::create()}));
    engine::Sprite* picture = convertCell(row, col, code);
    picture->setScale(0.4f);
    picture->runAction(
        engine::Sequence::create({engine::Delay::create(0.2f), engine::ScaleTo::create(0.2f, 1)}));
    playSound("music/magicEgg.mp3");
}

void GameZone::fillBesideEgg(int row, int col, int code, float delay) {
    // No old picture is cleared away here, so the cell must not hold one when this is called.
    engine::Sprite* picture = convertCell(row, col, code);
    picture->setScale(0.1f);
    picture->runAction(
        engine::Sequence::create({engine::Delay::create(delay), engine::ScaleTo::create(0.4f, 1)}));
}

// The old picture shrinks away as the new one grows inside the same cell.
void GameZone::paintCell(int row, int col, int code, float delay) {
    // The reference keeps the old node alive between leaving the board and joining the new
    // container, when no parent holds it.
    engine::RefPtr<engine::Node> old(m_nodes[row][col]);
    engine::Sprite* picture = convertCell(row, col, code);
    old->removeFromParent(false);
    // The new container already has the cell's position and kBubbleScale. Keeping the old node's
    // own values would shift it out of the cell and scale it twice.
    old->setPosition(0, 0);
    old->setScale(1);
    m_nodes[row][col]->addChild(old.get());
    old->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Spawn::create({engine::ScaleTo::create(0.2f, 0.3f), engine::FadeOut::create(0.2f)}),
         engine::RemoveSelf::create()}));
    picture->setScale(0.01f);
    picture->runAction(engine::Sequence::create(
        {engine::Delay::create(delay + rules::kPaintShows), engine::ScaleTo::create(0.2f, 1)}));
}

void GameZone::bluestoneChangeToBubble(int row, int col, int code, float delay) {
    engine::Node* stone = m_nodes[row][col];
    // The fade runs on the outer node, and cascading passes it on to the pictures inside.
    stone->setCascadeOpacity(true);
    // The stone fades at once, whatever the delay; only the new bubble waits for it.
    stone->runAction(engine::Sequence::create({engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    engine::Sprite* picture = convertCell(row, col, code);
    picture->setScale(0.2f);
    picture->setOpacity(0);
    picture->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Spawn::create({engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1)})}));
    BoardEffects::blueStoneClear(this, m_geometry.centre(row, col));
    playSound("music/bstone.mp3");
}

// The old node is left to its caller.
engine::Sprite* GameZone::convertCell(int row, int col, int code) {
    engine::Sprite* picture = nullptr;
    // The container carries position and board scale, and the inner picture is returned for the
    // caller to animate, so a picture scale of 1 means full size. Model and node table both change
    // at once, even if the picture shows up later.
    engine::Node* container = BubbleLook::createConverted(code, &picture);
    container->setPosition(m_geometry.centre(row, col));
    container->setScale(kBubbleScale);
    addChild(container);
    m_board.setCell({row, col}, code);
    m_nodes[row][col] = container;
    return picture;
}

// --- board movement and the end of the level ---

// Survival holds the lowest row on the target line whatever line is asked for.
void GameZone::contentMove(float) { adjustContentPosition(kTargetLine); }

void GameZone::adjustContentPosition(float y) {
    const float line = convertFromParentSpace({kFrameMiddleX, y}).y;
    engine::Vec2 bottomInFrame = convertToParentSpace(m_geometry.centre(bottom(), 0));
    // The goal shifts the board by the gap between the line and its lowest row: a row at 300 and a
    // line at 420 give a goal 120 higher. It is stored even when no slide starts, and moveRightNow
    // jumps to it.
    m_goalPosition = {positionX(), positionY() + y - bottomInFrame.y};
    if (const float distance = m_board.placeOnLine(line); distance > 0) moveIntoPlace(distance);
}

void GameZone::moveIntoPlace(float distance) {
    // Ends a slide still under way, so that two moves do not compete for the board's position.
    stopActionByTag(kMoveTag);
    engine::Sequence* move = engine::Sequence::create(
        {engine::MoveTo::create(distance / kRadius * kMoveSecondsPerRadius, m_goalPosition),
         engine::Callback::create([this] { callGameFrameForReady(); })});
    move->setTag(kMoveTag);
    runAction(move);
}

void GameZone::moveRightNow() {
    stopActionByTag(kMoveTag);
    setPosition(m_goalPosition);
    callGameFrameForReady();
}

void GameZone::callGameFrameForReady() {
    // Only a move finished before play starts reports readiness; slides during the game end
    // silently.
    if (!m_state.running) m_frame->gameReady();
}

void GameZone::recountBottomIndex() {
    const int before = bottom();
    m_board.recountBottom();
    // Reports a shrinking board only; a growing one is reported where shots dock and settle.
    if (bottom() < before) m_frame->callbackToNotificationo();
}

void GameZone::countCurrentTop() {
    // The screen's top edge in board coordinates changes as the board moves, so the top row has to
    // be worked out again after each step down.
    const float screenTop = convertFromParentSpace({kFrameMiddleX, rules::kScreenTop}).y;
    m_board.setRows(m_board.topInSight(screenTop), bottom());
}

// The rules say where the lowest edge stands and how far the board comes down; the board shows it.
void GameZone::descend(float dt) {
    const rules::EdgeReach reach =
        rules::edgeReach(convertToParentSpace(BoardGeometry::vec(m_board.lowestEdge())).y);
    if (m_redAlert) m_redAlert->setVisible(reach.alert);
    // Decided before the step down, so a lost board stops where it is.
    if (reach.lost) {
        loseLevel();
        return;
    }
    setPositionY(positionY() - rules::descentIn(dt, m_state.level));
    countCurrentTop();
}

void GameZone::placeAfterChange() {
    recountBottomIndex();
    adjustContentPosition(kTargetLine);
}

// The rest of the board falls a second later and the frame hears of the win three seconds after that.
void GameZone::winLevel() {
    m_frame->setLevelOver();
    // Runs through the same path as an ordinary drop, so the remaining bubbles still fall one
    // after another and score.
    runAction(later(1, [this] { dropCells(m_board.inSight()); }));
    runAction(later(4, [this] { popWinDialog(); }));
    m_frame->setGameFlag();
}

void GameZone::loseLevel() {
    runAction(later(1, [this] { popLoseDialog(); }));
    m_frame->setGameFlag();
    // Setting the lost flag keeps update from calling descend again, which would otherwise lose
    // the level anew each frame. The won flag is passed on unchanged.
    m_board.setOver(m_board.won(), true);
}

void GameZone::popWinDialog() { m_frame->chapterFinished(); }

void GameZone::popLoseDialog() { m_frame->outOfBubbles(); }

// Clears only the won and lost flags; cells, pictures and score are left as they are.
void GameZone::restartGame() { m_board.setOver(false, false); }

// --- helpers ---

void GameZone::emptyCell(int row, int col) {
    // Does not remove the picture from the board. Whoever empties a cell must first have given its
    // node an action that ends in its removal, or keep a pointer to it.
    m_board.setCell({row, col}, rules::kEmpty);
    m_nodes[row][col] = nullptr;
}

void GameZone::playSound(const char* path) const {
    if (m_frame->isSoundOn()) engine::Audio::instance().playEffect(path);
}
