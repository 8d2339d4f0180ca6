#include "platform/jvm/native/game_thread.h"

#include <atomic>
#include <thread>

#include "engine/core/director.h"

namespace {

// Atomic because other threads compare against it. Before claim() it holds the id of no thread, so
// run() posts.
std::atomic<std::thread::id>& gameThread() {
    static std::atomic<std::thread::id> id{};
    return id;
}

// Lets go of the game when the thread that claimed it ends.
struct ClaimEnd {
    ~ClaimEnd() {
        std::thread::id self = std::this_thread::get_id();
        gameThread().compare_exchange_strong(self, std::thread::id());
    }
};

}  // namespace

void GameThread::claim() {
    static thread_local ClaimEnd end;
    gameThread() = std::this_thread::get_id();
}

void GameThread::release() { gameThread() = std::thread::id(); }

bool GameThread::isCurrent() { return gameThread() == std::this_thread::get_id(); }

bool GameThread::isVacant() { return gameThread() == std::thread::id(); }

void GameThread::run(std::function<void()> fn) {
    if (isCurrent())
        fn();
    else
        engine::Director::instance().post(std::move(fn));  // its queue keeps the order
}
