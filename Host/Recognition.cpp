#include "Recognition.h"

#include "Failure.h"

#include "Torbell/TorbellModules.h"
#include "Zelto/Zelto.h"

#include <filesystem>
#include <utility>

namespace host
{
namespace
{
namespace fs = std::filesystem;

const char* RECOGNITION_MODULE = "quib.dll";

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
        throw UsageFailure(m_settings.languages, "not a list of languages such as eng or eng+deu");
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
    const size_t threads = std::min(m_queue.size(), static_cast<size_t>(std::max(m_settings.threads, 1)));
    for (size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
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
        Recognise(*job);
        std::scoped_lock lock(m_lock);
        job->done = true;
        m_changed.notify_all();
    }
}

void Recognition::Recognise(Job& job)
{
    m_takeErrors();
    HIMG image = 0;
    job.result = torbell::OpenPageImage(job.input.file, job.input.imagePage, m_settings.dpi, &image) == 0
                     ? m_recognize(image, job.page, m_settings.languages.c_str(), QUIB_FORMATTER_FLAGS, nullptr)
                     : QUIB_BAD_IMAGE;
    if (image != 0)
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
        throw Failure(job.input.Name(), "a broken image: its pixels cannot be read");
    case QUIB_NO_LANGUAGE:
        throw Failure(m_settings.languages, "the recognition's language data is not installed (Debian's "
                                            "tesseract-ocr-LANGUAGE packages hold it)");
    case QUIB_BAD_ARGUMENT:
        throw UsageFailure(m_settings.languages, "not a list of languages such as eng or eng+deu");
    default:
        throw Failure(job.input.Name(),
                      Reason(job.errors, "the recognition failed with code " + std::to_string(job.result)));
    }
}
} // namespace host
