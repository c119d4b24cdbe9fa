// The cost of formatting a whole page: the source page loaded from the store, formatted, and saved under a fresh
// page header. An ordinary page of two columns, and pages ten times its letters, as one long page of two columns
// and as a newspaper page of many narrow columns. Building the source and closing the pages are not timed.
#include "Formatter/Formatter.h"
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PageSketch.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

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
