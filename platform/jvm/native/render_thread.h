#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// A thread of the library's own, as a phone engine's native render loop: the
// game runs on it with no Java code beneath, and it reaches the Java VM by
// attaching itself. Work handed to it runs there while the caller waits; what
// the work throws is thrown again to the caller.
class RenderThread {
public:
    RenderThread();
    ~RenderThread();
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
    void run(const std::function<void()>& work);

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void()>* work_ = nullptr;
    std::exception_ptr failure_;
    bool done_ = false;
    bool ending_ = false;
    std::mutex callers_;  // one piece of work at a time
    std::thread thread_;
};
