// A game scene through the real program: the board moves into place, the
// start sequence slides the cans and the cannon in, then play begins.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Samples are this many frames apart.
constexpr int kStep = 3;
constexpr float kSampleSeconds = kStep / 60.0f;
// The frame's origin in the visible area of the driver's 800 x 1280 screen.
constexpr float kFrameLeft = 40;

struct Sample {
    float boardY = 0;
    bool playing = false;
    bool started = false;  // the dragon counter exists: the start sequence has ended
};

// Opens LEVEL and samples the board and the frame every few frames for
// `seconds`; with `skipAt`, taps the skip animation after that many samples.
std::vector<Sample> sample(int level, std::optional<int> skipAt, float seconds) {
    std::string script = "launch\nwait 4\nscene game " + std::to_string(level) + "\nframes 1\n";
    for (int i = 0; i * kSampleSeconds < seconds; ++i) {
        if (skipAt == i) script += "tap " + std::to_string(kFrameLeft + 600) + " 350\n";
        script += "dump board\ndump frame\nframes " + std::to_string(kStep) + "\n";
    }
    TempDir data;
    GameRun run = GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<Sample> samples;
    Sample next;
    for (const std::string& line : run.outLines()) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        if (!doc.IsObject() || !doc.HasMember("dump")) continue;
        const std::string kind = doc["dump"].GetString();
        if (kind == "board") {
            next.boardY = doc["y"].GetFloat();
        } else if (kind == "frame") {
            next.playing = doc["playing"].GetBool();
            next.started = !doc["onBoard"].IsNull();
            samples.push_back(next);
        }
    }
    return samples;
}

// Seconds from the scene's first sample: the board's last move, the end of the start sequence.
struct Timeline {
    float ready = -1, started = -1, playing = -1;
};

Timeline timelineOf(const std::vector<Sample>& samples) {
    Timeline t;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float at = static_cast<float>(i) * kSampleSeconds;
        if (t.ready < 0 && samples[i].boardY == samples[i - 1].boardY) t.ready = at - kSampleSeconds;
        if (t.started < 0 && samples[i].started) t.started = at;
        if (t.playing < 0 && samples[i].playing) t.playing = at;
    }
    return t;
}

TEST(FrameScenario, LevelOneStartsOneSlideInAfterTheBoardIsReadyAndTheSkipMakesItReadyAtOnce) {
    const Timeline plain = timelineOf(sample(1, std::nullopt, 9));
    ASSERT_GT(plain.ready, 1) << "the board should take a while to rise into place";
    ASSERT_GT(plain.started, 0);
    // The cans and then the cannon slide in for half a second each.
    EXPECT_NEAR(plain.started - plain.ready, 1.0f, 2 * kSampleSeconds);

    const int skipAt = 10;
    const float tapped = static_cast<float>(skipAt) * kSampleSeconds;
    const Timeline skipped = timelineOf(sample(1, skipAt, 3));
    EXPECT_NEAR(skipped.ready, tapped, 2 * kSampleSeconds);
    EXPECT_NEAR(skipped.started - tapped, 1.0f, 2 * kSampleSeconds);
    EXPECT_LT(skipped.started, plain.started - 1);
}

TEST(FrameScenario, ALevelWithoutAGuideIsPlayableOnceTheSequenceEnds) {
    const Timeline t = timelineOf(sample(5, 6, 2));
    ASSERT_GT(t.playing, 0);
    EXPECT_FLOAT_EQ(t.playing, t.started);
}

}  // namespace
