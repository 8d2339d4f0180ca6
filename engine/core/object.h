#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count shared by every scene-graph object.
// create() functions hand back a raw pointer whose first reference is owned by
// the release pool; whoever keeps the object (a parent, a RefPtr) retains it.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() { ++refs_; }
    void release();
    // Hands the creation reference to the release pool, drained once a frame.
    Object* releaseLater();
    int refCount() const { return refs_; }
    // Shared flag that turns false when this object is destroyed (see WeakRef).
    std::shared_ptr<const bool> aliveFlag();
    // Objects constructed and not yet destroyed, in the whole process.
    static std::size_t liveCount();

private:
    int refs_ = 1;
    std::shared_ptr<bool> alive_;
};

// A non-owning reference that knows when its object has gone away.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* p) : p_(p), alive_(p ? p->aliveFlag() : nullptr) {}
    // Null once the object is destroyed.
    T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    void reset() { *this = WeakRef(); }

private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// Objects whose creation reference is released at the end of the current frame.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Object* object) { pending_.push_back(object); }
    void drain();
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Object*> pending_;
};

// Owning handle for an Object; retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swapWith(*this); }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    void swapWith(RefPtr& o) { std::swap(p_, o.p_); }
    T* p_ = nullptr;
};

// The usual way to make an object: construct, init, hand to the pool.
// Returns null when init() says no.
template <class T, class... Args>
T* makeObject(Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->releaseLater();
    return obj;
}

}  // namespace engine
