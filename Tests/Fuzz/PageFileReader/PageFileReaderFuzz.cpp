// The store's page-file reader fed arbitrary bytes. A file is refused whole, with a logged reason that names it,
// or accepted; an accepted page holds the file's letters as they stand, and saves to a file that loads again and
// saves to the same bytes. Nothing stays open once the storage is closed. A broken promise aborts.
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoLog.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A scratch folder of the process, removed when it ends.
class Scratch
{
public:
    Scratch() : m_folder(fs::temp_directory_path() / ("page-file-reader." + std::to_string(getpid())))
    {
        fs::create_directories(m_folder);
    }
    ~Scratch()
    {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string File(const char* name) const { return (m_folder / name).string(); }

private:
    fs::path m_folder;
};

const Scratch& TheScratch()
{
    static const Scratch scratch;
    return scratch;
}

void Require(bool promise, const char* what)
{
    if (promise)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(out.good(), "the scratch file is written");
}

// The errors the store posts while it lives.
class Errors
{
public:
    Errors()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    m_texts.emplace_back(record.text);
            });
    }
    ~Errors() { ZeltoSetLogReceiver({}); }
    Errors(const Errors&) = delete;
    Errors& operator=(const Errors&) = delete;
    bool Named(const std::string& file) const
    {
        for (const std::string& text : m_texts)
            if (text.rfind(file + ": ", 0) == 0)
                return true;
        return false;
    }

private:
    std::vector<std::string> m_texts;
};

// The letter codes of an accepted file, as its text gives them.
std::u16string CodesInFile(const std::uint8_t* data, std::size_t size)
{
    const auto file = nlohmann::json::parse(data, data + size);
    std::u16string codes;
    if (!file.contains("physical") || !file["physical"].contains("letters"))
        return codes;
    for (const auto& letter : file["physical"]["letters"])
        codes += static_cast<char16_t>(letter[0].get<std::int64_t>());
    return codes;
}

std::u16string CodesOnPage(_ZS_OBJID page)
{
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(page, &physical) != ZE_OK || IsNullId(physical))
        return {};
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    Require(L_PPGGetLetters(physical, &letters, &count) == ZE_OK, "an accepted page's letters read");
    std::u16string codes;
    for (int32_t i = 0; i < count; ++i)
        codes += static_cast<char16_t>(letters[i].code);
    return codes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = TheScratch().File("page.lff");
    const std::string saved = TheScratch().File("saved.lff");
    const std::string again = TheScratch().File("again.lff");
    Write(input, data, size);
    const int32_t openBefore = ZeltoOpenObjectCount();
    {
        const Errors errors;
        const _ZS_OBJID storage = L_NewZeltoStorage("fuzz");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        Require(!IsNullId(storage) && !IsNullId(document), "a storage with its document is made");
        const _ZS_OBJID page = L_DDAddPage(document, input.c_str());
        if (IsNullId(page))
            Require(errors.Named(input), "a refused file is logged with its name");
        else
        {
            Require(CodesOnPage(page) == CodesInFile(data, size), "an accepted page holds the file's letters");
            Require(L_PGSavePageFile(page, saved.c_str()) == ZE_OK, "an accepted page saves");
            const _ZS_OBJID reloaded = L_DDAddPage(document, saved.c_str());
            Require(!IsNullId(reloaded), "a saved page loads again");
            Require(CodesOnPage(reloaded) == CodesOnPage(page), "a saved page keeps its letters");
            Require(L_PGSavePageFile(reloaded, again.c_str()) == ZE_OK, "a reloaded page saves");
            Require(Bytes(saved) == Bytes(again), "a reloaded page saves to the same bytes");
        }
        Require(L_CloseZeltoStorage(storage) == ZE_OK, "the storage closes");
    }
    Require(ZeltoOpenObjectCount() == openBefore, "nothing stays open");
    return 0;
}
