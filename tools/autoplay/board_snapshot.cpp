#include "tools/autoplay/board_snapshot.h"

#include <algorithm>

#include "GameZone.h"
#include "engine/core/node.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// Far more than a shot needs to cross the board and back.
constexpr int kMostFlightFrames = 600;

// The look-ahead settles a board as one standing at the origin of a frame of
// its own: the target line of that frame, in board units.
float lookAheadLine() {
    static const float line = [] {
        engine::RefPtr<engine::Node> stand(engine::Node::create());
        stand->setAnchorPoint({0.5f, 0.5f});
        stand->setContentSize({BoardGeometry::kWidth, BoardGeometry::kHeight});
        return stand->convertToNodeSpace({rules::kFrameWidth / 2, GameZone::kTargetLine}).y;
    }();
    return line;
}

}  // namespace

// Only the rows a shot starts from, top - 3 to bottom + 1, are kept: the
// planner's weighing of shots has always been made on these.
rules::BoardModel BoardSnapshot::of(const GameZone& board) {
    rules::BoardModel model = board.model();
    const int first = std::max(board.top() - rules::kRowsSearchedAboveTop, 0);
    const int last = std::min(board.bottom() + 1, BoardGeometry::kRows - 1);
    for (int row = 0; row < BoardGeometry::kRows; ++row)
        for (int col = 0; col < BoardGeometry::kColumns && (row < first || row > last); ++col)
            model.setCell({row, col}, rules::kEmpty);
    // Past the first move, the one that may raise the board.
    model.setPlacement({lookAheadLine(), false});
    return model;
}

rules::BoardModel::Shot BoardSnapshot::shot(float angle, engine::Vec2 start, int code) {
    const float step = kFrameSeconds * rules::kShotSpeed;
    return {{start.x, start.y}, angle, code, step, step, kMostFlightFrames};
}
