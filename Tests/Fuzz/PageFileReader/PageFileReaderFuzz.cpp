// The store's page-file reader fed arbitrary bytes. A file is refused whole, with a logged reason that names it,
// or accepted; an accepted page holds the file's letters as they stand, and saves to a file that loads again and
// saves to the same bytes. Nothing stays open once the storage is closed. A broken promise aborts.
#include "Tests/Fuzz/FuzzSupport.h"
#include "Zelto/Zelto.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
using fuzz::Bytes;
using fuzz::Require;

const fuzz::Scratch& TheScratch()
{
    static const fuzz::Scratch scratch("page-file-reader");
    return scratch;
}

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
    fuzz::Write(input, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::StoreErrors().clear();
    const int32_t openBefore = ZeltoOpenObjectCount();
    {
        const _ZS_OBJID storage = L_NewZeltoStorage("fuzz");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        Require(!IsNullId(storage) && !IsNullId(document), "a storage with its document is made");
        const _ZS_OBJID page = L_DDAddPage(document, input.c_str());
        if (IsNullId(page))
            Require(fuzz::StoreErrorNames(input), "a refused file is logged with its name");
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
