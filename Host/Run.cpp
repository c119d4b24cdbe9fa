#include "Run.h"

#include "Faces.h"
#include "Failure.h"
#include "Inputs.h"
#include "Output.h"
#include "Recognition.h"
#include "Settings.h"
#include "SizeCorrections.h"
#include "Temporaries.h"

#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Torbell/TorbellModules.h"
#include "Trazeq/Trazeq.h"
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoLog.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace host
{
namespace
{
namespace fs = std::filesystem;

const char* CONVERTER_MODULE = "Trazeq.dlc";
constexpr int CONVERTER = 1;
constexpr int PROGRESS_WIDTH = 30;                 // characters of the bar
constexpr std::string_view STORE_MODULE = "ZELTO"; // of the store's own log entries

// The store's log while the command runs: everything is printed with -v; errors are kept, apart for each
// thread, so that a step that fails can say why, and shown as warnings of the page being worked on.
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

    // Starts a step of the calling thread; returns the errors it posted since its last step. The store's last
    // error, which says what the store refused and why, comes last, where a failure takes its reason from; the
    // calls of the library that it failed are posted after it.
    std::vector<std::string> Step()
    {
        std::scoped_lock lock(m_lock);
        std::vector<std::string> errors = std::exchange(m_errors[std::this_thread::get_id()], {});
        if (const std::optional<size_t> cause = std::exchange(m_storeCause[std::this_thread::get_id()], {}))
            std::rotate(errors.begin() + static_cast<std::ptrdiff_t>(*cause),
                        errors.begin() + static_cast<std::ptrdiff_t>(*cause) + 1, errors.end());
        return errors;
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
        std::vector<std::string>& errors = m_errors[std::this_thread::get_id()];
        if (record.module == STORE_MODULE)
            m_storeCause[std::this_thread::get_id()] = errors.size();
        errors.emplace_back(record.text);
    }

    const Options& m_options;
    std::mutex m_lock;
    std::map<std::thread::id, std::vector<std::string>> m_errors;
    std::map<std::thread::id, std::optional<size_t>> m_storeCause; // the store's last error among them
};

class Progress
{
public:
    Progress(bool shown, size_t steps) : m_shown(shown), m_steps(steps) {}
    ~Progress() { Clear(); }
    void Show(size_t done, const std::string& what) const
    {
        if (!m_shown)
            return;
        const int filled = m_steps ? static_cast<int>(done * PROGRESS_WIDTH / m_steps) : PROGRESS_WIDTH;
        std::fprintf(stderr, "\r\033[K[%s%s] %zu/%zu %s", std::string(filled, '#').c_str(),
                     std::string(PROGRESS_WIDTH - filled, ' ').c_str(), done, m_steps, what.c_str());
        std::fflush(stderr);
    }
    void Clear() const
    {
        if (m_shown)
            std::fprintf(stderr, "\r\033[K");
    }

private:
    bool m_shown;
    size_t m_steps;
};

struct Converter
{
    InitConvFunction init = nullptr;
    CreateConvFunction create = nullptr;
    WriteToFileFunction write = nullptr;
    CloseConvFunction close = nullptr;
    CutAheadFunction cutAhead = nullptr;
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
    converter.cutAhead = reinterpret_cast<CutAheadFunction>(GetProcAddress(module, "CutAhead"));
    if (!converter.init || !converter.create || !converter.write || !converter.close || !converter.cutAhead)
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
    _ZS_OBJID Id() const { return m_storage; }
    _ZS_OBJID Document() const { return m_document; }

private:
    _ZS_OBJID m_storage{};
    _ZS_OBJID m_document{};
};

// Runs one step of the work on a file; memory that runs out inside it fails the run, naming the file and the step.
template <class Step>
auto OrOutOfMemory(const std::string& file, const char* step, Step work) -> decltype(work())
{
    try
    {
        return work();
    }
    catch (const std::bad_alloc&)
    {
        throw Failure(file, std::string("memory ran out while ") + step);
    }
}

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

// Adopts each page file into the storage, and makes an empty page in memory for each page image, in the order
// given. Adopting never writes the file, and the storage is discarded, not saved, so the inputs stay as they are.
std::vector<_ZS_OBJID> AddPages(const Options& options, const std::vector<Input>& inputs, _ZS_OBJID document, Log& log,
                                Progress& progress)
{
    std::vector<_ZS_OBJID> pages;
    for (const Input& input : inputs)
    {
        if (input.kind == InputKind::Image)
        {
            // A name that starts with '*' keeps the page in memory: it is never read or written.
            const std::string name = "*" + input.file + "#" + std::to_string(input.imagePage);
            const _ZS_OBJID page = L_DDAddPage(document, name.c_str());
            if (IsNullId(page))
                throw Failure(input.Name(), Reason(log.Step(), "the store has no room for its page"));
            pages.push_back(page);
            continue;
        }
        progress.Show(pages.size(), "reading " + fs::path(input.file).filename().string());
        log.Step();
        const _ZS_OBJID page = OrOutOfMemory(input.file, "the page file was read",
                                             [&] { return L_DDAddPage(document, input.file.c_str()); });
        if (IsNullId(page))
            throw Failure(input.file, Reason(log.Step(), "not a page file"));
        _ZS_OBJID physical{};
        if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical))
            throw Failure(input.file, "holds no recognised page");
        Warn(options, input.file, log.Step());
        pages.push_back(page);
    }
    return pages;
}

bool HoldsLogicalPage(_ZS_OBJID page)
{
    _ZS_OBJID logical{};
    return L_PGGetLogicalPage(page, &logical) == ZE_OK && !IsNullId(logical);
}

// The document steps the command asks for: styles shared across pages, and document headers and footers.
constexpr DFOptions DOCUMENT_STEPS = 7;

// Formats every page, one at a time and in order, as soon as it is recognised; then the document.
void Format(const Options& options, _ZS_OBJID storage, const std::vector<Input>& inputs,
            const std::vector<_ZS_OBJID>& pages, Recognition* recognition, Log& log, Progress& progress)
{
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const std::string name = fs::path(inputs[i].Name()).filename().string();
        if (inputs[i].kind == InputKind::Image)
        {
            progress.Show(i, "recognising " + name);
            Warn(options, inputs[i].Name(), recognition->Wait(i));
        }
        // A kept page file holds its formatted page: its letters are the logical page's now, and it is taken as it
        // stands.
        if (inputs[i].kind != InputKind::Image && HoldsLogicalPage(pages[i]))
            continue;
        progress.Show(i, "formatting " + name);
        log.Step();
        const PFORMAT_ERROR result = OrOutOfMemory(inputs[i].Name(), "the page was formatted",
                                                   [&] { return DoPageFormat(pages[i], pages[i], nullptr); });
        const std::vector<std::string> errors = log.Step();
        if (result != PFORMAT_OK)
            throw Failure(inputs[i].Name(),
                          Reason(errors, "the page could not be formatted (code " + std::to_string(result) + ")"));
        Warn(options, inputs[i].Name(), errors);
    }
    log.Step();
    const DFORMAT_ERROR result = DocFormatter(storage, DOCUMENT_STEPS, nullptr);
    const std::vector<std::string> errors = log.Step();
    if (result != DF_SUCCESS)
        throw Failure(options.output,
                      Reason(errors, "the document could not be formatted (code " + std::to_string(result) + ")"));
    Warn(options, options.output, errors);
}

void SavePage(_ZS_OBJID page, const fs::path& pageFile, Log& log)
{
    log.Step();
    // The store writes the page file under this name first.
    Register(Temporary::KeptPage, TemporaryName(pageFile, "tmp"));
    const _ZE_ERROR saved = L_PGSavePageFile(page, pageFile.c_str());
    Release(Temporary::KeptPage);
    if (saved != ZE_OK)
        throw Failure(pageFile.string(), Reason(log.Step(), "cannot be written"));
}

// Copies a page image as a temporary beside the target, put on disk and renamed over it, so that the old target
// stays whole until the new one is. Only a regular file is read: a FIFO or device named as an image would hold
// the command for ever or feed it without end.
void CopyImage(const fs::path& source, const fs::path& target)
{
    const std::string temporary = TemporaryName(target, "part");
    struct stat info
    {
    };
    if (stat(source.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw Failure(source.string(), "the page image cannot be kept: not a regular file");
    // Opened without waiting, and looked at again, since the name may have changed hands in between.
    const int from = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0 || fstat(from, &info) != 0 || !S_ISREG(info.st_mode))
    {
        const std::string cause = from < 0 ? std::strerror(errno) : "not a regular file";
        if (from >= 0)
            close(from);
        throw Failure(source.string(), "the page image cannot be kept: " + cause);
    }
    Register(Temporary::KeptImage, temporary);
    const int to = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool copied = to >= 0 && CopyInto(from, to) && fsync(to) == 0;
    std::string cause = copied ? "" : std::strerror(errno);
    if (to >= 0 && close(to) != 0 && copied)
    {
        copied = false;
        cause = std::strerror(errno);
    }
    if (copied && std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        copied = false;
        cause = std::strerror(errno);
    }
    close(from);
    if (!copied)
        unlink(temporary.c_str());
    Release(Temporary::KeptImage);
    if (!copied)
        throw Failure(target.string(), "cannot be written: " + cause);
}

// The page's first image as the page names it, with the file it was read from.
struct StoredImage
{
    _ZS_OBJID id{};
    std::string name;
    std::string source;
    int32_t number = 0;
};

// None when the page has no image, or its image names no file or was read from none.
std::optional<StoredImage> FirstImage(_ZS_OBJID page)
{
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical) ||
        L_PPGInitPImageIterator(physical, nullptr, L_FALSE) != ZE_OK)
        return std::nullopt;
    StoredImage image;
    L_OBJTYPE type = L_OT_NONE;
    const char* stored = nullptr;
    L_HIMG handle = 0;
    const char* source = nullptr;
    if (L_PPGNextPImageId(physical, &image.id, &type) != ZE_OK || IsNullId(image.id) ||
        L_PIGetFileImage(image.id, &stored, &image.number) != ZE_OK || !stored || !*stored ||
        L_PIGetHImg(image.id, &handle) != ZE_OK || L_PIGetHImgSource(handle, &source, &image.number) != ZE_OK ||
        !source)
        return std::nullopt;
    image.name = stored;
    image.source = source;
    return image;
}

// The boxes of the picture zones of a page as its file gives them, from which the page formatter makes its
// pictures; none for a page still to be recognised.
std::vector<_ZS_RECT> PictureZoneBoxes(_ZS_OBJID page)
{
    std::vector<_ZS_RECT> boxes;
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical) ||
        L_PPGInitPZoneIterator(physical, nullptr, L_FALSE) != ZE_OK)
        return boxes;
    _ZS_OBJID zone{};
    L_OBJTYPE type = L_OT_NONE;
    while (L_PPGNextPZoneId(physical, &zone, &type) == ZE_OK && !IsNullId(zone))
    {
        int32_t zoneType = L_ZT_TEXT;
        _ZS_SHAPE shape{};
        if (L_PZGetType(zone, &zoneType) == ZE_OK && zoneType == L_ZT_GRAPHIC && L_PZGetShape(zone, &shape) == ZE_OK)
            boxes.push_back(shape.boundingBox);
    }
    return boxes;
}

// Hands the converter the picture zones of the pages read, so that it cuts them from their images while the
// pages are formatted; a picture that the formatter places in another box is cut when it is written.
void CutPicturesAhead(const Converter& converter, const std::vector<_ZS_OBJID>& pages)
{
    for (const _ZS_OBJID& page : pages)
    {
        const std::vector<_ZS_RECT> boxes = PictureZoneBoxes(page);
        if (boxes.empty())
            continue;
        if (const std::optional<StoredImage> image = FirstImage(page))
            converter.cutAhead(CONVERTER, image->source.c_str(), image->number, boxes.data(),
                               static_cast<int>(boxes.size()));
    }
}

// A kept page: its file, and its image with the name the kept page gives it.
struct KeptPage
{
    fs::path pageFile;
    std::optional<StoredImage> image;
    fs::path imageTarget;
    std::string keptName; // of the image, relative to the keep folder
};

// The name, or the first of NAME-2.EXT, NAME-3.EXT, ... that is not taken yet, then taken.
fs::path Distinct(const fs::path& name, std::set<std::string>& taken)
{
    fs::path candidate = name;
    for (int number = 2; taken.contains(candidate.string()); ++number)
        candidate =
            name.parent_path() / (name.stem().string() + "-" + std::to_string(number) + name.extension().string());
    taken.insert(candidate.string());
    return candidate;
}

// A page file names its image inside its folder; a link there that leads out would copy a file from elsewhere.
void CheckImageInFolder(const Input& input, const StoredImage& image)
{
    std::error_code error;
    const fs::path folder = fs::canonical(fs::absolute(input.file).parent_path(), error);
    const fs::path source = fs::canonical(image.source, error);
    if (error)
        throw Failure(image.source, "the page image cannot be kept: " + error.message());
    const fs::path inside = source.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..")
        throw Failure(input.file, "its image " + image.name + " is a link out of the page file's folder");
}

// Refuses the folder of an input as the keep folder: the kept pages would replace the inputs.
void CheckKeepFolder(const fs::path& folder, const std::vector<Input>& inputs)
{
    std::error_code error;
    for (const Input& input : inputs)
        if (fs::equivalent(fs::absolute(input.file).parent_path(), folder, error))
            throw Failure(folder.string(),
                          "holds the input " + input.file + ": keep the pages in a folder of their own");
}

// Gives every page and every image a name of its own in the keep folder: two inputs of one name, or two images
// of one name from two folders, are numbered apart, and one image named by two pages is kept once.
std::vector<KeptPage> PlanKeptPages(const fs::path& folder, const std::vector<Input>& inputs,
                                    const std::vector<std::optional<StoredImage>>& images)
{
    std::vector<KeptPage> kept;
    std::set<std::string> taken;
    std::map<std::string, fs::path> targetsBySource;
    for (size_t i = 0; i < images.size(); ++i)
    {
        KeptPage page{folder / Distinct(inputs[i].PageFileName(), taken), images[i], {}, {}};
        if (page.image)
        {
            const bool absolute = fs::path(page.image->name).is_absolute();
            if (!absolute && inputs[i].kind == InputKind::PageFile)
                CheckImageInFolder(inputs[i], *page.image);
            std::error_code error;
            const std::string source = fs::weakly_canonical(page.image->source, error).string();
            const auto known = targetsBySource.find(source);
            const fs::path name = known != targetsBySource.end()
                                      ? known->second
                                      : Distinct(absolute ? fs::path(page.image->name).filename()
                                                          : fs::path(page.image->name).lexically_normal(),
                                                 taken);
            targetsBySource.emplace(source, name);
            page.keptName = name.generic_string();
            page.imageTarget = folder / name;
        }
        kept.push_back(std::move(page));
    }
    return kept;
}

// Writes the page file with its image beside it, under the image name the plan gave; the page's own name for its
// image is put back after.
void KeepPage(_ZS_OBJID page, const KeptPage& kept, Log& log)
{
    if (!kept.image)
        return SavePage(page, kept.pageFile, log);
    const StoredImage& image = *kept.image;
    std::error_code error;
    fs::create_directories(kept.imageTarget.parent_path(), error);
    if (!fs::equivalent(image.source, kept.imageTarget, error))
        CopyImage(image.source, kept.imageTarget);
    if (kept.keptName == image.name)
        return SavePage(page, kept.pageFile, log);
    L_PISetFileImage(image.id, kept.keptName.c_str(), image.number);
    try
    {
        SavePage(page, kept.pageFile, log);
    }
    catch (const Failure&)
    {
        L_PISetFileImage(image.id, image.name.c_str(), image.number);
        throw;
    }
    L_PISetFileImage(image.id, image.name.c_str(), image.number);
}

// What killed runs left among the files that the kept pages take, by folder.
void RemoveStaleKeptTemporaries(const std::vector<KeptPage>& kept)
{
    std::map<fs::path, std::set<std::string>> names;
    for (const KeptPage& page : kept)
    {
        names[page.pageFile.parent_path()].insert(page.pageFile.filename().string());
        if (page.image)
            names[page.imageTarget.parent_path()].insert(page.imageTarget.filename().string());
    }
    for (const auto& [folder, files] : names)
        RemoveStaleTemporaries(folder, files);
}

// The images of the pages as they are kept: a page image that is still to be recognised is named as recognition
// will name it.
std::vector<std::optional<StoredImage>> KeptImages(const std::vector<Input>& inputs,
                                                   const std::vector<_ZS_OBJID>& pages)
{
    std::vector<std::optional<StoredImage>> images;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        std::optional<StoredImage> image = FirstImage(pages[i]);
        if (!image && inputs[i].kind == InputKind::Image)
        {
            std::error_code error;
            const std::string path = fs::absolute(inputs[i].file, error).lexically_normal().string();
            image = StoredImage{{}, path, path, inputs[i].imagePage};
        }
        images.push_back(std::move(image));
    }
    return images;
}

// Whether the two paths name one file, the second perhaps not made yet.
bool SameFile(const fs::path& one, const fs::path& other)
{
    std::error_code error;
    if (fs::equivalent(one, other, error))
        return true;
    const fs::path first = fs::weakly_canonical(fs::absolute(one), error);
    if (error)
        return false;
    const fs::path second = fs::weakly_canonical(fs::absolute(other), error);
    return !error && first == second;
}

// Refuses an output that is a file the kept pages take: the document would replace it, or it the document.
void CheckOutputIsNoKeptFile(const std::string& output, const std::vector<Input>& inputs,
                             const std::vector<KeptPage>& kept)
{
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (SameFile(output, kept[i].pageFile))
            throw Failure(output, "is where --keep-pages keeps the page of " + inputs[i].Name());
        if (!kept[i].imageTarget.empty() && SameFile(output, kept[i].imageTarget))
            throw Failure(output, "is where --keep-pages keeps the image of " + inputs[i].Name());
    }
}

void KeepPages(const Options& options, const std::vector<Input>& inputs, const std::vector<_ZS_OBJID>& pages, Log& log)
{
    const fs::path folder(options.keepPages);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw Failure(options.keepPages, "cannot be made: " + error.message());
    CheckKeepFolder(folder, inputs);
    const std::vector<KeptPage> kept = PlanKeptPages(folder, inputs, KeptImages(inputs, pages));
    CheckOutputIsNoKeptFile(options.output, inputs, kept);
    RemoveStaleKeptTemporaries(kept);
    for (size_t i = 0; i < pages.size(); ++i)
        OrOutOfMemory(kept[i].pageFile.string(), "the page was kept", [&] { KeepPage(pages[i], kept[i], log); });
}

// Refuses an output that is the image a page file names: writing it would replace the scan.
void CheckOutputIsNoImage(const std::string& output, const std::vector<Input>& inputs,
                          const std::vector<_ZS_OBJID>& pages)
{
    std::error_code error;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        _ZS_OBJID physical{};
        if (L_PGGetPhysicalPage(pages[i], &physical) != ZE_OK || IsNullId(physical) ||
            L_PPGInitPImageIterator(physical, nullptr, L_FALSE) != ZE_OK)
            continue;
        _ZS_OBJID image{};
        L_OBJTYPE type = L_OT_NONE;
        while (L_PPGNextPImageId(physical, &image, &type) == ZE_OK && !IsNullId(image))
        {
            L_HIMG handle = 0;
            const char* source = nullptr;
            int32_t number = 0;
            if (L_PIGetHImg(image, &handle) == ZE_OK && L_PIGetHImgSource(handle, &source, &number) == ZE_OK &&
                source != nullptr && fs::equivalent(source, output, error))
                throw Failure(output, "is the page image of the input " + inputs[i].file);
        }
    }
}

// The converter, made before the pages are formatted so that it can cut their pictures meanwhile, and closed
// with the scope.
class OpenConverter
{
public:
    OpenConverter(const Options& options, const Converter& converter, Log& log) : m_converter(converter)
    {
        log.Step();
        int result = converter.init(".");
        if (result == TRAZEQ_OK)
            result = converter.create(CONVERTER, TRAZEQ_FORMAT_DOCX);
        if (result != TRAZEQ_OK)
            throw Failure(options.output,
                          Reason(log.Step(), "the converter failed with code " + std::to_string(result)));
    }
    ~OpenConverter() { m_converter.close(CONVERTER); }
    OpenConverter(const OpenConverter&) = delete;
    OpenConverter& operator=(const OpenConverter&) = delete;

private:
    const Converter& m_converter;
};

void Convert(const Options& options, const OutputPlace& place, const Converter& converter, _ZS_OBJID document, Log& log)
{
    const std::string finished = FinishedDocumentName(place);
    Register(Temporary::Document, finished);
    // The converter writes the document under this name first.
    Register(Temporary::ConvertedPart, TemporaryName(finished, "tmp"));
    log.Step();
    const int result = converter.write(CONVERTER, document, finished.c_str());
    Release(Temporary::ConvertedPart);
    const auto errors = log.Step();
    if (result != TRAZEQ_OK)
    {
        unlink(finished.c_str());
        throw Failure(options.output, Reason(errors, "the converter failed with code " + std::to_string(result)));
    }
    Warn(options, options.output, errors);
    PutInPlace(place, finished);
    Release(Temporary::Document);
}

// What killed runs left beside the output.
void RemoveStaleOutputTemporaries(const OutputPlace& place)
{
    const fs::path finished = FinishedDocumentName(place);
    const fs::path final = place.stream ? fs::path(finished).replace_extension() : fs::path(place.target);
    RemoveStaleTemporaries(final.parent_path(), {final.filename().string()});
}

// Recognition runs only when some page is an image, on as many threads as asked or as the machine has.
std::unique_ptr<Recognition> MakeRecognition(const Options& options, const std::vector<Input>& inputs, Log& log)
{
    if (!HasImages(inputs))
        return nullptr;
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency());
    return std::make_unique<Recognition>(RecognitionSettings{options.languages, options.dpi, jobs},
                                         [&log] { return log.Step(); });
}
} // namespace

int Run(const Options& options)
{
    try
    {
        const std::vector<Input> inputs = ListInputs(options.pages);
        CheckSettings(options, options.pages);
        const InterruptGuard interrupts;
        const OutputPlace place = PlaceOutput(options.output, options.pages);
        const Converter converter = LoadConverter();
        OfferFaces();
        SupplySizeCorrections();
        Log log(options);
        Storage storage; // outlives the recognition threads that write into it
        std::unique_ptr<Recognition> recognition = MakeRecognition(options, inputs, log);
        Progress progress(options.progress, inputs.size() + 1);
        const std::vector<_ZS_OBJID> pages = AddPages(options, inputs, storage.Document(), log, progress);
        CheckOutputIsNoImage(options.output, inputs, pages);
        if (!options.keepPages.empty())
            CheckOutputIsNoKeptFile(options.output, inputs,
                                    PlanKeptPages(options.keepPages, inputs, KeptImages(inputs, pages)));
        const OpenConverter opened(options, converter, log);
        CutPicturesAhead(converter, pages);
        if (recognition)
            recognition->Start(inputs, pages);
        Format(options, storage.Id(), inputs, pages, recognition.get(), log, progress);
        recognition.reset();
        if (!options.keepPages.empty())
            KeepPages(options, inputs, pages, log);
        progress.Show(pages.size(), "writing " + fs::path(options.output).filename().string());
        RemoveStaleOutputTemporaries(place);
        Convert(options, place, converter, storage.Document(), log);
        return EXIT_OK;
    }
    catch (const UsageFailure& failure)
    {
        std::fprintf(stderr, "formatter: %s\n", failure.what());
        return EXIT_USAGE;
    }
    catch (const std::bad_alloc&)
    {
        std::fprintf(stderr, "formatter: memory ran out\n");
        return EXIT_FAILURE_;
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "formatter: %s\n", failure.what());
        return EXIT_FAILURE_;
    }
}

} // namespace host
