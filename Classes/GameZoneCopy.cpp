#include "GameZoneCopy.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// Far more than a shot needs to cross the board and back.
constexpr int kMostFlightFrames = 600;
constexpr float kCellScale = BoardGeometry::kBubbleScale;

// A copy is never heard.
bool g_copySound = false;

// Only the rows a shot starts from, top - 3 to bottom + 1, are kept, without
// marks: the planner's weighing of shots has always been made on these.
void keepRulesRows(BoardState& state) {
    for (int row = 0; row < BoardGeometry::kRows; ++row)
        for (BoardState::Cell& cell : state.cells[row])
            cell = row < state.top - 3 || row > state.bottom + 1 ? BoardState::Cell{}
                                                                 : BoardState::Cell{cell.code, 0};
}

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
    b.m_state = source.m_state;
    // A look-ahead plays from rest: running, past the first move (the one that may raise
    // the board), with no grown row waiting to be placed.
    b.m_state.running = true;
    b.m_state.firstMove = false;
    b.m_state.bottomGrew = false;
    keepRulesRows(b.m_state);
    b.m_flyingNode = nullptr;
    b.m_nodes = {};
    for (int row = 0; row < BoardGeometry::kRows; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            if (const int code = b.m_state.cells[row][col].code)
                b.m_nodes[row][col] = standIn(row, col, code, source);
}

// A trapped dragon's node carries its type.
engine::Node* GameZoneCopy::standIn(int row, int col, int code, const GameZone& source) {
    engine::RefPtr<engine::Node>& node = m_nodes[row * BoardGeometry::kColumns + col];
    if (!node) node = engine::Node::create();
    if (node->parent()) node->removeFromParent();
    const engine::Node* shown = source.cellNode(row, col);
    node->setTag(shown ? shown->tag() : code);
    node->setPosition(m_board->geometry().centre(row, col));
    node->setScale(kCellScale);
    node->setVisible(true);
    m_board->addChild(node.get());
    return node.get();
}

GameZoneCopy::Forecast GameZoneCopy::playShotToRest(float angle, engine::Vec2 start, int code) {
    GameZone& b = *m_board;
    Forecast forecast;
    if (!b.shootPrepare(angle, b.convertToWorldSpace(start), code)) return forecast;
    b.m_flyingNode->setPosition(start);
    for (int frame = 0; frame < kMostFlightFrames && b.m_flyingNode && !b.m_state.docking; ++frame)
        b.flyShot(kFrameSeconds);
    if (!b.m_flyingNode || !b.m_state.docking) return forecast;
    forecast.dock = b.dockingCell();
    forecast.punctured = b.punctured();
    b.m_flyingNode->stopAllActions();
    // Bombs work on timers of their own; the copy only tells where they land.
    if (code == rules::kFireBomb || code == rules::kLightBomb) return forecast;
    b.bubbleDockOver();
    forecast.matched = b.matched();
    // The connection check the settling put on a timer runs now.
    if (b.matched() >= rules::kGroupSize && !b.isSkillDrop()) {
        b.stopAllActions();
        b.markConnectedBubbles();
    }
    return forecast;
}
