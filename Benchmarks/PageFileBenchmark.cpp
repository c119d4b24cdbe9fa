// Reading page files into a storage: the sample report's pages, each read from its file as the command reads its
// inputs, and the heap that a storage of 1,000 such pages holds once they are read.
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int STORED_PAGES = 1000;

std::vector<std::string> SamplePages()
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(FORMATTER_SAMPLES "/report"))
        if (entry.path().extension() == ".lff")
            pages.push_back(entry.path().string());
    std::sort(pages.begin(), pages.end());
    return pages;
}

int64_t BytesOf(const std::vector<std::string>& pages)
{
    int64_t bytes = 0;
    for (const std::string& page : pages)
        bytes += static_cast<int64_t>(std::filesystem::file_size(page));
    return bytes;
}

void BM_ReadPageFiles(benchmark::State& state)
{
    const std::vector<std::string> pages = SamplePages();
    for (auto _ : state)
    {
        const _ZS_OBJID storage = L_NewZeltoStorage("page file benchmark");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        for (const std::string& page : pages)
            if (IsNullId(L_DDAddPage(document, page.c_str())))
                state.SkipWithError("a sample page was refused");
        L_CloseZeltoStorage(storage);
    }
    state.SetBytesProcessed(state.iterations() * BytesOf(pages));
    state.counters["pages"] = benchmark::Counter(static_cast<double>(state.iterations() * pages.size()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadPageFiles)->Unit(benchmark::kMillisecond);

// The heap a page holds in the store once read, over a storage of STORED_PAGES pages.
void BM_StoredPageMemory(benchmark::State& state)
{
    const std::vector<std::string> pages = SamplePages();
    for (auto _ : state)
    {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        const _ZS_OBJID storage = L_NewZeltoStorage("page memory benchmark");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        for (int i = 0; i < STORED_PAGES; ++i)
            if (IsNullId(L_DDAddPage(document, pages[size_t(i) % pages.size()].c_str())))
                state.SkipWithError("a sample page was refused");
        const size_t held = mallinfo2().uordblks - before;
        L_CloseZeltoStorage(storage);
        state.counters["bytes a page"] = static_cast<double>(held) / STORED_PAGES;
        state.counters["MB"] = static_cast<double>(held) / (1 << 20);
    }
}
BENCHMARK(BM_StoredPageMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
