/*
 * Writes the state of the running scene's board as JSON members into an object the caller must
 * already have opened. dumpBoard looks the board up by its node name, and the helpers then append
 * their keys to the same writer, so the order of the calls is the order of the members. The board
 * is read through a const pointer and stays as it was.
 */
#include "platform/desktop/board_dump.h"

#include <algorithm>
#include <utility>

#include "GameZone.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace desktop {
namespace {

// Both ends are included. The getter comes as a member pointer, so one loop serves getCount from
// index 0 and getColor from 1; in the "colors" array, element 0 is therefore colour 1.
void intArray(JsonWriter& out, const char* key, int first, int last, int (GameZone::*read)(int) const,
              const GameZone& board) {
    out.Key(key);
    out.StartArray();
    for (int i = first; i <= last; ++i) out.Int((board.*read)(i));
    out.EndArray();
}

// Down to the row under bottom, which shows that nothing hangs below it.
int lastDumpedRow(const GameZone& board) { return std::min(board.bottom() + 1, BoardGeometry::kRows - 1); }

void rows(JsonWriter& out, const GameZone& board) {
    out.Key("rows");
    out.StartArray();
    // The last row is included and never passes the grid: with bottom() at 4 this writes rows 0 to
    // 5, with bottom() at kRows - 1 it ends on that row.
    for (int row = 0; row <= lastDumpedRow(board); ++row) {
        out.StartArray();
        for (int col = 0; col < BoardGeometry::kColumns; ++col) out.Int(board.cell(row, col).code);
        out.EndArray();
    }
    out.EndArray();
}

void dragons(JsonWriter& out, const GameZone& board) {
    out.Key("dragons");
    out.StartArray();
    for (int row = 0; row < BoardGeometry::kRows; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const engine::Node* node = board.cellNode(row, col);
            // The type is read from the node's tag, so a trapped cell without a node is left out
            // and the array can be shorter than the number of such cells.
            if (board.cell(row, col).code != rules::kTrappedDragon || !node) continue;
            out.StartObject();
            out.Key("row");
            out.Int(row);
            out.Key("col");
            out.Int(col);
            out.Key("type");
            out.Int(node->tag());
            out.EndObject();
        }
    out.EndArray();
}

void flag(JsonWriter& out, const char* key, bool value) {
    out.Key(key);
    out.Bool(value);
}

// The bubble in flight or settling, in board coordinates, with its direction (0, 0 once it has hit).
void flying(JsonWriter& out, const GameZone& board) {
    out.Key("flying");
    const engine::Node* node = board.flyingNode();
    // The key is written with null instead of being dropped, so a reader finds "flying" in the
    // dump of any board.
    if (!node) {
        out.Null();
        return;
    }
    out.StartObject();
    out.Key("code");
    out.Int(board.shotCode());
    out.Key("x");
    writeRounded(out, node->positionX());
    out.Key("y");
    writeRounded(out, node->positionY());
    out.Key("cos");
    writeRounded(out, board.flightDirection().x);
    out.Key("sin");
    writeRounded(out, board.flightDirection().y);
    out.EndObject();
}

void shotState(JsonWriter& out, const GameZone& board) {
    flying(out, board);
    out.Key("docking");
    out.StartArray();
    out.Int(board.dockingCell().row);
    out.Int(board.dockingCell().col);
    out.EndArray();
    const std::pair<const char*, int> counters[] = {{"punctured", board.punctured()},
                                                    {"matched", board.matched()},
                                                    {"exploded", board.exploded()},
                                                    {"dropped", board.dropCount()}};
    out.Key("counters");
    out.StartObject();
    for (const auto& [key, value] : counters) {
        out.Key(key);
        out.Int(value);
    }
    out.EndObject();
    out.Key("freed");
    out.Int(board.getFreedDragons());
    flag(out, "skillActive", board.isSkillActive());
    flag(out, "skillDrop", board.isSkillDrop());
    out.Key("pinkSelection");
    out.StartArray();
    for (int index : board.pinkSelection()) out.Int(index);
    out.EndArray();
    out.Key("falling");
    out.Int(board.fallingCount());
}

GameZone* runningBoard() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // Without a running scene the result is null, and the checked cast gives null too when the
    // node found is of another type.
    return scene ? dynamic_cast<GameZone*>(scene->findByName(GameZone::kNodeName)) : nullptr;
}

}  // namespace

void dumpBoard(JsonWriter& out) {
    const GameZone* board = runningBoard();
    if (!board) {
        out.Key("board");
        out.Null();
        return;
    }
    out.Key("level");
    out.Int(board->level());
    out.Key("top");
    out.Int(board->top());
    out.Key("bottom");
    out.Int(board->bottom());
    rows(out, *board);
    dragons(out, *board);
    intArray(out, "counts", 0, GameZone::kCountEntries - 1, &GameZone::getCount, *board);
    intArray(out, "colors", 1, rules::kColorCount, &GameZone::getColor, *board);
    out.Key("x");
    writeRounded(out, board->positionX());
    out.Key("y");
    writeRounded(out, board->positionY());
    out.Key("scale");
    writeRounded(out, board->scale());
    flag(out, "running", board->isGameRunning());
    flag(out, "won", board->isLevelWon());
    flag(out, "lost", board->isLevelLost());
    shotState(out, *board);
}

}  // namespace desktop
