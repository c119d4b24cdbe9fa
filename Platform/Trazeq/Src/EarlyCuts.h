// Pictures cut from page images while the document is still being formatted, for the writer to take later.
#pragma once

#include "PageImages.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace trazeq
{

// Cuts the boxes that a caller hands early from page images on threads of its own, in the order handed, and
// keeps the cuts until the writer takes them by the image's file and page. The threads call the image layer
// only. Cuts not yet started when the writer asks are dropped and left to the writer; once the finished cuts
// held pass MAX_HELD_BYTES, further images are refused. Any thread may call; the destructor waits for the
// cutting in progress.
class EarlyCuts
{
public:
    // Threads that cut while the caller formats on its own thread.
    static constexpr std::size_t CUTTING_THREADS = 3;
    // The PNG bytes of finished cuts held for the writer, above which no more images are taken.
    static constexpr std::size_t MAX_HELD_BYTES = std::size_t{64} << 20;

    EarlyCuts() = default;
    ~EarlyCuts();
    EarlyCuts(const EarlyCuts&) = delete;
    EarlyCuts& operator=(const EarlyCuts&) = delete;

    // Queues the boxes, in page twips, of an image's file and page; false when refused (the bound is reached, or
    // the image was handed already, or no thread can be had).
    bool Hand(ImageSource source);
    // The cuts of a file's page that were started, once they are done; nothing when none were, or they were not
    // yet started (then they never are).
    std::optional<std::shared_future<std::shared_ptr<ImageCuts>>> Take(const std::string& path, int32_t page);

private:
    using Key = std::pair<std::string, int32_t>;
    struct Job
    {
        ImageSource source;
        std::promise<std::shared_ptr<ImageCuts>> promise;
        std::shared_future<std::shared_ptr<ImageCuts>> future;
        bool started = false;
        std::size_t bytes = 0; // of its cuts, once finished
    };

    void Work();

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<Key, std::shared_ptr<Job>> m_jobs; // handed and not yet taken
    std::deque<std::shared_ptr<Job>> m_queue;   // not yet started, in the order handed
    std::size_t m_heldBytes = 0;
    std::vector<std::thread> m_threads;
};

// The source's cuts, from the early ones where they hold its boxes; the boxes they lack are cut here.
std::shared_ptr<ImageCuts> CutSourceWith(const ImageSource& source,
                                         std::optional<std::shared_future<std::shared_ptr<ImageCuts>>> early);

} // namespace trazeq
