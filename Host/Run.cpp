#include "Run.h"

#include "Torbell/TorbellModules.h"
#include "Trazeq/Trazeq.h"
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoLog.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace host
{
namespace
{
namespace fs = std::filesystem;

const char* CONVERTER_MODULE = "Trazeq.dlc";
constexpr int CONVERTER = 1;
constexpr int PROGRESS_WIDTH = 30; // characters of the bar

// A failure that ends the run: the file it concerns and what went wrong.
struct Failure : std::runtime_error
{
    Failure(const std::string& file, const std::string& cause) : std::runtime_error(file + ": " + cause) {}
};

// The store's log while the command runs: everything is printed with -v; errors are kept so that a step that
// fails can say why, and shown as warnings of the page being worked on.
class Log
{
public:
    explicit Log(const Options& options) : m_options(options)
    {
        ZeltoSetLogReceiver([this](const ZeltoLogRecord& record) { Receive(record); });
    }
    ~Log() { ZeltoSetLogReceiver({}); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Starts a step of `file`; returns the errors posted since the last step.
    std::vector<std::string> Step()
    {
        std::scoped_lock lock(m_lock);
        return std::exchange(m_errors, {});
    }

private:
    void Receive(const ZeltoLogRecord& record)
    {
        if (m_options.verbose)
        {
            if (record.event == ZeltoLogEvent::Open)
                std::fprintf(stderr, "\n[%.*s] %.*s:%d ", int(record.module.size()), record.module.data(),
                             int(record.sourceFile.size()), record.sourceFile.data(), record.line);
            else if (record.event == ZeltoLogEvent::Text)
                std::fprintf(stderr, "%.*s", int(record.text.size()), record.text.data());
            else if (record.event == ZeltoLogEvent::Value)
                std::fprintf(stderr, "%d", record.value);
        }
        if (record.event != ZeltoLogEvent::Error)
            return;
        if (m_options.verbose)
            std::fprintf(stderr, "\n[%.*s] error %d: %.*s", int(record.module.size()), record.module.data(),
                         record.error, int(record.text.size()), record.text.data());
        std::scoped_lock lock(m_lock);
        m_errors.emplace_back(record.text);
    }

    const Options& m_options;
    std::mutex m_lock;
    std::vector<std::string> m_errors;
};

class Progress
{
public:
    Progress(bool shown, size_t steps) : m_shown(shown), m_steps(steps) {}
    ~Progress() { Clear(); }
    void Show(size_t done, const std::string& what)
    {
        if (!m_shown)
            return;
        const int filled = m_steps ? static_cast<int>(done * PROGRESS_WIDTH / m_steps) : PROGRESS_WIDTH;
        std::fprintf(stderr, "\r\033[K[%s%s] %zu/%zu %s", std::string(filled, '#').c_str(),
                     std::string(PROGRESS_WIDTH - filled, ' ').c_str(), done, m_steps, what.c_str());
        std::fflush(stderr);
    }
    void Clear()
    {
        if (m_shown)
            std::fprintf(stderr, "\r\033[K");
    }

private:
    bool m_shown;
    size_t m_steps;
};

// The output's temporary names, removed when the command is interrupted.
char g_partial[4096];
char g_partialInner[4200];

extern "C" void OnInterrupt(int signal)
{
    unlink(g_partial);
    unlink(g_partialInner);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CheckInput(const std::string& file)
{
    std::error_code error;
    if (!fs::exists(file, error))
        throw Failure(file, "no such file");
    if (!fs::is_regular_file(file, error))
        throw Failure(file, "not a page file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Failure(file, std::string("cannot be read: ") + std::strerror(errno));
}

// The output can be made where it is to stand.
void CheckOutput(const std::string& output, const std::vector<std::string>& pages)
{
    std::error_code error;
    for (const std::string& page : pages)
        if (fs::equivalent(page, output, error))
            throw Failure(output, "is one of the input pages");
    if (fs::is_directory(output, error))
        throw Failure(output, "is a folder");
    const std::string probe = output + ".probe" + std::to_string(getpid());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        throw Failure(output, std::string("cannot be written: ") + std::strerror(errno));
    close(fd);
    unlink(probe.c_str());
}

struct Converter
{
    InitConvFunction init = nullptr;
    CreateConvFunction create = nullptr;
    WriteToFileFunction write = nullptr;
    CloseConvFunction close = nullptr;
};

Converter LoadConverter()
{
    HMODULE module = LoadLibraryA(CONVERTER_MODULE);
    if (!module)
        throw Failure(CONVERTER_MODULE, "the converter cannot be loaded: " + torbell::GetModuleError());
    Converter converter;
    converter.init = reinterpret_cast<InitConvFunction>(GetProcAddress(module, "InitConv"));
    converter.create = reinterpret_cast<CreateConvFunction>(GetProcAddress(module, "CreateConv"));
    converter.write = reinterpret_cast<WriteToFileFunction>(GetProcAddress(module, "WriteToFile"));
    converter.close = reinterpret_cast<CloseConvFunction>(GetProcAddress(module, "CloseConv"));
    if (!converter.init || !converter.create || !converter.write || !converter.close)
        throw Failure(CONVERTER_MODULE, "not a converter: an entry is missing");
    return converter;
}

// A storage with its logical document, discarded from memory at the end; page files are never written back.
class Storage
{
public:
    Storage()
    {
        m_storage = L_NewZeltoStorage("formatter");
        if (IsNullId(m_storage))
            throw Failure("formatter", "the store has no room for a storage");
        m_document = L_SAddNewLogicalDocument(m_storage);
        if (IsNullId(m_document))
            throw Failure("formatter", "the store refused the logical document");
    }
    ~Storage() { L_CloseZeltoStorage(m_storage); }
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    _ZS_OBJID Document() const { return m_document; }

private:
    _ZS_OBJID m_storage{};
    _ZS_OBJID m_document{};
};

std::string Reason(const std::vector<std::string>& errors, const std::string& otherwise)
{
    return errors.empty() ? otherwise : errors.back();
}

void Warn(const Options& options, const std::string& file, const std::vector<std::string>& warnings)
{
    if (options.quiet)
        return;
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "formatter: warning: %s: %s\n", file.c_str(), warning.c_str());
}

// Adopts each page file into the storage. Adopting never writes the file, and the storage is discarded, not
// saved, so the inputs stay as they are.
std::vector<_ZS_OBJID> LoadPages(const Options& options, _ZS_OBJID document, Log& log, Progress& progress)
{
    std::vector<_ZS_OBJID> pages;
    for (const std::string& file : options.pages)
    {
        progress.Show(pages.size(), "reading " + fs::path(file).filename().string());
        log.Step();
        const _ZS_OBJID page = L_DDAddPage(document, file.c_str());
        if (IsNullId(page))
        {
            // The store's message names the file itself.
            std::string reason = Reason(log.Step(), "not a page file");
            if (reason.rfind(file + ": ", 0) == 0)
                reason.erase(0, file.size() + 2);
            throw Failure(file, reason);
        }
        _ZS_OBJID physical{};
        if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical))
            throw Failure(file, "holds no recognised page");
        Warn(options, file, log.Step());
        pages.push_back(page);
    }
    return pages;
}

// Formats every page, then the document. Until the page formatter is part of the library, the pages go to the
// converter as they were recognised.
void Format(const Options& options, const std::vector<_ZS_OBJID>& pages, Log& log, Progress& progress)
{
    (void)pages;
    (void)log;
    (void)progress;
    if (!options.quiet)
        std::fprintf(stderr, "formatter: note: this build has no page formatter yet; the pages are written as "
                             "they were recognised\n");
    // The document formatter runs here, once over the storage, with options 7: styles (1, 2) and headers and
    // footers (4).
}

void CopyImage(_ZS_OBJID page, const fs::path& folder)
{
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical) ||
        L_PPGInitPImageIterator(physical, nullptr, L_FALSE) != ZE_OK)
        return;
    _ZS_OBJID image{};
    L_OBJTYPE type = L_OT_NONE;
    const char* name = nullptr;
    int32_t number = 0;
    L_HIMG handle = 0;
    const char* source = nullptr;
    if (L_PPGNextPImageId(physical, &image, &type) != ZE_OK || IsNullId(image) ||
        L_PIGetFileImage(image, &name, &number) != ZE_OK || !name || !*name || L_PIGetHImg(image, &handle) != ZE_OK ||
        L_PIGetHImgSource(handle, &source, &number) != ZE_OK || !source)
        return;
    const fs::path target = folder / name;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (error)
        throw Failure(target.string(), "cannot be written: " + error.message());
}

void KeepPages(const Options& options, const std::vector<_ZS_OBJID>& pages, Log& log)
{
    const fs::path folder(options.keepPages);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw Failure(options.keepPages, "cannot be made: " + error.message());
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const fs::path target = folder / fs::path(options.pages[i]).filename();
        log.Step();
        if (L_PGSavePageFile(pages[i], target.c_str()) != ZE_OK)
            throw Failure(target.string(), Reason(log.Step(), "cannot be written"));
        CopyImage(pages[i], folder);
    }
}

void Convert(const Options& options, _ZS_OBJID document, Log& log)
{
    const Converter converter = LoadConverter();
    std::snprintf(g_partial, sizeof g_partial, "%s.part%d", options.output.c_str(), int(getpid()));
    std::snprintf(g_partialInner, sizeof g_partialInner, "%s.tmp%d", g_partial, int(getpid()));
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    log.Step();
    int result = converter.init(".");
    if (result == TRAZEQ_OK)
        result = converter.create(CONVERTER, TRAZEQ_FORMAT_DOCX);
    if (result == TRAZEQ_OK)
    {
        result = converter.write(CONVERTER, document, g_partial);
        converter.close(CONVERTER);
    }
    const auto errors = log.Step();
    if (result != TRAZEQ_OK)
    {
        unlink(g_partial);
        throw Failure(options.output, Reason(errors, "the converter failed with code " + std::to_string(result)));
    }
    Warn(options, options.output, errors);
    if (std::rename(g_partial, options.output.c_str()) != 0)
    {
        const std::string cause = std::strerror(errno);
        unlink(g_partial);
        throw Failure(options.output, "cannot be written: " + cause);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
} // namespace

int Run(const Options& options)
{
    try
    {
        for (const std::string& page : options.pages)
            CheckInput(page);
        CheckOutput(options.output, options.pages);
        LoadConverter();
        Log log(options);
        Storage storage;
        Progress progress(options.progress, options.pages.size() + 1);
        const std::vector<_ZS_OBJID> pages = LoadPages(options, storage.Document(), log, progress);
        Format(options, pages, log, progress);
        if (!options.keepPages.empty())
            KeepPages(options, pages, log);
        progress.Show(pages.size(), "writing " + fs::path(options.output).filename().string());
        Convert(options, storage.Document(), log);
        return EXIT_OK;
    }
    catch (const Failure& failure)
    {
        std::fprintf(stderr, "formatter: %s\n", failure.what());
        return EXIT_FAILURE_;
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "formatter: %s\n", failure.what());
        return EXIT_FAILURE_;
    }
}

} // namespace host
