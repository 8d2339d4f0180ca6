#include "screen_layouts.h"

#include <cstdio>
#include <string>

#include "effect_painter.h"
#include "map_geometry.h"
#include "timeline.h"

namespace {
LayoutNode screenRoot() {
    LayoutNode root("Node", "root");
    root.size(800, 1280);
    return root;
}

// A turn from `from` to `to` degrees between two frames, moved on a step
// every `every` frames and held between: a picture turning slowly is redrawn
// only when it has turned far enough to be seen to.
LayoutTrack steppedTurn(const std::string& node, int first, int last, double from, double to, int every) {
    std::vector<LayoutKey> keys{{0, from, false}};
    for (int f = first; f < last; f += every)
        keys.push_back({f, from + (to - from) * (f - first) / (last - first), true});
    keys.push_back({last, to, false});
    return Timeline::track(node, "rotation", std::move(keys));
}

std::string numbered(const char* format, int n) {
    // Holds 31 characters and the end mark; snprintf cuts off longer names. The format must take
    // exactly one int.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}
}  // namespace

Layout ScreenLayouts::loading() {
    Layout design;
    design.root = screenRoot();
    design.root.add(LayoutNode::sprite("loading_bg", "loading_bg.png", 400, 640).scale(200, 4))
        .add(LayoutNode::sprite("loading_logo", "loading_logo.png", 400, 820))
        .add(LayoutNode::sprite("loading_barbg", "loading_barbg.png", 400, 430))
        .add(LayoutNode::sprite("loading_bar", "loading_bar.png", 200, 430).anchor(0, 0.5).scale(0.02, 1))
        .add(LayoutNode::sprite("loading_word", "loading_word.png", 400, 370));
    design.duration = 120;
    // The bar is anchored at its left end, so scaling x makes it grow to the right.
    design.tracks.push_back(Timeline::xy("loading_bar", "scale", {{0, 0.02, 1}, {110, 1, 1}, {120, 1, 1}}));
    design.tracks.push_back(Timeline::number("loading_word", "opacity", {{0, 255}, {60, 120}, {120, 255}}));
    for (int i = 0; i < 3; ++i) {
        std::string name = "loading_ball" + std::to_string(i + 1);
        double x = 340 + 60 * i;
        design.root.add(LayoutNode::sprite(name, name + ".png", x, 540));
        // Balls leave at frames 20, 40 and 60, peak 15 frames later and land after 30, so ball 1
        // lands at 50 while ball 2, which left at 40, is still rising.
        double up = 20.0 + 20 * i;
        design.tracks.push_back(
            Timeline::xy(name, "position",
                         {{0, x, 540}, {up, x, 540}, {up + 15, x, 590}, {up + 30, x, 540}, {120, x, 540}}));
    }
    return design;
}

// The timeline's intro runs to frame 110; the game loops from there.
Layout ScreenLayouts::menu() {
    Layout design;
    design.root = screenRoot();
    LayoutNode panel1("Node", "Panel_1");
    panel1.size(800, 1280)
        .add(LayoutNode("Armature", "menu_dragon")
                 .set("animation", "lanlong_zhengmian")
                 .set("play", 1)
                 .at(400, 760)
                 .scale(0.9, 0.9))
        .add(LayoutNode::sprite("jb_31", "pop_play.png", 400, 500))
        .add(LayoutNode::sprite("ls_34", "btnfacebook.png", 400, 360))
        .add(LayoutNode::sprite("sz_35", "btnsetting.png", 700, 150));
    LayoutNode panel2("Node", "Panel_2");
    panel2.size(800, 1280)
        .add(LayoutNode::sprite("menu_rays", "rotatelight.png", 400, 1060)
                 .set("opacity", 150)
                 .set("wedges", EffectPainter::kRotateLightRays))
        .add(LayoutNode::sprite("menu_logo", "menu_logo.png", 400, 1060))
        .add(LayoutNode::sprite("more_24", "btnmore.png", 720, 1200));
    design.root.add(LayoutNode::sprite("cj_10", "map/menubg.jpg", 400, 0).anchor(0.5, 0))
        .add(std::move(panel1))
        .add(std::move(panel2));
    design.duration = 230;
    design.tracks.push_back(
        Timeline::xy("menu_logo", "position",
                     {{0, 400, 1500}, {50, 400, 1040}, {65, 400, 1090}, {80, 400, 1060}, {230, 400, 1060}}));
    design.tracks.push_back(
        Timeline::xy("menu_logo", "scale", {{0, 1, 1}, {110, 1, 1}, {170, 1.04, 1.04}, {230, 1, 1}}));
    design.tracks.push_back(Timeline::number("menu_rays", "opacity", {{0, 0}, {80, 0}, {110, 150}}));
    // Half a degree every other frame: at most a pixel or two at the rays' faint
    // rim, a redraw at 30 a second rather than 60.
    design.tracks.push_back(steppedTurn("menu_rays", 110, 230, 0, 30, 2));
    return design;
}

Layout ScreenLayouts::map() {
    constexpr double kInner = 25800;
    Layout design;
    design.root = screenRoot();
    // Screens narrower than 800 shrink the layout, scroll view and all: ground above it keeps
    // the strip between the scroll view and the top of the screen from showing black.
    design.root.add(LayoutNode::sprite("map_above", "map/mapedge.png", 0, 1280).anchor(0, 0).scale(2, 2));
    LayoutNode scroll("ScrollView", "ScrollView_2");
    scroll.size(800, 1280).set("inner", std::vector<double>{800, kInner}).set("direction", "vertical");
    for (int page = 0; page * MapGeometry::kPageHeight < kInner; ++page) {
        scroll.add(LayoutNode::sprite(numbered("map_page%d", page + 1), "map/map.jpg", 0,
                                      page * MapGeometry::kPageHeight)
                       .anchor(0, 0)
                       .scale(2, 2));
    }
    scroll.add(LayoutNode::sprite("map_end", "map/mapend.png", 0,
                                  MapGeometry::lastButton().y - MapGeometry::kEndBelowLast)
                   .anchor(0, 0)
                   .scale(2, 2));
    for (int i = 0; i < MapGeometry::kButtons; ++i) {
        Vec at = MapGeometry::button(i);
        scroll.add(LayoutNode::sprite(numbered("mapbtn%02d", i + 1), "mapbtn01.png", at.x, at.y).z(1));
    }
    design.root.add(std::move(scroll));
    return design;
}
