// Writing a recognised page into the store. Letters go zone after zone, so that the zones stand in ascending
// letter order; graphic zones hold no letters and come last.
#include "PageResult.h"

#include "Quib/Quib.h"

#include <stdexcept>

namespace quib
{
namespace
{

// A refused store call: the place is the call's text.
struct StoreFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Every store call passes through here or CheckId, so the writers below can run as plain sequences
// of calls. The exception ends the whole write at the first refusal, and WritePage or WriteTable
// turns it into QUIB_STORE_ERROR.
void Check(_ZE_ERROR result, const char* call)
{
    if (result != ZE_OK)
        throw StoreFailure(call);
}

_ZS_OBJID CheckId(_ZS_OBJID id, const char* call)
{
    if (IsNullId(id))
        throw StoreFailure(call);
    return id;
}

// The call's own source text becomes the failure message. Commas inside a braced argument do no
// harm, because they stand within the call's parentheses and the macro still sees one argument.
#define QUIB_STORE(call) Check(call, #call)
#define QUIB_STORE_ID(call) CheckId(call, #call)

// The shape points at the caller's box and does not copy it for the list, so the box must outlive
// the store call. The non-const reference refuses temporaries and const boxes, which is why
// callers make a local copy first.
_ZS_SHAPE ShapeOf(_ZS_RECT& box)
{
    return {box, 1, &box};
}

// The keys keep the order of the fonts: keys[i] belongs to fonts[i], and NameFonts relies on that.
std::vector<uint32_t> WriteFonts(_ZS_OBJID page, const std::vector<_ZS_PFONT>& fonts)
{
    std::vector<uint32_t> keys;
    for (const _ZS_PFONT& record : fonts)
    {
        const _ZS_OBJID font = QUIB_STORE_ID(L_PPGAddPFont(page));
        QUIB_STORE(L_PFSetPFont(font, record));
        QUIB_STORE(L_PFClosePFont(font));
        keys.push_back(font.localId);
    }
    return keys;
}

// Letters count fonts from 1, so with keys {17, 23} font 2 becomes 23, while 0 or 3 becomes 0.
// With no keys every letter gets 0. Run it once only: a second pass would read the keys as
// indices.
void NameFonts(std::vector<TextLine>& lines, const std::vector<uint32_t>& keys)
{
    for (TextLine& line : lines)
        for (TextWord& word : line.words)
            for (_ZS_LETTER& letter : word.letters)
                letter.font = letter.font >= 1 && letter.font <= keys.size() ? keys[letter.font - 1] : 0;
}

void WriteWords(_ZS_OBJID page, const std::vector<WordRange>& words)
{
    for (WordRange w : words)
    {
        const _ZS_OBJID word = QUIB_STORE_ID(L_PPGAddPWordInfo(page));
        QUIB_STORE(L_PWISetShape(word, ShapeOf(w.box)));
        QUIB_STORE(L_PWISetRange(word, w.range));
        QUIB_STORE(L_PWIClosePWordInfo(word));
    }
}

void WriteRules(_ZS_OBJID page, const std::vector<OutRule>& rules)
{
    for (const OutRule& rule : rules)
    {
        const _ZS_OBJID line = QUIB_STORE_ID(L_PPGAddPRuleLine(page));
        QUIB_STORE(L_PRLSetOrigPosition(line, rule.start, rule.end));
        QUIB_STORE(L_PRLSetPosition(line, rule.start, rule.end));
        QUIB_STORE(L_PRLSetLineAttr(line, {L_LS_SOLID, rule.width, 0}));
        QUIB_STORE(L_PRLClosePRuleLine(line));
    }
}

void WriteFrames(_ZS_OBJID page, const std::vector<_ZS_RECT>& frames)
{
    for (_ZS_RECT box : frames)
    {
        const _ZS_OBJID frame = QUIB_STORE_ID(L_PPGAddPFrame(page));
        QUIB_STORE(L_PFRSetShape(frame, ShapeOf(box)));
        const _ZS_LINEATTR solid{L_LS_SOLID, 1, 0};
        QUIB_STORE(L_PFRSetBorder(frame, {solid, solid, solid, solid}));
        QUIB_STORE(L_PFRClosePFrame(frame));
    }
}

void WriteGrid(_ZS_OBJID zone, const TwipsGrid& grid)
{
    const _ZS_OBJID table = QUIB_STORE_ID(L_PZAddPTable(zone));
    _ZS_RECT box = grid.Box();
    QUIB_STORE(L_PTSetShape(table, ShapeOf(box)));
    // Rules are positions and the store takes sizes, so n + 1 positions give n sizes: rows {100,
    // 340, 600} give heights {240, 260}.
    std::vector<int32_t> heights;
    for (size_t i = 1; i < grid.rows.size(); ++i)
        heights.push_back(grid.rows[i] - grid.rows[i - 1]);
    std::vector<int32_t> widths;
    for (size_t i = 1; i < grid.cols.size(); ++i)
        widths.push_back(grid.cols[i] - grid.cols[i - 1]);
    QUIB_STORE(L_PTSetRows(table, static_cast<int32_t>(heights.size()), heights.data()));
    QUIB_STORE(L_PTSetCols(table, static_cast<int32_t>(widths.size()), widths.data()));
    const _ZS_LINEATTR solid{L_LS_SOLID, 1, 0};
    const _ZS_LINEATTR none{L_LS_NOLINE, 0, 0};
    const _ZS_LINEATTR down = grid.ruledDown ? solid : none;
    // The row and column ranges include their last index, hence the - 1. The first line follows
    // topRuled and the three `down` lines follow ruledDown; the other two are solid in every grid.
    QUIB_STORE(L_PTSetBorderStyle(table, {0, static_cast<int32_t>(heights.size()) - 1},
                                  {0, static_cast<int32_t>(widths.size()) - 1},
                                  {grid.topRuled ? solid : none, solid, down, down, solid, down}));
    for (const Grid::Span& span : grid.cells)
    {
        _ZS_OBJID cell{};
        // Span ends are inclusive, so equal ends mean a single cell, fetched by its place. Columns
        // 1 to 2 of one row are merged instead.
        if (span.rowHigh > span.rowLow || span.colHigh > span.colLow)
        {
            cell = QUIB_STORE_ID(L_PTMergeCells(table, span.rowLow, span.rowHigh, span.colLow, span.colHigh));
            QUIB_STORE(L_PCClosePCell(cell));
        }
        else
            QUIB_STORE(L_PTGetPCellInGrid(table, span.rowLow, span.colLow, &cell));
        _ZS_RECT cellBox = grid.CellBox(span);
        QUIB_STORE(L_PCSetShape(cell, ShapeOf(cellBox)));
    }
    QUIB_STORE(L_PTClosePTable(table));
}

void SetZone(_ZS_OBJID zone, const OutZone& out, _ZS_RANGE range)
{
    _ZS_RECT box = out.box;
    QUIB_STORE(L_PZSetType(zone, out.type));
    QUIB_STORE(L_PZSetShape(zone, ShapeOf(box)));
    QUIB_STORE(L_PZSetRange(zone, range));
    if (out.grid)
        WriteGrid(zone, *out.grid);
}

void Write(_ZS_OBJID page, _ZS_OBJID given, PageResult& result, uint32_t flags)
{
    std::vector<uint32_t> keys;
    if ((flags & QUIB_FONTS) != 0)
        keys = WriteFonts(page, result.fonts);
    int32_t origin = L_ZO_RECOGNITION;
    int32_t contents = L_ZC_DEFAULT;
    QUIB_STORE(L_PZGetOrigin(given, &origin));
    QUIB_STORE(L_PZGetContents(given, &contents));
    // The partition is stable, so zones keep their order within each group: graphic, text, table
    // becomes text, table, graphic.
    std::stable_partition(result.zones.begin(), result.zones.end(),
                          [](const OutZone& z) { return z.type != L_ZT_GRAPHIC; });

    // The letters go in first: the store refuses a zone range outside them.
    std::vector<_ZS_LETTER> letters;
    std::vector<WordRange> words;
    std::vector<_ZS_RANGE> ranges;
    for (OutZone& zone : result.zones)
    {
        // Fonts are renamed in the lines before LetterArray builds the letters from them; later,
        // the stored letters would still carry indices.
        NameFonts(zone.lines, keys);
        const auto low = static_cast<int32_t>(letters.size());
        const std::vector<_ZS_LETTER> own = LetterArray(zone.lines, low, &words);
        letters.insert(letters.end(), own.begin(), own.end());
        // The end is one past the zone's last letter. Zones giving 120, 0 and 30 letters get {0,
        // 120}, {120, 120} and {120, 150}.
        ranges.push_back({low, static_cast<int32_t>(letters.size())});
    }
    QUIB_STORE(L_PPGSetLetters(page, letters.data(), static_cast<int32_t>(letters.size())));
    // A null id marks the first pass, which reuses `given`; each later zone is inserted after the
    // one just written.
    _ZS_OBJID previous{};
    for (size_t z = 0; z < result.zones.size(); ++z)
    {
        _ZS_OBJID id = given;
        if (!IsNullId(previous))
        {
            id = QUIB_STORE_ID(L_PPGInsertPZone(page, previous));
            QUIB_STORE(L_PZSetOrigin(id, origin));
            QUIB_STORE(L_PZSetContents(id, contents));
        }
        SetZone(id, result.zones[z], ranges[z]);
        QUIB_STORE(L_PZClosePZone(id));
        previous = id;
    }
    // Still null here means there were no zones at all.
    if (IsNullId(previous))
        QUIB_STORE(L_PZDeletePZone(given));
    if ((flags & QUIB_WORDS) != 0)
        WriteWords(page, words);
    WriteRules(page, result.ruleLines);
    WriteFrames(page, result.frames);
}

} // namespace

// The result is taken by value because Write reorders its zones and renames its fonts. Exceptions
// other than StoreFailure, such as a failed allocation, pass on to the caller.
QuibResult WritePage(_ZS_OBJID physicalPage, _ZS_OBJID given, PageResult result, uint32_t flags)
{
    try
    {
        Write(physicalPage, given, result, flags);
        return QUIB_OK;
    }
    catch (const StoreFailure&)
    {
        return QUIB_STORE_ERROR;
    }
}

QuibResult WriteTable(_ZS_OBJID zone, const TwipsGrid& grid)
{
    try
    {
        WriteGrid(zone, grid);
        return QUIB_OK;
    }
    catch (const StoreFailure&)
    {
        return QUIB_STORE_ERROR;
    }
}

} // namespace quib
