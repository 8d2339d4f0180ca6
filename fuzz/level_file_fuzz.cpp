// The level file as it comes on disk: boards of a few levels are built from it
// and asked what the game asks of a fresh board.

#include <cstdint>

#include "GameZone.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "fuzz/temp_dir.h"
#include "utils/Random.h"

namespace {

// Three ordinary levels, then two numbers below the first one.
constexpr int kLevels[] = {1, 2, 3, 0, -1};

const TempDir& levelDir() {
    static const TempDir dir("level-file-fuzz");
    return dir;
}

void askBoard(GameZone& board) {
    // Starts one below zero and ends at the entry count itself, so both ends lie just outside the
    // range of valid indices. The colour and cell loops below overstep their limits in the same
    // way.
    for (int i = -1; i <= GameZone::kCountEntries; ++i) board.getCount(i);
    for (int c = 0; c <= rules::kColorCount + 1; ++c) {
        board.getColor(c);
        board.existSameColor(c);
    }
    for (int row = -1; row <= BoardGeometry::kRows; ++row)
        for (int col = -1; col <= BoardGeometry::kColumns; ++col) board.cell(row, col);
    // Fifteen columns of aiming points, from -600 to 1500.
    for (float x = -600; x <= 1600; x += 150) {
        for (float y = 0; y <= BoardGeometry::kHeight; y += 400) {
            engine::Vec2 p{x, y};
            board.changeAimingVec(p);
        }
    }
    board.recountBottomIndex();
    board.countCurrentTop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSink::instance().setEcho(false);
    engine::FileUtils::instance().setSearchPaths({levelDir().path()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    levelDir().write("level_data.xml", data, size);
    // The same seed for each input makes a failure repeat with the same bytes.
    seedRandom(1);
    engine::RefPtr<engine::Node> frame = engine::Node::create();
    for (int level : kLevels) {
        // A level that gives no board is passed over, and the remaining ones are still tried.
        if (GameZone* board = GameZone::create(Mode_Survival, level, nullptr)) {
            frame->addChild(board);
            askBoard(*board);
        }
    }
    // Lets go of the boards, which hang under this node, before the director is reset.
    frame.reset();
    engine::Director::instance().reset();
    engine::LogSink::instance().clear();
    return 0;
}
