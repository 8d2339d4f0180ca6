#include "engine/render/image_loader.h"

#include <SDL.h>

#include <system_error>

#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace engine {

ImageLoader::~ImageLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void ImageLoader::decode(std::string fullPath, Done done) {
    Director::instance().beginJob();
    if (!startThread()) {
        finish(Image::load(fullPath), std::move(done));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(fullPath), std::move(done)});
    }
    wake_.notify_one();
}

// Started on first use: most headless runs never load in the background. Without
// memory for its stack the picture is decoded on the caller's thread instead.
bool ImageLoader::startThread() {
#ifdef __EMSCRIPTEN__
    return false;  // the browser build has no threads
#else
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        log("ImageLoader: no thread to decode on (%s); decoding on the game thread", e.what());
    }
    return thread_.joinable();
#endif
}

void ImageLoader::finish(std::optional<Image> image, Done done) {
    Director::instance().finishJob(
        [done = std::move(done), image = std::move(image)]() mutable { done(std::move(image)); });
}

bool ImageLoader::next(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
    return true;
}

void ImageLoader::run() {
    Job job;
    while (next(job)) finish(Image::load(job.path), std::move(job.done));
    // The picture library keeps its error text per thread; this thread is not one of its own.
    SDL_TLSCleanup();
}

}  // namespace engine
