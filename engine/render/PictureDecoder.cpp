#include "engine/render/PictureDecoder.h"

#include <algorithm>

namespace engine {
namespace {

// A few workers: decoding is the heavy part of loading a picture, and the main thread and the GL
// driver's own threads want the rest of the cores.
constexpr int kMostWorkers = 3;

int workersForThisMachine()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, kMostWorkers);
}

} // namespace

PictureDecoder& PictureDecoder::instance()
{
    static PictureDecoder decoder(workersForThisMachine());
    return decoder;
}

PictureDecoder::PictureDecoder(int workers) : m_workerCount(std::max(workers, 1)) {}

PictureDecoder::~PictureDecoder()
{
    std::deque<Job> unwanted;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
        unwanted.swap(m_jobs);
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
    // Whoever still holds a future of these gets "no picture" rather than a broken promise.
    for (Job& job : unwanted) {
        job.result.set_value(std::nullopt);
    }
}

std::future<std::optional<Image>> PictureDecoder::decode(std::vector<std::uint8_t> bytes, std::string nameForLog)
{
    Job job{std::move(bytes), std::move(nameForLog), {}};
    std::future<std::optional<Image>> result = job.result.get_future();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_jobs.push_back(std::move(job));
        while (static_cast<int>(m_workers.size()) < m_workerCount) {
            m_workers.emplace_back([this] { work(); });
        }
    }
    m_wake.notify_one();
    return result;
}

void PictureDecoder::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job.result.set_value(Image::decode(job.bytes, job.nameForLog));
    }
}

} // namespace engine
