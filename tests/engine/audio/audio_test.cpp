/*
 * Checks the audio singleton both as a silent recorder of calls and as a player on an SDL mixer
 * device. The fixture writes two valid WAV files and one that cannot be decoded, and the tests
 * name them relative to the temporary folder. Without a device, calls land in a list and the music
 * state is still tracked; with one, the list stays empty. Tests that need a device choose the SDL
 * driver through the environment before opening it.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/support/engine_test.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Appends the low `bytes` bytes of `v`, lowest first, as RIFF expects: 22050 (0x5622) in four
// bytes becomes 22 56 00 00. `bytes` must not exceed 4, the width of `v`.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A short mono 16-bit tone in a RIFF file.
std::vector<uint8_t> toneWav() {
    // A fifth of a second is 4410 samples, or 8820 bytes of data.
    const uint32_t rate = 22050, samples = rate / 5;
    std::vector<uint8_t> out;
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples, here
    // 8856.
    put(out, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. These must agree with
    // each other: 22050 * 2 = 44100 for one 16-bit channel.
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    put(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))), 2);
    return out;
}

// Compares whole lines, so the expected text must match the message exactly.
bool logged(const std::string& line) {
    for (const std::string& l : LogSink::instance().lines())
        if (l == line) return true;
    return false;
}

class AudioTest : public enginetest::TempFilesTest {
protected:
    void SetUp() override {
        TempFilesTest::SetUp();
        dir_ = tempDir();
        fs::create_directories(dir_ + "/music");
        std::vector<uint8_t> wav = toneWav();
        for (const char* name : {"music/bg.wav", "music/pop.wav"})
            ASSERT_TRUE(FileUtils::writeBytes(dir_ + "/" + name, wav.data(), wav.size()));
        const std::string junk = "not a sound at all";
        ASSERT_TRUE(FileUtils::writeBytes(dir_ + "/music/junk.wav", junk.data(), junk.size()));
    }
    void TearDown() override {
        TempFilesTest::TearDown();
        // The environment outlives a test, so a driver chosen by one would otherwise carry over to
        // the next.
        unsetenv("SDL_AUDIODRIVER");
    }
    static Audio& audio() { return Audio::instance(); }

    std::string dir_;
};

// Calls that take no file are recorded with an empty path and no loop, and playEffect without a
// loop argument is recorded as false. The comparison needs the record to be empty when the test
// starts.
TEST_F(AudioTest, RecordsEveryCallInOrderWithPathAndLoop) {
    audio().preloadMusic("music/bg.wav");
    audio().playMusic("music/bg.wav", true);
    audio().playEffect("music/pop.wav");
    audio().playEffect("music/pop.wav", true);
    audio().pauseMusic();
    audio().resumeMusic();
    audio().stopAllEffects();
    audio().playMusic("music/bg.wav", false);
    audio().stopMusic();
    const std::vector<Audio::Call> expected = {
        {"preloadMusic", "music/bg.wav", false},
        {"playMusic", "music/bg.wav", true},
        {"playEffect", "music/pop.wav", false},
        {"playEffect", "music/pop.wav", true},
        {"pauseMusic", "", false},
        {"resumeMusic", "", false},
        {"stopAllEffects", "", false},
        {"playMusic", "music/bg.wav", false},
        {"stopMusic", "", false},
    };
    EXPECT_EQ(audio().calls(), expected);
    audio().clearCalls();
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(AudioTest, MusicIsPlayingOnlyBetweenPlayOrResumeAndPauseOrStop) {
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_FALSE(audio().isMusicPlaying()) << "resume without a paused track starts nothing";
    audio().playMusic("music/bg.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    // Stopping forgets the track, unlike pausing, so this resume has nothing to continue.
    audio().resumeMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(AudioTest, AMissingFileIsLoggedRecordedAndPlaysNothing) {
    audio().playMusic("music/bg.wav", true);
    audio().playMusic("music/none.mp3", true);
    EXPECT_FALSE(audio().isMusicPlaying()) << "the old track ends even though the new one is missing";
    // 0 is the id for an effect that did not start; a playing effect gets a nonzero one.
    EXPECT_EQ(audio().playEffect("music/none.mp3"), 0u);
    EXPECT_NE(audio().playEffect("music/pop.wav"), 0u);
    EXPECT_TRUE(logged("Audio: music/none.mp3 not found"));
    // Failed plays are recorded too, so two music and two effect calls make four. The fatal check
    // guards the index below.
    ASSERT_EQ(audio().calls().size(), 4u);
    EXPECT_EQ(audio().calls()[1], (Audio::Call{"playMusic", "music/none.mp3", true}));
}

// SDL's dummy driver stands in for a sound card here.
TEST_F(AudioTest, TheMixerPlaysRealFilesAndSkipsOnesThatDoNotDecodeAndKeepsNoRecord) {
    // Must be set before useMixerDevice, which opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio().useMixerDevice());
    audio().playMusic("music/bg.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_NE(audio().playEffect("music/pop.wav"), 0u);
    // Repeated on purpose: the second failure must not add another log line.
    EXPECT_EQ(audio().playEffect("music/junk.wav"), 0u);
    EXPECT_EQ(audio().playEffect("music/junk.wav"), 0u);
    audio().playMusic("music/junk.wav", true);
    EXPECT_FALSE(audio().isMusicPlaying());
    int junkLines = 0;
    for (const std::string& l : LogSink::instance().lines())
        junkLines += l.find("junk.wav") != std::string::npos;
    // Three failed plays give two lines, one for the effect and one for the music.
    EXPECT_EQ(junkLines, 2) << "one line per bad file and kind, not per play";
    EXPECT_TRUE(audio().calls().empty()) << "a real device keeps no record";
}

TEST_F(AudioTest, WithoutASoundDeviceTheGameRunsSilentlyAndStillRecords) {
    // SDL has no driver of this name, so opening the device fails and the recorder stays in use.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(audio().useMixerDevice());
    int lines = 0;
    // rfind with position 0 can match only at the start of the line, which leaves the driver's own
    // error text after the bracket free to vary.
    for (const std::string& l : LogSink::instance().lines())
        lines += l.rfind("Audio: no sound device (", 0) == 0;
    EXPECT_EQ(lines, 1);
    audio().playMusic("music/bg.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_NE(audio().playEffect("music/pop.wav"), 0u);
    EXPECT_EQ(audio().calls().size(), 2u);
}

}  // namespace
}  // namespace engine
