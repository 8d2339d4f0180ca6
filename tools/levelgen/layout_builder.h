#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "level_plan.h"
#include "rules/board_geometry.h"

namespace levelgen {

// Lays out the rows of one generated level from its plan; the same seed gives the same rows.
class LayoutBuilder {
public:
    LayoutBuilder(const LevelPlan& plan, std::uint32_t seed);

    std::vector<std::string> build();

private:
    int below(int count);
    bool chance(int percent);
    char randomColour();
    char& at(rules::CellIndex cell);
    int bottom() const;
    bool besideDragon(rules::CellIndex cell) const;

    void fillColours();
    void raggedBottom();
    void placeDragons();
    void scatter(char special, int percent, int fromRow);
    void placeMagic();
    void showcase();
    void place(char special, const std::vector<rules::CellIndex>& cells);

    LevelPlan plan_;
    std::mt19937 random_;
    std::vector<std::string> rows_;
};

}  // namespace levelgen
