// The scripted recognition module: writes each answer of the script into the page it is given, as the real
// module writes what it read on the image.
#include "Tests/Formatter/RTPageFormatter/ScriptedRecogniser/ScriptedRecogniser.h"

#include "Quib/Quib.h"
#include "Zelto/Zelto.h"

#include <algorithm>

namespace
{

// The script is borrowed: NextAnswer reads its answers and appends to its calls, so the object
// must outlive each use of the module until another script or null is set.
scripted::Script* g_script = nullptr;

constexpr uint16_t MAKEUP_LINE_END = 0x1; // the line-end bit of the letter's flag word, in its high half
constexpr int16_t BASELINE = 160;         // twips below a letter's top

// Copied out before anything is written, because KumbarRecognize2 replaces the zone's shape yet
// still needs the old box, rectangles and contents for the answer's zones.
struct GivenZone
{
    _ZS_OBJID page{};
    _ZS_OBJID zone{};
    int32_t type = -1;
    int32_t contents = -1;
    _ZS_RECT box{};
    std::vector<_ZS_RECT> rects;
    _ZS_RANGE range{};
};

// Only the first zone of the page is read. The chain stops at the first failing call or null id,
// leaving the later fields at their defaults. The closing comma expression just copies the shape
// and yields true.
bool ReadGivenZone(_ZS_OBJID header, GivenZone& out)
{
    L_OBJTYPE type = L_OT_NONE;
    _ZS_SHAPE shape{};
    return L_PGGetPhysicalPage(header, &out.page) == ZE_OK && !IsNullId(out.page) &&
           L_PPGInitPZoneIterator(out.page, nullptr, L_FALSE) == ZE_OK &&
           L_PPGNextPZoneId(out.page, &out.zone, &type) == ZE_OK && !IsNullId(out.zone) &&
           L_PZGetType(out.zone, &out.type) == ZE_OK && L_PZGetContents(out.zone, &out.contents) == ZE_OK &&
           L_PZGetShape(out.zone, &shape) == ZE_OK && L_PZGetRange(out.zone, &out.range) == ZE_OK &&
           ((out.box = shape.boundingBox), (out.rects.assign(shape.rects, shape.rects + shape.numberOfRects)), true);
}

// Both entry points draw on one sequence. Without a script or answers the result is null and the
// call is not recorded.
const scripted::Answer* NextAnswer(const scripted::Call& call)
{
    if (g_script == nullptr || g_script->answers.empty())
        return nullptr;
    // The number of calls already recorded is the position, so it is taken before the push below.
    // With two answers, successive calls get indexes 0, 1, 1: the last answer repeats.
    const size_t index = std::min(g_script->calls.size(), g_script->answers.size() - 1);
    g_script->calls.push_back(call);
    return &g_script->answers[index];
}

_ZS_LETTER Letter(char code, int32_t left, int32_t top, uint32_t font)
{
    _ZS_LETTER letter;
    letter.code = static_cast<uint8_t>(code);
    // A blank keeps the default box, but still gets its font.
    if (code != ' ')
    {
        letter.left = left;
        letter.top = top;
        // The box ends 10 short of the next letter's left edge, which leaves a gap between
        // neighbours.
        letter.right = left + scripted::LETTER_WIDTH - 10;
        letter.bottom = top + scripted::LETTER_HEIGHT;
        letter.baseline = BASELINE;
    }
    letter.font = font;
    return letter;
}

// The letter must fit whole into one rectangle, edges included; one that straddles two adjoining
// rectangles counts as outside.
bool Inside(const _ZS_RECT& letter, const std::vector<_ZS_RECT>& shape)
{
    return std::any_of(shape.begin(), shape.end(),
                       [&](const _ZS_RECT& r) {
                           return letter.left >= r.left && letter.right <= r.right && letter.top >= r.top &&
                                  letter.bottom <= r.bottom;
                       });
}

// The zone's lines, from the top left of its box; every line ends in a blank without box carrying the line-end
// bit. As on a scan, only what lies inside the zone's shape is read: a letter that would lie outside it is left
// out, and so is a line past the box's bottom.
void AppendLines(const scripted::Zone& zone, const std::vector<_ZS_RECT>& shape, uint32_t font,
                 std::vector<_ZS_LETTER>& out)
{
    int32_t top = zone.box.top + 20;
    for (const std::string& line : zone.lines)
    {
        if (top + scripted::LETTER_HEIGHT > zone.box.bottom)
            break;
        int32_t left = zone.box.left + 20;
        for (const char c : line)
        {
            const _ZS_LETTER letter = Letter(c, left, top, font);
            // Blanks have no box to test, so they are kept wherever they fall.
            if (c == ' ' || Inside({letter.left, letter.top, letter.right, letter.bottom}, shape))
                out.push_back(letter);
            // Advances for a left-out letter too, so the remaining letters keep their places.
            left += scripted::LETTER_WIDTH;
        }
        // Added even when no letter of the line was kept, so a line that fits the box's height
        // yields at least this one entry.
        _ZS_LETTER end;
        end.code = ' ';
        end.makeUp = MAKEUP_LINE_END;
        out.push_back(end);
        top += scripted::LINE_PITCH;
    }
}

// Rows and columns must be positive, since both are divisors and widths[0] and heights[0] are
// read; the callers check this.
void WriteGrid(_ZS_OBJID zone, const _ZS_RECT& box, int32_t rows, int32_t cols)
{
    const _ZS_OBJID table = L_PZAddPTable(zone);
    _ZS_RECT tableBox = box;
    L_PTSetShape(table, {tableBox, 1, &tableBox});
    const std::vector<int32_t> heights(static_cast<size_t>(rows), (box.bottom - box.top) / rows);
    // Integer division drops the remainder: a box 1000 wide with 3 columns gets 333 each, so the
    // cells end at 999 while the table's own shape keeps the full box.
    const std::vector<int32_t> widths(static_cast<size_t>(cols), (box.right - box.left) / cols);
    L_PTSetRows(table, rows, heights.data());
    L_PTSetCols(table, cols, widths.data());
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
        {
            _ZS_OBJID cell{};
            L_PTGetPCellInGrid(table, r, c, &cell);
            _ZS_RECT cellBox{box.left + c * widths[0], box.top + r * heights[0], box.left + (c + 1) * widths[0],
                             box.top + (r + 1) * heights[0]};
            L_PCSetShape(cell, {cellBox, 1, &cellBox});
        }
    L_PTClosePTable(table);
}

uint32_t WriteFont(_ZS_OBJID page)
{
    const _ZS_OBJID font = L_PPGAddPFont(page);
    _ZS_PFONT record;
    record.highLetterNumber = 10;
    record.highLetterSize = 140;
    record.lowLetterNumber = 10;
    record.lowLetterSize = 100;
    L_PFSetPFont(font, record);
    L_PFClosePFont(font);
    return font.localId;
}

} // namespace

// C linkage keeps the exported name unmangled. Setting a script does not clear its calls, so one
// that already holds some continues from that position.
extern "C" __attribute__((visibility("default"))) void ScriptedRecogniserSetScript(scripted::Script* script)
{
    g_script = script;
}

QUIB_API int32_t KumbarRecognize2(HIMG, int32_t, HIMG, _ZS_OBJID* pageHeader, int32_t, int32_t, uint32_t flags,
                                  QuibProgressCallback progress)
{
    GivenZone given;
    if (pageHeader == nullptr || !ReadGivenZone(*pageHeader, given))
        return QUIB_BAD_PAGE;
    const scripted::Answer* answer = NextAnswer({"KumbarRecognize2", flags, given.type, given.contents, given.box, 0});
    if (answer == nullptr)
        return QUIB_ENGINE_ERROR;
    // Progress is reported before the result is looked at, so a failing answer can report some as
    // well. Each record lives only for its callback.
    for (const int32_t value : answer->progress)
        if (progress != nullptr)
        {
            QuibProgress record;
            record.value = value;
            progress(&record);
        }
    // Leaves before the font, letters or zones are written.
    if (answer->result != QUIB_OK)
        return answer->result;

    const uint32_t font = answer->zones.empty() ? 0 : WriteFont(given.page);
    std::vector<_ZS_LETTER> letters;
    std::vector<_ZS_RANGE> ranges;
    // A copy, because boxes are filled in below and the same answer may serve a later call with
    // another zone.
    std::vector<scripted::Zone> zones = answer->zones;
    std::vector<std::vector<_ZS_RECT>> shapes;
    for (scripted::Zone& zone : zones)
    {
        // A scripted box without width stands for the given zone. Its letters are then filtered by
        // the given rectangles, though the zone is written back as a single box.
        const bool ofGiven = zone.box.right <= zone.box.left;
        if (ofGiven)
            zone.box = given.box;
        shapes.push_back(ofGiven && !given.rects.empty() ? given.rects : std::vector<_ZS_RECT>{zone.box});
    }
    for (size_t z = 0; z < zones.size(); ++z)
    {
        const auto low = static_cast<int32_t>(letters.size());
        AppendLines(zones[z], shapes[z], font, letters);
        // Ranges are half-open and adjoin: zones yielding 5 and 3 letters, line ends included, get
        // 0 to 5 and 5 to 8.
        ranges.push_back({low, static_cast<int32_t>(letters.size())});
    }
    L_PPGSetLetters(given.page, letters.data(), static_cast<int32_t>(letters.size()));
    _ZS_OBJID previous{};
    for (size_t z = 0; z < zones.size(); ++z)
    {
        const scripted::Zone& zone = zones[z];
        // The first scripted zone reuses the given one; each later one is inserted after its
        // predecessor, which keeps the script's order.
        _ZS_OBJID id = given.zone;
        if (!IsNullId(previous))
        {
            id = L_PPGInsertPZone(given.page, previous);
            L_PZSetOrigin(id, L_ZO_USER);
            L_PZSetContents(id, given.contents);
        }
        _ZS_RECT box = zone.box;
        L_PZSetType(id, zone.type);
        L_PZSetShape(id, {box, 1, &box});
        L_PZSetRange(id, ranges[z]);
        if (zone.type == L_ZT_TABLE && zone.rows > 0 && zone.cols > 0)
            WriteGrid(id, box, zone.rows, zone.cols);
        L_PZClosePZone(id);
        previous = id;
    }
    // Still null only when the answer has no zones: nothing was read, so the given zone goes.
    if (IsNullId(previous))
        L_PZDeletePZone(given.zone);
    return QUIB_OK;
}

QUIB_API int32_t ParseTable(HIMG, HIMG, _ZS_OBJID pageHeader, int32_t, int32_t)
{
    GivenZone given;
    if (!ReadGivenZone(pageHeader, given))
        return QUIB_BAD_PAGE;
    const scripted::Answer* answer =
        NextAnswer({"ParseTable", 0, given.type, given.contents, given.box, given.range.high - given.range.low});
    if (answer == nullptr)
        return QUIB_ENGINE_ERROR;
    // A grid is written only for a successful answer with both counts positive; the zone is closed
    // either way.
    if (answer->result == QUIB_OK && answer->rows > 0 && answer->cols > 0)
        WriteGrid(given.zone, given.box, answer->rows, answer->cols);
    L_PZClosePZone(given.zone);
    return answer->result;
}
