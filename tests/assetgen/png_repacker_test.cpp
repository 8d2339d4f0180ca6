// The download's PNGs: packed again, they must show exactly the desktop's pixels.
#include "png_repacker.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Reader {
    const std::string* bytes;
    size_t at = 0;
};

// Cairo wants exactly length bytes or an error, so a request past the end fails rather than being
// half filled. The subtraction cannot wrap, since at moves on only by a length that was found to
// fit.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The decoded pixels, row by row, with the size and format in front; empty if it does not decode.
std::string pixels(const std::string& png) {
    Reader reader{&png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    std::string out;
    // Cairo reports a failed decode through the status of the surface it returns, not through
    // null, so the surface is destroyed on both paths.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        out = std::to_string(w) + "x" + std::to_string(h) + ":" +
              std::to_string(cairo_image_surface_get_format(s));
        const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
        // Rows begin stride bytes apart, but only w * 4 bytes of each are picture; copying just
        // these keeps padding out of the comparison.
        for (int y = 0; y < h; ++y) out.append(data + size_t(y) * size_t(stride), size_t(w) * 4);
    }
    cairo_surface_destroy(s);
    return out;
}

std::vector<fs::path> generatedPngs() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(TEST_RESOURCE_DIR))
        if (entry.is_regular_file() && slurp(entry.path()).rfind("\x89PNG", 0) == 0)
            out.push_back(entry.path());
    return out;
}

TEST(PngRepacker, EveryGeneratedPictureKeepsItsPixelsAndGrowsNot) {
    const std::vector<fs::path> pngs = generatedPngs();
    ASSERT_FALSE(pngs.empty());
    size_t before = 0, after = 0;
    for (const fs::path& p : pngs) {
        const std::string png = slurp(p);
        const std::string packed = PngRepacker::repack(png, 9);
        const std::string original = pixels(png);
        ASSERT_FALSE(original.empty()) << p;
        EXPECT_TRUE(pixels(packed) == original) << p << ": other pixels";
        EXPECT_LE(packed.size(), png.size()) << p;
        before += png.size(), after += packed.size();
    }
    // A single picture may stay as large as it was, but the sum must shrink, so handing every
    // input back unchanged does not pass.
    EXPECT_LT(after, before);
}

TEST(PngRepacker, WhatItCannotReadComesBackAsItWas) {
    const std::string png = slurp(generatedPngs().front());
    std::string damagedImage = png;
    damagedImage[damagedImage.find("IDAT") + 20] ^= 0x55;
    std::string damagedLength = png;
    // Byte 8 is the first after the signature, the top byte of the header chunk's big-endian
    // length: 13 becomes 0x7f00000d, far past the end of the string.
    damagedLength[8] = '\x7f';
    const std::string cases[] = {
        "", "not a picture", png.substr(0, 7), png.substr(0, png.size() / 2), damagedImage, damagedLength};
    for (const std::string& bytes : cases) EXPECT_EQ(PngRepacker::repack(bytes, 9), bytes) << bytes.size();
}
}  // namespace
