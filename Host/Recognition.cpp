#include "Recognition.h"

#include "Failure.h"
#include "Memory.h"
#include "Run.h"

#include "Torbell/TorbellModules.h"
#include "Zelto/Zelto.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace host
{
namespace
{
namespace fs = std::filesystem;

const char* RECOGNITION_MODULE = "quib.dll";

// What one recognition thread may need at once: its engine (14 to 45 MB with its language data), a page's
// pixels in the copies that decoding and thresholding make, its stack and its heap. Bytes.
constexpr uint64_t RECOGNITION_THREAD_MEMORY = 192ULL << 20;

// What recognising one page needs beyond its engine: the decoded pixels (a byte a pixel, four in colour) and the
// copies that the grey page, its threshold and its straightening make, each a byte a pixel or less.
constexpr uint64_t ENGINE_MEMORY = 48ULL << 20; // bytes, the largest engine with its language data
constexpr uint64_t GREY_COPIES = 6;
constexpr int32_t COLOUR_DEPTH = 24; // bits per pixel from which a page is decoded in colour
constexpr uint64_t COLOUR_BYTES = 4;

// The thread's engine, once started, is kept for its next pages.
thread_local bool t_engineStarted = false;

uint64_t PageMemory(const IMG_AREA& area)
{
    const uint64_t pixels =
        static_cast<uint64_t>(std::max(area.width, 0)) * static_cast<uint64_t>(std::max(area.height, 0));
    const uint64_t decoded = (area.depth & 0xFFFF) >= COLOUR_DEPTH ? COLOUR_BYTES : 1;
    return (t_engineStarted ? 0 : ENGINE_MEMORY) + pixels * (decoded + GREY_COPIES);
}

// Failures of a page met before or beside the module, apart from the module's own codes.
constexpr int32_t NO_MEMORY = -1;
constexpr int32_t IMAGE_TOO_LARGE = -2;
constexpr int32_t RESOLUTION_TOO_HIGH = -3;

template <typename Function>
Function Entry(HMODULE module, const char* name)
{
    auto* entry = reinterpret_cast<Function>(GetProcAddress(module, name));
    if (!entry)
        throw Failure(RECOGNITION_MODULE, std::string("not the recognition module: ") + name + " is missing");
    return entry;
}

// The page image stays named on the page, so that pictures can be cut from it and kept pages find it.
void AttachImage(_ZS_OBJID page, const Input& input)
{
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical))
        return;
    const _ZS_OBJID image = L_PPGAddPImage(physical);
    if (IsNullId(image))
        return;
    std::error_code error;
    const std::string path = fs::absolute(input.file, error).lexically_normal().string();
    L_PISetFileImage(image, path.c_str(), input.imagePage);
    L_PICloseImage(image);
    if (L_PPGInitPZoneIterator(physical, nullptr, L_FALSE) != ZE_OK)
        return;
    _ZS_OBJID zone{};
    L_OBJTYPE type = L_OT_NONE;
    while (L_PPGNextPZoneId(physical, &zone, &type) == ZE_OK && !IsNullId(zone))
        L_PZSetPImageId(zone, image);
}

std::string Reason(const std::vector<std::string>& errors, const std::string& otherwise)
{
    return errors.empty() ? otherwise : otherwise + ": " + errors.back();
}

std::string NotALanguageList(const std::string& languages)
{
    if (("+" + languages + "+").find("+osd+") != std::string::npos)
        return "the data that finds how a page is turned reads no text: not a language such as eng or deu";
    return "not a list of languages such as eng or eng+deu";
}

// The image layer's message without the file name it starts with, which the command's line gives already.
std::string WithoutFile(const std::string& why, const Input& input)
{
    for (const std::string& prefix : {input.file + ": ", input.file + " "})
        if (why.rfind(prefix, 0) == 0)
            return why.substr(prefix.size());
    return why;
}

std::string Detail(const std::string& why, const Input& input)
{
    const std::string detail = WithoutFile(why, input);
    return detail.empty() ? "" : " (" + detail + ")";
}
} // namespace

Recognition::Recognition(RecognitionSettings settings, TakeErrors takeErrors)
    : m_settings(std::move(settings)), m_takeErrors(std::move(takeErrors))
{
    HMODULE module = LoadLibraryA(RECOGNITION_MODULE);
    if (!module)
        throw Failure(RECOGNITION_MODULE, "the recognition module cannot be loaded: " + torbell::GetModuleError());
    m_recognize = Entry<RecognizeFunction>(module, "QuibRecognizeImage");
    // Setting the module's languages checks the list's spelling without starting an engine; the data itself
    // is found missing by the first page.
    const auto setLanguages = Entry<decltype(&QuibSetDefaultLanguages)>(module, "QuibSetDefaultLanguages");
    if (setLanguages(m_settings.languages.c_str()) != QUIB_OK)
        throw UsageFailure(m_settings.languages, NotALanguageList(m_settings.languages));
}

Recognition::~Recognition()
{
    {
        std::scoped_lock lock(m_lock);
        m_stopping = true;
    }
    m_threads.clear(); // joins
}

void Recognition::Start(const std::vector<Input>& inputs, const std::vector<_ZS_OBJID>& pages)
{
    m_jobs.resize(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].kind == InputKind::Image)
        {
            m_jobs[i] = std::make_unique<Job>(Job{inputs[i], pages[i]});
            m_queue.push_back(i);
        }
    const uint64_t memoryFor = std::max<uint64_t>(MemoryAtHand() / RECOGNITION_THREAD_MEMORY, 1);
    StartThreads(std::min({m_queue.size(), static_cast<size_t>(std::max(m_settings.threads, 1)),
                           static_cast<size_t>(std::min<uint64_t>(memoryFor, SIZE_MAX))}));
}

// As many of the threads as the system gives, at least one.
size_t Recognition::StartThreads(size_t wanted)
{
    for (size_t i = 0; i < wanted; ++i)
        try
        {
            m_threads.emplace_back([this] { Work(); });
        }
        catch (const std::system_error& error)
        {
            if (m_threads.empty())
                throw Failure(RECOGNITION_MODULE, std::string("the recognition cannot start: ") + error.what());
            break;
        }
        catch (const std::bad_alloc&)
        {
            if (m_threads.empty())
                throw Failure(RECOGNITION_MODULE, "the recognition cannot start: not enough memory");
            break;
        }
    return m_threads.size();
}

void Recognition::Work()
{
    for (;;)
    {
        Job* job = nullptr;
        {
            std::scoped_lock lock(m_lock);
            if (m_stopping || m_next == m_queue.size())
                return;
            job = m_jobs[m_queue[m_next++]].get();
        }
        try
        {
            Recognise(*job);
        }
        catch (const std::bad_alloc&)
        {
            job->result = NO_MEMORY;
        }
        std::scoped_lock lock(m_lock);
        job->done = true;
        m_changed.notify_all();
    }
}

void Recognition::Recognise(Job& job)
{
    m_takeErrors();
    HIMG image = 0;
    if (const int opened = torbell::OpenPageImage(job.input.file, job.input.imagePage, m_settings.dpi, &image);
        opened != torbell::TORBELL_OK)
    {
        job.result = opened == torbell::TORBELL_TOO_LARGE   ? IMAGE_TOO_LARGE
                     : opened == torbell::TORBELL_NO_MEMORY ? NO_MEMORY
                                                            : QUIB_BAD_IMAGE;
        job.why = torbell::LastFailure().message;
        job.errors = m_takeErrors();
        return;
    }
    torbell::GetImgInfo(image, &job.area);
    if (std::max(job.area.xResolution, job.area.yResolution) > MAX_DPI)
    {
        torbell::ClosePageImage(image);
        job.result = RESOLUTION_TOO_HIGH;
        job.errors = m_takeErrors();
        return;
    }
    // The image library does not survive every allocation that fails inside it: a page that the memory at hand
    // cannot hold is not begun.
    if (MemoryAtHand() < PageMemory(job.area))
    {
        torbell::ClosePageImage(image);
        job.result = NO_MEMORY;
        job.errors = m_takeErrors();
        return;
    }
    job.result = m_recognize(image, job.page, m_settings.languages.c_str(), QUIB_FORMATTER_FLAGS, nullptr);
    t_engineStarted = t_engineStarted || job.result == QUIB_OK;
    // The image's pixels are read as the engine asks for them: a read that found no memory is no broken image.
    if (job.result == QUIB_BAD_IMAGE)
    {
        const torbell::Failure failure = torbell::LastFailure();
        if (failure.code == torbell::TORBELL_NO_MEMORY)
            job.result = NO_MEMORY;
        job.why = failure.message;
    }
    torbell::ClosePageImage(image);
    if (job.result == QUIB_OK)
        AttachImage(job.page, job.input);
    job.errors = m_takeErrors();
}

std::vector<std::string> Recognition::Wait(size_t index)
{
    std::unique_lock lock(m_lock);
    Job& job = *m_jobs.at(index);
    m_changed.wait(lock, [&] { return job.done; });
    switch (job.result)
    {
    case QUIB_OK:
        return std::move(job.errors);
    case QUIB_BAD_IMAGE:
        throw Failure(job.input.Name(), "a broken image: its pixels cannot be read" + Detail(job.why, job.input));
    case RESOLUTION_TOO_HIGH:
        throw Failure(job.input.Name(),
                      "states " + std::to_string(std::max(job.area.xResolution, job.area.yResolution)) +
                          " dpi, beyond the " + std::to_string(MAX_DPI) + " that the recognition reads a page at");
    case IMAGE_TOO_LARGE:
        throw Failure(job.input.Name(), "too large: " + WithoutFile(job.why, job.input));
    case QUIB_TOO_LARGE:
        throw Failure(job.input.Name(), "too large for the recognition: " + std::to_string(job.area.width) + " x " +
                                            std::to_string(job.area.height) + " pixels, beyond the " +
                                            std::to_string(QUIB_MAX_IMAGE_SIDE) + " pixels a side that it reads");
    case QUIB_ENGINE_ERROR:
        throw Failure(job.input.Name(), Reason(job.errors, "the recognition engine failed on the image"));
    case NO_MEMORY:
    case QUIB_NO_MEMORY:
        throw Failure(job.input.Name(), m_threads.size() > 1
                                            ? "not enough memory to recognise " + std::to_string(m_threads.size()) +
                                                  " pages side by side (fewer with -j)"
                                            : std::string("not enough memory to recognise the page"));
    case QUIB_NO_LANGUAGE:
        throw Failure(m_settings.languages, "the recognition's language data is not installed (Debian's "
                                            "tesseract-ocr-LANGUAGE packages hold it)");
    case QUIB_BAD_ARGUMENT:
        throw UsageFailure(m_settings.languages, NotALanguageList(m_settings.languages));
    default:
        throw Failure(job.input.Name(),
                      Reason(job.errors, "the recognition failed with code " + std::to_string(job.result)));
    }
}
} // namespace host
