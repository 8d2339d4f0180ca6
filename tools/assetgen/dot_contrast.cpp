/*
 * Paints background and dot pictures from the asset table into memory and compares their
 * luminance. For a background that is found, measure gathers the dimmed luminance of the pixels
 * behind the aiming line once, then scores the dots against that list; report turns the figures
 * into a Markdown table. Pictures missing from the table are skipped, so there may be fewer than
 * the full 3 x 6 = 18 figures.
 */
#include "dot_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "rgb.h"

namespace {

// The game scene lays (20, 20, 20) at alpha 50 over its background.
constexpr double kDimAlpha = 50.0 / 255;
constexpr double kDim = 20.0 / 255;
// Where the line runs in the frame's 720 × 1280 space: from the shot origin up its 450 units,
// fanned out between the walls.
constexpr int kLineBottom = 338, kLineTop = 338 + 450, kLineLeft = 20, kLineRight = 700;

// Undoes the sRGB curve, because the luminance weights apply to linear light and not to the stored
// channel values.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A picture's pixels, top row first.
class Pixels {
public:
    // Paints once at the picture's own size. The flush has to come before the pixel data is read
    // directly, so that pending drawing has reached memory.
    explicit Pixels(const Picture& picture)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.size.w, picture.size.h)) {
        cairo_t* cr = cairo_create(surface_);
        picture.paint(cr, picture.size.w, picture.size.h);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    // The destructor frees the surface, so a copy would free it a second time.
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    ~Pixels() { cairo_surface_destroy(surface_); }

    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Premultiplied ARGB undone; the dots are opaque where they are measured.
    Rgb at(int x, int y) const {
        // Rows are found by stride, since cairo may pad them. ARGB32 is a native-endian word, so
        // the byte order used here, blue, green, red, alpha, is that of a little-endian machine.
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const unsigned char* p = row + 4 * x;
        double a = p[3] / 255.0;
        // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
        // division by zero.
        if (a == 0) return {};
        return {p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a};
    }

private:
    cairo_surface_t* surface_;
};

// An asset with a frame name is matched by that name, otherwise by its path. The first match
// decides: if its look is not a Picture, the result is null. The pointer refers into the table,
// which must outlive it.
const Picture* findPicture(const std::vector<Asset>& table, const std::string& name) {
    for (const Asset& asset : table)
        if (asset.frame == name || (asset.frame.empty() && asset.path == name))
            return std::get_if<Picture>(&asset.look);
    return nullptr;
}

// Blends the stored sRGB values, before linearising: a white channel of 1 becomes about 0.82 and
// black about 0.015.
Rgb dimmed(Rgb c) {
    auto dim = [](double v) { return v * (1 - kDimAlpha) + kDim * kDimAlpha; };
    return {dim(c.r), dim(c.g), dim(c.b)};
}

}  // namespace

std::vector<DotContrast::Figure> DotContrast::measure(const std::vector<Asset>& table) {
    std::vector<Figure> figures;
    for (int b = 1; b <= 3; ++b) {
        std::string backgroundName = "map/bgGame" + std::to_string(b) + ".jpg";
        const Picture* backgroundPicture = findPicture(table, backgroundName);
        if (!backgroundPicture) continue;
        Pixels background(*backgroundPicture);
        std::vector<double> under;
        // Line heights count up from the bottom but rows count down from the top: a 1280-high
        // picture is read from row 492 to 941. The picture must cover this area, as at() does not
        // check its bounds.
        for (int y = background.height() - kLineTop; y < background.height() - kLineBottom; ++y)
            for (int x = kLineLeft; x < kLineRight; ++x)
                under.push_back(luminance(dimmed(background.at(x, y))));
        auto [darkest, brightest] = std::minmax_element(under.begin(), under.end());
        for (int c = 1; c <= 6; ++c) {
            char dotName[16];
            std::snprintf(dotName, sizeof dotName, "aiming%02d.png", c);
            const Picture* dotPicture = findPicture(table, dotName);
            if (!dotPicture) continue;
            Pixels dot(*dotPicture);
            const int middle = dot.width() / 2;
            // The core is read at the centre and the outline 26% of the width above it: a dot 40
            // wide is read at rows 20 and 10. Worst starts at 21, the highest possible contrast,
            // so real values can only lower it.
            Figure f{dotName,
                     backgroundName,
                     luminance(dot.at(middle, middle)),
                     luminance(dot.at(middle, middle - static_cast<int>(dot.width() * 0.26))),
                     *darkest,
                     *brightest,
                     21};
            // One visible part is enough: where the core reaches 1.5 and the outline 6, the pixel
            // counts as 6. The lowest such value is kept.
            for (double l : under)
                f.worst = std::min(f.worst, std::max(contrast(f.core, l), contrast(f.ring, l)));
            figures.push_back(f);
        }
    }
    return figures;
}

std::string DotContrast::report(const std::vector<Figure>& figures) {
    std::string text =
        "| dot | background | core L | outline L | background L under the line | worst contrast |\n"
        "|---|---|---|---|---|---|\n";
    for (const Figure& f : figures) {
        char line[200];
        std::snprintf(line, sizeof line, "| %s | %s | %.3f | %.3f | %.3f–%.3f | %.2f |\n", f.dot.c_str(),
                      f.background.c_str(), f.core, f.ring, f.darkest, f.brightest, f.worst);
        text += line;
    }
    return text;
}
