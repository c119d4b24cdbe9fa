// The cost of finding paragraph styles as the number of paragraphs grows: ten times the paragraphs should cost
// at most about ten times the time.
#include "Formatter/DFormat/Styles/DFStyleConsolidation.h"
#include "Formatter/DFormat/Styles/PageParaStyles.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// Paragraphs of a long document: a few body formats with small variations, headings, lists with tabs.
std::vector<ParaFormatRecord> DocumentParagraphs(int count)
{
    // The fixed seed gives both benchmarks the same paragraphs on every run, and a shorter
    // document is the beginning of a longer one.
    std::mt19937 random(11);
    std::vector<ParaFormatRecord> paragraphs;
    _ZS_TABSTOP stops[2] = {{720, L_ALIGN_LEFT, L_LEADER_NOT}, {1440, L_ALIGN_LEFT, L_LEADER_DOTTED}};
    for (int n = 0; n < count; ++n)
    {
        _ZS_PARAFORMAT f{};
        // The draws below allow 4 * 12 * 8 * 10 = 3,840 formats, times three for no tab, one or
        // two: at most 11,520, so a run of 100,000 paragraphs must repeat many.
        f.set = L_PF_ALIGNMENT | L_PF_LEFTINDENT | L_PF_SPACEBEFORE | L_PF_LINESPACING;
        f.alignment = 1 + static_cast<int32_t>(random() % 4);
        f.leftIndent = static_cast<int32_t>(random() % 12) * 60;
        f.spaceBefore = static_cast<int32_t>(random() % 8) * 30;
        f.lineSpacingType = L_LST_EXACTLY;
        f.lineSpacing = 240 + static_cast<int32_t>(random() % 10) * 10;
        if (random() % 5 == 0)
        {
            f.set |= L_PF_TABS;
            // One or two tabs: the count says how many entries of stops belong to the format.
            f.numberOfTab = 1 + static_cast<int32_t>(random() % 2);
            f.tabs = stops;
        }
        paragraphs.emplace_back(f);
    }
    return paragraphs;
}

void PageStyles(benchmark::State& state)
{
    const auto paragraphs = DocumentParagraphs(static_cast<int>(state.range(0)));
    std::vector<PageParaItem> items;
    // Each item points into paragraphs, which must outlive items and not be resized.
    for (const auto& format : paragraphs)
        items.push_back({&format, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPageParaStyles(items, {}));
    state.SetComplexityN(state.range(0));
}
// Runs 100, 1,000, 10,000 and 100,000 paragraphs; Complexity fits the times against the N set
// above.
BENCHMARK(PageStyles)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void DocumentStyles(benchmark::State& state)
{
    const auto paragraphs = DocumentParagraphs(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // Made anew in each iteration, so paragraphs do not pile up between iterations; filling it
        // is timed too.
        DFStyleConsolidation consolidation;
        for (std::size_t n = 0; n < paragraphs.size(); ++n)
            consolidation.AddParaFormat({1, 1, static_cast<uint32_t>(n + 1)}, paragraphs[n], 100, nullptr);
        consolidation.Compute();
        int index = 0;
        // Asks for the paragraph added first, whose last id part is n + 1 = 1.
        benchmark::DoNotOptimize(consolidation.GetStyleIndex({1, 1, 1}, index));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DocumentStyles)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
} // namespace
