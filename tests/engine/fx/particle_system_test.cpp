/*
 * Runs particle systems frame by frame under the director and checks what is alive, drawn or
 * logged. Several cases share a description with a fixed rate and lifetime, so the count at each
 * frame can be worked out by hand, while direction, speed and place vary with the seed. Others
 * feed in missing, broken or extreme descriptions, which must leave a system that still runs and
 * keeps its limits. A file has to be written before the system that names it is created.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/fx/particle_config.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/anim/fixture_dir.h"
#include "tests/engine/fx/recording_renderer.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// One particle every 6 frames, each living exactly 30 frames.
std::string particleFile(const std::string& extra) {
    // In each pair the second number is the spread: 0 for life keeps the counts exact, the others
    // make the seed visible. extra goes in before the closing brace, so it must be empty or start
    // with a comma.
    return R"({ "format": "particles", "texture": "spark.png", "maxParticles": 100, "emissionRate": 10,
                "life": [0.5, 0], "angle": [90, 45], "speed": [100, 20], "positionVar": [5, 5])" +
           extra + " }";
}

class ParticleSystemTest : public enginetest::TempFilesTest {
protected:
    void SetUp() override {
        TempFilesTest::SetUp();
        dir.writePng("particle/spark.png", 4, 4);
        dir.writeText("particle/steady.plist", particleFile(""));
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }

    ParticleSystem* add(const std::string& file) {
        ParticleSystem* system = ParticleSystem::create(file);
        scene->addChild(system);
        return system;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(1 / 60.0f);
    }

    FixtureDir dir{tempDir()};
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* system = add("particle/steady.plist");
    // Births fall on frames 6, 12, 18, 24 and 30, so five are alive at frame 30. At 36 the first
    // dies as the sixth is born, and the count holds at 5.
    const std::pair<int, std::size_t> countAfter[] = {{5, 0}, {1, 1}, {24, 5}, {6, 5}, {60, 5}};
    int elapsed = 0;
    for (auto [n, expected] : countAfter) {
        frames(n);
        elapsed += n;
        EXPECT_EQ(system->particleCount(), expected) << "after " << elapsed << " frames";
    }
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    dir.writeText("particle/burst.plist",
                  R"({ "format": "particles", "maxParticles": 3, "emissionRate": 600, "life": [5, 0] })");
    // 600 a second is 10 a frame, and with a life of 5 s none dies within 10 frames, so only the
    // maximum keeps the count at 3.
    ParticleSystem* system = add("particle/burst.plist");
    frames(10);
    EXPECT_EQ(system->particleCount(), 3u);
}

// Same seed, same particles: headless runs repeat; another seed gives another picture.
TEST_F(ParticleSystemTest, DrawsOneBatchThatRepeatsForTheSameSeed) {
    RecordingRenderer renderer;
    Director::instance().setRenderer(&renderer);
    auto drawAfterOneSecond = [&](uint32_t seed) {
        ParticleSystem* system = add("particle/steady.plist");
        system->setSeed(seed);
        frames(60);
        // The frames may have drawn to the same renderer; only the draw below is to be compared.
        renderer.calls.clear();
        system->draw(renderer);
        system->removeFromParent();
        return renderer.calls;
    };
    auto first = drawAfterOneSecond(7), again = drawAfterOneSecond(7), other = drawAfterOneSecond(8);
    ASSERT_EQ(first.size(), 1u);
    // Five particles are alive after 60 frames, each a quad of 4 vertices and 6 indices.
    EXPECT_EQ(first[0].vertices.size(), 4u * 5);
    EXPECT_EQ(first[0].indices.size(), 6u * 5);
    EXPECT_EQ(first[0].mode, BlendMode::Additive);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    // Needs equal vertex counts in both calls; rate and life have no spread, so the counts do not
    // depend on the seed.
    auto samePositions = [](const RecordingRenderer::Call& a, const RecordingRenderer::Call& b) {
        for (std::size_t i = 0; i < a.vertices.size(); ++i)
            if (!(a.vertices[i].pos == b.vertices[i].pos)) return false;
        return true;
    };
    EXPECT_TRUE(samePositions(first[0], again[0]));
    EXPECT_FALSE(samePositions(first[0], other[0]));
}

TEST_F(ParticleSystemTest, FiniteEmissionEndsAndAutoRemoveLeavesTheParent) {
    dir.writeText("particle/short.plist", particleFile(R"(, "duration": 0.5)"));
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto remove" : "stays");
        // The handle keeps the system alive for the checks after it has left its parent.
        RefPtr<ParticleSystem> system = add("particle/short.plist");
        system->setAutoRemoveOnFinish(autoRemove);
        // 0.5 s of emission is 30 frames. The last particle, born at frame 30, dies at frame 60,
        // and only then may the system leave.
        frames(30);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->particleCount(), 5u);
        frames(10);
        EXPECT_EQ(system->parent(), scene);  // still has particles in flight
        frames(20);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_EQ(system->parent() == nullptr, autoRemove);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutAndResetStartsAgain) {
    ParticleSystem* system = add("particle/steady.plist");
    frames(30);
    system->stopSystem();
    frames(30);
    EXPECT_EQ(system->particleCount(), 0u);
    system->resetSystem();
    // Reset starts the emission clock over, so the next particle takes the full 6 frames.
    frames(6);
    EXPECT_EQ(system->particleCount(), 1u);
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesASilentSystem) {
    dir.writeText("particle/broken.plist", "{ \"format\": \"particles\", ");
    // Valid JSON, but of another format: were it accepted, its rate of 50 would make 25 particles
    // due in 30 frames.
    dir.writeText("particle/layout.plist", R"({ "format": "layout", "emissionRate": 50 })");
    for (const char* file : {"particle/none.plist", "particle/broken.plist", "particle/layout.plist"}) {
        SCOPED_TRACE(file);
        ParticleSystem* system = add(file);
        ASSERT_NE(system, nullptr);
        frames(30);
        system->resetSystem();
        frames(30);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_TRUE(FixtureDir::logged(file));
    }
}

TEST_F(ParticleSystemTest, OutOfRangeCountsAndRatesAreHeldAtTheirLimits) {
    struct Case {
        const char* fields;
        int maxParticles;
        float emissionRate;
        bool logged;
    };
    // 1e30 does not fit an int, so maxParticles has to be limited before it is converted. A rate
    // of exactly 960000 is within the limit and logs nothing; 1e30 and -3 are changed and logged.
    const Case cases[] = {
        {R"("maxParticles": 1e30, "emissionRate": 10)", 16000, 10, false},
        {R"("maxParticles": -1e30, "emissionRate": 960000)", 0, 960000, false},
        {R"("maxParticles": 5, "emissionRate": 1e30)", 5, 960000, true},
        {R"("maxParticles": 5, "emissionRate": -3)", 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LogSink::instance().clear();
        std::string error;
        auto config =
            ParticleConfig::parse(std::string(R"({ "format": "particles", )") + c.fields + " }", error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->maxParticles, c.maxParticles);
        EXPECT_EQ(config->emissionRate, c.emissionRate);
        EXPECT_EQ(FixtureDir::logged("ParticleConfig: emission rate"), c.logged);
    }
}

// The rate once stalled the frame: each particle due was a step of the frame's loop.
TEST_F(ParticleSystemTest, AHugeRateFillsTheSystemInOneFrame) {
    dir.writeText("particle/flood.plist",
                  R"({ "format": "particles", "maxParticles": 100, "emissionRate": 1e38, "life": [5, 0] })");
    ParticleSystem* system = add("particle/flood.plist");
    // The rate is held at 960000, which makes 16000 due in a frame of 1/60 s; the maximum of 100
    // cuts that short.
    frames(1);
    EXPECT_EQ(system->particleCount(), 100u);
}

TEST_F(ParticleSystemTest, LayoutNodesNameTheirFile) {
    Node* node =
        ParticleSystem::createFromLayout(R"({ "type": "Particle", "file": "particle/steady.plist" })");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->resourceName(), "particle/steady.plist");
    // Unlike a bad particle file, a layout that cannot be parsed gives no node at all.
    EXPECT_EQ(ParticleSystem::createFromLayout("not json"), nullptr);
}

}  // namespace
}  // namespace engine
