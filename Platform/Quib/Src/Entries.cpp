// The module's entries: arguments checked, the page's zone read, recognition run on the calling thread's
// engine, the result written. Nothing thrown leaves here.
#include "Engine.h"
#include "Recognition.h"

#include "Zelto/ZeltoPage.h"

#include <new>

using namespace quib;

namespace
{

constexpr int32_t PROGRESS_DONE = 100; // percent

// The default languages as last handed out: the pointer a caller gets stays good until its thread asks again.
thread_local std::string t_defaultLanguages;

// The two ids say where results are written and the request is what recognition reads. ReadZone
// fills every field from the store; RecognizeHostPage sets the ids and the request itself and
// leaves the range at zero, which works because only ParseStoreTable uses the range.
struct ZoneOnPage
{
    _ZS_OBJID physicalPage{};
    _ZS_OBJID zone{};
    ZoneRequest request;
    _ZS_RANGE range{};
};

// The page's physical page and its first zone with its type, shape and range.
QuibResult ReadZone(_ZS_OBJID pageHeader, ZoneOnPage& out)
{
    if (L_PGGetPhysicalPage(pageHeader, &out.physicalPage) != ZE_OK || IsNullId(out.physicalPage))
        return QUIB_BAD_PAGE;
    L_OBJTYPE type = L_OT_NONE;
    if (L_PPGInitPZoneIterator(out.physicalPage, nullptr, L_FALSE) != ZE_OK ||
        L_PPGNextPZoneId(out.physicalPage, &out.zone, &type) != ZE_OK || IsNullId(out.zone))
        return QUIB_BAD_PAGE;
    _ZS_SHAPE shape{};
    if (L_PZGetType(out.zone, &out.request.type) != ZE_OK || L_PZGetShape(out.zone, &shape) != ZE_OK ||
        L_PZGetRange(out.zone, &out.range) != ZE_OK)
        return QUIB_BAD_PAGE;
    // The rectangles are copied, so the request holds no pointer into the shape. A null array is
    // skipped whatever its count says.
    for (int32_t i = 0; shape.rects != nullptr && i < shape.numberOfRects; ++i)
        out.request.rects.push_back(shape.rects[i]);
    // A shape without rectangles of its own counts as its bounding box, so the request has at
    // least one rectangle.
    if (out.request.rects.empty())
        out.request.rects.push_back(shape.boundingBox);
    return QUIB_OK;
}

void Report(QuibProgressCallback progress, int32_t value)
{
    if (progress == nullptr)
        return;
    QuibProgress record;
    record.value = value;
    progress(&record);
}

// The engine is fetched before the first report, so a missing language returns without any call to
// the progress callback from here. A failed recognition returns before the final report and writes
// nothing, whereas a failed write is still reported as done and shows only in the result.
QuibResult Recognize(const PageBitmap& bitmap, const std::string& languages, const ZoneOnPage& zone, uint32_t flags,
                     QuibProgressCallback progress)
{
    QuibResult started = QUIB_OK;
    tesseract::TessBaseAPI* engine = ThreadEngine(languages, &started);
    if (engine == nullptr)
        return started;
    Report(progress, 0);
    PageResult result;
    if (const QuibResult read = RecognizeZone(*engine, bitmap, zone.request, progress, result); read != QUIB_OK)
        return read;
    const QuibResult written = WritePage(zone.physicalPage, zone.zone, std::move(result), flags);
    Report(progress, PROGRESS_DONE);
    return written;
}

int32_t RecognizeStorePage(HIMG ocrImage, HIMG image, _ZS_OBJID pageHeader, uint32_t flags,
                           QuibProgressCallback progress)
{
    ZoneOnPage zone;
    if (const QuibResult read = ReadZone(pageHeader, zone); read != QUIB_OK)
        return read;
    PageBitmap bitmap;
    // The second image is preferred; the first one serves only when the second is zero.
    if (const QuibResult loaded = LoadPageBitmap(image != 0 ? image : ocrImage, bitmap); loaded != QUIB_OK)
        return loaded;
    return Recognize(bitmap, DefaultLanguages(), zone, flags, progress);
}

// No engine runs here: the letters already stored for the zone are regrouped into table cells and
// put back in their old place among the page's letters.
int32_t ParseStoreTable(HIMG ocrImage, HIMG image, _ZS_OBJID pageHeader)
{
    ZoneOnPage zone;
    if (const QuibResult read = ReadZone(pageHeader, zone); read != QUIB_OK)
        return read;
    _ZS_LETTER* stored = nullptr;
    int32_t count = 0;
    if (L_PPGGetLetters(zone.physicalPage, &stored, &count) != ZE_OK)
        return QUIB_BAD_PAGE;
    const std::vector<_ZS_LETTER> letters(stored, stored + count);
    // Both ends are brought into 0 to count, so that the pointer and iterator arithmetic below
    // stays inside the array: with 50 letters, a range of 40 to 60 becomes 40 to 50. An empty
    // range passes, a reversed one is refused.
    const _ZS_RANGE range{std::clamp(zone.range.low, 0, count), std::clamp(zone.range.high, 0, count)};
    if (range.high < range.low)
        return QUIB_BAD_PAGE;
    PageBitmap bitmap;
    if (const QuibResult loaded = LoadPageBitmap(image != 0 ? image : ocrImage, bitmap); loaded != QUIB_OK)
        return loaded;

    const std::vector<TextLine> lines = LinesOfLetters(letters.data() + range.low, range.high - range.low);
    _ZS_RECT box{};
    // The box grows to hold all the zone's rectangles. While it has no width it is replaced, not
    // joined, or the zero start would stretch it to the page's corner: (100, 200, 300, 400) and
    // (250, 380, 500, 600) give (100, 200, 500, 600).
    for (const _ZS_RECT& r : zone.request.rects)
        box = box.right <= box.left ? r
                                    : _ZS_RECT{std::min(box.left, r.left), std::min(box.top, r.top),
                                               std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
    // Where the bitmap shows no grid, the one from SingleCell takes its place, and the steps below
    // are the same for both.
    const TwipsGrid grid = FindTableGrid(bitmap, box).value_or(SingleCell(lines, box));
    // The letters before the range, the cells' letters and the letters after it are joined in that
    // order. The cells may hold another number of letters than the range did: with 100 letters, a
    // range of 10 to 40 and 35 cell letters, the page ends with 105 and the zone's range becomes
    // 10 to 45.
    std::vector<_ZS_LETTER> out(letters.begin(), letters.begin() + range.low);
    const std::vector<_ZS_LETTER> cells = LetterArray(SplitIntoCells(lines, grid), range.low, nullptr);
    out.insert(out.end(), cells.begin(), cells.end());
    out.insert(out.end(), letters.begin() + range.high, letters.end());
    if (L_PPGSetLetters(zone.physicalPage, out.data(), static_cast<int32_t>(out.size())) != ZE_OK ||
        L_PZSetType(zone.zone, L_ZT_TABLE) != ZE_OK ||
        L_PZSetRange(zone.zone, {range.low, range.low + static_cast<int32_t>(cells.size())}) != ZE_OK)
        return QUIB_STORE_ERROR;
    return WriteTable(zone.zone, grid);
}

int32_t RecognizeHostPage(HIMG image, _ZS_OBJID pageHeader, const char* languages, uint32_t flags,
                          QuibProgressCallback progress)
{
    // A null list means the default one; whichever it is goes through the same check.
    const std::string list = languages != nullptr ? languages : DefaultLanguages();
    if (!IsLanguageList(list.c_str()))
        return QUIB_BAD_ARGUMENT;
    PageBitmap bitmap;
    if (const QuibResult loaded = LoadTorbellBitmap(image, bitmap); loaded != QUIB_OK)
        return loaded;
    QuibResult started = QUIB_OK;
    // Started here only to learn whether the languages load, before anything in the store is
    // touched. Recognize then gets the same engine from the thread's table, without a second
    // start.
    if (ThreadEngine(list, &started) == nullptr)
        return started;
    ZoneOnPage zone;
    if (L_PGGetPhysicalPage(pageHeader, &zone.physicalPage) != ZE_OK)
        return QUIB_BAD_PAGE;
    if (IsNullId(zone.physicalPage))
        zone.physicalPage = L_PGAddEmptyPhysicalPage(pageHeader);
    // The page starts at zero, so its right and bottom also serve as the page size below.
    const _ZS_RECT page{0, 0, bitmap.Twips(bitmap.width), bitmap.Twips(bitmap.height)};
    zone.zone = L_PPGAddPZone(zone.physicalPage);
    _ZS_RECT shapeRect = page;
    if (IsNullId(zone.zone) || L_PPGSetPageSize(zone.physicalPage, {page.right, page.bottom}) != ZE_OK ||
        L_PZSetType(zone.zone, L_ZT_AUTO) != ZE_OK || L_PZSetOrigin(zone.zone, L_ZO_RECOGNITION) != ZE_OK ||
        L_PZSetContents(zone.zone, L_ZC_DEFAULT) != ZE_OK || L_PZSetShape(zone.zone, {page, 1, &shapeRect}) != ZE_OK)
        return QUIB_STORE_ERROR;
    // The request repeats what was just stored, so the zone need not be read back.
    zone.request.type = L_ZT_AUTO;
    zone.request.rects = {page};
    const QuibResult result = Recognize(bitmap, list, zone, flags, progress);
    L_PPGCloseLPhysicalPage(zone.physicalPage);
    return result;
}

// Errors that escape the engine or the allocator end as a code here.
template <typename Call>
int32_t Guarded(Call call)
{
    try
    {
        return call();
    }
    catch (const std::bad_alloc&)
    {
        // bad_alloc is itself a std::exception, so its handler must stand first, or lack of memory
        // would be reported as an engine error.
        return QUIB_NO_MEMORY;
    }
    catch (const std::exception&)
    {
        return QUIB_ENGINE_ERROR;
    }
}

} // namespace

int32_t KumbarRecognize2(HIMG ocrImage, int32_t reserved1, HIMG image, _ZS_OBJID* pageHeader, int32_t reserved2,
                         int32_t reserved3, uint32_t flags, QuibProgressCallback progress)
{
    if (pageHeader == nullptr || reserved1 != 0 || reserved2 != 0 || reserved3 != 0)
        return QUIB_BAD_ARGUMENT;
    return Guarded([&] { return RecognizeStorePage(ocrImage, image, *pageHeader, flags, progress); });
}

int32_t ParseTable(HIMG ocrImage, HIMG image, _ZS_OBJID pageHeader, int32_t reserved1, int32_t reserved2)
{
    if (reserved1 != 0 || reserved2 != 0)
        return QUIB_BAD_ARGUMENT;
    return Guarded([&] { return ParseStoreTable(ocrImage, image, pageHeader); });
}

int32_t QuibRecognizeImage(HIMG image, _ZS_OBJID pageHeader, const char* languages, uint32_t flags,
                           QuibProgressCallback progress)
{
    return Guarded([&] { return RecognizeHostPage(image, pageHeader, languages, flags, progress); });
}

int32_t QuibSetDefaultLanguages(const char* languages)
{
    // Only the form of the list is checked. One whose data is missing is accepted here and gives
    // QUIB_NO_LANGUAGE once an engine is asked for it.
    if (!IsLanguageList(languages))
        return QUIB_BAD_ARGUMENT;
    SetDefaultLanguages(languages);
    return QUIB_OK;
}

const char* QuibDefaultLanguages()
{
    t_defaultLanguages = DefaultLanguages();
    return t_defaultLanguages.c_str();
}

int32_t QuibCheckLanguages(const char* languages)
{
    if (!IsLanguageList(languages))
        return QUIB_BAD_ARGUMENT;
    return Guarded(
        [&]
        {
            QuibResult started = QUIB_OK;
            // The engine stays in the calling thread's table, so a later recognition there with
            // the same list starts at once. A failure is kept too: that thread does not look for
            // the data again.
            ThreadEngine(languages, &started);
            return started;
        });
}
