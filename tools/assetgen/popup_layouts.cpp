/*
 * Describes three popups as node trees with keyed tracks, all on the same 800 by 1280 root. Each
 * method fills a panel, moves it into the root, then sets the duration and the tracks. Tracks
 * refer to nodes only by name, so renaming an animated sprite means renaming its track too. No key
 * lies past the duration.
 */
#include "popup_layouts.h"

#include <string>

#include "timeline.h"

namespace {
LayoutNode popupRoot() {
    LayoutNode root("Node", "root");
    root.size(800, 1280);
    return root;
}

// The level number looks the same in both popups that show it: same digit strip, same 40 by 56
// cells, same node name. Only the position comes from the caller.
LayoutNode levelLabel(double x, double y) {
    LayoutNode label("DigitLabel", "AtlasLabel_1");
    label.set("image", "digits_level.png")
        .set("cell", std::vector<double>{40, 56})
        .set("first", "0")
        .set("text", "1")
        .at(x, y);
    return label;
}
}  // namespace

Layout PopupLayouts::target() {
    Layout design;
    design.root = popupRoot();
    LayoutNode panel = LayoutNode::sprite("pop_dibang_1", "target_panel.png", 400, 620);
    panel.add(LayoutNode::sprite("target_ribbon", "target_ribbon.png", 330, 900))
        .add(levelLabel(330, 780))
        .add(LayoutNode::sprite("pop_xingxing_7", "target_star.png", 210, 650))
        .add(LayoutNode::sprite("pop_xingxing_8", "target_star.png", 330, 670))
        .add(LayoutNode::sprite("pop_xingxing_9", "target_star.png", 450, 650))
        .add(LayoutNode::sprite("lanlong_xiao_hui_yuan_1", "lanlong_xiao_hui_yuan.png", 130, 190))
        .add(LayoutNode::sprite("lvlong_xiao_hui_yuan_1", "lvlong_xiao_hui_yuan.png", 330, 190))
        .add(LayoutNode::sprite("honglong_xiao_hui_yuan_3", "honglong_xiao_hui_yuan.png", 530, 190))
        .add(LayoutNode::sprite("pop_play_9", "pop_play.png", 330, 60).z(4))
        .add(LayoutNode::sprite("pop_btnclose_10", "btnclose.png", 615, 955).z(4));
    // The panel is moved from here, so its children must already be in place.
    design.root.add(std::move(panel));
    design.duration = 24;
    // Pops in: grows from 0.3 past full size to 1.08 at frame 14, then settles at 1 on the last
    // frame.
    design.tracks.push_back(
        Timeline::xy("pop_dibang_1", "scale", {{0, 0.3, 0.3}, {14, 1.08, 1.08}, {24, 1, 1}}));
    design.tracks.push_back(Timeline::number("pop_dibang_1", "opacity", {{0, 0}, {8, 255}}));
    return design;
}

Layout PopupLayouts::success() {
    Layout design;
    design.root = popupRoot();
    LayoutNode panel = LayoutNode::sprite("pop_dibang_1", "win_panel.png", 400, 600);
    // The ribbon sits low enough to leave the dragon's face, peeking over the panel, in sight.
    panel.add(LayoutNode::sprite("win_ribbon", "win_ribbon.png", 340, 625).z(1))
        .add(LayoutNode::sprite("win_level", "win_level.png", 270, 510))
        .add(levelLabel(420, 510))
        .add(LayoutNode::sprite("xingxing_2_2", "win_star.png", 190, 375))
        .add(LayoutNode::sprite("xingxing_1_1", "win_star.png", 340, 400))
        .add(LayoutNode::sprite("xingxing_3_3", "win_star.png", 490, 375))
        .add(LayoutNode::sprite("win_coin", "ms_jingbi.png", 300, 262).scale(0.8, 0.8))
        .add(LayoutNode::sprite("btnmenu_19", "btnmenu_video.png", 200, 110))
        .add(LayoutNode::sprite("btnnext_1", "btnnext.png", 480, 110));
    design.root
        .add(LayoutNode::sprite("win_rays", "rotatelight.png", 400, 900).scale(1.3, 1.3).set("opacity", 200))
        .add(std::move(panel));
    design.duration = 120;
    design.tracks.push_back(Timeline::number("win_rays", "rotation", {{0, 0}, {120, 30}}));
    // Scale is 1 on both the first and the last frame, so a repeat shows no jump in the ribbon.
    design.tracks.push_back(Timeline::xy("win_ribbon", "scale", {{0, 1, 1}, {60, 1.04, 1.04}, {120, 1, 1}}));
    return design;
}

Layout PopupLayouts::fail() {
    Layout design;
    design.root = popupRoot();
    LayoutNode panel = LayoutNode::sprite("pop_dibang_1", "fail_panel.png", 400, 600);
    // Low enough that the dragon's face, over the panel's top edge, stays in sight.
    panel.add(LayoutNode::sprite("fail_ribbon", "fail_ribbon.png", 360, 520).z(3))
        .add(LayoutNode::sprite("fail_text", "fail_text.png", 360, 300))
        .add(LayoutNode::sprite("btnmenu_19", "btnmenu_video.png", 220, 120))
        .add(LayoutNode::sprite("btnretry01_18", "btnretry01.png", 500, 120));
    design.root.add(std::move(panel));
    design.duration = 40;
    // The ribbon falls from 800, overshoots its rest height to 505, rebounds to 530 and settles at
    // 520, the position the node was given above; change both together.
    design.tracks.push_back(Timeline::xy("fail_ribbon", "position",
                                         {{0, 360, 800}, {28, 360, 505}, {34, 360, 530}, {40, 360, 520}}));
    // The second zero key holds the text invisible until frame 20; without it the fade would start
    // at frame 0, while the ribbon is still falling.
    design.tracks.push_back(Timeline::number("fail_text", "opacity", {{0, 0}, {20, 0}, {40, 255}}));
    return design;
}
