/*
 * Plays a level by sending touches to the game, one decision per frame at most, and records how it
 * went. Each frame is first observed (shots, time, lowest edge, outcome) and only then acted on,
 * once pauses, guides, the skip button, the pink scratch and moving bubbles have had their turn.
 * Two countdowns hold play back: one after touches and during human thinking, one after a shot
 * settles. Shots come from the planner or, with a human seed, from the human model. The first
 * result stored is final, and later frames do nothing.
 */
#include "tools/autoplay/reference_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameFrame.h"
#include "GameZone.h"
#include "GuideLayer.h"
#include "SkillProgress.h"
#include "engine/core/director.h"
#include "rules/bubble_codes.h"
#include "rules/float_math.h"
#include "tools/autoplay/human_model.h"

namespace {

constexpr float kGamePi = 3.1416f;
// The cannon's pivot lies this far below and left of the shot origin.
const engine::Vec2 kMouthOffset{1.5f, 8};
// How far above the cannon the finger lifts; high above every button.
constexpr float kAimReach = 500;
// In the frame's own space, so it is tapped as it stands; the two points below go through
// layerPoint first.
const engine::Vec2 kSkipButton{600, 350};
// In the cannon layer: inside the skill area, clear of the swap holder.
const engine::Vec2 kSkillTap{60, 420};
const engine::Vec2 kBonusItem{612, 365};
// The most cells one scratch stroke passes over.
constexpr int kPinkPicks = 5;

// At 60 frames a second 7 frames are about 0.117 s, just past that 0.1 s; 6 would only equal it.
constexpr int kRestFrames = 7;  // a settled shot drops what it cut off 0.1 s later
constexpr int kSwapFrames = 6;  // the swapped bubble can be fired while it moves in
constexpr int kTouchFrames = 30;
constexpr int kScoreFrames = 90;       // falling bubbles pay as they leave the board
constexpr double kLongestLevel = 900;  // game seconds
constexpr double kLongestWithoutShot = 60;
// The top of the frame: rows above it are not on screen.
constexpr float kScreenTop = 1280;

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

}  // namespace

ReferencePlayer::ReferencePlayer(int level, bool useItem, std::optional<unsigned> humanSeed)
    : m_level(level), m_itemPending(useItem) {
    if (humanSeed) m_human.emplace(*humanSeed);
}

void ReferencePlayer::giveUp(const char* reason) {
    // A result already stored stays. The new one is a loss whose score and freed dragons remain 0,
    // as no frame is at hand to read them from.
    if (m_result) return;
    LevelResult r = resultSoFar();
    r.reason = reason;
    m_result = r;
}

LevelResult ReferencePlayer::resultSoFar() const {
    LevelResult r;
    r.level = m_level;
    r.shots = m_shots;
    r.seconds = m_playSeconds;
    // Both fields start at marker values, 1e9 and -1, which mean not measured yet; they are
    // reported as 0. The seed is not set here and keeps its -1.
    r.lowestEdge = m_lowestEdge < kUnseenEdge ? m_lowestEdge : 0;
    r.dragonsInSight = std::max(m_dragonsInSight, 0);
    return r;
}

void ReferencePlayer::afterFrame(GameFrame* frame) {
    if (m_result) return;
    if (!frame || !frame->board()) return;
    // Watching comes before every early return below, so shots and time are counted during pauses
    // and guides too.
    watch(*frame);
    if (m_result || m_endFrames >= 0) return;
    // Counted down before the guide is looked at, or a box just tapped would be tapped again on
    // the next frame.
    if (m_pauseFrames > 0) {
        --m_pauseFrames;
        return;
    }
    if (waitingOnGuide(*frame)) return;
    if (!frame->isPlaying()) {
        // Tapped once at most, and only before play has first started; a later stop in play is
        // simply waited out.
        if (!m_skipTapped && !m_started) {
            tap(*frame, kSkipButton);
            m_skipTapped = true;
        }
        return;
    }
    if (frame->isPinkScratch()) {
        scratch(*frame);
        return;
    }
    if (busy(*frame->board())) return;
    act(*frame);
}

void ReferencePlayer::watch(GameFrame& frame) {
    GameZone& board = *frame.board();
    if (frame.isPlaying()) m_started = true;
    // Taken once, on the first playing frame, because any count replaces the -1.
    if (m_started && m_dragonsInSight < 0) m_dragonsInSight = dragonsOnScreen(board);
    // Every bubble that flies counts, the guides' shots too.
    const bool flying = board.flyingNode() != nullptr;
    // Only the change from no flying bubble to one counts, so a flight over many frames is one
    // shot.
    if (flying && !m_wasFlying) {
        ++m_shots;
        m_sinceShot = 0;
    }
    m_wasFlying = flying;
    if (m_started && m_endFrames < 0) {
        // A fixed 1/60 s per call, so this is game time and depends on exactly one call per frame.
        m_playSeconds += kFrameSeconds;
        m_sinceShot += kFrameSeconds;
        if (board.isGameRunning()) m_lowestEdge = std::min(m_lowestEdge, lowestEdge(board));
    }
    // The outcome is fixed on the first frame that shows one, and a win takes precedence if both
    // are reported. From then on time stands still and no touches are sent.
    if (m_endFrames < 0 && (board.isLevelWon() || board.isLevelLost())) {
        m_endFrames = 0;
        m_won = board.isLevelWon();
    }
    if (m_endFrames >= 0) {
        // The deciding frame already counts as 1, so the result is stored 89 frames later, when
        // the score has had time to settle.
        if (++m_endFrames >= kScoreFrames) finish(frame, m_won, m_won ? "" : "lose line");
        return;
    }
    if (m_playSeconds > kLongestLevel)
        giveUp("time limit");
    else if (m_started && m_sinceShot > kLongestWithoutShot)
        giveUp("no shot taken");
}

// A guide waits for a tap in its box, as the hand shows.
bool ReferencePlayer::waitingOnGuide(GameFrame& frame) {
    for (engine::Node* child : frame.children()) {
        auto* guide = dynamic_cast<GuideLayer*>(child);
        if (!guide) continue;
        // A person reads the hand before tapping.
        if (m_human && !m_guideRead) {
            m_guideRead = true;
            m_pauseFrames = framesOf(m_human->pause(human_model::kGuideSeconds));
            return true;
        }
        m_guideRead = false;
        const engine::Rect box = guide->boxRect();
        const engine::Vec2 world = guide->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        events().touchBegan(world);
        events().touchEnded(world);
        m_pauseFrames = kTouchFrames;
        return true;
    }
    return false;
}

bool ReferencePlayer::busy(const GameZone& board) {
    if (board.flyingNode() || board.isSkillActive()) {
        // Reloaded on each moving frame, so the count starts when things come to rest: 7 quiet
        // frames are still busy and the eighth may act.
        m_restFrames = kRestFrames;
        return true;
    }
    if (m_restFrames > 0) {
        --m_restFrames;
        return true;
    }
    return false;
}

void ReferencePlayer::act(GameFrame& frame) {
    // The item stays pending while there is none to use, and play goes on meanwhile. Item, skill
    // and shot each return after their touch, so their order here is their priority.
    if (m_itemPending && frame.bonusItem() > 0) {
        tap(frame, layerPoint(frame, kBonusItem));
        m_itemPending = false;
        m_pauseFrames = kTouchFrames;
        return;
    }
    if (frame.isSkillFull() || (frame.skillBar() && frame.skillBar()->getPercentage() >= 99.9f)) {
        tap(frame, layerPoint(frame, kSkillTap));
        m_pauseFrames = kTouchFrames;
        return;
    }
    const engine::Sprite* current = frame.bubble(GameFrame::Slot::Current);
    if (!current) return;
    const engine::Sprite* next = frame.bubble(GameFrame::Slot::Next);
    const GameZone& board = *frame.board();
    // The planners work in the board's space, so the origin goes from the frame through world
    // space into it.
    const engine::Vec2 start = board.convertToNodeSpace(frame.convertToWorldSpace(frame.frameShotOrigin()));
    if (m_human) {
        actHuman(frame, start, current->tag(), next ? next->tag() : 0);
        return;
    }
    // Only a shot clears m_swappedLast, so at most one swap comes before each shot and two bubbles
    // cannot be exchanged forever.
    const ShotPlanner::Plan plan = m_planner.choose(board, start, current->tag(), next ? next->tag() : 0,
                                                    lowestEdge(board), !m_swappedLast);
    if (plan.swap) {
        tap(frame, layerPoint(frame, frame.nextPosition()));
        m_swappedLast = true;
        m_pauseFrames = kSwapFrames;
        return;
    }
    m_swappedLast = false;
    shoot(frame, plan.angle);
}

// The human's shot waits out its think time; a recoloured bubble is thought over again.
void ReferencePlayer::actHuman(GameFrame& frame, engine::Vec2 start, int current, int next) {
    // Reached again after the think pause. If the loaded bubble still has the code the aim was
    // made for, it is fired; otherwise a new choice is made and a new pause begins.
    if (m_aim && m_aim->code == current) {
        shoot(frame, m_human->fireAngle(*m_aim, start));
        m_aim.reset();
        m_swappedLast = false;
        return;
    }
    const HumanPlayer::Choice choice =
        m_human->choose(*frame.board(), start, current, next, lowestEdge(*frame.board()), !m_swappedLast);
    // The swap is tapped at once; the shot with the bubble it brings waits out the whole think.
    m_pauseFrames = framesOf(choice.thinkSeconds);
    m_aim = choice;
    if (choice.swap) {
        tap(frame, layerPoint(frame, frame.nextPosition()));
        m_swappedLast = true;
    }
}

// The finger goes down and lifts on the line from the cannon's pivot at the aim.
void ReferencePlayer::shoot(GameFrame& frame, float angle) {
    const engine::Vec2 pivot = frame.frameShotOrigin() - kMouthOffset;
    // The aim is 90 for straight up and smaller to the right; turn is the angle from the vertical.
    // An aim of 60 gives turn 30, so the finger lifts 500 up and about 289 right of the pivot.
    const float turn = 90 - angle;
    const engine::Vec2 point =
        pivot + engine::Vec2(kAimReach * rules::tanOf(turn * kGamePi / 180), kAimReach);
    const engine::Vec2 world = frame.convertToWorldSpace(point);
    events().touchBegan(world);
    events().touchEnded(world);
}

// A stroke across the trapped dragons themselves (a scratched dragon drops and is
// freed), then the bubbles under them, then the lowest bubbles.
void ReferencePlayer::scratch(GameFrame& frame) {
    const GameZone& board = *frame.board();
    std::vector<BoardGeometry::CellIndex> picks;
    const auto pick = [&](int row, int col) {
        const BoardGeometry::CellIndex c{row, col};
        // Empty cells and repeats are dropped, so the three passes below can overlap. Earlier
        // passes fill the list first: two dragons with two bubbles under them leave one place for
        // the lowest bubbles.
        if (board.cell(row, col).code == 0 || std::find(picks.begin(), picks.end(), c) != picks.end()) return;
        if (static_cast<int>(picks.size()) < kPinkPicks) picks.push_back(c);
    };
    const auto eachCell = [&](auto visit) {
        for (int row = board.bottom(); row >= board.top(); --row)
            for (int col = 0; col < BoardGeometry::kColumns; ++col) visit(row, col);
    };
    const auto isDragon = [&](int row, int col) {
        return board.cell(row, col).code == rules::kTrappedDragon;
    };
    eachCell([&](int row, int col) {
        if (isDragon(row, col)) pick(row, col);
    });
    eachCell([&](int row, int col) {
        if (!isDragon(row, col)) return;
        for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(row, col))
            if (n.row > row) pick(n.row, n.col);
    });
    eachCell(pick);
    // With nothing to scratch no pause is set, and the next frame looks again.
    if (picks.empty()) return;
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const engine::Vec2 world =
            board.convertToWorldSpace(board.geometry().centre(picks[i].row, picks[i].col));
        // One unbroken stroke: down on the first pick, moved over each, lifted on the last. A
        // single pick still gets all three events.
        if (i == 0) events().touchBegan(world);
        events().touchMoved(world);
        if (i + 1 == picks.size()) events().touchEnded(world);
    }
    m_pauseFrames = kTouchFrames;
}

void ReferencePlayer::finish(GameFrame& frame, bool won, const char* reason) {
    // Score and freed dragons are read only now, after the wait for falling bubbles.
    LevelResult r = resultSoFar();
    r.won = won;
    r.score = frame.score();
    r.dragonsFreed = frame.board()->getFreedDragons();
    r.reason = reason;
    m_result = r;
}

void ReferencePlayer::tap(GameFrame& frame, engine::Vec2 point) {
    const engine::Vec2 world = frame.convertToWorldSpace(point);
    events().touchBegan(world);
    events().touchEnded(world);
}

engine::Vec2 ReferencePlayer::layerPoint(const GameFrame& frame, engine::Vec2 p) {
    // The shot origin is known in both spaces, and the difference is the layer's offset. If it is
    // (320, 100) in the layer and (320, 150) in the frame, (60, 420) becomes (60, 470). This
    // covers a shift, not scaling.
    return p + (frame.frameShotOrigin() - frame.shotOrigin());
}

int ReferencePlayer::framesOf(double seconds) {
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

int ReferencePlayer::dragonsOnScreen(const GameZone& board) const {
    int seen = 0;
    for (int row = board.top(); row <= board.bottom(); ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            if (board.cell(row, col).code == rules::kTrappedDragon &&
                board.convertToParentSpace(board.geometry().centre(row, col)).y < kScreenTop)
                ++seen;
    return seen;
}

float ReferencePlayer::lowestEdge(const GameZone& board) const {
    // Only the height is used, so column 0 stands for the whole lowest row. Smaller values are
    // nearer the lose line.
    const engine::Vec2 edge =
        board.geometry().centre(board.bottom(), 0) - engine::Vec2(0, BoardGeometry::kRadius);
    return board.convertToParentSpace(edge).y;
}
