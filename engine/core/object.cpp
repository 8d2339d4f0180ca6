#include "engine/core/object.h"

namespace engine {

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
