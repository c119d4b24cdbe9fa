// The cost of one zone command and of its undo on a formatted page of about 3,000 letters, through the formatter
// manager as an editor sends them: a band of lines cut out of the middle of a text zone, whose two pieces become
// zones and areas of their own with the letters they cover, and the same zone reshaped to its upper half. Both
// keep letters the page holds, so no recognition takes part. Building and formatting the page is not timed; each
// iteration times either the command or its undo.
#include "Benchmarks/Support/EditedPage.h"
#include "Tests/Support/LoadedPage.h"
#include "Vima/Physical/VimaPZone.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

constexpr int LINES = 44;             // lines of the one text block
constexpr int WIDTH = 66;             // letters of its line
constexpr int32_t BAND_OVERHANG = 50; // how far the cut band reaches past the zone's sides, twips
constexpr int32_t BAND_LINES = 4;     // lines the band cuts out of the middle of the zone

constexpr _ZS_OBJID STORAGE{0x72u, 0, 1};

std::string Drawing()
{
    static const std::vector<std::string> WORDS = {"the", "editor", "cuts",  "a",    "band", "out",   "of",
                                                   "the", "zone",   "and",   "each", "part", "keeps", "its",
                                                   "own", "words",  "while", "undo", "puts", "it",    "back"};
    std::string drawing = "\n";
    size_t next = 0;
    for (int row = 0; row < LINES; ++row)
        drawing += "    " + bench::WordsLine(WORDS, next, WIDTH) + '\n';
    return drawing;
}

// The one text zone the page formats into, and the page's letters.
struct Zone
{
    _ZS_OBJID page{};
    _ZS_OBJID id{};
    _ZS_RECT box{};
    int32_t letters = 0;
};

Zone FindZone(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    Zone zone{page};
    zone.letters = loaded.Page().m_letterArray.NumberOfLetters();
    if (const VimaPtr found = loaded.Page().FindChildByType(VN_PZONE))
    {
        zone.id = found->m_ownID;
        zone.box = found->m_shape.GetBoundingRect();
    }
    return zone;
}

// Lines out of the middle of the zone.
ZFMMessage CutBand(const Zone& zone)
{
    const _ZS_RECT z = zone.box;
    const int32_t middle = (z.top + z.bottom) / 2;
    ZFMMessage message = bench::Command(MI_SubRect, zone.page);
    const int32_t half = BAND_LINES / 2 * sketch::LINE_HEIGHT;
    message.AddAttr(0, std::make_unique<ZFMRectMsgAttr>(
                           MakeRect(z.left - BAND_OVERHANG, middle - half, z.right + BAND_OVERHANG, middle + half)));
    return message;
}

ZFMMessage UpperHalf(const Zone& zone)
{
    const _ZS_RECT z = zone.box;
    ZFMMessage message = bench::Command(MI_ChangeZoneShape, zone.id);
    message.AddAttr(0, std::make_unique<ZFMShapeMsgAttr>(
                           VimaShape(MakeRect(z.left, z.top, z.right, (z.top + z.bottom) / 2)).AsStoreShape()));
    return message;
}

void CommandAndUndo(benchmark::State& state, bench::Timed timed, ZFMMessage (*make)(const Zone&))
{
    bench::EditedPage page(Drawing(), STORAGE);
    const Zone zone = page.Ready() ? FindZone(page.Page()) : Zone{};
    if (IsNullId(zone.id))
    {
        state.SkipWithError("the page did not format into one text zone");
        return;
    }
    bench::CommandAndUndo(state, page, make(zone), timed);
    state.counters["letters"] = static_cast<double>(zone.letters);
}

void CutABandOutOfAZone(benchmark::State& state)
{
    CommandAndUndo(state, bench::Timed::Command, CutBand);
}
BENCHMARK(CutABandOutOfAZone)->Unit(benchmark::kMillisecond)->Iterations(100);

void UndoCutABand(benchmark::State& state)
{
    CommandAndUndo(state, bench::Timed::Undo, CutBand);
}
BENCHMARK(UndoCutABand)->Unit(benchmark::kMillisecond)->Iterations(100);

void ReshapeAZone(benchmark::State& state)
{
    CommandAndUndo(state, bench::Timed::Command, UpperHalf);
}
BENCHMARK(ReshapeAZone)->Unit(benchmark::kMillisecond)->Iterations(100);

void UndoReshapeAZone(benchmark::State& state)
{
    CommandAndUndo(state, bench::Timed::Undo, UpperHalf);
}
BENCHMARK(UndoReshapeAZone)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
