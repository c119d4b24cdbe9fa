// The cost of formatting a whole page: the source page loaded from the store, formatted, and saved under a fresh
// page header. An ordinary page of two columns, and pages ten times its letters, as one long page of two columns
// and as a newspaper page of many narrow columns. Building the source and closing the pages are not timed.
#include "Formatter/Formatter.h"
#include "Formatter/PageFormatter/LogicalPageBuilder.h"
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace
{

constexpr int LINES_PER_PARAGRAPH = 8; // a blank line of the drawing follows each paragraph

// Columns of paragraphs side by side: every column rows lines high and width letters wide, ragged on the right,
// with words of varying length so that lines end in different places.
std::string ColumnsDrawing(int columns, int rows, int width)
{
    static const std::vector<std::string> WORDS = {"the",   "page",  "of",     "letters", "formats", "into",
                                                   "lines", "and",   "blocks", "a",       "column",  "runs",
                                                   "on",    "while", "text",   "reads",   "down",    "across"};
    std::string drawing = "\n";
    size_t next = 0;
    for (int row = 0; row < rows; ++row)
    {
        const bool blank = row % (LINES_PER_PARAGRAPH + 1) == LINES_PER_PARAGRAPH;
        std::string line;
        for (int column = 0; column < columns; ++column)
        {
            std::string text;
            // The last line of a paragraph is short; the others fill most of the column.
            const bool last = row % (LINES_PER_PARAGRAPH + 1) == LINES_PER_PARAGRAPH - 1;
            const int length = last ? width / 2 : width - 1 - static_cast<int>(next % 3);
            while (!blank)
            {
                const std::string& word = WORDS[next++ % WORDS.size()];
                const std::string add = (text.empty() ? "" : " ") + word;
                if (static_cast<int>(text.size() + add.size()) > length)
                    break;
                text += add;
            }
            text.resize(static_cast<size_t>(width + 3), ' '); // three spaces keep the columns apart
            line += text;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        drawing += line + '\n';
    }
    return drawing;
}

int32_t LetterCount(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    return loaded.Page().m_letterArray.NumberOfLetters();
}

void FormatPage(benchmark::State& state, const std::string& drawing)
{
    const StoreErrorCount log; // a benchmark of a page that fails is no measure
    const _ZS_OBJID source = PageFromSketch(drawing);
    const int32_t letters = LetterCount(source);
    for (auto _ : state)
    {
        state.PauseTiming();
        const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
        state.ResumeTiming();
        const PFORMAT_ERROR result = DoPageFormat(source, target, nullptr);
        state.PauseTiming();
        L_CloseZeltoPage(target);
        if (result != PFORMAT_OK || log.Errors() != 0)
        {
            state.SkipWithError("the page did not format cleanly");
            break;
        }
        state.ResumeTiming();
    }
    L_CloseZeltoPage(source);
    state.counters["letters"] = static_cast<double>(letters);
    state.SetItemsProcessed(state.iterations() * letters);
}

constexpr int COLUMN_WIDTH = 40;        // letters of a column of the ordinary page
constexpr int NARROW_COLUMN_WIDTH = 30; // letters of a newspaper's column

// About 3,000 letters: two columns of 48 lines.
void TwoColumnPage(benchmark::State& state)
{
    FormatPage(state, ColumnsDrawing(2, 48, COLUMN_WIDTH));
}
BENCHMARK(TwoColumnPage)->Unit(benchmark::kMillisecond);

// Ten times the letters down the page: two columns of 480 lines.
void LongTwoColumnPage(benchmark::State& state)
{
    FormatPage(state, ColumnsDrawing(2, 480, COLUMN_WIDTH));
}
BENCHMARK(LongTwoColumnPage)->Unit(benchmark::kMillisecond);

// Ten times the letters across the page: twelve narrower columns of 116 lines.
void NewspaperPage(benchmark::State& state)
{
    FormatPage(state, ColumnsDrawing(12, 116, NARROW_COLUMN_WIDTH));
}
BENCHMARK(NewspaperPage)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{
// Nesting the framed objects of a page of boxed notes: rows of small frames, a frame round each row of a hundred
// notes and one round them all, listed from the smallest up as the builder lists them. Making the framed objects
// is not timed.
void NestManyFramedObjects(benchmark::State& state)
{
    constexpr int32_t PER_ROW = 100;
    const auto count = static_cast<int32_t>(state.range(0));
    const int32_t rows = std::max(count / (PER_ROW + 1), 1);
    const auto framed = [](int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        const VimaPtr node(new VimaLFramed(nullptr));
        node->m_shape.SetRect(left, top, right, bottom);
        return node;
    };
    for (auto _ : state)
    {
        state.PauseTiming();
        std::list<VimaPtr> nodes;
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < PER_ROW; ++c)
                nodes.push_back(framed(10 + 50 * c, 10 + 100 * r, 50 + 50 * c, 90 + 100 * r));
        for (int32_t r = 0; r < rows; ++r)
            nodes.push_back(framed(5, 5 + 100 * r, 5 + 50 * PER_ROW, 95 + 100 * r));
        const VimaPtr page = framed(0, 0, 20 + 50 * PER_ROW, 100 * rows);
        nodes.push_back(page);
        state.ResumeTiming();
        NestFramedObjects(nodes);
        state.PauseTiming();
        page->ReleaseTree();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
} // namespace
BENCHMARK(NestManyFramedObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
