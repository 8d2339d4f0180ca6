/*
 * Runs work on one owned thread while the caller blocks until it is done. run publishes a pointer
 * to the caller's function; loop takes it, calls it unlocked and hands back what it threw. Both
 * sides wait on one condition variable, so each wait needs its own predicate.
 */
#include "platform/jvm/native/render_thread.h"

#include <utility>

// thread_ is declared last, so the mutex and flags exist before loop uses them.
RenderThread::RenderThread() : thread_([this] { loop(); }) {}

RenderThread::~RenderThread() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RenderThread::run(const std::function<void()>& work) {
    if (isCurrent()) {
        work();
        return;
    }
    std::lock_guard one(callers_);
    std::unique_lock lock(mutex_);
    work_ = &work;
    done_ = false;
    wake_.notify_all();
    wake_.wait(lock, [this] { return done_; });
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void RenderThread::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return work_ || ending_; });
        // Ends only with no work left: work handed over before ending_ was set still runs.
        if (!work_) return;
        const std::function<void()>* work = std::exchange(work_, nullptr);
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*work)();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        done_ = true;
        wake_.notify_all();
    }
}
