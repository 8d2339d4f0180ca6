/*
 * Remembers which thread claimed the game, and runs a call at once on that thread or posts it to
 * the Director from another.
 */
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

}  // namespace

void GameThread::claim() { gameThread() = std::this_thread::get_id(); }

bool GameThread::isCurrent() { return gameThread() == std::this_thread::get_id(); }

void GameThread::run(std::function<void()> fn) {
    if (isCurrent())
        fn();
    else
        engine::Director::instance().post(std::move(fn));  // its queue keeps the order
}
