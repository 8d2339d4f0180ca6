// Every screen at every phone shape: what a player reads or touches lies inside the visible area
// and nothing covers anything else, judged from the scene dumps of the real game.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// What a player reads or touches on a screen, taken from a scene dump: buttons, numbers, labels,
// the board's bubbles and the cans, each with the rectangle it covers in the visible area.
struct ScreenItem {
    std::string what;  // the picture, else the node's type
    // "button", "number", "label", "face" (a dragon's), "bubble" and "can"; a "panel" (a popup's
    // background) must only stay on the screen.
    std::string kind;
    double x = 0, y = 0, w = 0, h = 0;
    std::string path;       // child indices from the scene down, "0/3/1": an item may sit on its ancestor
    bool scrolled = false;  // content of a scroll view, which passes under the bars drawn over it
};

constexpr double kScreenHeight = 1280;
// Edges that meet or graze by less than this are not an overlap, nor a step off the screen.
constexpr double kSlack = 1;

const char* const kPopups[] = {"PopLayer", "TargetLayer", "SuccessLayer", "LoseLayer", "GotBonus"};

struct Clip {
    double x0 = -1e9, y0 = -1e9, x1 = 1e9, y1 = 1e9;
};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The kind of item a node is by what it shows, or "" for scenery.
std::string kindOf(const std::string& type, const std::string& picture, bool onBoard) {
    if (type == "FunnyNumber" || type == "DigitLabel") return "number";
    if (type == "Text" || type == "Label") return "label";
    if (onBoard) return startsWith(picture, "ball") ? "bubble" : "";
    if (startsWith(picture, "can0")) return "can";
    for (const char* prefix : {"btn", "pop_play", "backtomain", "mapbtn0", "hp_btn", "exchange02",
                               "battery04", "dragon_dan1", "map/btn_video", "btn_"})
        if (startsWith(picture, prefix)) return "button";
    for (const char* prefix :
         {"font", "fail_text", "win_level", "win_ribbon", "fail_ribbon", "loading_word", "menu_logo",
          "itemunlock", "map/give_up", "caption_", "nice.", "fatastic.", "excelent.", "wonderful."})
        if (startsWith(picture, prefix)) return "label";
    for (const char* prefix : {"popbg02", "map/diban", "win_panel", "fail_panel", "target_panel"})
        if (startsWith(picture, prefix)) return "panel";
    if (picture.find("_zhengmian_head.png") != std::string::npos) return "face";
    return "";
}

const rapidjson::Value* lastPopup(const rapidjson::Value& node) {
    const rapidjson::Value* found = nullptr;
    if (!node["visible"].GetBool()) return nullptr;
    for (const char* popup : kPopups)
        if (std::strcmp(node["type"].GetString(), popup) == 0) found = &node;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* inner = lastPopup(child)) found = inner;
    return found;
}

// Top bars that scroll view content passes under.
bool isTopBar(const std::string& picture) { return picture == "maptopbar.png"; }

void collect(const rapidjson::Value& node, Clip clip, bool onBoard, bool scrolled, const std::string& path,
             std::vector<ScreenItem>& out, std::vector<ScreenItem>& bars) {
    if (!node["visible"].GetBool() || node["opacity"].GetInt() == 0) return;
    const std::string type = node["type"].GetString();
    const std::string picture = node["picture"].GetString();
    const auto& box = node["box"].GetArray();
    double x0 = box[0].GetDouble(), y0 = box[1].GetDouble();
    double x1 = x0 + box[2].GetDouble(), y1 = y0 + box[3].GetDouble();
    onBoard = onBoard || node["name"].GetString() == std::string("GameZone");
    std::string kind = kindOf(type, picture, onBoard);
    if (isTopBar(picture)) bars.push_back({picture, "bar", x0, y0, x1 - x0, y1 - y0, path});
    if (!kind.empty()) {
        x0 = std::max(x0, clip.x0), y0 = std::max(y0, clip.y0);
        x1 = std::min(x1, clip.x1), y1 = std::min(y1, clip.y1);
        if (x1 - x0 > kSlack && y1 - y0 > kSlack)
            out.push_back({picture.empty() ? type : picture, kind, x0, y0, x1 - x0, y1 - y0, path, scrolled});
        if (kind == "number") return;  // its digits are the number
    }
    if (type == "ScrollView") {
        clip = {std::max(clip.x0, x0), std::max(clip.y0, y0), std::min(clip.x1, x1), std::min(clip.y1, y1)};
        scrolled = true;
    }
    int i = 0;
    for (const auto& child : node["children"].GetArray())
        collect(child, clip, onBoard, scrolled, path + "/" + std::to_string(i++), out, bars);
}

// What of the scrolled items shows below the top bars.
void hideUnderBars(std::vector<ScreenItem>& items, const std::vector<ScreenItem>& bars) {
    for (const ScreenItem& bar : bars)
        for (ScreenItem& item : items)
            if (item.scrolled && item.y + item.h > bar.y) item.h = std::max(0.0, bar.y - item.y);
    std::erase_if(items, [](const ScreenItem& item) { return item.h <= kSlack; });
}

std::string describe(const ScreenItem& item) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %s [%.0f, %.0f, %.0f, %.0f]", item.kind.c_str(), item.what.c_str(),
                  item.x, item.y, item.w, item.h);
    return text;
}

bool inside(const ScreenItem& item, double width) {
    bool across = item.x >= -kSlack && item.x + item.w <= width + kSlack;
    if (item.kind == "bubble") return across || item.y + item.h < 0 || item.y > kScreenHeight;
    return across && item.y >= -kSlack && item.y + item.h <= kScreenHeight + kSlack;
}

bool overlap(const ScreenItem& a, const ScreenItem& b) {
    double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool onItsAncestor(const ScreenItem& a, const ScreenItem& b) {
    return startsWith(a.path, (b.path + "/").c_str()) || startsWith(b.path, (a.path + "/").c_str());
}

// Where the design puts one item on another.
bool meantToOverlap(const ScreenItem& a, const ScreenItem& b) {
    static const std::pair<const char*, const char*> kMeant[] = {
        {"", ""},
    };
    for (const auto& [first, second] : kMeant)
        if ((a.what == first && b.what == second) || (a.what == second && b.what == first)) return true;
    return false;
}

// The items of the top screen of a dump's scene: the last popup or result screen when one is
// open (what lies under it is covered), else the whole scene. Hidden and fully transparent
// nodes, and the parts of a scroll view's content outside the view, do not count.
std::vector<ScreenItem> screenItems(const rapidjson::Value& scene) {
    std::vector<ScreenItem> items;
    if (!scene.IsObject()) return items;
    const rapidjson::Value* top = lastPopup(scene);
    std::vector<ScreenItem> bars;
    collect(top ? *top : scene, Clip{}, false, false, "0", items, bars);
    hideUnderBars(items, bars);
    return items;
}

// What is wrong with the layout on a visible area of width × 1280: items reaching outside it
// (bubbles are judged across only, the board runs on above the screen) and pairs of items that
// overlap, except where the design puts one on another. One line per fault.
std::vector<std::string> layoutFaults(const std::vector<ScreenItem>& items, double width) {
    std::vector<std::string> faults;
    for (const ScreenItem& item : items)
        if (!inside(item, width)) faults.push_back(describe(item) + " reaches outside the screen");
    auto placed = [](const ScreenItem& item) { return item.kind != "bubble" && item.kind != "panel"; };
    for (auto a = items.begin(); a != items.end(); ++a) {
        if (!placed(*a)) continue;
        for (auto b = std::next(a); b != items.end(); ++b)
            if (placed(*b) && overlap(*a, *b) && !onItsAncestor(*a, *b) && !meantToOverlap(*a, *b))
                faults.push_back(describe(*a) + " overlaps " + describe(*b));
    }
    return faults;
}

TEST(LayoutFaults, FindsWhatLeavesTheScreenOrCoversSomethingElse) {
    struct Case {
        const char* what;
        std::vector<ScreenItem> items;
        std::size_t faults;
    };
    const Case cases[] = {
        {"apart and inside",
         {{"btnmenu.png", "button", 10, 10, 100, 50, "0/1"},
          {"btnnext.png", "button", 120, 10, 100, 50, "0/2"}},
         0},
        {"edges meeting",
         {{"can01.png", "can", 0, 100, 120, 130, "0/1"}, {"can02.png", "can", 120, 100, 120, 130, "0/2"}},
         0},
        {"past the right edge", {{"btnpause.png", "button", 560, 1200, 70, 70, "0/1"}}, 1},
        {"above the top", {{"white0.png", "number", 100, 1250, 20, 40, "0/1"}}, 1},
        {"one on another",
         {{"btnmenu.png", "button", 10, 10, 100, 50, "0/1"},
          {"btnnext.png", "button", 90, 10, 100, 50, "0/2"}},
         1},
        {"a number on its own button",
         {{"btncost.png", "button", 10, 10, 100, 50, "0/1"},
          {"FunnyNumber", "number", 40, 20, 40, 30, "0/1/0"}},
         0},
        {"a bubble of the board above the screen", {{"ball01.png", "bubble", -80, 1400, 70, 70, "0/1"}}, 0},
        {"a bubble of the board cut by the side", {{"ball01.png", "bubble", -30, 900, 70, 70, "0/1"}}, 1},
        {"bubbles touch by design",
         {{"ball01.png", "bubble", 0, 900, 70, 70, "0/1"}, {"ball02.png", "bubble", 60, 900, 70, 70, "0/2"}},
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(layoutFaults(c.items, 591).size(), c.faults) << c.what;
}

const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

struct Shape {
    int width;
    const char* name;
};

// 3:4 tablets, the design's own shape, 9:16, 19.5:9 and 20:9 phones, in design units.
const Shape kShapes[] = {
    {960, "tablet"}, {800, "design"}, {720, "nine_sixteen"}, {591, "tall"}, {576, "taller"}};

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kHere / "screens"))
        if (entry.path().extension() == ".driver") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenLayout : public testing::TestWithParam<std::tuple<Shape, std::string>> {};

TEST_P(ScreenLayout, EverythingInsideAndNothingCovered) {
    const auto& [shape, screen] = GetParam();
    TempDir data;
    GameRun run = GameRun::start({"--headless", "--seed", "5", "--data-dir", data.path(), "--level-file",
                                  (kHere / "levels" / "layout_screens.xml").string(), "--screen",
                                  std::to_string(shape.width) + "x1280", "--script", "-"},
                                 readFile(kHere / "screens" / (screen + ".driver")) + "dump scene\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Dumps scenes = run.dumps("scene");
    ASSERT_EQ(scenes.size(), 1u);
    std::vector<ScreenItem> items = screenItems((*scenes[0])["scene"]);
    EXPECT_FALSE(items.empty()) << "the screen shows nothing to check";
    std::vector<std::string> faults = layoutFaults(items, shape.width);
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenLayout,
                         testing::Combine(testing::ValuesIn(kShapes), testing::ValuesIn(screenNames())),
                         [](const testing::TestParamInfo<ScreenLayout::ParamType>& info) {
                             return std::get<1>(info.param) + "_" + std::get<0>(info.param).name;
                         });

}  // namespace
