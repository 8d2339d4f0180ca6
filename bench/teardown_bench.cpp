// Building and tearing down N nodes that carry actions, timers and listeners,
// as a board copy does for every shot it tries: the cost per node must stay
// flat as N grows.
#include <benchmark/benchmark.h>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Every fourth node also listens for touches, as buttons and cells do.
void buildNodes(engine::Node* parent, int count) {
    auto& director = engine::Director::instance();
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {10, 0})));
        node->runAction(engine::FadeOut::create(2.0f));
        node->scheduleOnce([](float) {}, 1.0f, "later");
        if (i % 4 == 0) director.events().addTouchListener(engine::TouchListener::create(), node);
        parent->addChild(node);
    }
}

void BM_BuildAndRemoveNodes(benchmark::State& state) {
    auto& director = engine::Director::instance();
    director.reset();
    auto* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        buildNodes(holder, count);
        holder->removeFromParent();
        engine::ReleasePool::instance().drain();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::OneK::kIs1000);
    director.reset();
}
BENCHMARK(BM_BuildAndRemoveNodes)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
