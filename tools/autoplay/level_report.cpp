/*
 * Turns the statistics of two players into a Markdown page and a PNG of four graphs, one above the
 * other. The page is built in memory and returned as a string: a summary, the rules with their
 * limits, the faults handed in by the caller and a table with a row per level. The picture is
 * drawn with cairo from the same kind of statistics and written to disk. Neither half calls the
 * other; the page only links to the picture by the name it is given.
 */
#include "tools/autoplay/level_report.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "GameZone.h"
#include "tools/autoplay/human_curve.h"
#include "tools/autoplay/level_gate.h"

namespace {

constexpr int kWidth = 1600;
// Pixels per graph, title and level numbers included; four of them make a picture 1600 by 1040.
constexpr int kPanelHeight = 260;
constexpr int kPanels = 4;
constexpr double kMargin = 60;
// The bottom and top of the last graph, so a line that sinks there means bubbles nearer to losing.
constexpr double kLoseLine = GameZone::kLoseLine;
constexpr double kTopEdge = GameZone::kTargetLine;

// Channels run from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};
constexpr Colour kSuperhumanColour{0.1, 0.35, 0.8};
constexpr Colour kHumanColour{0.9, 0.45, 0.05};

// The precision goes in through the * of the pattern, so fixed(12.34, 1) gives "12.3". The buffer
// cuts anything longer than 31 characters.
std::string fixed(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// One graph: its title, the values at its bottom and top edge, and how to get its figure from a
// level's statistics. The plain function pointer accepts only lambdas that capture nothing. high
// must differ from low, since the scaling divides by their difference.
struct Panel {
    const char* title;
    double low;
    double high;
    double (*value)(const LevelStats&);
};

// The box of one graph in picture pixels, without its title and labels. Both players are drawn in
// the same Frame, so a level has the same x on either line.
struct Frame {
    double top, height, width;
    int lastLevel;
    // Level 1 falls on the left edge and lastLevel on the right: with 100 levels and a width of
    // 1480, level 34 is at 60 + 1480 * 33 / 99, about 553. The max avoids dividing by zero when
    // there is only one level.
    double x(int level) const { return kMargin + width * (level - 1) / std::max(lastLevel - 1, 1); }
};

void drawAxes(cairo_t* cr, const Panel& panel, const Frame& f) {
    // Cairo's y grows downwards, so the share of the range is taken from 1: a win rate of 75 in a
    // box 190 high lies 47.5 below its top.
    const auto y = [&](double v) {
        return f.top + f.height * (1 - (v - panel.low) / (panel.high - panel.low));
    };
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kMargin, f.top, f.width, f.height);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, kMargin, f.top - 8);
    cairo_show_text(cr, panel.title);
    cairo_set_font_size(cr, 12);
    for (double v : {panel.low, (panel.low + panel.high) / 2, panel.high}) {
        cairo_move_to(cr, 8, y(v) + 4);
        cairo_show_text(cr, fixed(v, 0).c_str());
    }
    // The first step is 9 and the later ones 10, which labels levels 1, 10, 20, 30 and so on.
    for (int level = 1; level <= f.lastLevel; level += level == 1 ? 9 : 10) {
        cairo_move_to(cr, f.x(level) - 8, f.top + f.height + 16);
        cairo_show_text(cr, std::to_string(level).c_str());
    }
}

void drawLine(cairo_t* cr, const std::map<int, LevelStats>& stats, const Panel& panel, const Frame& f,
              Colour colour) {
    // Unlike the scale in drawAxes, this one clamps, so a value outside the range runs along the
    // edge of the box and not into the next graph.
    const auto y = [&](double v) {
        return f.top +
               f.height * (1 - (std::clamp(v, panel.low, panel.high) - panel.low) / (panel.high - panel.low));
    };
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, 2);
    bool first = true;
    // The map yields levels in ascending order, so the line runs left to right. A level without
    // results gets no point; its neighbours are joined directly. Empty statistics draw nothing.
    for (const auto& [level, s] : stats) {
        if (first)
            cairo_move_to(cr, f.x(level), y(panel.value(s)));
        else
            cairo_line_to(cr, f.x(level), y(panel.value(s)));
        first = false;
    }
    cairo_stroke(cr);
}

void drawLegend(cairo_t* cr) {
    const std::pair<const char*, Colour> keys[] = {{"superhuman player", kSuperhumanColour},
                                                   {"human-paced player", kHumanColour}};
    // The two keys start at x 1180 and 1380, and their text sits at y 20, above the first box,
    // which begins at y 40.
    double x = kWidth - 420;
    cairo_set_font_size(cr, 14);
    for (const auto& [name, colour] : keys) {
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_rectangle(cr, x, 12, 24, 6);
        cairo_fill(cr);
        cairo_move_to(cr, x + 30, 20);
        cairo_show_text(cr, name);
        x += 200;
    }
}

// Writes four cells, each closed by its bar; the caller supplies the opening bar and the line end.
// A null `s` still gives four empty cells, so the other player's figures stay in their own
// columns.
void row(std::ostringstream& md, const LevelStats* s) {
    if (!s) {
        md << " | | | |";
        return;
    }
    md << " " << s->wins << "/" << s->runs << " | " << fixed(s->medianWonShots, 1) << " | "
       << fixed(s->medianWonSeconds, 1) << " | " << fixed(s->closestEdge, 0) << " |";
}

// The pointer leads into the caller's map and is good only while that entry exists.
const LevelStats* find(const std::map<int, LevelStats>& stats, int level) {
    auto it = stats.find(level);
    return it == stats.end() ? nullptr : &it->second;
}

// Returns the wins and sets `runs` to the total, whatever it held before.
int wins(const std::map<int, LevelStats>& stats, int& runs) {
    int won = 0;
    runs = 0;
    for (const auto& [level, s] : stats) {
        won += s.wins;
        runs += s.runs;
    }
    return won;
}

// "5 seeds (1 to 5)": which seeds, so a run on seeds held out from tuning says so.
std::string seedRange(int first, int count) {
    // The last seed is included, hence the - 1: first 700 and count 3 give "3 seeds (700 to 702)".
    return std::to_string(count) + " seeds (" + std::to_string(first) + " to " +
           std::to_string(first + count - 1) + ")";
}

}  // namespace

std::string LevelReport::markdown(const Curves& curves, const std::vector<std::string>& faults,
                                  const Summary& summary, const std::string& plotName) {
    std::ostringstream md;
    // Summed before the text starts, because the opening paragraphs quote both totals.
    int superRuns = 0, humanRuns = 0;
    const int superWins = wins(curves.superhuman, superRuns);
    const int humanWins = wins(curves.human, humanRuns);
    md << "# Level check\n\n"
       << "Two players played every level of `resources/level_data.xml` with the blue dragon and no bonus "
          "item (`game --headless --autoplay FIRST-LAST --player superhuman|human --seed N`):\n\n"
       << "- the **superhuman** player tries every aim of both queued bubbles on a copy of the board and "
          "fires as soon as the board is still: "
       << seedRange(summary.firstSeed, summary.seeds) << " a level, " << superRuns << " runs, " << superWins
       << " won;\n"
       << "- the **human-paced** player thinks about 2 s a shot (longer off a wall), misses by a degree "
          "or two, sees only straight and one-bounce shots at what is on screen and never tries a shot on a "
          "copy (its figures and their reasons are in `tools/autoplay/human_model.h`): "
       << seedRange(summary.firstSeed, summary.humanSeeds) << " a level, " << humanRuns << " runs, "
       << humanWins << " won.\n\n"
       << "Made by `scripts/check-levels.sh`";
    // A time of 0 or less leaves the phrase out, and the sentence closes with the full stop below.
    if (summary.wallSeconds > 0) md << " in " << fixed(summary.wallSeconds, 0) << " s";
    md << ".\n\n"
       << "To rerun: build (`cmake --build build -j 6`), then `scripts/check-levels.sh` (options: `--seeds "
          "N`, "
          "`--human-seeds N`, `--jobs N`); it rewrites this page and its picture and exits 1 when a rule "
          "breaks; `--held-out` checks the same rules on seeds 700 on, which neither it nor the tuning "
          "plays, into [levels-held-out.md](levels-held-out.md). One level by hand: `build/game --headless "
          "--player human --seed 3 --autoplay 57`. The "
          "layout each level uses was picked by `scripts/tune-levels.sh`, which plays every layout choice "
          "with seeds of its own and prints the table for `tools/levelgen/layout_variants.h`; after a change "
          "to the generator, rerun it, paste the table, regenerate the level file (`build/tools/levelgen/"
          "levelgen --out resources/level_data.xml`) and rerun the check.\n\n";
    // The limits come from the constants that LevelGate and HumanCurve declare, so a changed limit
    // shows up here by itself. The words around them are fixed text and must be edited by hand
    // when a rule changes its meaning. Rates are multiplied by 100 and printed without decimals,
    // so 0.35 reads as 35%.
    md << "Rules for the superhuman player: every level won in at least "
       << fixed(LevelGate::kLeastWinRate * 100, 0) << "% of its runs; levels 1 to " << LevelGate::kEasyLevels
       << " need at most " << fixed(LevelGate::kEasyShots, 0) << " median shots and keep the bubbles above "
       << fixed(LevelGate::kEasyEdge, 0) << "; no level needs more than " << fixed(LevelGate::kSpikeFactor, 1)
       << " × its neighbours' median shots + " << fixed(LevelGate::kSpikeSlack, 0)
       << " (neighbours: " << LevelGate::kNeighbours << " levels either side).\n\n"
       << "Rules for the human-paced player: levels 1 to " << HumanCurve::kFirstLevels << " won in at least "
       << fixed(HumanCurve::kFirstWinRate * 100, 0) << "% of runs, levels to " << HumanCurve::kEarlyLevels
       << " in at least " << fixed(HumanCurve::kEarlyWinRate * 100, 0) << "%, every level in at least "
       << fixed(HumanCurve::kLeastWinRate * 100, 0) << "%; no two neighbours both under "
       << fixed(HumanCurve::kHardPairRate * 100, 0) << "%; no step over "
       << fixed(HumanCurve::kLargestStep * 100, 0)
       << " points between neighbours except beside a hard level, at most one hard level in every "
       << HumanCurve::kHardSpacing << "; the last " << HumanCurve::kTrendBlock
       << " levels won less often on average than levels " << HumanCurve::kEarlyLevels + 1 << " to "
       << HumanCurve::kEarlyLevels + HumanCurve::kTrendBlock << "; level " << HumanCurve::kFirstUnguided
       << " (the first without a guide) in " << fixed(HumanCurve::kFirstShotsLow, 0) << " to "
       << fixed(HumanCurve::kFirstShotsHigh, 0) << " median shots, the last " << HumanCurve::kLastBlock
       << " levels in " << fixed(HumanCurve::kLastShotsLow, 0) << " to "
       << fixed(HumanCurve::kLastShotsHigh, 0) << " on average; a won level lasts a median "
       << fixed(HumanCurve::kShortestWin, 0) << " s to " << fixed(HumanCurve::kLongestWin / 60, 0)
       << " min of game time (the " << HumanCurve::kGuideLevels
       << " guide levels, a handful of shots each, may be quicker); a trapped dragon on screen at the start "
          "of "
          "every run.\n\n";
    md << "Hard levels: ";
    if (summary.hard.empty()) md << "none";
    for (auto it = summary.hard.begin(); it != summary.hard.end(); ++it)
        md << (it == summary.hard.begin() ? "" : ", ") << *it;
    md << ".\n\n";
    // The rules are not tested here: an empty list is taken to mean that they all hold.
    if (faults.empty()) {
        md << "**All rules hold.**\n\n";
    } else {
        md << "**Faults:**\n\n";
        for (const std::string& fault : faults) md << "- " << fault << "\n";
        md << "\n";
    }
    // plotName is used as the link target as it stands, so it must lead from the page to the
    // picture. The 850 and 450 in the text are typed in, not taken from GameZone.
    md << "![win rate, median shots, median seconds and closest approach per level](" << plotName << ")\n\n"
       << "Shots and seconds are medians of the won runs; seconds are game seconds from the start of play. "
          "The closest approach "
          "is the lowest the lower edge of the bubbles came in any run, in frame units: the board holds its "
          "lowest row at 850 and the level is lost at 450.\n\n"
       << "| Level | Superhuman wins | shots | seconds | closest | Human wins | shots | seconds | closest |\n"
       << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // The union of both players' levels, sorted and without duplicates, so a level that only one
    // of them played still gets a row.
    std::set<int> levels;
    for (const auto& [level, s] : curves.superhuman) levels.insert(level);
    for (const auto& [level, s] : curves.human) levels.insert(level);
    for (const int level : levels) {
        md << "| " << level << (summary.hard.count(level) ? " (hard)" : "") << " |";
        row(md, find(curves.superhuman, level));
        row(md, find(curves.human, level));
        md << "\n";
    }
    return md.str();
}

bool LevelReport::plot(const Curves& curves, const std::string& path) {
    // The highest level either player has, which both lines share as their right edge. The empty
    // test is needed because rbegin of an empty map must not be read; with no results at all the
    // axes are still drawn for level 1.
    int lastLevel = 1;
    for (const auto* stats : {&curves.superhuman, &curves.human})
        if (!stats->empty()) lastLevel = std::max(lastLevel, stats->rbegin()->first);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kPanelHeight * kPanels);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface starts out black, so the page is painted white before anything is drawn
    // on it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Starting values keep the scale from shrinking to nothing: the shots axis reaches at least 10
    // and the seconds axis at least 60. Both players are counted, so the two lines can be compared
    // by eye.
    double mostShots = 10, mostSeconds = 60;
    for (const auto* stats : {&curves.superhuman, &curves.human})
        for (const auto& [level, s] : *stats) {
            mostShots = std::max(mostShots, s.medianWonShots);
            mostSeconds = std::max(mostSeconds, s.medianWonSeconds);
        }
    // Listed from top to bottom as they appear in the picture; kPanels also sets its height, so a
    // new graph needs both changed.
    const Panel panels[kPanels] = {
        {"win rate (%)", 0, 100, [](const LevelStats& s) { return s.winRate() * 100; }},
        {"median shots of a win", 0, mostShots, [](const LevelStats& s) { return s.medianWonShots; }},
        {"median game seconds of a win", 0, mostSeconds,
         [](const LevelStats& s) { return s.medianWonSeconds; }},
        {"closest approach to the lose line (frame units; lost at 450)", kLoseLine, kTopEdge,
         [](const LevelStats& s) { return s.closestEdge; }},
    };
    for (int i = 0; i < kPanels; ++i) {
        // Leaves 40 pixels above the box for the title and 30 below for the level numbers. The
        // second graph has its box from y 300 to 490 and its numbers at 506, and the third graph's
        // strip begins at 520.
        const Frame frame{i * kPanelHeight + 40.0, kPanelHeight - 70.0, kWidth - 2 * kMargin, lastLevel};
        drawAxes(cr, panels[i], frame);
        drawLine(cr, curves.superhuman, panels[i], frame, kSuperhumanColour);
        // Drawn second, so the human line covers the other where the two coincide.
        drawLine(cr, curves.human, panels[i], frame, kHumanColour);
    }
    drawLegend(cr);
    cairo_destroy(cr);
    // Earlier cairo calls need no checks of their own: a failed surface or context stays in an
    // error state, later calls on it do nothing, and the write then reports the failure. The
    // surface must live until the file is written.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
