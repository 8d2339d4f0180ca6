/*
 * Turns parsed level records into a flat list of readable fault lines. check walks the levels in
 * file order, and for each one checkLevel looks at the attributes, then the rows, then the trapped
 * dragons. The row pass hands its verdict to the dragon pass, because the walled-in search may
 * only see rows that passed. Nothing is kept between calls: the faults gather in a vector handed
 * down by reference.
 */
#include "rules/level_checker.h"

#include <algorithm>
#include <set>

#include "rules/bubble_codes.h"
#include "rules/dragon_reach.h"

namespace rules {

namespace {
std::string levelName(const LevelRecord& level, int position) {
    const std::optional<int> number = levelNumber(level);
    return number ? "level " + std::to_string(*number) : "level element " + std::to_string(position);
}

// Rows are held from 0 but reported from 1, so index 3 reads "row 4".
std::string rowName(const std::string& level, int row) { return level + ", row " + std::to_string(row + 1); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// index must lie within kAttributeNames, and an empty result means no fault. The ratio may be a
// decimal and the balls follow ballCount; what is left is the id, a whole number.
std::string valueFault(int index, const std::string& value) {
    const std::string name = kAttributeNames[index];
    if (index == kRatioAttribute)
        return decimalNumber(value) ? "" : name + " is " + quoted(value) + ", not a number";
    if (index == kBallsAttribute) {
        const BallCount count = ballCount(value);
        // ballCount takes 0 without a fault, so a level that cannot be played has to be caught
        // here.
        if (count.fault.empty() && count.balls == 0) return name + " is 0, so no shot could ever be fired";
        return count.fault;
    }
    const std::string fault = wholeNumberFault(value);
    return fault.empty() ? "" : name + " is " + quoted(value) + ", " + fault;
}

// Length is judged before characters, so a row gives one fault at most, and only its first bad
// character is named.
std::string rowFault(const std::string& row) {
    const int length = static_cast<int>(row.size());
    if (length < kRowLength) return "too short: " + std::to_string(length) + " characters, a row needs 10";
    if (length > kRowLength) return "too long: " + std::to_string(length) + " characters, a row needs 10";
    const auto bad = std::find_if(row.begin(), row.end(), [](char c) { return !isLevelCharacter(c); });
    if (bad == row.end()) return "";
    return "bad character " + quoted(std::string(1, *bad)) + " in column " +
           std::to_string(bad - row.begin() + 1) + ", only 0 to 6 and a to k are bubbles";
}
}  // namespace

std::vector<std::string> LevelChecker::check(const std::vector<LevelRecord>& levels) {
    std::vector<std::string> faults;
    if (levels.empty()) faults.emplace_back("no level elements under the root");
    std::set<int> seen;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const std::vector<std::string> found = checkLevel(levels[i], i + 1);
        faults.insert(faults.end(), found.begin(), found.end());
        const std::optional<int> number = levelNumber(levels[i]);
        // insert's second is false when the number is already in the set: with ids 5, 7, 5 the
        // third level is reported. findLevel returns the first match, so the later one would not
        // be found. Levels without a readable number take no part.
        if (number && !seen.insert(*number).second) {
            faults.push_back(levelName(levels[i], i + 1) +
                             ": id used by an earlier level, which the game reads instead");
        }
    }
    return faults;
}

std::vector<std::string> LevelChecker::checkLevel(const LevelRecord& level, int position) {
    std::vector<std::string> faults;
    const std::string name = levelName(level, position);
    checkAttributes(level, name, faults);
    // checkRows runs while the arguments are evaluated, so its faults land in the list before the
    // dragon faults.
    checkDragons(level, checkRows(level, name, faults), name, faults);
    return faults;
}

void LevelChecker::checkAttributes(const LevelRecord& level, const std::string& name,
                                   std::vector<std::string>& faults) {
    // Walks the expected names, not the attributes found, so each missing one gets its own line
    // and extra ones at the end go unreported.
    for (int i = 0; i < static_cast<int>(kAttributeNames.size()); ++i) {
        const std::string expected = kAttributeNames[i];
        if (i >= static_cast<int>(level.attributes.size())) {
            faults.push_back(name + ": missing attribute " + expected);
            continue;
        }
        const Attribute& attribute = level.attributes[i];
        if (attribute.name != expected) {
            faults.push_back(name + ": attribute " + std::to_string(i + 1) + " is " + quoted(attribute.name) +
                             ", expected " + quoted(expected));
        }
        // The value is checked even under a wrong name, by the rule of its position, since
        // position is what the game reads by.
        const std::string fault = valueFault(i, attribute.value);
        if (!fault.empty()) faults.push_back(name + ": " + fault);
    }
}

bool LevelChecker::checkRows(const LevelRecord& level, const std::string& name,
                             std::vector<std::string>& faults) {
    const int count = static_cast<int>(level.rows.size());
    // True only when the row count fits and no row has a fault; a level with no rows counts as
    // valid here and is reported for its lack of dragons.
    bool valid = count <= kMaxRows;
    for (int row = 0; row < std::min(count, kMaxRows); ++row) {
        const std::string fault = rowFault(level.rows[row]);
        if (fault.empty()) continue;
        faults.push_back(rowName(name, row) + ": " + fault);
        valid = false;
    }
    if (count > kMaxRows) {
        // Names the first surplus row, the one at index kMaxRows; rows from there on are not
        // examined.
        faults.push_back(rowName(name, kMaxRows) + ": " + std::to_string(count) + " rows, at most " +
                         std::to_string(kMaxRows) + ": a shot needs the row under the last to dock in");
    }
    return valid;
}

void LevelChecker::checkDragons(const LevelRecord& level, bool rowsValid, const std::string& name,
                                std::vector<std::string>& faults) {
    // This runs on faulty rows too: substr from 0 accepts a row of any length, and a dragon beyond
    // the tenth column does not count.
    const bool anyDragon = std::any_of(level.rows.begin(), level.rows.end(), [](const std::string& row) {
        return row.substr(0, kRowLength).find(characterOf(kTrappedDragon)) != std::string::npos;
    });
    if (!anyDragon) faults.push_back(name + ": no trapped dragon, so the level is won by the first drop");
    // walledIn requires rows that passed the check, so one bad row skips the search for the whole
    // level.
    if (!rowsValid) return;
    for (const CellIndex cell : DragonReach::walledIn(level.rows)) {
        faults.push_back(rowName(name, cell.row) + ": dragon in column " + std::to_string(cell.col + 1) +
                         " is walled in by blue stones");
    }
}

}  // namespace rules
