#include "GameZoneCopy.h"

#include <algorithm>

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// Far more than a shot needs to cross the board and back.
constexpr int kMostFlightFrames = 600;
constexpr float kCellScale = BoardGeometry::kBubbleScale;

// A copy is never heard.
bool g_copySound = false;

}  // namespace

GameZoneCopy::GameZoneCopy()
    : m_board(new GameZone()), m_nodes(BoardGeometry::kRows * BoardGeometry::kColumns) {
    m_board->release();  // the RefPtr holds the one reference
    m_board->engine::Sprite::init();
    m_board->setContentSize({BoardGeometry::kWidth, BoardGeometry::kHeight});
    m_board->m_soundOn = &g_copySound;
    m_board->m_musicOn = &g_copySound;
}

void GameZoneCopy::copyCells(const GameZone& source) {
    GameZone& b = *m_board;
    b.stopAllActions();
    b.removeAllChildren();
    b.m_mode = source.m_mode;
    b.m_level = source.m_level;
    b.m_top = source.m_top;
    b.m_bottom = source.m_bottom;
    b.m_colors = source.m_colors;
    b.m_counts = source.m_counts;
    b.m_skillLevel = source.m_skillLevel;
    b.m_running = true;
    b.m_won = source.m_won;
    b.m_lost = source.m_lost;
    b.m_firstMove = false;
    b.m_bottomGrew = false;
    b.m_flyingNode = nullptr;
    b.m_docking = false;
    b.m_dockRow = -1;
    b.m_dockCol = -1;
    b.m_punctured = 0;
    b.m_puncturedList.clear();
    b.m_matched = 0;
    b.m_freedDragons = 0;
    b.m_skillActive = false;
    b.m_skillDrop = false;
    b.m_bombFlag = false;
    for (auto& row : b.m_cells) row.fill(GameZone::Cell{});
    // The rules never look above top - 3 nor below bottom + 1.
    const int last = std::min(b.m_bottom + 1, BoardGeometry::kRows - 1);
    for (int row = std::max(b.m_top - 3, 0); row <= last; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const GameZone::Cell& cell = source.m_cells[row][col];
            if (cell.code == 0) continue;
            engine::RefPtr<engine::Node>& node = m_nodes[row * BoardGeometry::kColumns + col];
            if (!node) node = engine::Node::create();
            if (node->parent()) node->removeFromParent();
            // A trapped dragon's node carries its type.
            node->setTag(cell.node ? cell.node->tag() : cell.code);
            node->setPosition(b.m_geometry.centre(row, col));
            node->setScale(kCellScale);
            node->setVisible(true);
            b.addChild(node.get());
            b.m_cells[row][col] = {cell.code, 0, node.get()};
        }
}

GameZoneCopy::Forecast GameZoneCopy::playShotToRest(float angle, engine::Vec2 start, int code) {
    GameZone& b = *m_board;
    Forecast forecast;
    if (!b.shootPrepare(angle, b.convertToWorldSpace(start), code)) return forecast;
    b.m_flyingNode->setPosition(start);
    for (int frame = 0; frame < kMostFlightFrames && b.m_flyingNode && !b.m_docking; ++frame)
        b.flyShot(kFrameSeconds);
    if (!b.m_flyingNode || !b.m_docking) return forecast;
    forecast.dock = {b.m_dockRow, b.m_dockCol};
    forecast.punctured = b.m_punctured;
    b.m_flyingNode->stopAllActions();
    // Bombs work on timers of their own; the copy only tells where they land.
    if (code == rules::kFireBomb || code == rules::kLightBomb) return forecast;
    b.bubbleDockOver();
    forecast.matched = b.m_matched;
    // The connection check the settling put on a timer runs now.
    if (b.m_matched >= rules::kGroupSize && !b.m_skillDrop) {
        b.stopAllActions();
        b.markConnectedBubbles();
    }
    return forecast;
}
