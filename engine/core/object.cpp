#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {

// Atomic, so an object made off the game thread is counted safely too.
std::atomic<std::size_t> g_live{0};

}  // namespace

Object::Object() { g_live.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() {
    if (alive_) *alive_ = false;
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t Object::liveCount() { return g_live.load(std::memory_order_relaxed); }

std::shared_ptr<const bool> Object::aliveFlag() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

void Object::release() {
    if (--refs_ == 0) delete this;
}

Object* Object::releaseLater() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Releasing may free objects whose destructors create new pending ones.
    while (!pending_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pending_);
        for (Object* o : batch) o->release();
    }
}

}  // namespace engine
