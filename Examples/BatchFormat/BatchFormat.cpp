// batch-format OUT.docx PAGE.lff...: formats recognised page files into one document, as the formatter command
// does: each page on its own, then the document across them (shared styles, headers and footers), then the
// converter module writes it out.
#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Torbell/TorbellModules.h"
#include "Trazeq/Trazeq.h"
#include "Zelto/Zelto.h"

#include <cstdio>

namespace
{
constexpr DFOptions SHARED_STYLES = 0x1;       // consolidate the pages' styles into document styles
constexpr DFOptions HEADERS_AND_FOOTERS = 0x4; // find the document's headers and footers
constexpr int CONVERTER = 1;                   // the caller's number for its converter

int Fail(const char* what, const char* why)
{
    std::fprintf(stderr, "batch-format: %s: %s\n", what, why);
    return 1;
}

template <class Function>
Function Entry(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(GetProcAddress(module, name));
}

// The converter is a run-time module beside the library, loaded by name.
int WriteDocument(_ZS_OBJID document, const char* output)
{
    const HMODULE converter = LoadLibraryA("Trazeq.dlc");
    if (!converter)
        return Fail("Trazeq.dlc", torbell::GetModuleError().c_str());
    const auto init = Entry<InitConvFunction>(converter, "InitConv");
    const auto create = Entry<CreateConvFunction>(converter, "CreateConv");
    const auto write = Entry<WriteToFileFunction>(converter, "WriteToFile");
    const auto close = Entry<CloseConvFunction>(converter, "CloseConv");
    if (!init || !create || !write || !close)
        return Fail("Trazeq.dlc", "not a converter");
    int result = init(".");
    if (result == TRAZEQ_OK)
        result = create(CONVERTER, TRAZEQ_FORMAT_DOCX);
    if (result == TRAZEQ_OK)
    {
        result = write(CONVERTER, document, output);
        close(CONVERTER);
    }
    return result == TRAZEQ_OK ? 0 : Fail(output, "the converter failed");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Fail("usage", "batch-format OUT.docx PAGE.lff...");
    // A storage in memory with its logical document; the page files are read, never written.
    const _ZS_OBJID storage = L_NewZeltoStorage("batch");
    const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i)
    {
        const _ZS_OBJID page = L_DDAddPage(document, argv[i]);
        if (IsNullId(page))
            status = Fail(argv[i], "not a page file");
        else if (DoPageFormat(page, page, nullptr) != PFORMAT_OK)
            status = Fail(argv[i], "the page could not be formatted");
    }
    if (status == 0 && DocFormatter(storage, SHARED_STYLES | HEADERS_AND_FOOTERS, nullptr) != DF_SUCCESS)
        status = Fail(argv[1], "the document could not be formatted");
    if (status == 0)
        status = WriteDocument(document, argv[1]);
    L_CloseZeltoStorage(storage);
    if (status == 0)
        std::printf("%d pages formatted into %s\n", argc - 2, argv[1]);
    return status;
}
