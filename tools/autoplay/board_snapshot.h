#pragma once

#include "engine/core/geometry.h"
#include "rules/board_model.h"

class GameZone;

// The board between shots as the look-ahead sees it: the rule model of a
// real board, which is only read.
class BoardSnapshot {
public:
    static rules::BoardModel of(const GameZone& board);
    // A shot from `start` (board coordinates) flown a frame of 1/60 s at a time.
    static rules::BoardModel::Shot shot(float angle, engine::Vec2 start, int code);
};
