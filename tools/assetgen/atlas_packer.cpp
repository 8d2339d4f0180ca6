/*
 * Sorts frames by size, lays them on shelves at widths from 128 to kMaxSide, keeps the layout of
 * least area, then paints it and lists its rectangles. The steps share placed_: pack() fills and
 * orders it, shelve() writes the positions, and png() and plist() read them, so both need a pack()
 * that returned true.
 */
#include "atlas_packer.h"

#include <algorithm>

#include "json_out.h"
#include "png_encoder.h"

namespace {
constexpr int kPadding = 2;
}

// A new shelf starts when the next frame plus its right padding would pass width. At width 128,
// two frames 60 wide and 50 high land at x = 2 and x = 64, and the height is 2 + 50 + 2 = 54.
int AtlasPacker::shelve(int width) {
    int x = kPadding, y = kPadding, shelf = 0;
    for (Placed& p : placed_) {
        const Size& s = p.frame.picture.size;
        if (x + s.w + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Too wide even for a fresh shelf: a height above kMaxSide makes pack() skip this width.
        if (s.w + 2 * kPadding > width) return kMaxSide + 1;
        p.x = x;
        p.y = y;
        x += s.w + kPadding;
        shelf = std::max(shelf, s.h);
    }
    return y + shelf + kPadding;
}

bool AtlasPacker::pack(std::vector<AtlasFrame> frames) {
    placed_.clear();
    for (AtlasFrame& f : frames) placed_.push_back({std::move(f), 0, 0});
    std::stable_sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        const Size &sa = a.frame.picture.size, &sb = b.frame.picture.size;
        if (sa.h != sb.h) return sa.h > sb.h;
        if (sa.w != sb.w) return sa.w > sb.w;
        return a.frame.name < b.frame.name;
    });
    // The smallest texture wins; a narrower one on a tie.
    long best = 0;
    for (int width = 128; width <= kMaxSide; width *= 2) {
        int height = shelve(width);
        if (height > kMaxSide || (best > 0 && long(width) * height >= best)) continue;
        best = long(width) * height;
        width_ = width;
        height_ = height;
    }
    if (best > 0) {
        // Each trial overwrites the positions, so the winning width is laid out again.
        shelve(width_);
        return true;
    }
    error_ = "frames do not fit a " + std::to_string(kMaxSide) + " square";
    return false;
}

std::string AtlasPacker::png() const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* cr = cairo_create(surface);
    for (const Placed& p : placed_) {
        const Size& s = p.frame.picture.size;
        // cairo_restore does not bring back the path, so a painter must leave none behind, or it
        // would join the next frame's clip rectangle.
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rectangle(cr, 0, 0, s.w, s.h);
        cairo_clip(cr);
        cairo_new_path(cr);
        p.frame.picture.paint(cr, s.w, s.h);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::string bytes = PngEncoder::encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

std::string AtlasPacker::plist(const std::string& textureName) const {
    std::vector<const Placed*> byName;
    for (const Placed& p : placed_) byName.push_back(&p);
    std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->frame.name < b->frame.name; });
    JsonOut out;
    out.beginObject().field("format", "atlas").field("texture", textureName).key("frames").beginObject();
    for (const Placed* p : byName) {
        const Size& s = p->frame.picture.size;
        out.key(p->frame.name).beginObject();
        out.numbers("rect", {double(p->x), double(p->y), double(s.w), double(s.h)});
        out.endObject();
    }
    out.endObject().endObject();
    return out.str();
}
