#include "engine/core/object.h"

namespace engine {

Object::~Object() {
    if (alive_) *alive_ = false;
}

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
