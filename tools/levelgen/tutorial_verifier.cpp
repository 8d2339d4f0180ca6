#include "tutorial_verifier.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "cannon_aim.h"
#include "level_checker.h"
#include "rules/board_model.h"
#include "rules/bubble_codes.h"
#include "tutorial_levels.h"

namespace levelgen {

namespace {
using rules::BoardModel;

// The second shot of level 1 is whatever the random queue put next.
constexpr int kQueued = 0;
constexpr int kGroup = rules::kGroupSize;
// The skill guide starts the bar at 80; every third burst (2nd, 5th, 8th, 11th) adds 6.
constexpr int kSkillGroup = 11;
// When the queue is first filled the board looks at its lowest twelve rows.
constexpr int kRowsAtStart = 11;

// The cannon's height follows the bottom bar's picture; the guide boxes put it near 330.
constexpr float kLowestCannon = 250;
constexpr float kHighestCannon = 450;
constexpr float kCannonStep = 10;
// A guide fires within seconds of the board reaching its line; it sinks 9 units a second.
constexpr float kMostDescent = 90;
constexpr float kDescentStep = 10;
constexpr float kPhaseStep = 2;

// The blue dragon's skill picks bubbles held from row top - 2, bottom row first, each with one
// chance in three, in up to three sweeps.
constexpr int kSkillSweeps = 3;
constexpr double kSkillMiss = 2.0 / 3;
// Enough bubbles to pick that a skill picking none of them, (2/3)^(3 × 12), is under one in a
// million; each of them must let the dragon fall.
constexpr int kFewestSkillPicks = 12;

struct GuidedShot {
    rules::Point target;
    int code;
    int group;
    // The last step of the lesson frees the dragon; any shot before it must leave it trapped.
    bool frees = false;
    bool blueSkill = false;  // not a shot: the skill the guide fires
};

// These levels start with a fixed queue: colour 1 in level 1, colour 3 in level 2, and colour 4
// that the swap of level 3 brings forward; the guide of level 4 loads the colour ball.
std::vector<GuidedShot> guideOf(int level) {
    switch (level) {
        case 1:
            return {{{360, 775}, 1, kGroup}, {{360, 810}, kQueued, kGroup, true}};
        case 2:
            return {{{360, 775}, 3, kSkillGroup}, {{}, 0, 0, true, true}};
        case 3:
            return {{{60, 760}, 4, kGroup, true}};
        case 4:
            return {{{360, 775}, rules::kColorBall, kGroup, true}};
        default:
            return {};
    }
}

// A colour the board no longer holds is repainted to one it does after the shot before.
std::set<int> queueColours(const std::set<int>& atStart, const std::set<int>& now) {
    std::set<int> colours;
    for (const int colour : atStart) {
        if (now.count(colour) != 0) colours.insert(colour);
    }
    const bool repainted = !std::includes(now.begin(), now.end(), atStart.begin(), atStart.end());
    if (repainted || atStart.empty()) colours.insert(now.begin(), now.end());
    if (colours.empty()) {
        for (int colour = rules::kFirstColor; colour <= rules::kLastColor; ++colour) colours.insert(colour);
    }
    return colours;
}

// Colours the queue may draw: those held from firstRow down to the lowest row, magic included.
std::set<int> coloursFrom(const BoardModel& board, int firstRow) {
    std::set<int> found;
    for (int row = std::max(firstRow, 0); row <= board.bottom(); ++row)
        for (int col = 0; col < rules::kColumns; ++col) {
            const int code = board.code(row, col);
            if (rules::isColor(code)) found.insert(code);
            if (rules::isMagic(code)) found.insert(rules::colorOfMagic(code));
        }
    return found;
}

std::string layout(const BoardModel& board) {
    std::string text;
    for (int row = 0; row <= board.bottom(); ++row) {
        for (int col = 0; col < rules::kColumns; ++col) text += rules::characterOf(board.code(row, col));
        text += '\n';
    }
    return text;
}

std::string caseName(int level, int shot, int code, const CannonPose& pose, float phase) {
    const std::string bubble =
        code == rules::kColorBall ? "the colour ball" : "colour " + std::to_string(code);
    return "level " + std::to_string(level) + ", guided shot " + std::to_string(shot + 1) + " with " +
           bubble + " (cannon at y " + std::to_string(static_cast<int>(pose.cannonY)) + ", board " +
           std::to_string(static_cast<int>(pose.descent)) + " below its line, first frame flies " +
           std::to_string(static_cast<int>(phase)) + ")";
}

std::string judge(const rules::ShotOutcome& outcome, const BoardModel& board, const GuidedShot& shot) {
    if (outcome.dock.row < 0) return "finds no cell to dock in";
    if (shot.frees) return board.trapped() == 0 ? "" : "leaves the dragon trapped at the end of the lesson";
    if (board.trapped() == 0) return "frees the last dragon, so the level ends before its lesson";
    const int group = shot.group;
    if (outcome.matched >= group) return "";
    const int burst = outcome.matched >= rules::kGroupSize ? outcome.matched : 0;
    return "docks at row " + std::to_string(outcome.dock.row + 1) + " column " +
           std::to_string(outcome.dock.col + 1) + " and bursts " + std::to_string(burst) + ", needs " +
           std::to_string(group);
}

// The skill frees the dragons when it picks `pick`: the pick itself or what it leaves hanging.
bool pickFreesAll(BoardModel board, rules::CellIndex pick) {
    int freed = board.code(pick.row, pick.col) == rules::kTrappedDragon ? 1 : 0;
    board.setCell(pick, rules::kEmpty);
    for (const rules::CellIndex c : board.cutOff())
        freed += board.code(c.row, c.col) == rules::kTrappedDragon;
    return freed == board.trapped();
}

std::string judgeSkill(const BoardModel& board) {
    std::vector<rules::CellIndex> picks;
    for (const rules::CellIndex c : board.inSight())
        if (c.row >= std::max(board.top() - 2, 0)) picks.push_back(c);
    if (static_cast<int>(picks.size()) < kFewestSkillPicks) {
        const double miss = std::pow(kSkillMiss, kSkillSweeps * static_cast<int>(picks.size()));
        return "the skill has " + std::to_string(picks.size()) + " bubbles to pick and picks none of them " +
               std::to_string(miss * 100) + "% of the time";
    }
    for (const rules::CellIndex c : picks)
        if (!pickFreesAll(board, c))
            return "the skill may pick row " + std::to_string(c.row + 1) + " column " +
                   std::to_string(c.col + 1) + ", which leaves the dragon hanging";
    return "";
}

// Every state the shot can leave the board in, or the first case in which it fails.
struct Replay {
    std::map<std::string, BoardModel> boards;
    std::string fault;
};

Replay replay(int level, int index, const GuidedShot& shot, const BoardModel& board,
              const std::set<int>& atStart) {
    if (shot.blueSkill) {
        const std::string fault = judgeSkill(board);
        if (fault.empty()) return {};
        return {{},
                "level " + std::to_string(level) + ", the blue dragon's skill at step " +
                    std::to_string(index + 1) + ": " + fault};
    }
    const std::set<int> colours = shot.code == kQueued
                                      ? queueColours(atStart, coloursFrom(board, board.top()))
                                      : std::set<int>{shot.code};
    Replay result;
    for (const int code : colours) {
        for (float cannonY = kLowestCannon; cannonY <= kHighestCannon; cannonY += kCannonStep) {
            for (float descent = 0; descent <= kMostDescent; descent += kDescentStep) {
                for (float phase = kPhaseStep; phase <= kFlightPerFrame; phase += kPhaseStep) {
                    const CannonPose pose{cannonY, descent};
                    BoardModel after = board;
                    const rules::ShotOutcome outcome =
                        after.playShot(aimedShot(shot.target, pose, after, code, phase));
                    const std::string fault = judge(outcome, after, shot);
                    if (!fault.empty()) return {{}, caseName(level, index, code, pose, phase) + ": " + fault};
                    result.boards.emplace(layout(after), after);
                }
            }
        }
    }
    return result;
}
}  // namespace

std::vector<std::string> TutorialVerifier::verify(const std::vector<LevelRecord>& levels) {
    std::vector<std::string> faults;
    for (int level = 1; level <= kTutorialLevels; ++level) {
        const std::string fault = verifyLevel(level, levels);
        if (!fault.empty()) faults.push_back(fault);
    }
    return faults;
}

std::string TutorialVerifier::verifyLevel(int level, const std::vector<LevelRecord>& levels) {
    const std::string name = "level " + std::to_string(level);
    const LevelRecord* record = findLevel(levels, level);
    if (record == nullptr) return name + ": missing, so its guide has nothing to shoot at";
    if (!LevelChecker::checkLevel(*record, level).empty()) return name + ": not a valid level, see --check";
    const BoardModel start = BoardModel::fromRows(record->rows);
    const std::set<int> atStart = coloursFrom(start, start.bottom() - kRowsAtStart);
    std::map<std::string, BoardModel> boards{{layout(start), start}};
    const std::vector<GuidedShot> guide = guideOf(level);
    for (int index = 0; index < static_cast<int>(guide.size()); ++index) {
        std::map<std::string, BoardModel> next;
        for (const auto& [layout, board] : boards) {
            Replay result = replay(level, index, guide[index], board, atStart);
            if (!result.fault.empty()) return result.fault;
            next.merge(result.boards);
        }
        boards = std::move(next);
    }
    return "";
}

}  // namespace levelgen
