// A generated page (or a page file) taken the command's road: its page file is adopted into a storage, formatted by
// DoPageFormat, then by DocFormatter with the command's document steps, and written out by the converter. An accepted
// page is formatted and written without failure, and the document holds every letter of it: each code as often as the
// page has it, except that a hyphen at a line end may become a soft hyphen. Nothing stays open. A broken promise
// aborts, after the store's errors.
#include "GeneratedPage.h"

#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"
#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Torbell/TorbellModules.h"
#include "Trazeq/Trazeq.h"
#include "Zelto/Zelto.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* CONVERTER_MODULE = "Trazeq.dlc";
constexpr int CONVERTER = 1;
// The command's: styles shared across pages, headers and footers.
constexpr DFOptions DOCUMENT_STEPS = DF_OPTION_STYLES | DF_OPTION_STYLES_ALT | DF_OPTION_HDRFTR;

using fuzz::Require;
using fuzz::Scratch;

struct Converter
{
    InitConvFunction init = nullptr;
    CreateConvFunction create = nullptr;
    WriteToFileFunction write = nullptr;
    CloseConvFunction close = nullptr;
};

// Everything a run needs that outlives it: the scratch folder, the converter and the log receiver.
struct Process
{
    Process()
    {
        HMODULE module = LoadLibraryA(CONVERTER_MODULE);
        Require(module != nullptr, "the converter loads");
        converter.init = reinterpret_cast<InitConvFunction>(GetProcAddress(module, "InitConv"));
        converter.create = reinterpret_cast<CreateConvFunction>(GetProcAddress(module, "CreateConv"));
        converter.write = reinterpret_cast<WriteToFileFunction>(GetProcAddress(module, "WriteToFile"));
        converter.close = reinterpret_cast<CloseConvFunction>(GetProcAddress(module, "CloseConv"));
        Require(converter.init && converter.create && converter.write && converter.close, "the converter's entries");
        Require(converter.init(".") == TRAZEQ_OK, "the converter starts");
    }
    Scratch scratch{"page-to-document"};
    Converter converter;
};

const Process& TheProcess()
{
    static const Process process;
    return process;
}

std::u16string Utf16(const char* text)
{
    std::u16string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;)
    {
        const int extra = *p < 0x80 ? 0 : *p < 0xE0 ? 1 : *p < 0xF0 ? 2 : 3;
        uint32_t code = extra == 0 ? *p : *p & (0x3F >> extra);
        ++p;
        for (int k = 0; k < extra && *p != 0; ++k, ++p)
            code = (code << 6) | (*p & 0x3F);
        if (code >= 0x10000)
        {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

// The label that each list of the numbering part shows, by its number: a list item's bullet stands there, not in
// the item's text.
std::map<std::string, std::u16string> ListLabels(const pugi::xml_document& numbering)
{
    std::map<std::string, std::u16string> labels;
    for (const pugi::xpath_node& list : numbering.select_nodes("//w:num"))
    {
        const std::string definition = list.node().child("w:abstractNumId").attribute("w:val").value();
        const std::string query = "//w:abstractNum[@w:abstractNumId='" + definition + "']/w:lvl/w:lvlText";
        labels[list.node().attribute("w:numId").value()] =
            Utf16(numbering.select_node(query.c_str()).node().attribute("w:val").value());
    }
    return labels;
}

// The text of every run of the document's body, headers and footers, with the label of each list item.
std::u16string DocumentText(const std::string& file)
{
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    Require(archive != nullptr, "the document is an archive");
    std::map<std::string, pugi::xml_document> parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        const std::string name = stat.name;
        if (name.rfind("word/", 0) != 0 || name.size() < 4 || name.substr(name.size() - 4) != ".xml")
            continue;
        std::string data(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(entry, data.data(), stat.size);
        zip_fclose(entry);
        Require(parts[name].load_buffer(data.data(), data.size()), "every part of the document is XML");
    }
    zip_close(archive);
    const auto numbering = parts.find("word/numbering.xml");
    const std::map<std::string, std::u16string> labels =
        numbering == parts.end() ? std::map<std::string, std::u16string>{} : ListLabels(numbering->second);
    std::u16string text;
    for (const auto& [name, part] : parts)
    {
        for (const pugi::xpath_node& item : part.select_nodes("//w:p/w:pPr/w:numPr/w:numId"))
        {
            const auto label = labels.find(item.node().attribute("w:val").value());
            Require(label != labels.end(), "a list item's list is in the numbering part");
            text += label->second;
        }
        for (const pugi::xpath_node& run : part.select_nodes("//w:t"))
            text += Utf16(run.node().child_value());
    }
    return text;
}

std::map<char16_t, int> Counts(const std::u16string& text)
{
    std::map<char16_t, int> counts;
    for (const char16_t code : text)
        if (code != u' ')
            ++counts[code];
    return counts;
}

void RequireLetters(const GeneratedPage& page, const std::u16string& written)
{
    std::map<char16_t, int> wanted = Counts(page.letters);
    const std::map<char16_t, int> mayDrop = Counts(page.mayDrop);
    std::map<char16_t, int> found = Counts(written);
    for (const auto& [code, count] : mayDrop)
        if (found[code] > wanted[code])
            found[code] = std::max(wanted[code], found[code] - count);
    std::erase_if(found, [](const auto& entry) { return entry.second == 0; });
    std::erase_if(wanted, [](const auto& entry) { return entry.second == 0; });
    if (found == wanted)
        return;
    for (const auto& [code, count] : wanted)
        if (found[code] != count)
            std::fprintf(stderr, "letter U+%04X: %d on the page, %d in the document\n", unsigned(code), count,
                         found[code]);
    for (const auto& [code, count] : found)
        if (!wanted.contains(code))
            std::fprintf(stderr, "letter U+%04X: not on the page, %d in the document\n", unsigned(code), count);
    Require(false, "the document holds the page's letters");
}

// A formatted page, as the command keeps it, loads again and saves to the same bytes.
void RequireKept(_ZS_OBJID document, _ZS_OBJID header, const Scratch& scratch)
{
    const std::string kept = scratch.File("kept.lff");
    const std::string again = scratch.File("again.lff");
    Require(L_PGSavePageFile(header, kept.c_str()) == ZE_OK, "a formatted page saves");
    const _ZS_OBJID reloaded = L_DDAddPage(document, kept.c_str());
    Require(!IsNullId(reloaded), "a formatted page loads again");
    Require(L_PGSavePageFile(reloaded, again.c_str()) == ZE_OK, "a reloaded formatted page saves");
    Require(fuzz::Bytes(kept) == fuzz::Bytes(again), "a reloaded formatted page saves to the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Process& process = TheProcess();
    // An input that starts with '{' is a page file as it stands; any other drives the generator.
    const GeneratedPage page = size > 0 && data[0] == '{'
                                   ? PageFromFile(std::string(reinterpret_cast<const char*>(data), size))
                                   : GeneratePage(data, size);
    const std::string pageFile = process.scratch.File("page.lff");
    const std::string output = process.scratch.File("page.docx");
    fuzz::Write(pageFile, page.file);
    fuzz::StoreErrors().clear();
    const int32_t openBefore = ZeltoOpenObjectCount();
    const _ZS_OBJID storage = L_NewZeltoStorage("fuzz");
    const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
    Require(!IsNullId(storage) && !IsNullId(document), "a storage with its document is made");
    const _ZS_OBJID header = L_DDAddPage(document, pageFile.c_str());
    Require(!IsNullId(header) || !page.generated, "a generated page is accepted");
    if (!IsNullId(header))
    {
        Require(DoPageFormat(header, header, nullptr) == PFORMAT_OK, "an accepted page is formatted");
        Require(DocFormatter(storage, DOCUMENT_STEPS, nullptr) == DF_SUCCESS, "its document is formatted");
        Require(process.converter.create(CONVERTER, TRAZEQ_FORMAT_DOCX) == TRAZEQ_OK, "a converter is made");
        const int written = process.converter.write(CONVERTER, document, output.c_str());
        process.converter.close(CONVERTER);
        Require(written == TRAZEQ_OK, "its document is written");
        RequireLetters(page, DocumentText(output));
        RequireKept(document, header, process.scratch);
    }
    Require(L_CloseZeltoStorage(storage) == ZE_OK, "the storage closes");
    Require(ZeltoOpenObjectCount() == openBefore, "nothing stays open");
    return 0;
}
