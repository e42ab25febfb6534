#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A picture file decoded: RGBA pixels, top row first, or the reason it could not be.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Every pixel fully opaque, found on the thread that decoded it.
    bool opaque = false;
    // Times the pixels were halved each way after decoding.
    int halvings = 0;
    std::string error;
};

// A picture asked of the loader: its pixels to come, from a decode that whoever needs it first runs, for
// one taker.
class PictureJob {
public:
    explicit PictureJob(std::function<DecodedPicture()> decode)
        : task_(std::move(decode)), result_(task_.get_future()) {}
    // Whether the pixels are there at the time, waiting until then.
    [[nodiscard]] bool readyBy(std::chrono::steady_clock::time_point time) const {
        return result_.wait_until(time) == std::future_status::ready;
    }
    // Decodes on the calling thread unless another has begun, so that one who needs the pixels now need not
    // wait behind the pictures asked for before.
    void run() {
        if (!taken_.exchange(true)) {
            task_();
        }
    }
    // The pixels, moved out rather than copied (a large picture's copy would cost a frame): once only.
    [[nodiscard]] DecodedPicture take() {
        run();
        return result_.get();
    }

private:
    std::packaged_task<DecodedPicture()> task_;
    std::future<DecodedPicture> result_;
    std::atomic<bool> taken_{false};
};

// Decodes picture files on a few threads of its own that touch nothing but the file and the pixels, so
// that a scene's pictures decode side by side while the frame that builds the scene goes on; the main
// thread takes the pixels when it first draws them.
class PictureLoader {
public:
    static PictureLoader& getInstance();
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // The file (a full path) decoded on a loader thread, then halved there as many times as *halvings says
    // by then (it may grow while the picture waits its turn).
    [[nodiscard]] std::shared_ptr<PictureJob>
    load(const std::string& path, std::shared_ptr<const std::atomic<int>> halvings = nullptr);
    // The file decoded on the calling thread.
    [[nodiscard]] static DecodedPicture decode(const std::string& path);

private:
    PictureLoader();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<PictureJob>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
