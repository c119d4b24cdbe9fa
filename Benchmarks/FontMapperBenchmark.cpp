// Mapping a page of 3,000 letters in three faces once the installed faces are cached: with the three faces the
// letters were set in, and with the office faces offered beside them, so that the serif and the sans-serif groups
// weigh two faces each.
#include "PageSketch.h"

#include "Formatter/FontMapper/FontMapper.h"
#include "Formatter/FontMapper/FontNames.h"

#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

namespace
{
using namespace fontmap;
using namespace fontmap::test;

constexpr const char* PROSE = "The quick brown fox jumps over the lazy dog while seven wizards quietly judge "
                              "boxing matches and grumpy jackdaws love my big sphinx of quartz every morning. ";
constexpr size_t PAGE_LETTERS = 3000;

RecordingPage ThreeFacePage()
{
    Sketch sketch;
    const char* faces[] = {"Times New Roman", "Arial", "Courier New"};
    uint32_t font = 1;
    for (size_t written = 0; sketch.Letters().size() < PAGE_LETTERS; ++written)
    {
        const size_t face = (written / 4) % 3;
        font = static_cast<uint32_t>(face + 1);
        sketch.Text(PROSE, {faces[face], font});
    }
    auto letters = sketch.Letters();
    letters.resize(PAGE_LETTERS);
    return RecordingPage(letters,
                         {{1, RecognisedFont(1, false)}, {2, RecognisedFont(2, false)}, {3, RecognisedFont(0, true)}});
}

void Map(benchmark::State& state, const RecordingPage& page)
{
    {
        RecordingPage warm = page;
        FontMapper::Run(warm); // reads the faces and their widths once
    }
    size_t fonts = 0;
    for (auto _ : state)
    {
        RecordingPage run = page;
        FontMapper::Run(run);
        fonts = run.m_made.size();
        benchmark::DoNotOptimize(run.m_runs.data());
    }
    state.counters["logical fonts"] = static_cast<double>(fonts);
}

void MapThreeThousandLetters(benchmark::State& state)
{
    gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New"});
    ClearAllFontMapFontNames();
    Map(state, ThreeFacePage());
}

void MapThreeThousandLettersAmongFiveFaces(benchmark::State& state)
{
    gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New", "Calibri", "Cambria"});
    ClearAllFontMapFontNames();
    for (const char* name = RecommendedFonts(); *name != '\0'; name += std::strlen(name) + 1)
    {
        std::string copy(name);
        AddFontMapFontName(copy.data());
    }
    for (std::string office : {"Calibri", "Cambria"})
        AddFontMapFontName(office.data());
    Map(state, ThreeFacePage());
    ClearAllFontMapFontNames();
}
BENCHMARK(MapThreeThousandLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(MapThreeThousandLettersAmongFiveFaces)->Unit(benchmark::kMillisecond);
} // namespace
