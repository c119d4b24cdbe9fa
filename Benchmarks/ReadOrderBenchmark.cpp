// The cost of reading-order detection on a whole page: an ordinary page of a few blocks in columns, and a page of
// small advertisements in a tight grid.
#include "Formatter/ReadOrder/RodDriver.h"
#include "SketchedPage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// A grid of blocks of text: columns across, rows down, each block lines high and width letters wide.
std::string GridDrawing(int columns, int rows, int lines, int width)
{
    std::string drawing = "\n";
    for (int row = 0; row < rows; ++row)
    {
        for (int line = 0; line < lines; ++line)
        {
            for (int column = 0; column < columns; ++column)
            {
                std::string text;
                while (static_cast<int>(text.size()) < width)
                    text += std::string(text.empty() ? "" : " ") + static_cast<char>('a' + (row + column) % 26) + "ord";
                text.resize(static_cast<size_t>(width));
                if (text.back() == ' ')
                    text.back() = 'x';
                drawing += text + "   ";
            }
            drawing += '\n';
        }
        drawing += '\n';
    }
    return drawing;
}

void RunDetection(benchmark::State& state, const std::string& drawing)
{
    size_t areas = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<SketchedPage>(drawing);
        areas = page->m_textAreas.size();
        std::list<VimaPtr> header, footer, lines, frames;
        state.ResumeTiming();
        DoRod(page->m_header, nullptr, nullptr, 65, 95, &header, &footer, &page->m_textAreas, &lines, &frames);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["areas"] = static_cast<double>(areas);
}

void OrdinaryPage(benchmark::State& state)
{
    RunDetection(state, GridDrawing(4, 5, 4, 24));
}
BENCHMARK(OrdinaryPage)->Unit(benchmark::kMillisecond);

void PageOfSmallAds(benchmark::State& state)
{
    RunDetection(state, GridDrawing(10, 50, 2, 10));
}
BENCHMARK(PageOfSmallAds)->Unit(benchmark::kMillisecond);

} // namespace
