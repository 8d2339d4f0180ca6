// The music as a player hears it: each generated file decoded as the game's mixer decodes it,
// then played round its loop, in stereo at 44.1 kHz.
#include <gtest/gtest.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "asset_table.h"
#include "generator.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace {

struct Decoded {
    long rate = 0;
    int channels = 0;
    int kbps = 0;
    std::vector<float> left, right;
};

Decoded decode(const std::string& path) {
    Decoded out;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh) return out;
    mpg123_format_none(mh);
    for (long rate : {22050L, 44100L})
        mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(mh, &out.rate, &out.channels, &encoding);
        std::vector<short> buffer(8192);
        size_t done = 0;
        while (mpg123_read(mh, buffer.data(), buffer.size() * sizeof(short), &done) == MPG123_OK ||
               done > 0) {
            const size_t n = done / sizeof(short);
            for (size_t i = 0; i + size_t(out.channels) <= n; i += size_t(out.channels)) {
                out.left.push_back(buffer[i] / 32768.0f);
                out.right.push_back(buffer[i + size_t(out.channels) - 1] / 32768.0f);
            }
            if (done == 0) break;
        }
        mpg123_frameinfo info{};
        if (mpg123_info(mh, &info) == MPG123_OK) out.kbps = info.bitrate;
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return out;
}

const Sound& design(const std::string& path) {
    static const std::vector<Asset> table = assetTable();
    for (const Asset& asset : table)
        if (asset.path == path) return std::get<Sound>(asset.look);
    static const Sound none;
    return none;
}

// Level of the two channels' mean, one value a millisecond, round the loop.
std::vector<double> envelope(const Decoded& d) {
    const size_t window = static_cast<size_t>(d.rate / 1000);
    std::vector<double> out;
    for (size_t from = 0; from + window <= d.left.size(); from += window) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i) {
            const double mid = (d.left[i] + d.right[i]) / 2;
            sum += mid * mid;
        }
        out.push_back(std::sqrt(sum / double(window)));
    }
    return out;
}

// The longest run of milliseconds quieter than `floor`, among those starting in [first, last);
// a run may go on round the loop's end.
int longestQuiet(const std::vector<double>& level, double floor, size_t first, size_t last) {
    int longest = 0;
    for (size_t start = first; start < last; ++start) {
        int run = 0;
        while (run < int(level.size()) && level[(start + size_t(run)) % level.size()] < floor) ++run;
        longest = std::max(longest, run);
    }
    return longest;
}

class MusicStream : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { mpg123_init(); }
};

TEST_P(MusicStream, PlaysRoundItsLoopWithoutAGapOrADip) {
    const Decoded d = decode(std::string(TEST_RESOURCE_DIR) + "/" + GetParam());
    ASSERT_FALSE(d.left.empty()) << "cannot decode " << GetParam();
    // Gapless: exactly the samples that were made, none of the encoder's delay or padding.
    EXPECT_EQ(d.left.size(), Synth::render(design(GetParam())).size());
    // Across the seam no quiet lasts longer than a few milliseconds, nor longer than at any
    // bar line inside the loop, where one bar's notes give way to the next.
    const std::vector<double> level = envelope(d);
    double mean = 0;
    for (double v : level) mean += v / double(level.size());
    const double floor = mean / 10;
    const size_t n = level.size();
    const int seam = longestQuiet(level, floor, n - 200, n);
    const int inside = longestQuiet(level, floor, 200, n - 200);
    EXPECT_LE(seam, std::max(inside, 4)) << "ms quieter than -20 dB of the mean across the seam";
    EXPECT_LE(seam, 8);
}

TEST_P(MusicStream, IsStereoAt44kHzAndAFullBitRate) {
    const Decoded d = decode(std::string(TEST_RESOURCE_DIR) + "/" + GetParam());
    ASSERT_FALSE(d.left.empty()) << "cannot decode " << GetParam();
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    EXPECT_GE(d.kbps, 128);
    double lr = 0, ll = 0, rr = 0;
    for (size_t i = 0; i < d.left.size(); ++i)
        lr += d.left[i] * d.right[i], ll += d.left[i] * d.left[i], rr += d.right[i] * d.right[i];
    EXPECT_LT(lr / std::sqrt(ll * rr), 0.97) << "the two channels are one";
}

// The web edition's music, at the lowest rate it is made at: still stereo, 44.1 kHz and gapless.
TEST(DownloadMusic, AtItsLowestRateStaysStereoAndGapless) {
    mpg123_init();
    const fs::path out = fs::temp_directory_path() / ("music_stream_test_" + std::to_string(::getpid()));
    fs::remove_all(out);
    Generator::Encoding encoding;
    encoding.musicKbps = 64;
    ASSERT_TRUE(Generator(out, "/usr/share/fonts/truetype/dejavu", encoding).run(assetTable()));
    for (const char* loop : {"music/bg.mp3", "music/playmusic.mp3", "music/gamemusic.mp3"}) {
        const Decoded d = decode((out / loop).string());
        EXPECT_EQ(d.rate, 44100) << loop;
        EXPECT_EQ(d.channels, 2) << loop;
        EXPECT_EQ(d.kbps, 64) << loop;
        EXPECT_EQ(d.left.size(), Synth::render(design(loop)).size()) << loop;
    }
    fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Loops, MusicStream,
                         ::testing::Values("music/bg.mp3", "music/playmusic.mp3", "music/gamemusic.mp3"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(6, name.size() - 10);
                             return name;
                         });

}  // namespace
