#include "Engine.h"

#include <omp.h>

#include <algorithm>
#include <tesseract/baseapi.h>
#include <vector>

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace quib
{
namespace
{

constexpr size_t MAX_LANGUAGE_LIST = 200;       // characters; longer is not a language list
constexpr const char* ORIENTATION_DATA = "osd"; // the engine's data for the page's orientation and script

struct Defaults
{
    std::mutex lock;
    std::string languages = "eng";
};

Defaults& TheDefaults()
{
    static Defaults defaults;
    return defaults;
}

// An engine whose start failed is kept as null, so that a missing language is not looked for on every call.
using EngineTable = std::map<std::string, std::unique_ptr<tesseract::TessBaseAPI>>;

// The engine starts when only the first language of a list has its data; every one must.
bool LoadedEvery(tesseract::TessBaseAPI& engine, const std::string& languages)
{
    std::vector<std::string> loaded;
    engine.GetLoadedLanguagesAsVector(&loaded);
    for (size_t start = 0; start <= languages.size();)
    {
        const size_t end = std::min(languages.find('+', start), languages.size());
        if (std::find(loaded.begin(), loaded.end(), languages.substr(start, end - start)) == loaded.end())
            return false;
        start = end + 1;
    }
    return true;
}

std::unique_ptr<tesseract::TessBaseAPI> StartEngine(const std::string& languages)
{
    auto engine = std::make_unique<tesseract::TessBaseAPI>();
    // The engine's own messages would go to the standard error of whoever hosts the module. Where they go is
    // one setting for the whole process, so it is set once, not by each thread that starts an engine.
    static std::once_flag quiet;
    std::call_once(quiet, [&] { engine->SetVariable("debug_file", "/dev/null"); });
    if (engine->Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0 || !LoadedEvery(*engine, languages))
        return nullptr;
    engine->SetVariable("preserve_interword_spaces", "0");
    return engine;
}

} // namespace

bool IsLanguageList(const char* languages)
{
    if (languages == nullptr)
        return false;
    const std::string list(languages);
    if (list.empty() || list.size() > MAX_LANGUAGE_LIST || list.front() == '+' || list.back() == '+' ||
        list.find("++") != std::string::npos)
        return false;
    if (!std::ranges::all_of(list, [](char c)
                             { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '+'; }))
        return false;
    // The orientation data reads no text: recognised with it, a page gives letters of no script.
    return ("+" + list + "+").find("+" + std::string(ORIENTATION_DATA) + "+") == std::string::npos;
}

tesseract::TessBaseAPI* ThreadEngine(const std::string& languages, QuibResult* result)
{
    thread_local EngineTable engines;
    // Pages are recognised side by side, one a thread; the engine's own threads would only wait on each other.
    omp_set_max_active_levels(0);
    auto found = engines.find(languages);
    if (found == engines.end())
        found = engines.emplace(languages, StartEngine(languages)).first;
    *result = found->second ? QUIB_OK : QUIB_NO_LANGUAGE;
    return found->second.get();
}

std::string DefaultLanguages()
{
    Defaults& defaults = TheDefaults();
    const std::lock_guard guard(defaults.lock);
    return defaults.languages;
}

void SetDefaultLanguages(std::string languages)
{
    Defaults& defaults = TheDefaults();
    const std::lock_guard guard(defaults.lock);
    defaults.languages = std::move(languages);
}

} // namespace quib
