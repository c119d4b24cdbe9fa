/*
 * Turns a text drawing into a stored page in two stages. First the drawing is cut into rows and
 * the rows into runs, and runs of neighbouring rows are gathered into blocks. Then the letters of
 * all blocks go into one array, block after block, while the range each block received is noted;
 * the array is stored and one zone per block is added with its range. Rows and runs are views into
 * the caller's drawing, so that text must stay alive until the page is built. A failed store call
 * throws through Check.
 */
#include "Tests/Support/PageSketch.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace sketch;

// Where a letter's ink sits inside its cell, in twips.
constexpr int32_t INK_SIDE = 10;
constexpr int32_t INK_TOP = 40;
constexpr int32_t INK_BASELINE = 180;
constexpr int32_t INK_DESCENT = 40;
constexpr int32_t LETTER_HEIGHT = INK_BASELINE - INK_TOP;
constexpr int32_t PAGE_WIDTH = 11906;  // an A4 page, twips
constexpr int32_t PAGE_HEIGHT = 16838; // twips

// A stretch of one drawn line without two spaces in a row.
struct Run
{
    int32_t row;
    int32_t first; // column of the first letter
    std::string_view text;
    int32_t End() const { return first + static_cast<int32_t>(text.size()); }
};

// A block starts with one run, so lines is never empty and front() and back() can be used freely.
// left and right span the widest extent of all its lines, right being exclusive.
struct Block
{
    std::vector<Run> lines;
    int32_t left, right;
};

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("PageFromSketch: ") + what);
}

// Blank rows stay in the result as empty views, so an index is also the row's place on the page. A
// newline at the very end adds no row.
std::vector<std::string_view> Rows(std::string_view drawing)
{
    if (!drawing.empty() && drawing.front() == '\n')
        drawing.remove_prefix(1);
    std::vector<std::string_view> rows;
    while (!drawing.empty())
    {
        const size_t end = drawing.find('\n');
        rows.push_back(drawing.substr(0, end));
        drawing.remove_prefix(end == std::string_view::npos ? drawing.size() : end + 1);
    }
    return rows;
}

std::vector<Run> RunsOf(std::string_view row, int32_t rowIndex)
{
    std::vector<Run> runs;
    size_t pos = 0;
    while ((pos = row.find_first_not_of(' ', pos)) != std::string_view::npos)
    {
        // For "left  right" the pair of spaces is found at 4, which gives the run "left"; the next
        // search starts at 4 and finds "right" at 6. Without a pair the run goes to the end of the
        // row.
        size_t end = row.find("  ", pos);
        end = std::min(end, row.size());
        const std::string_view text = row.substr(pos, end - pos);
        // One space at the end of a row is not a pair and would otherwise stay in the run. The
        // text starts with a letter, so a last non-space is always found.
        const size_t last = text.find_last_not_of(' ');
        runs.push_back({rowIndex, static_cast<int32_t>(pos), text.substr(0, last + 1)});
        pos = end;
    }
    return runs;
}

// Lines of consecutive rows that overlap in columns belong to one block.
std::vector<Block> Blocks(const std::vector<std::string_view>& rows)
{
    std::vector<Block> blocks;
    for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r)
        for (const Run& run : RunsOf(rows[static_cast<size_t>(r)], r))
        {
            // Adding a run moves the block's last row to r, so a second run of the same row cannot
            // join it. The overlap is tested against the whole block's width, not its last line.
            // When several blocks fit, the oldest takes the run and the others stay separate.
            auto open =
                std::find_if(blocks.begin(), blocks.end(),
                             [&](const Block& b)
                             { return b.lines.back().row == r - 1 && run.first < b.right && b.left < run.End(); });
            if (open == blocks.end())
                blocks.push_back({{run}, run.first, run.End()});
            else
            {
                open->lines.push_back(run);
                open->left = std::min(open->left, run.first);
                open->right = std::max(open->right, run.End());
            }
        }
    return blocks;
}

int32_t CellLeft(int32_t column)
{
    return PAGE_MARGIN + column * CELL_WIDTH;
}

int32_t CellTop(int32_t row)
{
    return PAGE_MARGIN + row * LINE_HEIGHT;
}

bool Descends(char c)
{
    return std::string_view("gjpqy,;").find(c) != std::string_view::npos;
}

// Appends one letter per character and then the line end, so a line of n characters adds n + 1
// letters to the zone's range.
void AppendLine(const Run& line, uint32_t font, std::vector<_ZS_LETTER>& letters)
{
    const int32_t top = CellTop(line.row);
    for (int32_t i = 0; i < static_cast<int32_t>(line.text.size()); ++i)
    {
        const char c = line.text[static_cast<size_t>(i)];
        const int32_t left = CellLeft(line.first + i);
        _ZS_LETTER letter{};
        letter.code = static_cast<uint8_t>(c);
        if (c == ' ')
        {
            // The word gap: from the ink before it to the ink after it.
            letter.left = left - INK_SIDE;
            // A run has no space at either end and no two in a row, so both neighbouring cells
            // hold ink and the gap's edges meet theirs exactly.
            letter.right = left + CELL_WIDTH + INK_SIDE;
            letter.top = top + INK_TOP;
            letter.bottom = top + INK_BASELINE;
        }
        else
        {
            letter.left = left + INK_SIDE;
            letter.right = left + CELL_WIDTH - INK_SIDE;
            letter.top = top + INK_TOP;
            letter.bottom = top + INK_BASELINE + (Descends(c) ? INK_DESCENT : 0);
            letter.font = font;
        }
        // The baseline is measured from the letter's top, not the page's: 180 - 40 = 140 twips,
        // the same with or without a descender.
        letter.baseline = static_cast<int16_t>(INK_BASELINE - INK_TOP);
        letters.push_back(letter);
    }
    // The line end keeps an empty box and font 0.
    _ZS_LETTER end{};
    end.code = ' ';
    end.makeUp = L_MAKEUP_LINE_END;
    letters.push_back(end);
}

// Returns the key that each inked letter stores in its font field, so the font must exist before
// the letters are laid out.
uint32_t AddFont(_ZS_OBJID page)
{
    const _ZS_OBJID font = L_PPGAddPFont(page);
    Check(!IsNullId(font), "no font");
    _ZS_PFONT record{};
    record.style = L_PFS_SERIF;
    record.highLetterNumber = 1;
    record.highLetterSize = LETTER_HEIGHT;
    record.lowLetterNumber = 1;
    record.lowLetterSize = LETTER_HEIGHT * 2 / 3;
    Check(L_PFSetPFont(font, record) == ZE_OK && L_PFClosePFont(font) == ZE_OK, "font not written");
    return font.localId;
}

void AddZone(_ZS_OBJID page, const Block& block, _ZS_RANGE range)
{
    const _ZS_OBJID zone = L_PPGAddPZone(page);
    Check(!IsNullId(zone), "no zone");
    // The bottom edge is the top of the row after the last one: a block on rows 0 and 1 ends at
    // 1440 + 2 * 240 = 1920 twips.
    _ZS_RECT rect{CellLeft(block.left), CellTop(block.lines.front().row), CellLeft(block.right),
                  CellTop(block.lines.back().row + 1)};
    const _ZS_SHAPE shape{rect, 1, &rect};
    Check(L_PZSetType(zone, L_ZT_TEXT) == ZE_OK && L_PZSetShape(zone, shape) == ZE_OK &&
              L_PZSetRange(zone, range) == ZE_OK && L_PZClosePZone(zone) == ZE_OK,
          "zone not written");
}

// Numbers the pages, so that several sketches open at once in one test program have different
// names.
int g_sketches = 0;
} // namespace

_ZS_OBJID PageFromSketch(std::string_view drawing)
{
    const std::string name = "*sketch-" + std::to_string(++g_sketches);
    const _ZS_OBJID header = L_NewZeltoPage(name.c_str(), L_ZP_CREATE);
    Check(!IsNullId(header), "no page");
    const _ZS_OBJID page = L_PGAddEmptyPhysicalPage(header);
    Check(!IsNullId(page), "no physical page");
    Check(L_PPGSetPageSize(page, {PAGE_WIDTH, PAGE_HEIGHT}) == ZE_OK, "no page size");
    const uint32_t font = AddFont(page);
    std::vector<_ZS_LETTER> letters;
    // The entries point into blocks, which is const and outlives them, so the pointers stay valid
    // until the zones are added.
    std::vector<std::pair<const Block*, _ZS_RANGE>> zones;
    const std::vector<Block> blocks = Blocks(Rows(drawing));
    for (const Block& block : blocks)
    {
        const auto low = static_cast<int32_t>(letters.size());
        for (const Run& line : block.lines)
            AppendLine(line, font, letters);
        // The range is half open: high is the index after the block's last line end and the low of
        // the next block.
        zones.emplace_back(&block, _ZS_RANGE{low, static_cast<int32_t>(letters.size())});
    }
    Check(L_PPGSetLetters(page, letters.data(), static_cast<int32_t>(letters.size())) == ZE_OK, "no letters");
    for (const auto& [block, range] : zones)
        AddZone(page, *block, range);
    Check(L_PPGCloseLPhysicalPage(page) == ZE_OK, "physical page not closed");
    return header;
}
