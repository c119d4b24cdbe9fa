// The recognition layer's own time on a whole page, beside the engine's: the sample report's first page (black
// and white) and its fourth (colour, with a picture), at 300 dpi, recognised as the command recognises a page.
//
// The engine reads the page's ink once, before the timing; each iteration of LayerOwnTime then does everything
// else that recognising the page costs: the image turned into grey and thresholded, rules and leaders taken out
// of the ink, pictures completed, the words measured for weight, slant, pitch and face, bullets read, zones
// joined, fonts and tables made and the result written into a page of the store. The ink made ready in each
// iteration is the ink that the engine read, so what the rest works on is what recognition works on.
// EngineReading times the engine's reading of that ink alone, and ImageDecoding the image library's decoding of
// the page's pixels, which LayerOwnTime asks for on each iteration as recognition does on each call.
#include "Engine.h"
#include "Recognition.h"

#include "Torbell/TorbellImage.h"
#include "Zelto/ZeltoPage.h"
#include "Zelto/ZeltoPhysical.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* LANGUAGES = "eng";

std::string SamplePage(int64_t page)
{
    std::array<char, sizeof "page-00.png"> name{};
    std::snprintf(name.data(), name.size(), "page-%02d.png", static_cast<int>(page));
    return FORMATTER_SAMPLES "/report/" + std::string(name.data());
}

// The page image as the command opens it; closed with the benchmark.
class OpenImage
{
public:
    explicit OpenImage(const std::string& file) { m_failed = torbell::OpenPageImage(file, 0, 0, &m_image) != 0; }
    ~OpenImage()
    {
        if (!m_failed)
            torbell::ClosePageImage(m_image);
    }
    OpenImage(const OpenImage&) = delete;
    OpenImage& operator=(const OpenImage&) = delete;

    bool Failed() const { return m_failed; }
    HIMG Handle() const { return m_image; }

private:
    HIMG m_image = 0;
    bool m_failed = true;
};

// A page in memory with an empty physical page and one zone, as the module makes for a page it recognises whole.
class StorePage
{
public:
    StorePage()
        : m_header(L_NewZeltoPage("*RECOGNITIONBENCH.lff", L_ZP_CREATE)),
          m_physical(L_PGAddEmptyPhysicalPage(m_header)), m_zone(L_PPGAddPZone(m_physical))
    {
    }
    ~StorePage() { L_CloseZeltoPage(m_header); }
    StorePage(const StorePage&) = delete;
    StorePage& operator=(const StorePage&) = delete;

    _ZS_OBJID Physical() const { return m_physical; }
    _ZS_OBJID Zone() const { return m_zone; }

private:
    _ZS_OBJID m_header;
    _ZS_OBJID m_physical;
    _ZS_OBJID m_zone;
};

// The page read once: its bitmap, the whole page as one zone to be laid out, the ink made ready and what the
// engine found in it.
struct ReadPage
{
    std::string failure; // empty when every step succeeded
    quib::PageBitmap bitmap;
    quib::ZoneRequest request;
    quib::ZoneInk ink;
    std::vector<quib::RecZone> found;
};

ReadPage ReadOnce(tesseract::TessBaseAPI& engine, HIMG image)
{
    ReadPage page;
    if (quib::LoadTorbellBitmap(image, page.bitmap) != QUIB_OK)
    {
        page.failure = "the page image cannot be read";
        return page;
    }
    const quib::PageBitmap& bitmap = page.bitmap;
    page.request.type = L_ZT_AUTO;
    page.request.rects = {{0, 0, bitmap.Twips(bitmap.width), bitmap.Twips(bitmap.height)}};
    page.ink = quib::PrepareZone(bitmap, page.request);
    if (quib::ReadRegion(engine, page.ink.rules.ink.get(), bitmap.dpi, page.ink.region, page.ink.layout, nullptr,
                         page.found) != QUIB_OK)
        page.failure = "the engine failed on the page";
    return page;
}

// The sample page of the benchmark's argument, opened and read once by the calling thread's engine.
struct Bench
{
    explicit Bench(const benchmark::State& state) : image(SamplePage(state.range(0)))
    {
        QuibResult started = QUIB_OK;
        engine = image.Failed() ? nullptr : quib::ThreadEngine(LANGUAGES, &started);
        if (image.Failed())
            page.failure = "the sample page is missing";
        else if (engine == nullptr)
            page.failure = "the engine's language data is missing";
        else
            page = ReadOnce(*engine, image.Handle());
    }

    OpenImage image;
    tesseract::TessBaseAPI* engine = nullptr;
    ReadPage page;
};

void LayerOwnTime(benchmark::State& state)
{
    const Bench bench(state);
    if (!bench.page.failure.empty())
    {
        state.SkipWithError(bench.page.failure.c_str());
        return;
    }
    const ReadPage& page = bench.page;
    for (auto _ : state)
    {
        quib::PageBitmap bitmap;
        if (quib::LoadTorbellBitmap(bench.image.Handle(), bitmap) != QUIB_OK)
        {
            state.SkipWithError("the page image cannot be read");
            break;
        }
        quib::ZoneInk ink = quib::PrepareZone(bitmap, page.request);
        quib::PageResult result;
        quib::CompleteZone(*bench.engine, bitmap, page.request, ink, page.found, result);
        state.PauseTiming();
        std::optional<StorePage> store(std::in_place);
        state.ResumeTiming();
        const QuibResult written =
            quib::WritePage(store->Physical(), store->Zone(), std::move(result), QUIB_FORMATTER_FLAGS);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
        if (written != QUIB_OK)
        {
            state.SkipWithError("the page was not written");
            break;
        }
    }
}

void EngineReading(benchmark::State& state)
{
    const Bench bench(state);
    if (!bench.page.failure.empty())
    {
        state.SkipWithError(bench.page.failure.c_str());
        return;
    }
    const ReadPage& page = bench.page;
    for (auto _ : state)
    {
        std::vector<quib::RecZone> found;
        if (quib::ReadRegion(*bench.engine, page.ink.rules.ink.get(), page.bitmap.dpi, page.ink.region, page.ink.layout,
                             nullptr, found) != QUIB_OK)
        {
            state.SkipWithError("the engine failed on the page");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
}

void ImageDecoding(benchmark::State& state)
{
    const OpenImage image(SamplePage(state.range(0)));
    if (image.Failed())
    {
        state.SkipWithError("the sample page is missing");
        return;
    }
    for (auto _ : state)
    {
        IMG_AREA area{};
        unsigned char* pixels = nullptr;
        if (RecGetImgArea(image.Handle(), 0, 0, &area, &pixels) != 0 || pixels == nullptr)
        {
            state.SkipWithError("the page image cannot be decoded");
            break;
        }
        RecFreeImgArea(pixels);
    }
}

} // namespace

BENCHMARK(LayerOwnTime)->ArgName("page")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineReading)->ArgName("page")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageDecoding)->ArgName("page")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
