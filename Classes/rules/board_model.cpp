/*
 * Plays a bubble shot on a grid of cells and records what happens as timed events. A shot runs
 * through launch, fly and dock; settleCell then bursts its group and changes the eggs and magic
 * around it, and dropCutOff removes what no longer hangs. The methods share m_cells and the rows
 * m_top to m_bottom, and pass on a Flight, which remembers what was burst in passing, and a
 * ShotOutcome, which collects the events. Cells change at once while events carry the moment to
 * show them, so each step already sees the results of the one before. A caller can also run the
 * steps itself through advance, dockAt, settleShot, blast and placeOnLine.
 */
#include "rules/board_model.h"

#include <algorithm>

#include "rules/board_search.h"
#include "rules/shot_points.h"

namespace rules {

namespace {

// The shot moves into its cell for this long before it settles.
constexpr float kDockSeconds = 0.1f;
// A group's hanging check runs this long after the shot settled.
constexpr float kHangCheckDelay = 0.1f;
// These delays are seconds per bubble radius of distance: a cell four radii away bursts 4 * 0.07 =
// 0.28 s after the start.
constexpr float kBurstDelayPerRadius = 0.07f;
constexpr float kStoneDelayPerRadius = 0.05f;
constexpr float kEggDelayPerRadius = 0.1f;
constexpr float kDropInterval = 0.05f;
// A second after the win the rest of the board falls.
constexpr float kWinDropDelay = 1;

// Gives each cell of the grid its own number, so the cells burst in passing can be kept as plain
// ints and looked up again in fillBesideEgg.
int cellNumber(CellIndex c) { return c.row * kColumns + c.col; }

// Dividing by kRadius turns board units into radii, so the timing does not depend on the scale of
// the board.
float delayFrom(CellIndex from, CellIndex to, float perRadius) {
    return distance(cellCentre(to.row, to.col), cellCentre(from.row, from.col)) / kRadius * perRadius;
}

}  // namespace

float burstDelay(CellIndex dock, CellIndex cell) { return delayFrom(dock, cell, kBurstDelayPerRadius); }

// Rows beyond kRows and characters beyond kColumns are ignored, and short rows leave their
// remaining cells empty. Dragons are counted in every row read, including those above the starting
// top.
BoardModel BoardModel::fromRows(const std::vector<std::string>& rows) {
    BoardModel model;
    const int count = std::min(static_cast<int>(rows.size()), kRows);
    for (int row = 0; row < count; ++row)
        for (int col = 0; col < std::min(static_cast<int>(rows[row].size()), kColumns); ++col) {
            const int code = codeOf(rows[row][col]);
            model.setCell({row, col}, code, code == kTrappedDragon ? 1 : 0);
            if (code == kTrappedDragon) ++model.m_trapped[0];
        }
    // With no rows at all the bottom is row 0 rather than -1, which keeps later indexing by
    // m_bottom inside the grid.
    const int bottom = std::max(count - 1, 0);
    // For a bottom of 11 the top becomes 3; for a bottom of 8 or less it is 0.
    model.setRows(std::max(bottom - kRowsAboveBottomAtStart, 0), bottom);
    model.setPlacement({cellCentre(bottom, 0).y, true});
    return model;
}

// Outside the grid this answers a shared empty cell, so callers may probe any position. The
// methods here that index m_cells directly have no such cover and must check their bounds first.
const BoardModel::Cell& BoardModel::cell(int row, int col) const {
    static const Cell kNone;
    return inGrid(row, col) ? m_cells[row][col] : kNone;
}

// Does no bounds check and leaves m_trapped alone: whoever places or overwrites a dragon keeps the
// count in step. Leaving out dragonType resets the type to 0.
void BoardModel::setCell(CellIndex at, int code, int dragonType) {
    m_cells[at.row][at.col] = {static_cast<int8_t>(code), static_cast<int8_t>(dragonType)};
}

void BoardModel::setRows(int top, int bottom) {
    m_top = top;
    m_bottom = bottom;
}

// A type out of range is clamped, so 0 reads the count of type 1; countFreed instead leaves the
// counts alone for such a type.
int BoardModel::trapped(int type) const { return m_trapped[std::clamp(type, 1, kDragonTypes) - 1]; }

int BoardModel::trapped() const {
    int left = 0;
    for (const int count : m_trapped) left += count;
    return left;
}

void BoardModel::setTrapped(int type, int count) { m_trapped[std::clamp(type, 1, kDragonTypes) - 1] = count; }

// A dragon of no type came from the cannon: it was never counted among the trapped.
void BoardModel::countFreed(int type) {
    ++m_freed;
    if (type >= 1 && type <= kDragonTypes) --m_trapped[type - 1];
}

// The first outcome stands: a level lost already is not won by a shot still flying.
bool BoardModel::winIfAllFreed() {
    // A board that never held a dragon also has zero trapped, so it passes this test at its first
    // dropCutOff.
    if (m_won || m_lost || trapped() != 0) return false;
    m_won = true;
    return true;
}

void BoardModel::setOver(bool won, bool lost) {
    m_won = won;
    m_lost = lost;
}

// --- the shot ---

ShotOutcome BoardModel::playShot(const Shot& shot) {
    ShotOutcome outcome;
    const Heading heading = headingOf(shot.angle);
    // A heading that is level or points down is refused along with an empty shot, and the outcome
    // comes back without events.
    if (m_won || m_lost || shot.code == kEmpty || heading.sin <= 0) return outcome;
    Flight flight = launch(shot.start, heading, shot.code);
    fly(flight, shot, outcome);
    outcome.punctured = static_cast<int>(flight.punctured.size());
    // The order matters: dock runs only for a shot that hit, because it can lower m_bottom and
    // records an event.
    if (flight.left || (flight.hit && !dock(flight, outcome))) {
        // Gone without settling: what it burst on its way still counts.
        if (!flight.punctured.empty()) dropCutOff(outcome, flight.clock);
        return outcome;
    }
    // Reached without a hit only when mostFrames ran out in mid-air.
    if (!flight.hit) return outcome;
    outcome.dock = flight.dock;
    // A bomb reports its dock, but its cell is not written, and neither the hanging check nor the
    // placement runs here.
    if (shot.code != kFireBomb && shot.code != kLightBomb) settle(flight, outcome);
    return outcome;
}

BoardModel::Flight BoardModel::launch(Point start, Heading heading, int code) {
    Flight flight;
    flight.at = start;
    flight.cos = heading.cos;
    flight.sin = heading.sin;
    flight.code = code;
    // Both codes start equal. Only searchColorBall changes shotCode later, while code remains what
    // the cell receives.
    flight.shotCode = code;
    return flight;
}

// Frame by frame until the shot hits something or leaves the board over its top.
void BoardModel::fly(Flight& flight, const Shot& shot, ShotOutcome& outcome) {
    float budget = shot.firstStep;
    for (int frame = 0; frame < shot.mostFrames && !flight.hit && !flight.left; ++frame) {
        advance(flight, budget, outcome);
        budget = shot.frameStep;
    }
}

void BoardModel::advance(Flight& flight, float budget, ShotOutcome& outcome) {
    // The clock moves by the whole frame before the sub-steps run, so everything hit within one
    // frame shares the time of its end. A budget of kShotSpeed / 60 adds 1/60 s.
    flight.clock += budget / kShotSpeed;
    if (aboveBoard(flight.at.y, m_top))
        flight.left = true;
    else
        flyFrame(budget, [&](float step) { return bubbleMoving(flight, step, outcome); });
}

// Runs once per sub-step and answers whether the flight goes on. The collision test needs the
// ceilingHit just set, so the move comes first.
bool BoardModel::bubbleMoving(Flight& flight, float step, ShotOutcome& outcome) {
    flight.ceilingHit = flightSubStep(flight.at, flight.cos, flight.sin, step);
    flight.hit = bubbleCollision(flight, outcome);
    return !flight.hit;
}

// Every cell in reach is tested, so the shot bursts all the glass it passes.
bool BoardModel::bubbleCollision(Flight& flight, ShotOutcome& outcome) {
    // The ceiling stops the shot before any cell is scanned, so this sub-step bursts nothing.
    if (flight.ceilingHit) return true;
    bool hit = false;
    scanNear(flight.at, m_bottom, std::max(m_top - 1, 0), true, [&](int row, int col) {
        const Contact contact =
            contactWith(m_cells[row][col].code, distance(flight.at, cellCentre(row, col)));
        if (contact == Contact::Bursts) puncture({row, col}, flight, outcome, flight.clock);
        // The result is accumulated, so a cell tested after the stopping one cannot undo the hit.
        hit = hit || contact == Contact::Stops;
        return false;
    });
    return hit;
}

// Shared by flight and blast. The dragon is freed first because its type is read from the cell,
// which is emptied at the end; emptying it also keeps the next sub-step from bursting it again.
void BoardModel::puncture(CellIndex at, Flight& flight, ShotOutcome& outcome, float when) {
    if (m_cells[at.row][at.col].code == kTrappedDragon) freeDragon(at, outcome, when);
    flight.punctured.push_back(cellNumber(at));
    // The cell is already in the list, so the count starts at 1: the third cell burst by this shot
    // pays burstPoints(3).
    const int points = burstPoints(static_cast<int>(flight.punctured.size()));
    outcome.events.push_back({ShotEvent::Kind::Punctured, at, kEmpty, points, when});
    m_cells[at.row][at.col] = {};
}

// Leaves the cell as it is; puncture and drop empty it afterwards. The event carries the dragon's
// type in its code field.
void BoardModel::freeDragon(CellIndex at, ShotOutcome& outcome, float when) {
    const int type = m_cells[at.row][at.col].dragon;
    countFreed(type);
    outcome.events.push_back({ShotEvent::Kind::DragonFreed, at, type, 0, when});
}

bool BoardModel::dock(Flight& flight, ShotOutcome& outcome) {
    // Remembered because dockAt may move m_bottom down, and that growth is what tells settle to
    // place the board again.
    const int bottom = m_bottom;
    flight.dock = dockAt(flight.at);
    if (flight.dock.row < 0) return false;
    m_rowAdded = m_rowAdded || m_bottom > bottom;
    outcome.events.push_back({ShotEvent::Kind::Docked, flight.dock, flight.code, 0, flight.clock});
    return true;
}

// Ties go to the cell met first: the upper row, then the left column.
CellIndex BoardModel::dockAt(Point at) {
    const CellIndex cell = dockingCell(at, m_top, m_bottom,
                                       [this](int row, int col) { return m_cells[row][col].code == kEmpty; });
    // A dock below the lowest row extends the rows in play, so the searches that follow include
    // it. The (-1, -1) of a failed search changes nothing.
    if (cell.row > m_bottom) m_bottom = cell.row;
    return cell;
}

// --- settling ---

ShotOutcome BoardModel::settleShot(CellIndex dock, int code, const std::vector<CellIndex>& punctured) {
    ShotOutcome outcome;
    Flight flight;
    flight.code = code;
    flight.shotCode = code;
    // Position and heading stay unset: settling reads only the two codes, the dock and the
    // punctured cells.
    flight.dock = dock;
    for (const CellIndex c : punctured) flight.punctured.push_back(cellNumber(c));
    // Whoever settles step by step places the board itself.
    const bool rowAdded = m_rowAdded;
    settleCell(flight, outcome, 0);
    m_rowAdded = rowAdded;
    outcome.dock = dock;
    outcome.shotCode = flight.shotCode;
    return outcome;
}

// A shot docked at 0.5 s settles at 0.6 s, and if its group burst, the hanging check follows at
// 0.7 s.
void BoardModel::settle(Flight& flight, ShotOutcome& outcome) {
    const float settled = flight.clock + kDockSeconds;
    settleCell(flight, outcome, settled);
    outcome.shotCode = flight.shotCode;
    if (outcome.matched >= kGroupSize) {
        dropCutOff(outcome, settled + kHangCheckDelay);
        return;
    }
    // Without a group, only cells burst in passing can have taken away support. Otherwise nothing
    // was removed, and the board needs placing only if a row was added.
    if (!flight.punctured.empty()) dropCutOff(outcome, settled);
    if (m_rowAdded) {
        place();
        m_rowAdded = false;
    }
}

void BoardModel::settleCell(Flight& flight, ShotOutcome& outcome, float settled) {
    // The cell must hold the code before the search, which starts from the dock and compares the
    // code it finds there.
    setCell(flight.dock, flight.code);
    outcome.events.push_back({ShotEvent::Kind::Settled, flight.dock, flight.code, 0, settled});
    Marks marks{};
    if (isColor(flight.code))
        outcome.matched = searchGroup(flight.dock, flight.code, marks);
    else if (flight.code == kColorBall)
        outcome.matched = searchColorBall(flight, marks);
    // Below three the marks are dropped unused, so a blue stone beside a mere pair stays a stone.
    if (outcome.matched >= kGroupSize) clearGroup(flight, marks, outcome, settled);
    changeAround(flight, outcome, settled);
}

// Looks only at rows m_top to m_bottom. The marks must come in zeroed, since a marked cell counts
// as visited and adds nothing.
int BoardModel::searchGroup(CellIndex from, int colour, Marks& marks) const {
    return markGroup(
        from, colour, m_top, m_bottom, [this](int row, int col) { return m_cells[row][col].code; },
        [&marks](int row, int col) -> int8_t& { return marks[row][col]; });
}

// Tries every colour on the ball; the largest group of three or more wins,
// the lower colour on a tie. The cell keeps the ball's code either way.
int BoardModel::searchColorBall(Flight& flight, Marks& marks) const {
    // Starting at 2 means a colour must match at least 3 to be taken. If colours 2 and 5 both
    // match 4, the strict comparison keeps 2.
    int best = kGroupSize - 1;
    int bestColour = kEmpty;
    for (int colour = kFirstColor; colour <= kLastColor; ++colour) {
        // Each colour needs fresh marks, or cells rejected for an earlier colour would block the
        // search for this one.
        Marks tried{};
        const int matched = searchGroup(flight.dock, colour, tried);
        if (matched > best) {
            best = matched;
            bestColour = colour;
        }
    }
    if (bestColour == kEmpty) return 0;
    flight.shotCode = bestColour;
    // Searched again so the caller's marks hold only the winning colour's group and stones.
    return searchGroup(flight.dock, bestColour, marks);
}

// The group bursts outwards from the shot; the n-th to burst pays burstPoints(n).
void BoardModel::clearGroup(const Flight& flight, const Marks& marks, ShotOutcome& outcome, float at) {
    // Bursts are gathered first because points depend on their order in time, not on the row by
    // row order in which they are found.
    std::vector<ShotEvent> bursts;
    for (int row = m_top; row <= m_bottom; ++row)
        for (int col = 0; col < kColumns; ++col) {
            if (marks[row][col] == kInGroup) {
                bursts.push_back({ShotEvent::Kind::Burst,
                                  {row, col},
                                  kEmpty,
                                  0,
                                  at + burstDelay(flight.dock, {row, col})});
                m_cells[row][col] = {};
            } else if (marks[row][col] == kStoneBeside) {
                // Uses shotCode, so stones beside a colour ball's group take the colour the ball
                // adopted, not the ball's own code.
                turn({row, col}, flight.shotCode, outcome, ShotEvent::Kind::StoneTurned,
                     at + delayFrom(flight.dock, {row, col}, kStoneDelayPerRadius));
            }
        }
    // The stable sort keeps cells at equal distance in row and column order, which makes the
    // points of each cell repeatable.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ShotEvent& a, const ShotEvent& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        bursts[i].points = burstPoints(n);
        outcome.events.push_back(bursts[i]);
        // The 2nd, 5th, 8th burst and so on each add a charge: a group of three gives one, a group
        // of five gives two.
        if (n % 3 == 2)
            outcome.events.push_back({ShotEvent::Kind::SkillCharge, bursts[i].cell, 0, 0, bursts[i].at});
    }
}

// After a settling: eggs, then magic.
void BoardModel::changeAround(Flight& flight, ShotOutcome& outcome, float at) {
    // Eggs come first, so a magic bubble also paints the cells they have just filled in its row.
    hatchEggs(flight, outcome, at);
    fireMagic(flight, outcome, at);
}

// Eggs take the shot's colour; a colour ball that found no group has none to give.
void BoardModel::hatchEggs(Flight& flight, ShotOutcome& outcome, float at) {
    if (flight.shotCode == kColorBall) return;
    for (const CellIndex egg : neighbours(flight.dock.row, flight.dock.col)) {
        // Neighbours may lie outside the grid, so the bounds are tested before the cell is read.
        // Only eggs next to the dock hatch; one egg does not set off another.
        if (egg.col < 0 || egg.col >= kColumns || egg.row < 0 || egg.row > m_bottom ||
            m_cells[egg.row][egg.col].code != kEgg)
            continue;
        for (const CellIndex n : neighbours(egg.row, egg.col)) fillBesideEgg(n, flight, outcome, at);
        turn(egg, flight.shotCode, outcome, ShotEvent::Kind::EggHatched, at);
    }
}

// Cells burst in passing by this shot stay empty.
void BoardModel::fillBesideEgg(CellIndex cell, Flight& flight, ShotOutcome& outcome, float at) {
    // One row below the lowest is allowed as long as the grid has it.
    if (cell.col < 0 || cell.col >= kColumns || cell.row < 0 || cell.row > m_bottom + 1 || cell.row >= kRows)
        return;
    // With m_bottom at 9, a cell in row 10 makes row 10 the lowest and asks settle for a new
    // placement.
    if (cell.row > m_bottom) {
        m_bottom = cell.row;
        m_rowAdded = true;
    }
    // Cells of the group just burst are empty but not in punctured, so an egg may fill them again,
    // even the dock itself.
    if (m_cells[cell.row][cell.col].code != kEmpty ||
        std::find(flight.punctured.begin(), flight.punctured.end(), cellNumber(cell)) !=
            flight.punctured.end())
        return;
    turn(cell, flight.shotCode, outcome, ShotEvent::Kind::EggFilled,
         at + delayFrom(flight.dock, cell, kEggDelayPerRadius));
}

// Of the two neighbours above, beside and below, the first magic bubble of each pair fires.
void BoardModel::fireMagic(const Flight& flight, ShotOutcome& outcome, float at) {
    const std::vector<CellIndex> fired =
        magicBeside(flight.dock, m_bottom, [this](int row, int col) { return m_cells[row][col].code; });
    for (const CellIndex magic : fired) {
        const int code = m_cells[magic.row][magic.col].code;
        // A row painted already holds no magic any more.
        if (!isMagic(code)) continue;
        // The event names the colour rather than the magic code: code 56 gives 56 - 53 = 3.
        outcome.events.push_back({ShotEvent::Kind::MagicFired, magic, colorOfMagic(code), 0, at});
        paintRow(magic, colorOfMagic(code), outcome, at);
    }
}

// Every bubble of the row but glass and dragons takes the colour, outwards from the magic bubble.
void BoardModel::paintRow(CellIndex magic, int colour, ShotOutcome& outcome, float at) {
    // Runs from left to right and includes the magic bubble itself, at delay 0, so it becomes a
    // plain colour and cannot fire again. The events are therefore not in time order.
    for (int col = 0; col < kColumns; ++col) {
        const int code = m_cells[magic.row][col].code;
        if (code == kEmpty || code == kGlass || code == kTrappedDragon) continue;
        turn({magic.row, col}, colour, outcome, ShotEvent::Kind::Painted,
             at + delayFrom(magic, {magic.row, col}, kBurstDelayPerRadius));
    }
}

// The cell changes immediately; `when` is only the moment written into the event.
void BoardModel::turn(CellIndex at, int code, ShotOutcome& outcome, ShotEvent::Kind kind, float when) {
    setCell(at, code);
    outcome.events.push_back({kind, at, code, 0, when});
}

// --- a blast ---

std::vector<CellIndex> BoardModel::blastReach(CellIndex from, int steps) const {
    // Changes nothing on the board. One step reaches only `from`, two steps also its filled
    // neighbours.
    Blast blast{};
    std::vector<CellIndex> reached;
    spreadBlast(from, steps, blast, reached);
    return reached;
}

std::vector<CellIndex> BoardModel::blast(Flight& flight, CellIndex from, int steps, ShotOutcome& outcome) {
    std::vector<CellIndex> cleared;
    // The reach is worked out in full before anything bursts, since a cell emptied on the way
    // would stop the spread.
    for (const CellIndex c : blastReach(from, steps)) {
        const int code = m_cells[c.row][c.col].code;
        if (code == kGlass || code == kTrappedDragon)
            puncture(c, flight, outcome, 0);
        else
            cleared.push_back(c);
    }
    return cleared;
}

// Spreads one step less per neighbour and never across an empty cell; a cell
// is entered again only when reached with more steps left.
void BoardModel::spreadBlast(CellIndex at, int steps, Blast& blast, std::vector<CellIndex>& reached) const {
    // The bounds come before the cell test, which would otherwise index outside the grid.
    if (at.row < 0 || at.row < m_top || at.row > m_bottom || at.col < 0 || at.col >= kColumns ||
        m_cells[at.row][at.col].code == kEmpty)
        return;
    int8_t& left = blast[at.row][at.col];
    // The spread goes deep first, so a cell may be met by a long way round before a short one. The
    // later visit with more steps must pass on, or cells behind it would be missed; this test also
    // ends the recursion, as 0 steps never exceed what is stored.
    if (steps <= left) return;
    // Zero means not visited yet, so a cell entered again is not listed twice.
    if (left == 0) reached.push_back(at);
    left = static_cast<int8_t>(steps);
    for (const CellIndex n : neighbours(at.row, at.col)) spreadBlast(n, steps - 1, blast, reached);
}

// --- what hangs and where the board stands ---

std::vector<CellIndex> BoardModel::cutOff() const {
    // markHeld marks what still hangs; a filled cell left at 0 has lost its hold.
    Marks marks{};
    markHeld(
        m_top, m_bottom, [this](int row, int col) { return m_cells[row][col].code == kEmpty; },
        [&marks](int row, int col) -> int8_t& { return marks[row][col]; });
    std::vector<CellIndex> falling;
    for (int row = std::max(m_top - kRowsSearchedAboveTop, 0); row <= m_bottom; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (marks[row][col] == 0 && m_cells[row][col].code != kEmpty) falling.push_back({row, col});
    return falling;
}

void BoardModel::dropCutOff(ShotOutcome& outcome, float at) {
    // The drop comes before the win test because dragons among the fallen may be the last ones
    // trapped.
    drop(cutOff(), outcome, at);
    if (winIfAllFreed()) {
        outcome.events.push_back({ShotEvent::Kind::Won, {-1, -1}, 0, 0, at});
        // inSight is asked only now, so it lists what the first drop left behind.
        drop(inSight(), outcome, at + kWinDropDelay);
    }
    // Placing comes last, since the drops may have emptied the lowest rows.
    place();
}

// Dragons are freed where they hang; the rest fall one after another.
void BoardModel::drop(const std::vector<CellIndex>& cells, ShotOutcome& outcome, float at) {
    // Counts only the bubbles that fall, so a dragon leaves no gap in the rhythm: the third bubble
    // starts 2 * 0.05 = 0.1 s after the first.
    int k = 0;
    for (const CellIndex c : cells) {
        if (m_cells[c.row][c.col].code == kTrappedDragon) {
            freeDragon(c, outcome, at);
        } else {
            outcome.events.push_back({ShotEvent::Kind::CutOff, c, m_cells[c.row][c.col].code, 0,
                                      at + static_cast<float>(k) * kDropInterval});
            ++k;
        }
        m_cells[c.row][c.col] = {};
    }
}

std::vector<CellIndex> BoardModel::inSight() const {
    std::vector<CellIndex> cells;
    for (int row = std::max(m_top - kRowsSearchedAboveTop, 0); row <= m_bottom; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (m_cells[row][col].code != kEmpty) cells.push_back({row, col});
    return cells;
}

// `row` must lie inside the grid; it is not checked.
bool BoardModel::rowHasBubble(int row) const {
    return std::any_of(m_cells[row].begin(), m_cells[row].end(),
                       [](const Cell& c) { return c.code != kEmpty; });
}

CellIndex BoardModel::bubbleUnder(Point p) const {
    const float rowZeroY = cellCentre(0, 0).y;
    if (p.y > rowZeroY) return {-1, -1};
    // y shrinks as rows go down. A point 1.4 pitches below row 0 gives row 1, and rows 1 and 2 are
    // then searched.
    const int first = static_cast<int>((rowZeroY - p.y) / kRowPitch);
    for (int row = first; row <= first + 1 && row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const Point c = cellCentre(row, col);
            // Centres run from left to right, so once one lies more than a radius to the right of
            // the point, the rest of the row does too.
            if (c.x - p.x > kRadius) break;
            if (p.x - c.x > kRadius) continue;
            if (distance(c, p) <= kRadius && m_cells[row][col].code != kEmpty) return {row, col};
        }
    return {-1, -1};
}

void BoardModel::recountBottom() {
    // With rows 9 and 8 empty and a bubble in row 7, a bottom of 9 becomes 7. A board without
    // bubbles keeps its bottom.
    for (int row = m_bottom; row >= 0; --row) {
        if (!rowHasBubble(row)) continue;
        m_bottom = std::min(m_bottom, row);
        return;
    }
}

void BoardModel::place() {
    // The recount must come first, as the distance to the line is measured from m_bottom.
    recountBottom();
    placeOnLine(m_placement.lineY);
}

// Only the first move may raise the board.
float BoardModel::placeOnLine(float lineY) {
    // The line is stored even when the board stays, so the next place() measures from it.
    m_placement.lineY = lineY;
    const float bottomY = cellCentre(m_bottom, 0).y;
    const bool raise = m_placement.firstMove && lineY - bottomY > 2 * kRowPitch;
    // A lowest row three pitches above the line moves the board; one exactly two pitches above
    // does not.
    if (!raise && bottomY - lineY <= 2 * kRowPitch) return 0;
    // The right to raise is used up by any move, lowering included, but not by a call that leaves
    // the board where it is.
    m_placement.firstMove = false;
    // A bottom of 15 gives a top of 4. No cell is shifted; the distance is answered for the
    // caller, always positive, whichever way the board moves.
    m_top = std::max(m_bottom - kRowsAboveBottomAfterMove, 0);
    return raise ? lineY - bottomY : bottomY - lineY;
}

Point BoardModel::lowestEdge() const {
    // x is that of column 0, so only the height describes the row as a whole.
    const Point centre = cellCentre(m_bottom, 0);
    return {centre.x, centre.y - kRadius};
}

int BoardModel::topInSight(float screenTop) const {
    // Centres rise on the way up, so the first row to pass is the lowest that does. If even the
    // lowest row passes, m_bottom is the answer.
    for (int row = m_bottom; row >= 0; --row)
        if (screenTop - cellCentre(row, 0).y <= kRadius) return row;
    return 0;
}

}  // namespace rules
