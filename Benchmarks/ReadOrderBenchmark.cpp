// The cost of reading-order detection on a whole page: an ordinary page of a few blocks in columns, and a page of
// small advertisements in a tight grid; and the neighbour map's free distances on a page of many flat frames.
#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "SketchedPage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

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

class FlatFrame : public VimaNode
{
public:
    FlatFrame() : VimaNode(nullptr) {}
    tagVN GetType() const override { return VN_LFRAMED; }
};

// `frames` small frames side by side in rows as long as the page is high, of a few widths: the map is built and every
// free distance asked.
void FlatFrames(benchmark::State& state)
{
    constexpr int32_t PITCH = 400;
    constexpr int32_t SIDE = 300;
    const auto frames = static_cast<int32_t>(state.range(0));
    const auto perRow = static_cast<int32_t>(std::sqrt(static_cast<double>(frames))) + 1; // a square page
    std::vector<VimaPtr> nodes;
    for (int32_t i = 0; i < frames; ++i)
    {
        const int32_t left = (i % perRow) * PITCH;
        const int32_t top = (i / perRow) * PITCH;
        VimaPtr node(new FlatFrame());
        node->m_shape.SetRect(left, top, left + SIDE + i % 5 * 10, top + SIDE);
        nodes.push_back(node);
    }
    for (auto _ : state)
    {
        RODNeighbourMap map(0, perRow * PITCH, 0, (frames / perRow + 1) * PITCH);
        for (const VimaPtr& node : nodes)
            map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
        map.Rebuild();
        int64_t room = 0;
        for (auto item = map.GetItems().begin(); item != map.End(); ++item)
            room +=
                map.GetFreeAbove(item) + map.GetFreeBelow(item) + map.GetMinFreeLeft(item) + map.GetMinFreeRight(item);
        benchmark::DoNotOptimize(room);
        state.counters["examined a frame"] = static_cast<double>(map.RectanglesExamined()) / frames;
    }
}
BENCHMARK(FlatFrames)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
