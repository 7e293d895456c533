#pragma once
// Decodes pictures on worker threads, so that loading a picture ahead of its use costs the main
// thread the upload only. Jobs run in the order given, on a few workers started with the first
// job and joined when the decoder goes (at the end of the process): the jobs not started by then
// give no picture. A result nobody waits for any more is simply dropped.
//
// Usage:
//     std::future<std::optional<Image>> pixels = PictureDecoder::instance().decode(std::move(bytes), name);
//     ... later, on any thread ...
//     std::optional<Image> picture = pixels.get();   // waits if the decode is still running
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class PictureDecoder
{
public:
    static PictureDecoder& instance();

    /// The picture in `bytes`, decoded by a worker (as `Image::decode`, which logs a file that is
    /// not a picture); thread-safe.
    std::future<std::optional<Image>> decode(std::vector<std::uint8_t> bytes, std::string nameForLog);

    explicit PictureDecoder(int workers);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

private:
    struct Job
    {
        std::vector<std::uint8_t> bytes;
        std::string nameForLog;
        std::promise<std::optional<Image>> result;
    };
    void work();

    const int m_workerCount;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace engine
