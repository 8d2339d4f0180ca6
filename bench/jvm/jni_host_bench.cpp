// The game's calls into a Java VM: one message out (look-up, string, call,
// references released) and the string conversion alone.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/jni/in_process_vm.h"
#include "engine/jni/jni_host.h"
#include "engine/jni/modified_utf8.h"
#include "engine/platform/host_helper.h"

namespace {

// A message of the size the game sends, with text beyond ASCII in it.
const std::string kMessage =
    "{\"calling_method_name\":\"userActions\",\"calling_method_params\":{\"eventcode\":\"bonus\","
    "\"info\":\"coin,1,20,20\",\"to_group\":\"User_Group\",\"name\":\"Zo\xc3\xab \xf0\x9f\x90\x89\"}}";

void BM_OneMessageToJava(benchmark::State& state) {
    engine::JniHost::instance().setVm(engine::inProcessVm(false));
    engine::HostHelper& host = engine::HostHelper::instance();
    host.setBackend(&engine::JniHost::instance());
    for (auto _ : state) {
        engine::HostHelper::MethodInfo info;
        host.findStaticMethod(info, "java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z");
        benchmark::DoNotOptimize(host.callStaticBool(info, {kMessage}));
    }
    host.setBackend(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneMessageToJava);

void BM_ModifiedUtf8BothWays(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::utf8FromModifiedUtf8(engine::modifiedUtf8FromUtf8(kMessage)));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMessage.size()));
}
BENCHMARK(BM_ModifiedUtf8BothWays);

}  // namespace

BENCHMARK_MAIN();
