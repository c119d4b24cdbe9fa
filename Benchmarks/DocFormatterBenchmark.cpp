// The cost of formatting a whole document: a storage of 100 or 1,000 pages, each a copy of one of a few small
// formatted pages taken in from its page file, formatted in one call with shared styles and document headers and
// footers. Making the page files and the storage is not timed; every run formats a fresh storage. The store gives
// every page taken in from a file a page number of its own for the life of the process, and has 65,535 of them:
// so the runs are counted (one program takes in about 24,000 pages), and repetitions are not asked for.
#include "Benchmarks/Support/ColdCaches.h"
#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"
#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PageSketch.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// A running head, a page number and a body of one or two columns, so that every document step has work.
std::string Drawing(int variant)
{
    std::string drawing =
        "\n    The Quarterly Report                                  Page " + std::to_string(variant + 1) + "\n\n";
    if (variant % 2 == 0)
        return drawing + "    The first paragraph of the page opens the body and\n"
                         "    runs on to a second line of its text.\n\n"
                         "    A second paragraph follows after a blank line and\n"
                         "    also runs on to a second line.\n";
    return drawing + "    The left column holds a paragraph      The right column holds another\n"
                     "    of its own that runs on to a           one that reads on down the page\n"
                     "    third line of text.                    to its own end.\n";
}

// The few formatted pages every document is made of, written once for the program.
class PageFiles
{
public:
    static constexpr int VARIANTS = 4;

    PageFiles() : m_folder(fs::temp_directory_path() / ("doc-formatter-benchmark-" + std::to_string(getpid())))
    {
        fs::create_directories(m_folder);
        for (int variant = 0; variant < VARIANTS; ++variant)
        {
            const std::string file = (m_folder / ("page" + std::to_string(variant) + ".lff")).string();
            const _ZS_OBJID source = PageFromSketch(Drawing(variant));
            m_ok = m_ok && DoPageFormat(source, file.c_str(), nullptr) == PFORMAT_OK;
            L_CloseZeltoPage(source);
            m_files.push_back(file);
        }
    }
    ~PageFiles()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;
    bool Ok() const { return m_ok; }
    const std::string& File(int page) const { return m_files[static_cast<size_t>(page % VARIANTS)]; }

private:
    fs::path m_folder;
    std::vector<std::string> m_files;
    bool m_ok = true;
};

const PageFiles& Files()
{
    static const PageFiles files;
    return files;
}

// A storage whose document lists the pages, each taken in from a page file and closed again.
_ZS_OBJID NewStorage(int pages)
{
    const _ZS_OBJID storage = L_NewZeltoStorage("benchmark");
    const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
    for (int page = 0; page < pages; ++page)
        L_PGClosePage(L_DDAddPage(document, Files().File(page).c_str()));
    L_DDCloseDLogicalDocument(document);
    return storage;
}

constexpr int64_t STYLES = DF_OPTION_STYLES | DF_OPTION_STYLES_ALT;
constexpr int64_t ALL_STEPS = STYLES | DF_OPTION_HDRFTR;

void FormatDocument(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    if (!Files().Ok())
    {
        state.SkipWithError("the pages did not format");
        return;
    }
    const StoreErrorCount log; // a benchmark of a document that fails is no measure
    for (auto _ : state)
    {
        state.PauseTiming();
        const _ZS_OBJID storage = NewStorage(pages);
        bench::EvictCaches();
        state.ResumeTiming();
        const DFORMAT_ERROR result = DocFormatter(storage, static_cast<DFOptions>(state.range(1)), nullptr);
        state.PauseTiming();
        L_CloseZeltoStorage(storage);
        if (result != DF_SUCCESS || log.Errors() != 0)
        {
            state.SkipWithError("the document did not format cleanly");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["per page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * pages);
}
// The small document is formatted five times as often as the large one, so that its figure, a few milliseconds
// long, is as steady as the large one's; both sizes format thousands of pages in all.
BENCHMARK(FormatDocument)
    ->ArgsProduct({{100}, {0, STYLES, ALL_STEPS}})
    ->ArgNames({"pages", "options"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25);
BENCHMARK(FormatDocument)
    ->ArgsProduct({{1000}, {0, STYLES, ALL_STEPS}})
    ->ArgNames({"pages", "options"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

// Pages added one call at a time in an incremental section, each behind the last, with shared styles.
void AddPagesSingly(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    if (!Files().Ok())
    {
        state.SkipWithError("the pages did not format");
        return;
    }
    const StoreErrorCount log; // a benchmark of a document that fails is no measure
    for (auto _ : state)
    {
        state.PauseTiming();
        const _ZS_OBJID storage = NewStorage(0);
        state.ResumeTiming();
        _ZS_OBJID last{};
        bool clean = true;
        for (int page = 0; page < pages && clean; ++page)
            clean = AddPageToStorage(storage, Files().File(page).c_str(), last, &last, STYLES, nullptr, nullptr, 0) ==
                    DF_SUCCESS;
        clean = EndIncrementalSection() == DF_SUCCESS && clean;
        state.PauseTiming();
        L_CloseZeltoStorage(storage);
        if (!clean || log.Errors() != 0)
        {
            state.SkipWithError("the pages were not added cleanly");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["per page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(AddPagesSingly)->Arg(100)->Arg(400)->ArgName("pages")->Unit(benchmark::kMillisecond)->Iterations(3);
