/*
 * Builds a level's rows in passes over one shared grid: colours first, then holes in the bottom
 * row, dragons, scattered specials, magic bubbles and showcase pieces. Later passes rely on what
 * earlier ones left, mostly replacing plain colours and keeping clear of dragons. All passes draw
 * from one random sequence, so adding, removing or reordering a draw changes everything laid out
 * after it, and with it what the chosen layout variants stand for.
 */
#include "layout_builder.h"

#include <algorithm>

#include "rules/bubble_codes.h"

namespace levelgen {

namespace {
constexpr int kRaggedPercent = 35;
// Bounds the random placement loops, so a crowded board ends up with fewer pieces than planned
// instead of looping forever.
constexpr int kPlacementTries = 200;
// Rows above the bottom row that the screen shows at the start of play.
constexpr int kInSightRows = 5;
// Dragons keep at least this many rows of bubbles under them.
constexpr int kLowestDragon = 2;
}  // namespace

// The plan is copied, so a temporary may be passed in.
LayoutBuilder::LayoutBuilder(const LevelPlan& plan, std::uint32_t seed)
    : plan_(plan),
      random_(seed),
      rows_(plan.rows, std::string(rules::kColumns, rules::characterOf(rules::kEmpty))) {}

// The random sequence runs on after a build, so the same rows come only from a fresh builder with
// the same seed.
std::vector<std::string> LayoutBuilder::build() {
    fillColours();
    raggedBottom();
    placeDragons();
    // A stone or a glass bubble next to a dragon would wall it in or free it with the first pass.
    scatter(rules::characterOf(rules::kGlass), plan_.glassPercent, 1);
    scatter(rules::characterOf(rules::kBlueStone), plan_.stonePercent, 1);
    // Eggs stay in the lower half: with 10 rows they start at row 5.
    scatter(rules::characterOf(rules::kEgg), plan_.eggPercent, plan_.rows / 2);
    placeMagic();
    showcase();
    return rows_;
}

// Plain modulo, not a library distribution: those differ between standard libraries.
int LayoutBuilder::below(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

// Uses up one draw even at 0 percent, which never succeeds, or at 100, which always does.
bool LayoutBuilder::chance(int percent) { return below(100) < percent; }

char LayoutBuilder::randomColour() { return rules::characterOf(rules::kFirstColor + below(plan_.colours)); }

char& LayoutBuilder::at(rules::CellIndex cell) { return rows_[cell.row][cell.col]; }

int LayoutBuilder::bottom() const { return plan_.rows - 1; }

bool LayoutBuilder::besideDragon(rules::CellIndex cell) const {
    const auto neighbour = rules::neighbours(cell.row, cell.col);
    return std::any_of(neighbour.begin(), neighbour.end(), [&](rules::CellIndex n) {
        // The plan's row count is tested as well as the grid, because rows_ holds only that many
        // strings.
        return n.row >= 0 && n.row < plan_.rows && rules::inGrid(n.row, n.col) &&
               rules::codeOf(rows_[n.row][n.col]) == rules::kTrappedDragon;
    });
}

void LayoutBuilder::fillColours() {
    for (int row = 0; row < plan_.rows; ++row) {
        for (int col = 0; col < rules::kColumns; ++col) {
            // Only the neighbours above and to the left are already coloured.
            std::vector<char> beside;
            for (const rules::CellIndex n : rules::neighbours(row, col)) {
                const bool filled = n.row < row || (n.row == row && n.col < col);
                if (rules::inGrid(n.row, n.col) && filled) beside.push_back(at(n));
            }
            const bool repeat = !beside.empty() && chance(plan_.clusterPercent);
            // A colour found on two of the neighbours is in the list twice and so is twice as
            // likely to be repeated; this makes the groups grow.
            at({row, col}) = repeat ? beside[below(static_cast<int>(beside.size()))] : randomColour();
        }
    }
}

void LayoutBuilder::raggedBottom() {
    for (int col = 0; col < rules::kColumns; ++col) {
        if (chance(kRaggedPercent)) at({bottom(), col}) = rules::characterOf(rules::kEmpty);
    }
}

void LayoutBuilder::placeDragons() {
    // With 12 rows, a deepest of 6 and a shallowest of 2, the bottom is row 11, first is 5 and
    // span is 5, so dragons land in rows 5 to 9.
    const int first = std::max(1, bottom() - plan_.dragonDeepest);
    const int span = bottom() - plan_.dragonShallowest - first + 1;
    int placed = 0;
    for (int tries = 0; placed < plan_.dragons && tries < kPlacementTries; ++tries) {
        // The first dragon sits low enough to be on screen when play starts.
        const int row = placed == 0 ? bottom() - kLowestDragon - below(kInSightRows - kLowestDragon + 1)
                                    : first + below(span);
        // Row 0 never gets a dragon, however short the board is.
        const rules::CellIndex cell{std::max(row, 1), below(rules::kColumns)};
        // A rejected cell still costs a try; no two dragons end up side by side.
        if (rules::codeOf(at(cell)) == rules::kTrappedDragon || besideDragon(cell)) continue;
        at(cell) = rules::characterOf(rules::kTrappedDragon);
        ++placed;
    }
}

// Turns a share of the plain coloured cells from fromRow down into the special. Holes, dragons and
// earlier specials are skipped, so each percentage applies to the colours still left: 10 percent
// glass and then 10 percent stone turn about 10 and 9 of 100 coloured cells.
void LayoutBuilder::scatter(char special, int percent, int fromRow) {
    const bool nearsDragons =
        special != rules::characterOf(rules::kBlueStone) && special != rules::characterOf(rules::kGlass);
    for (int row = fromRow; row < plan_.rows; ++row) {
        for (int col = 0; col < rules::kColumns; ++col) {
            const rules::CellIndex cell{row, col};
            // The colour test comes first, so only coloured cells use up a draw.
            if (!rules::isColor(rules::codeOf(at(cell))) || !chance(percent)) continue;
            if (nearsDragons || !besideDragon(cell)) at(cell) = special;
        }
    }
}

void LayoutBuilder::placeMagic() {
    const int first = plan_.rows / 2;
    int placed = 0;
    for (int tries = 0; placed < plan_.magicCount && tries < kPlacementTries; ++tries) {
        const rules::CellIndex cell{first + below(plan_.rows - first), below(rules::kColumns)};
        const int code = rules::codeOf(at(cell));
        if (!rules::isColor(code)) continue;
        // The bubble keeps its own colour in magic form, and since it is no longer a plain colour
        // it cannot be picked twice.
        at(cell) = rules::characterOf(rules::magicOf(code));
        ++placed;
    }
}

// The first level of a special puts a few of them in front, where the first shots meet them.
void LayoutBuilder::showcase() {
    // The cells are counted from the bottom row, so the pieces sit in the lowest two rows whatever
    // the board's height.
    const int low = bottom();
    switch (plan_.showcase) {
        case Special::Glass:
            place(rules::characterOf(rules::kGlass),
                  {{low - 1, 2}, {low - 1, 3}, {low - 1, 4}, {low - 1, 5}, {low - 1, 6}});
            break;
        case Special::Egg:
            place(rules::characterOf(rules::kEgg), {{low, 1}, {low, 4}, {low, 8}, {low - 1, 6}});
            break;
        case Special::Stone:
            place(rules::characterOf(rules::kBlueStone),
                  {{low, 3}, {low - 1, 1}, {low - 1, 5}, {low - 1, 8}});
            break;
        case Special::Magic:
            // The two colours are drawn separately and may be the same.
            place(rules::characterOf(rules::magicOf(rules::kFirstColor + below(plan_.colours))), {{low, 2}});
            place(rules::characterOf(rules::magicOf(rules::kFirstColor + below(plan_.colours))), {{low, 7}});
            break;
        case Special::None:
            break;
    }
}

// Unlike scatter(), this also fills holes and replaces other specials. Cells holding or touching a
// dragon are passed over, so fewer pieces than listed may appear.
void LayoutBuilder::place(char special, const std::vector<rules::CellIndex>& cells) {
    for (const rules::CellIndex cell : cells) {
        if (rules::codeOf(at(cell)) != rules::kTrappedDragon && !besideDragon(cell)) at(cell) = special;
    }
}

}  // namespace levelgen
