/*
 * Runs the engine over one rectangle of the ink and turns its result into zones of lines, words
 * and letters. ReadRegion sets the engine up, recognizes, and lets CollectZones walk the result
 * symbol by symbol before the engine is cleared. Each symbol's text passes through Utf16. Progress
 * reaches the caller through thread-local state that is set only while recognition runs, so the
 * order of steps in ReadRegion matters.
 */
#include "Reader.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <cmath>

namespace quib
{
namespace
{

// The callback of the running recognition on this thread: the engine's monitor carries no context of ours.
thread_local QuibProgressCallback t_progress = nullptr;
thread_local int t_lastProgress = -1;

bool ReportProgress(tesseract::ETEXT_DESC* monitor, int, int, int, int)
{
    // The engine may call with the same value again; only a change is passed on.
    if (t_progress != nullptr && monitor->progress != t_lastProgress)
    {
        t_lastProgress = monitor->progress;
        QuibProgress record;
        record.value = monitor->progress;
        t_progress(&record);
    }
    return true;
}

bool IsGraphic(tesseract::PolyBlockType type)
{
    return type == tesseract::PT_FLOWING_IMAGE || type == tesseract::PT_HEADING_IMAGE ||
           type == tesseract::PT_PULLOUT_IMAGE;
}

bool IsRule(tesseract::PolyBlockType type)
{
    return type == tesseract::PT_HORZ_LINE || type == tesseract::PT_VERT_LINE || type == tesseract::PT_NOISE;
}

PixelBox BoxAt(const tesseract::PageIterator& it, tesseract::PageIteratorLevel level)
{
    PixelBox box;
    // A failed query gives an empty box, not whatever the call left in the four edges.
    if (!it.BoundingBox(level, &box.left, &box.top, &box.right, &box.bottom))
        return {};
    return box;
}

RecLine StartLine(const tesseract::ResultIterator& it)
{
    RecLine line;
    line.box = BoxAt(it, tesseract::RIL_TEXTLINE);
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // The baseline is kept as a slope and its height at the middle of the line's box: from (100,
    // 200) to (300, 204) the slope is 0.02, and a centre at x = 250 gives 200 + 3 = 203. Equal x
    // values would divide by zero, so such a line rests on its box's bottom.
    if (it.Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2) && x2 != x1)
    {
        line.baselineSlope = static_cast<double>(y2 - y1) / (x2 - x1);
        line.baseline = y1 + static_cast<int>(std::lround((line.box.CentreX() - x1) * line.baselineSlope));
    }
    else
        line.baseline = line.box.bottom;
    return line;
}

// The text of the engine's result, block by block, with the engine's confidence in each word; blocks that hold
// no symbol but are pictures become graphic zones.
void CollectZones(tesseract::ResultIterator& it, std::vector<RecZone>& zones)
{
    using tesseract::RIL_BLOCK;
    using tesseract::RIL_SYMBOL;
    using tesseract::RIL_TEXTLINE;
    using tesseract::RIL_WORD;
    it.Begin();
    bool inRule = false;
    do
    {
        if (it.IsAtBeginningOf(RIL_BLOCK))
        {
            const tesseract::PolyBlockType type = it.BlockType();
            inRule = IsRule(type);
            // The zone is added before the symbol test below, since a picture block has no symbol
            // to bring it in later.
            if (!inRule)
                zones.push_back({IsGraphic(type) ? ZoneKind::Graphic : ZoneKind::Text, BoxAt(it, RIL_BLOCK), {}, {}});
        }
        // In this loop continue still runs it.Next, so skipped blocks are walked past; inRule
        // holds until the next block begins.
        if (inRule || zones.empty() || zones.back().kind == ZoneKind::Graphic || it.Empty(RIL_SYMBOL))
            continue;
        RecZone& zone = zones.back();
        if (it.IsAtBeginningOf(RIL_TEXTLINE) || zone.lines.empty())
            zone.lines.push_back(StartLine(it));
        RecLine& line = zone.lines.back();
        if (it.IsAtBeginningOf(RIL_WORD) || line.words.empty())
        {
            line.words.push_back({{}, BoxAt(it, RIL_WORD), {}});
            line.words.back().confidence = it.Confidence(RIL_WORD);
            line.words.back().inDictionary = it.WordIsFromDictionary();
        }
        // The engine hands over an array that the caller must delete.
        const std::unique_ptr<char[]> text(it.GetUTF8Text(RIL_SYMBOL));
        std::u16string code = Utf16(text.get());
        if (!code.empty())
            line.words.back().letters.push_back({std::move(code), BoxAt(it, RIL_SYMBOL)});
    } while (it.Next(RIL_SYMBOL));
}

} // namespace

std::u16string Utf16(const char* text)
{
    std::u16string out;
    if (text == nullptr)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s != 0)
    {
        // Stays U+FFFD for a byte that cannot start a sequence.
        char32_t c = 0xFFFD;
        int extra = 0;
        if (*s < 0x80)
            c = *s;
        else if ((*s & 0xE0) == 0xC0)
            c = *s & 0x1F, extra = 1;
        else if ((*s & 0xF0) == 0xE0)
            c = *s & 0x0F, extra = 2;
        else if ((*s & 0xF8) == 0xF0)
            c = *s & 0x07, extra = 3;
        ++s;
        for (int i = 0; i < extra; ++i, ++s)
        {
            // The closing zero fails this test too, so a sequence cut short never reads past the
            // end. The offending byte is not consumed: E2 41 gives U+FFFD and then A.
            if ((*s & 0xC0) != 0x80)
            {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (*s & 0x3F);
        }
        if (c == '\n' || c == '\r' || c == ' ')
            continue;
        if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            c = 0xFFFD;
        if (c >= 0x10000)
        {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits give D83D, the lower ten DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

QuibResult ReadRegion(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, const PixelBox& region, Layout layout,
                      QuibProgressCallback progress, std::vector<RecZone>& zones)
{
    engine.SetPageSegMode(layout == Layout::FindZones   ? tesseract::PSM_AUTO
                          : layout == Layout::OneLetter ? tesseract::PSM_SINGLE_CHAR
                                                        : tesseract::PSM_SINGLE_BLOCK);
    engine.SetImage(ink);
    // Resolution and rectangle belong to the image just set, so they must follow SetImage.
    engine.SetSourceResolution(dpi);
    engine.SetRectangle(region.left, region.top, region.Width(), region.Height());
    tesseract::ETEXT_DESC monitor;
    monitor.progress_callback2 = &ReportProgress;
    t_progress = progress;
    // Below any real percentage, so that a first report of 0 gets through.
    t_lastProgress = -1;
    const int failed = engine.Recognize(&monitor);
    // Cleared before the result is tested, so a failure leaves no callback behind either.
    t_progress = nullptr;
    if (failed != 0)
    {
        engine.Clear();
        return QUIB_ENGINE_ERROR;
    }
    // The iterator reads the engine's own results and must be gone before Clear frees them. Zones
    // are appended to those already in the list.
    if (const std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator()); it)
        CollectZones(*it, zones);
    engine.Clear();
    return QUIB_OK;
}

} // namespace quib
