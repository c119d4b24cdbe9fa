// Page images recognised into the storage's pages by the recognition module, loaded at run time.
//
// Pages are recognised side by side on a few threads of their own, each keeping its engine from page to page,
// while the caller takes the results one at a time in page order. There are no more threads than pages, and no
// more than the memory at hand holds engines and pages for; a page that finds no memory fails alone. Every failure is a
// Failure naming the file, or the language list when its data is missing.
#pragma once

#include "Inputs.h"

#include "Quib/Quib.h"
#include "Zelto/ZeltoTypes.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host
{
struct RecognitionSettings
{
    std::string languages; // "eng", "eng+deu", ...
    int dpi = 0;           // for images that state no resolution
    int threads = 1;
};

class Recognition
{
public:
    // The errors the store logged on the calling thread since the last call.
    using TakeErrors = std::function<std::vector<std::string>()>;

    // Loads the module and checks the language list's spelling (a UsageFailure when it is not one).
    Recognition(RecognitionSettings settings, TakeErrors takeErrors);
    // Stops taking new pages and waits for those being recognised.
    ~Recognition();
    Recognition(const Recognition&) = delete;
    Recognition& operator=(const Recognition&) = delete;

    // Starts recognising each image input into its page header (same index; other inputs are passed over).
    void Start(const std::vector<Input>& inputs, const std::vector<_ZS_OBJID>& pages);
    // Waits until page `index` is recognised; returns the warnings it logged, throws its failure.
    std::vector<std::string> Wait(size_t index);

private:
    using RecognizeFunction = decltype(&QuibRecognizeImage);

    struct Job
    {
        Input input;
        _ZS_OBJID page{};
        bool done = false;
        int32_t result = 0;
        std::vector<std::string> errors;
        std::string why;    // what the image layer or the allocator said of a failure
        IMG_AREA area = {}; // of the image, once opened
    };

    void Work();
    void Recognise(Job& job);
    size_t StartThreads(size_t wanted);

    RecognitionSettings m_settings;
    TakeErrors m_takeErrors;
    RecognizeFunction m_recognize = nullptr;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Job>> m_jobs; // by page index; null for page files
    std::vector<size_t> m_queue;              // image page indices in order
    size_t m_next = 0;                        // into m_queue
    bool m_stopping = false;
    std::vector<std::jthread> m_threads;
};
} // namespace host
