/*
 * Places a set of pictures on one texture without overlap, then paints them and writes out where
 * each one lies. pack() sorts the frames and tries each width through place(), which keeps a list
 * of free rectangles and lets carve() cut every placed frame out of it. The positions and the
 * chosen size stay in the object, and png() and plist() read them, so pack() must have returned
 * true before either is called.
 */
#include "atlas_packer.h"

#include <algorithm>

#include "json_out.h"
#include "png_encoder.h"

namespace {
constexpr int kPadding = 2;
// Texture widths tried; any multiple of this, not only powers of two.
constexpr int kWidthStep = 16;

// Shared edges count as inside, so two equal rectangles lie inside each other; carve() has to
// break that tie itself.
bool inside(int x, int y, int w, int h, int ox, int oy, int ow, int oh) {
    return x >= ox && y >= oy && x + w <= ox + ow && y + h <= oy + oh;
}
}  // namespace

// Splits every free space the used box overlaps into the parts around it, then
// drops the spaces that lie inside another.
void AtlasPacker::carve(std::vector<Space>& free, const Space& used) {
    // The parts run the full height or width of the old space and so overlap each other. Cutting
    // {2, 2, 32, 22} from {2, 2, 98, 98} leaves {34, 2, 66, 98} on the right and {2, 24, 98, 76}
    // below. This keeps each space as large as possible, and it is why a placed frame must be cut
    // from every space, not only from the one it was put in.
    std::vector<Space> next;
    for (const Space& f : free) {
        bool overlaps =
            used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h && used.y + used.h > f.y;
        if (!overlaps) {
            next.push_back(f);
            continue;
        }
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w)
            next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h)
            next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
        const Space& a = next[i];
        bool contained = false;
        for (std::size_t j = 0; j < next.size() && !contained; ++j) {
            const Space& b = next[j];
            // Of two equal spaces the first is kept.
            contained = j != i && inside(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h) &&
                        (j < i || !inside(b.x, b.y, b.w, b.h, a.x, a.y, a.w, a.h));
        }
        if (!contained) free.push_back(a);
    }
}

// Each frame keeps kPadding clear to its right and below it, and the texture's
// edges kPadding clear too, so no sample of one frame reaches another.
int AtlasPacker::place(int width) {
    // The space starts kPadding in from the left and top but reaches the far edges, because each
    // frame's box already carries its own padding on the right and below.
    std::vector<Space> free{{kPadding, kPadding, width - kPadding, kMaxSide - kPadding}};
    int height = 0;
    for (Placed& p : placed_) {
        const Size& s = p.frame.picture.size;
        int w = s.w + kPadding, h = s.h + kPadding;
        const Space* best = nullptr;
        for (const Space& f : free) {
            if (f.w < w || f.h < h) continue;
            if (!best || f.y < best->y || (f.y == best->y && f.x < best->x)) best = &f;
        }
        // Frames after this one keep the positions of an earlier run, so placed_ is not usable
        // after this return.
        if (!best) return kMaxSide + 1;
        // best points into free, which carve() rebuilds, so the position is copied out first.
        p.x = best->x;
        p.y = best->y;
        height = std::max(height, p.y + h);
        carve(free, {p.x, p.y, w, h});
    }
    return height;
}

bool AtlasPacker::pack(std::vector<AtlasFrame> frames) {
    placed_.clear();
    for (AtlasFrame& f : frames) placed_.push_back({std::move(f), 0, 0});
    // Names settle equal sizes, so the layout does not depend on the order in which the frames
    // were passed in.
    std::stable_sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        const Size &sa = a.frame.picture.size, &sb = b.frame.picture.size;
        if (sa.h != sb.h) return sa.h > sb.h;
        if (sa.w != sb.w) return sa.w > sb.w;
        return a.frame.name < b.frame.name;
    });
    // The smallest texture wins; a narrower one on a tie.
    long best = 0;
    for (int width = kWidthStep; width <= kMaxSide; width += kWidthStep) {
        int height = place(width);
        if (height > kMaxSide || (best > 0 && long(width) * height >= best)) continue;
        best = long(width) * height;
        width_ = width;
        height_ = height;
    }
    if (best > 0) {
        // The loop leaves placed_ as the last width tried left it, so the winning width is placed
        // again to restore its positions.
        place(width_);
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
        // Each picture paints from its own 0, 0 and is clipped to its size, so it cannot spill
        // into a neighbour; the restore drops both the shift and the clip.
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
    // Sorting pointers by name gives a steady listing while placed_ keeps its packing order. The
    // rect is the picture alone, without padding.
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
