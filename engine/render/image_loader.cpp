#include "engine/render/image_loader.h"

#include <SDL.h>

#include "engine/core/director.h"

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
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the picture is decoded here, and handed back
    // in the next frame as a worker's would be.
    finish({std::move(fullPath), std::move(done)});
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(fullPath), std::move(done)});
    }
    // Started on first use: most headless runs never load in the background.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
#endif
}

void ImageLoader::finish(Job job) {
    std::optional<Image> image = Image::load(job.path);
    Director::instance().finishJob(
        [done = std::move(job.done), image = std::move(image)]() mutable { done(std::move(image)); });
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
    while (next(job)) finish(std::move(job));
    // The picture library keeps its error text per thread; this thread is not one of its own.
    SDL_TLSCleanup();
}

}  // namespace engine
