/*
 * Cuts page images on worker threads ahead of the writer. Hand enters a job both in a map by path
 * and page and in a queue; Work takes jobs from the queue, cuts them without holding the lock and
 * fulfils their promises. Take removes a job from the map and gives its future only if a worker
 * had started it. CutSourceWith waits for that future, reuses the cuts that fit and makes the rest
 * itself. One mutex guards the map, the queue, the byte count and the stop flag.
 */
#include "EarlyCuts.h"

#include <algorithm>
#include <system_error>

namespace trazeq
{

EarlyCuts::~EarlyCuts()
{
    {
        std::scoped_lock lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool EarlyCuts::Hand(ImageSource source)
{
    std::scoped_lock lock(m_lock);
    Key key{source.path, source.page};
    // The count covers finished cuts only, so jobs already queued or running can still carry it
    // past the bound.
    if (m_heldBytes > MAX_HELD_BYTES || m_jobs.contains(key))
        return false;
    if (m_threads.size() < CUTTING_THREADS)
    {
        try
        {
            m_threads.emplace_back([this] { Work(); });
        }
        catch (const std::system_error&)
        {
            // A failed start matters only for the first thread; with one worker running the job is
            // still served.
            if (m_threads.empty())
                return false;
        }
    }
    auto job = std::make_shared<Job>();
    job->source = std::move(source);
    job->future = job->promise.get_future().share();
    m_jobs.emplace(std::move(key), job);
    m_queue.push_back(std::move(job));
    m_wake.notify_one();
    return true;
}

std::optional<std::shared_future<std::shared_ptr<ImageCuts>>> EarlyCuts::Take(const std::string& path, int32_t page)
{
    std::scoped_lock lock(m_lock);
    const auto found = m_jobs.find(Key{path, page});
    if (found == m_jobs.end())
        return std::nullopt;
    const std::shared_ptr<Job> job = found->second;
    m_jobs.erase(found);
    if (!job->started)
    {
        // Off the queue as well as the map, so that no worker cuts what the writer now cuts
        // itself.
        std::erase(m_queue, job);
        return std::nullopt;
    }
    // A job still running is counted when it finishes, and then no longer held.
    m_heldBytes -= std::min(m_heldBytes, job->bytes);
    job->bytes = 0;
    return job->future;
}

void EarlyCuts::Work()
{
    std::unique_lock lock(m_lock);
    while (true)
    {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Tested before the queue is read, so jobs not yet started are abandoned at shutdown.
        if (m_stopping)
            return;
        const std::shared_ptr<Job> job = m_queue.front();
        m_queue.pop_front();
        job->started = true;
        lock.unlock();
        std::shared_ptr<ImageCuts> cuts;
        try
        {
            cuts = CutSource(job->source);
        }
        catch (const std::bad_alloc&)
        {
            // Left to the writer, which cuts the image again.
        }
        std::size_t bytes = 0;
        if (cuts)
            for (const PictureCut& cut : cuts->cuts)
                bytes += cut.png.size();
        lock.lock();
        if (m_jobs.contains(Key{job->source.path, job->source.page}))
        {
            job->bytes = bytes;
            m_heldBytes += bytes;
        }
        // Set even when the cuts are null, so that a caller waiting on the future wakes.
        job->promise.set_value(std::move(cuts));
    }
}

std::shared_ptr<ImageCuts> CutSourceWith(const ImageSource& source,
                                         std::optional<std::shared_future<std::shared_ptr<ImageCuts>>> early)
{
    // Blocks until the worker is done; null here means that it ran out of memory.
    const std::shared_ptr<ImageCuts> made = early ? early->get() : nullptr;
    // Cuts made ahead from the file alone are of no use at another resolution than the page gives its image.
    if (!made || !made->ok ||
        (source.resolution > 0 &&
         (made->resolution != source.resolution ||
          made->resolutionY != (source.resolutionY > 0 ? source.resolutionY : source.resolution))))
        return CutSource(source);
    auto cuts = std::make_shared<ImageCuts>();
    cuts->image = source.image;
    cuts->ok = true;
    cuts->resolution = made->resolution;
    cuts->resolutionY = made->resolutionY;
    ImageSource missing = source;
    missing.boxes.clear();
    for (const _ZS_RECT& box : source.boxes)
    {
        if (const PictureCut* cut = made->CutFor(box))
            cuts->cuts.push_back(*cut);
        else
            missing.boxes.push_back(box);
    }
    if (missing.boxes.empty())
        return cuts;
    std::shared_ptr<ImageCuts> rest = CutSource(missing);
    if (!rest->ok)
        return rest;
    // These go after the reused cuts, so the order of the result need not follow source.boxes.
    for (PictureCut& cut : rest->cuts)
        cuts->cuts.push_back(std::move(cut));
    return cuts;
}

} // namespace trazeq
