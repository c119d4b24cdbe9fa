// The cost of one editing command and of its undo on a formatted page of about 3,000 letters, through the
// formatter manager as an editor sends them: a block of two columns widened into free space, and the same block
// grown down the left margin of the block below it, whose text gives that space up and has its 1,500 letters
// formatted anew. Building and formatting the page is not timed; each iteration times either the command or its undo.
#include "Benchmarks/Support/EditedPage.h"
#include "Tests/Support/LoadedPage.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr int UPPER_LINES = 24; // lines of each of the two upper columns
constexpr int UPPER_WIDTH = 30; // letters of an upper column's line
constexpr int GUTTER = 6;       // blanks between the upper columns
constexpr int LOWER_LINES = 24; // lines of the block across the page below them
constexpr int LOWER_WIDTH = 66; // letters of its line
constexpr int SIDE_REACH = 200; // how far the block grows sideways, twips
constexpr _ZS_OBJID STORAGE{0x70u, 0, 1};

const std::vector<std::string> WORDS = {"the",  "editor", "moves", "an",    "area",  "and",  "its",  "text", "flows",
                                        "into", "the",    "new",   "shape", "while", "undo", "puts", "it",   "back"};

// Two columns side by side, three blank lines, then one block across the page.
std::string TwoOverOneDrawing()
{
    std::string drawing = "\n";
    size_t next = 0;
    for (int row = 0; row < UPPER_LINES; ++row)
    {
        std::string left = bench::WordsLine(WORDS, next, UPPER_WIDTH);
        left.resize(static_cast<size_t>(UPPER_WIDTH + GUTTER), ' ');
        drawing += left + bench::WordsLine(WORDS, next, UPPER_WIDTH) + '\n';
    }
    drawing += "\n\n\n";
    for (int row = 0; row < LOWER_LINES; ++row)
        drawing += bench::WordsLine(WORDS, next, LOWER_WIDTH) + '\n';
    return drawing;
}

struct Geometry
{
    _ZS_OBJID upper{};
    _ZS_RECT upperBox{};
    _ZS_RECT lowerBox{};
    // The left edges of the lower block's text and of its zone: a strip ending between them takes part of the
    // text's place but none of the zone.
    int32_t lowerTextLeft = 0;
    int32_t lowerZoneLeft = 0;
    int32_t letters = 0;
    bool found = false;
};

// The two multi-columns the page formats into: the two columns above, the block across the page below.
Geometry FindGeometry(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    Geometry geometry;
    std::vector<VimaPtr> blocks;
    for (const VimaPtr& child : loaded.LogPage()->Children())
        if (child->GetType() == VN_LMULTICOLUMN)
            blocks.push_back(child);
    if (blocks.size() != 2)
        return geometry;
    std::sort(blocks.begin(), blocks.end(),
              [](const VimaPtr& a, const VimaPtr& b)
              { return a->m_shape.GetBoundingRect().top < b->m_shape.GetBoundingRect().top; });
    geometry.upper = blocks[0]->m_ownID;
    geometry.upperBox = blocks[0]->m_shape.GetBoundingRect();
    geometry.lowerBox = blocks[1]->m_shape.GetBoundingRect();
    const VimaTypedPtr<VimaLArea> lowerArea(blocks[1]->FindDescendantOfType(VN_LAREA));
    const VimaPtr lowerText = blocks[1]->FindDescendantOfType(VN_LPARA);
    if (!lowerArea || !lowerArea->m_zone || !lowerText)
        return geometry;
    geometry.lowerTextLeft = lowerText->m_shape.GetBoundingRect().left;
    geometry.lowerZoneLeft = lowerArea->m_zone->m_shape.GetBoundingRect().left;
    geometry.letters = loaded.Page().m_letterArray.NumberOfLetters();
    geometry.found = geometry.lowerTextLeft < geometry.lowerZoneLeft;
    return geometry;
}

ZFMMessage Resize(_ZS_OBJID object, const VimaShape& to)
{
    ZFMMessage message = bench::Command(MI_ResizingPTLO, object);
    message.AddAttr(0, std::make_unique<ZFMShapeMsgAttr>(to.AsStoreShape()));
    return message;
}

void ResizeAndUndo(benchmark::State& state, bench::Timed timed, VimaShape (*newShape)(const Geometry&))
{
    bench::EditedPage page(TwoOverOneDrawing(), STORAGE);
    const Geometry geometry = page.Ready() ? FindGeometry(page.Page()) : Geometry{};
    if (!geometry.found)
    {
        state.SkipWithError("the page did not format into two blocks, one over the other");
        return;
    }
    bench::CommandAndUndo(state, page, Resize(geometry.upper, newShape(geometry)), timed);
    state.counters["letters"] = static_cast<double>(geometry.letters);
}

VimaShape IntoTheRightMargin(const Geometry& g)
{
    const _ZS_RECT u = g.upperBox;
    return VimaShape(MakeRect(u.left, u.top, u.right + SIDE_REACH, u.bottom));
}

// The upper block and a strip down the left margin of the lower one, beside its zone and over the edge of its text.
VimaShape DownTheMarginBelow(const Geometry& g)
{
    VimaShape shape(g.upperBox);
    const _ZS_RECT l = g.lowerBox;
    shape.AddRect(MakeRect(g.lowerTextLeft - SIDE_REACH, l.top, (g.lowerTextLeft + g.lowerZoneLeft) / 2, l.bottom));
    return shape;
}

void WidenIntoFreeSpace(benchmark::State& state)
{
    ResizeAndUndo(state, bench::Timed::Command, IntoTheRightMargin);
}
BENCHMARK(WidenIntoFreeSpace)->Unit(benchmark::kMillisecond)->Iterations(200);

void UndoWiden(benchmark::State& state)
{
    ResizeAndUndo(state, bench::Timed::Undo, IntoTheRightMargin);
}
BENCHMARK(UndoWiden)->Unit(benchmark::kMillisecond)->Iterations(200);

void GrowDownTheMarginBelow(benchmark::State& state)
{
    ResizeAndUndo(state, bench::Timed::Command, DownTheMarginBelow);
}
BENCHMARK(GrowDownTheMarginBelow)->Unit(benchmark::kMillisecond)->Iterations(200);

void UndoGrowDownTheMarginBelow(benchmark::State& state)
{
    ResizeAndUndo(state, bench::Timed::Undo, DownTheMarginBelow);
}
BENCHMARK(UndoGrowDownTheMarginBelow)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
