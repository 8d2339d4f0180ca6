#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/image.h"

namespace engine {

// Decodes image files on one background thread and hands each result back on
// the game thread through Director::post.
class ImageLoader {
public:
    using Done = std::function<void(std::optional<Image>)>;

    ImageLoader() = default;
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;
    ~ImageLoader();

    void decode(std::string fullPath, Done done);

private:
    struct Job {
        std::string path;
        Done done;
    };
    void run();
    bool next(Job& job);
    // Decodes and posts the result to the game thread.
    static void finish(Job job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
