/*
 * Builds small animated layouts as a tree of sprites plus tracks that address the nodes by name.
 * Both egg scenes go through the same steps: a group is made with a hidden glow and a hidden lid,
 * extra sprites are added to it, the group is rocked, and then the shell is opened. Building and
 * opening must be given the same prefix, because that is the only link between the nodes and their
 * tracks. Frames are counted from the start of the layout and have to fit its duration. The rain
 * scene stands apart and uses only the track helpers.
 */
#include "egg_layouts.h"

#include <string>

#include "timeline.h"

namespace {
// Each segment is {start, end, degrees}: the node rocks to and fro and comes to rest.
LayoutTrack wobble(const std::string& node, std::vector<std::vector<double>> segments) {
    // The track starts without keys and they are appended in the order given, so segments must be
    // listed by rising frame.
    LayoutTrack t = Timeline::number(node, "rotation", {});
    for (const auto& seg : segments) {
        int start = static_cast<int>(seg[0]), end = static_cast<int>(seg[1]);
        t.keys.push_back({start, 0.0, false});
        // Swings are 10 frames apart, the first 5 after the start and to the negative side. {100,
        // 132, 14} gives -14 at 105, 14 at 115, -14 at 125 and rest at 132. Zero keys at both ends
        // keep the node still between segments.
        for (int f = start + 5, i = 0; f < end; f += 10, ++i) {
            // Filled in place: GCC 12 at -O3 misreads the move of a temporary key's value.
            LayoutKey& key = t.keys.emplace_back();
            key.frame = f;
            key.value = i % 2 == 0 ? -seg[2] : seg[2];
        }
        t.keys.push_back({end, 0.0, false});
    }
    return t;
}

LayoutTrack appearAt(const std::string& node, int frame) {
    return Timeline::track(node, "visible", {{0, false, true}, {frame, true, false}});
}

// The shell opens at `open`: the top flies off, a glow bursts and the bottom half stays.
void hatch(Layout& design, const std::string& prefix, int open, const std::string& bottomImage) {
    std::string top = prefix + "_top", glow = prefix + "_glow", body = prefix + "_body";
    // The body keeps its node and only swaps its picture, so the lower half stays exactly where
    // the whole egg was.
    design.tracks.push_back(
        Timeline::track(body, "image", {{0, prefix + "_whole.png", true}, {open, bottomImage, false}}));
    design.tracks.push_back(appearAt(top, open));
    // Starts from (0, 20), where egg() places the lid, so it lifts off without a jump.
    design.tracks.push_back(Timeline::xy(top, "position", {{double(open), 0, 20}, {open + 30.0, 70, 150}}));
    design.tracks.push_back(Timeline::number(top, "rotation", {{double(open), 0}, {open + 30.0, 70}}));
    design.tracks.push_back(Timeline::number(top, "opacity", {{double(open), 255}, {open + 30.0, 0}}));
    design.tracks.push_back(appearAt(glow, open));
    design.tracks.push_back(Timeline::xy(glow, "scale", {{double(open), 0.2, 0.2}, {open + 30.0, 2.2, 2.2}}));
    // The glow fades for 40 frames, 10 longer than the lid flies, so `open` + 40 should not pass
    // the layout's duration: 220 + 40 is just the 260 of the tutorial egg.
    design.tracks.push_back(Timeline::number(glow, "opacity", {{double(open), 255}, {open + 40.0, 0}}));
}

// The group carries the bare prefix as its name, so a track on that name moves all parts together.
// Depths run from the glow at -1 to the lid at 2; callers fit cracks in at 1.
LayoutNode egg(const std::string& prefix, double x, double y) {
    LayoutNode holder = LayoutNode::group(prefix, x, y);
    holder.add(LayoutNode::sprite(prefix + "_glow", "egglight.png", 0, 0).set("visible", false).z(-1))
        .add(LayoutNode::sprite(prefix + "_body", prefix + "_whole.png", 0, 0))
        .add(LayoutNode::sprite(prefix + "_top", prefix + "_top.png", 0, 20).set("visible", false).z(2));
    return holder;
}
}  // namespace

Layout EggLayouts::tutorialEgg() {
    Layout design;
    LayoutNode holder = egg("dan", -80, -55);
    holder.add(LayoutNode::sprite("dan_crack1", "dan_crack1.png", 0, 0).set("visible", false).z(1))
        .add(LayoutNode::sprite("dan_crack2", "dan_crack2.png", 0, 0).set("visible", false).z(1))
        .add(LayoutNode::sprite("dan_item", "dan/item2.png", 0, 0).set("visible", false).z(3));
    // The group is moved away here, so its children must have been added before.
    design.root.add(std::move(holder));
    design.duration = 260;
    // The rocking gets stronger, 8, 12, then 16 degrees, and stops at 215, five frames before the
    // shell opens. The cracks appear during the first two bouts.
    design.tracks.push_back(wobble("dan", {{0, 60, 8}, {90, 150, 12}, {190, 215, 16}}));
    // The cracks stay until the shell opens.
    design.tracks.push_back(
        Timeline::track("dan_crack1", "visible", {{0, false, true}, {35, true, true}, {220, false, true}}));
    design.tracks.push_back(
        Timeline::track("dan_crack2", "visible", {{0, false, true}, {125, true, true}, {220, false, true}}));
    hatch(design, "dan", 220, "dan_bottom.png");
    design.tracks.push_back(appearAt("dan_item", 222));
    design.tracks.push_back(Timeline::xy("dan_item", "position", {{222, 0, 0}, {250, 0, 70}}));
    // The item pops out from a tenth of its size, overshoots to 1.3 and settles at 1.1 on the last
    // frame.
    design.tracks.push_back(
        Timeline::xy("dan_item", "scale", {{222, 0.1, 0.1}, {245, 1.3, 1.3}, {260, 1.1, 1.1}}));
    return design;
}

Layout EggLayouts::luckyEgg() {
    Layout design;
    LayoutNode holder = egg("caidan", 0, 90);
    holder.add(LayoutNode::sprite("caidan_crack", "caidan_crack.png", 0, 0).set("visible", false).z(1));
    // The shine hangs on the root at the egg's position, not in the group, so it turns behind the
    // egg without bouncing or rocking with it.
    design.root
        .add(LayoutNode::sprite("caidan_shine", "rotatelight.png", 0, 90)
                 .scale(0.45, 0.45)
                 .set("opacity", 160)
                 .z(-2))
        .add(std::move(holder));
    design.duration = 190;
    // Widens while it flattens, and is back to normal size at 100, just as the rocking begins.
    LayoutTrack bounce = Timeline::xy("caidan", "scale", {{0, 1, 1}, {50, 1.05, 0.96}, {100, 1, 1}});
    // This assignment replaces the whole list, so it has to come before the tracks that are
    // appended.
    design.tracks = {bounce, wobble("caidan", {{100, 132, 14}})};
    design.tracks.push_back(Timeline::number("caidan_shine", "rotation", {{0, 0}, {100, 30}, {190, 60}}));
    // The crack shows from the middle of the rocking and goes at 135, the frame in which hatch()
    // swaps the shell.
    design.tracks.push_back(Timeline::track("caidan_crack", "visible",
                                            {{0, false, true}, {112, true, true}, {135, false, true}}));
    hatch(design, "caidan", 135, "caidan_bottom.png");
    return design;
}

Layout EggLayouts::rain() {
    Layout design;
    design.root.add(LayoutNode::sprite("yudi_cloud", "yudi_cloud.png", 0, 260).z(2));
    design.duration = 60;
    const double xs[6] = {-80, -40, 0, 35, 70, -15};
    for (int i = 0; i < 6; ++i) {
        std::string name = "yudi_drop_" + std::to_string(i + 1);
        design.root.add(LayoutNode::sprite(name, "yudi_drop.png", xs[i], 230));
        // The last argument differs by 9 from drop to drop, from 7 to 52, and so stays below the
        // 60 frames of the layout. The position repeats the one given to the sprite.
        for (LayoutTrack& t : Timeline::rain(name, xs[i], 230, 60, 60, 7 + i * 9))
            design.tracks.push_back(std::move(t));
    }
    design.root.add(LayoutNode::sprite("yudi_cloud_shade", "yudi_cloud.png", 40, 275)
                        .scale(0.7, 0.7)
                        .set("opacity", 180)
                        .z(1));
    // Ends where it began, at the sprite's own position, so a repeat shows no jump.
    design.tracks.push_back(
        Timeline::xy("yudi_cloud", "position", {{0, 0, 260}, {30, 6, 264}, {60, 0, 260}}));
    return design;
}
