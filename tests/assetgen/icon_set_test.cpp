/*
 * Writes the icon set into a temporary folder and inspects the files themselves. The PNGs are
 * loaded through cairo and checked for size and for alpha at a corner and the middle; the SVG is
 * searched as text. The last test checks that a failed write returns false and names the path.
 */
#include "icon_set.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at once out of each other's folder. The destructor
// removes the folder even when a failed ASSERT leaves the test early.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("icon_set_test." + std::to_string(getpid()));
    ~TempFolder() { fs::remove_all(path); }
};

// The stride is in bytes, so the row is found on the byte pointer before x counts whole 32-bit
// pixels. In ARGB32 alpha is the top byte: 0xff000000 >> 24 gives 255.
std::uint8_t alphaAt(cairo_surface_t* png, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}

// A round icon: every size is there, square, clear in the corners and solid in the middle.
TEST(IconSet, WritesEveryPngSizeAsARoundPicture) {
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(IconSet::write(dir.path.string(), "game", error)) << error;
    for (int size : IconSet::sizes()) {
        SCOPED_TRACE(size);
        cairo_surface_t* png = cairo_image_surface_create_from_png(
            (dir.path / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps/game.png")
                .c_str());
        // On a missing or unreadable file cairo returns a surface in an error state, not null, so
        // the status is what tells.
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), size);
        EXPECT_EQ(cairo_image_surface_get_height(png), size);
        // Cairo asks for a flush before a surface's pixels are read directly.
        cairo_surface_flush(png);
        EXPECT_EQ(alphaAt(png, 0, 0), 0);
        EXPECT_EQ(alphaAt(png, size / 2, size / 2), 255);
        cairo_surface_destroy(png);
    }
}

TEST(IconSet, WritesAScalableSvgOfTheSameDrawing) {
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(IconSet::write(dir.path.string(), "game", error)) << error;
    std::ifstream in(dir.path / "hicolor/scalable/apps/game.svg");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    EXPECT_NE(text.str().find("width=\"256px\""), std::string::npos);
    EXPECT_NE(text.str().find("radialGradient"), std::string::npos) << "the glossy ball is drawn as a vector";
}

TEST(IconSet, SaysWhyItCannotWrite) {
    std::string error;
    // /proc does not let new directories be made, not even by root, so the write fails for every
    // user.
    EXPECT_FALSE(IconSet::write("/proc/no-such-place", "game", error));
    EXPECT_NE(error.find("/proc/no-such-place"), std::string::npos);
}

}  // namespace
