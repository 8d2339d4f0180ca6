#include "tools/autoplay/level_report.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "GameZone.h"
#include "tools/autoplay/level_gate.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kPanelHeight = 260;
constexpr int kPanels = 3;
constexpr double kMargin = 60;
constexpr double kLoseLine = GameZone::kLoseLine;
constexpr double kTopEdge = GameZone::kTargetLine;

std::string fixed(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

struct Panel {
    const char* title;
    double low;
    double high;
    double (*value)(const LevelStats&);
};

void drawPanel(cairo_t* cr, const std::map<int, LevelStats>& stats, const Panel& panel, int index,
               int lastLevel) {
    const double top = index * kPanelHeight + 30;
    const double height = kPanelHeight - 60;
    const double width = kWidth - 2 * kMargin;
    const auto x = [&](int level) { return kMargin + width * (level - 1) / std::max(lastLevel - 1, 1); };
    const auto y = [&](double v) {
        return top +
               height * (1 - (std::clamp(v, panel.low, panel.high) - panel.low) / (panel.high - panel.low));
    };
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kMargin, top, width, height);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, kMargin, top - 8);
    cairo_show_text(cr, panel.title);
    cairo_set_font_size(cr, 12);
    for (double v : {panel.low, (panel.low + panel.high) / 2, panel.high}) {
        cairo_move_to(cr, 8, y(v) + 4);
        cairo_show_text(cr, fixed(v, 0).c_str());
    }
    for (int level = 1; level <= lastLevel; level += level == 1 ? 9 : 10) {
        cairo_move_to(cr, x(level) - 8, top + height + 16);
        cairo_show_text(cr, std::to_string(level).c_str());
    }
    cairo_set_source_rgb(cr, 0.1, 0.35, 0.8);
    cairo_set_line_width(cr, 2);
    bool first = true;
    for (const auto& [level, s] : stats) {
        if (first)
            cairo_move_to(cr, x(level), y(panel.value(s)));
        else
            cairo_line_to(cr, x(level), y(panel.value(s)));
        first = false;
    }
    cairo_stroke(cr);
}

}  // namespace

std::string LevelReport::markdown(const std::map<int, LevelStats>& stats,
                                  const std::vector<std::string>& faults, const Summary& summary,
                                  const std::string& plotName) {
    std::ostringstream md;
    int wins = 0, runs = 0;
    for (const auto& [level, s] : stats) {
        wins += s.wins;
        runs += s.runs;
    }
    md << "# Level check\n\n"
       << "The reference player (`game --headless --autoplay`) played every level of "
          "`resources/level_data.xml` with the blue dragon and no bonus item, "
       << summary.seeds << " seeds each (" << runs << " runs, " << wins << " won). "
       << "Made by `scripts/check-levels.sh`.\n\n";
    if (summary.wallSeconds > 0) md << "The whole check took " << fixed(summary.wallSeconds, 1) << " s.\n\n";
    md << "Rules: every level won in at least " << fixed(LevelGate::kLeastWinRate * 100, 0)
       << "% of its runs; levels 1 to " << LevelGate::kEasyLevels << " need at most "
       << fixed(LevelGate::kEasyShots, 0) << " median shots and keep the bubbles above "
       << fixed(LevelGate::kEasyEdge, 0) << "; no level needs more than " << fixed(LevelGate::kSpikeFactor, 1)
       << " × its neighbours' median shots + " << fixed(LevelGate::kSpikeSlack, 0)
       << " (neighbours: " << LevelGate::kNeighbours << " levels either side).\n\n";
    if (faults.empty()) {
        md << "**All rules hold.**\n\n";
    } else {
        md << "**Faults:**\n\n";
        for (const std::string& fault : faults) md << "- " << fault << "\n";
        md << "\n";
    }
    md << "![win rate, median shots and closest approach per level](" << plotName << ")\n\n"
       << "The closest approach is the lowest the lower edge of the bubbles came in any run, in frame units: "
          "the board holds its lowest row at 850 and the level is lost at 450.\n\n"
       << "| Level | Win rate | Median shots | Median seconds | Closest approach |\n"
       << "|---:|---:|---:|---:|---:|\n";
    for (const auto& [level, s] : stats) {
        md << "| " << level << " | " << s.wins << "/" << s.runs << " | " << fixed(s.medianShots, 1) << " | "
           << fixed(s.medianSeconds, 1) << " | " << fixed(s.closestEdge, 0) << " |\n";
    }
    return md.str();
}

bool LevelReport::plot(const std::map<int, LevelStats>& stats, const std::string& path) {
    const int lastLevel = stats.empty() ? 1 : stats.rbegin()->first;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kPanelHeight * kPanels);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    double most = 10;
    for (const auto& [level, s] : stats) most = std::max(most, s.medianShots);
    const Panel panels[kPanels] = {
        {"win rate (%)", 0, 100, [](const LevelStats& s) { return s.winRate() * 100; }},
        {"median shots", 0, most, [](const LevelStats& s) { return s.medianShots; }},
        {"closest approach to the lose line (frame units; lost at 450)", kLoseLine, kTopEdge,
         [](const LevelStats& s) { return s.closestEdge; }},
    };
    for (int i = 0; i < kPanels; ++i) drawPanel(cr, stats, panels[i], i, lastLevel);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
