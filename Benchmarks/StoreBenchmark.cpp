// The store's searches that many objects share: a logical table's grid laid out and every cell of it found by
// position, and one page file named many times in a document. Each grows with the count, not with its square.
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int32_t GRID_COLUMNS = 100;
constexpr int32_t ROW_HEIGHT = 300;
constexpr int32_t COLUMN_WIDTH = 100;

// A table of `positions` single cells, GRID_COLUMNS a row: laid out, each cell found at its position, then the
// rows halved and restored.
void BM_LogicalTableGrid(benchmark::State& state)
{
    const auto positions = static_cast<int32_t>(state.range(0));
    const int32_t rows = positions / GRID_COLUMNS;
    const std::vector<int32_t> heights(size_t(rows), ROW_HEIGHT);
    const std::vector<int32_t> widths(size_t(GRID_COLUMNS), COLUMN_WIDTH);
    for (auto _ : state)
    {
        const _ZS_OBJID page = L_NewZeltoPage("*grid", L_ZP_CREATE);
        const _ZS_OBJID table = L_LAAddLTable(L_LPGAddLArea(L_PGAddLogicalPage(page)));
        L_LTSetCols(table, GRID_COLUMNS, widths.data());
        L_LTSetRows(table, rows, heights.data());
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < GRID_COLUMNS; ++c)
            {
                _ZS_OBJID cell{};
                L_LTGetLCell(table, r, c, &cell);
                benchmark::DoNotOptimize(cell);
            }
        L_LTSetRows(table, rows / 2, heights.data());
        L_LTSetRows(table, rows, heights.data());
        L_CloseZeltoPage(page);
    }
}
BENCHMARK(BM_LogicalTableGrid)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One page name added to a document `names` times: each adds a page of its own. The storage's opening and
// closing are not timed.
void BM_OneNameManyTimes(benchmark::State& state)
{
    const auto names = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        const _ZS_OBJID storage = L_NewZeltoStorage("names benchmark");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        state.ResumeTiming();
        for (int i = 0; i < names; ++i)
            if (IsNullId(L_DDAddPage(document, "*named")))
                state.SkipWithError("a page was refused");
        state.PauseTiming();
        L_CloseZeltoStorage(storage);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneNameManyTimes)->Arg(6000)->Arg(60000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
