/*
 * Turns letter records into lines of words and back, and parts such lines among a table's cells. A
 * word or line under construction is handed to its parent only when it holds something, and is
 * then reset for the next one. Closing a line also derives its extent and baseline from its words
 * and letters, so reading records and splitting by cell both end in that step. Writing the records
 * back relies on those measures for the spaces between words.
 */
#include "TextLines.h"

#include <algorithm>
#include <limits>

namespace quib
{
namespace
{

constexpr uint16_t SPACE = 32;
constexpr uint16_t TAB = 9;

_ZS_RECT Join(const _ZS_RECT& a, const _ZS_RECT& b)
{
    // A zero-width box counts as nothing yet, so a zeroed accumulator doesn't pull the union
    // towards the page origin.
    if (a.right <= a.left)
        return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void CloseWord(TextLine& line, TextWord& word)
{
    if (word.letters.empty())
        return;
    line.words.push_back(std::move(word));
    // The reset also clears the leader and the attached flag, which would otherwise pass to the
    // next word.
    word = {};
}

void CloseLine(std::vector<TextLine>& lines, TextLine& line)
{
    if (line.words.empty())
        return;
    line.top = std::numeric_limits<int32_t>::max();
    line.bottom = std::numeric_limits<int32_t>::min();
    int64_t baselines = 0;
    int32_t letters = 0;
    for (const TextWord& word : line.words)
    {
        line.top = std::min(line.top, word.box.top);
        line.bottom = std::max(line.bottom, word.box.bottom);
        // A letter's baseline is an offset from its own top, so the sum is a page y: top 100 and
        // baseline 30 give 130. The line takes the mean over its letters.
        for (const _ZS_LETTER& letter : word.letters)
            baselines += letter.top + letter.baseline, ++letters;
    }
    line.baseline = static_cast<int32_t>(baselines / std::max(1, letters));
    lines.push_back(std::move(line));
    line = {};
}

// The cell that holds a point, else the one nearest to it.
size_t CellOf(const TwipsGrid& grid, int32_t x, int32_t y)
{
    size_t best = 0;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < grid.cells.size(); ++i)
    {
        const _ZS_RECT box = grid.CellBox(grid.cells[i]);
        // Right and bottom edges lie outside the box, so a point on the right edge is already 1
        // away and goes to the neighbour that starts there.
        const int64_t dx = x < box.left ? box.left - x : x >= box.right ? x - box.right + 1 : 0;
        const int64_t dy = y < box.top ? box.top - y : y >= box.bottom ? y - box.bottom + 1 : 0;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < bestDistance)
            best = i, bestDistance = distance;
    }
    return best;
}

} // namespace

std::vector<_ZS_LETTER> LetterArray(const std::vector<TextLine>& lines, int32_t first, std::vector<WordRange>* words)
{
    std::vector<_ZS_LETTER> out;
    for (const TextLine& line : lines)
    {
        for (size_t w = 0; w < line.words.size(); ++w)
        {
            const TextWord& word = line.words[w];
            if (w > 0 && !word.attached)
            {
                _ZS_LETTER space;
                space.code = SPACE;
                space.left = line.words[w - 1].box.right;
                // Words that touch or overlap get a space of no width, never one whose right edge
                // lies before its left.
                space.right = std::max(space.left, word.box.left);
                space.top = line.top;
                space.bottom = line.bottom;
                space.baseline = static_cast<int16_t>(line.baseline - line.top);
                space.alt1 = word.leaderBefore;
                out.push_back(space);
            }
            // Taken after the space is written, so the range leaves the space out. With first at
            // 100, words of two and three letters get 100 to 102 and 103 to 106, the end
            // exclusive.
            const int32_t low = first + static_cast<int32_t>(out.size());
            out.insert(out.end(), word.letters.begin(), word.letters.end());
            if (words != nullptr)
                words->push_back({{low, first + static_cast<int32_t>(out.size())}, word.box});
        }
        _ZS_LETTER end;
        end.code = SPACE;
        end.makeUp = L_MAKEUP_LINE_END;
        out.push_back(end);
    }
    return out;
}

std::vector<TextLine> LinesOfLetters(const _ZS_LETTER* letters, int32_t count)
{
    std::vector<TextLine> lines;
    TextLine line;
    TextWord word;
    for (int32_t i = 0; i < count; ++i)
    {
        const _ZS_LETTER& letter = letters[i];
        // The line-end space has no box, so it counts as blank too and still ends its line through
        // its bit.
        const bool blank = letter.code == SPACE || letter.code == TAB || letter.right <= letter.left;
        if (!blank)
        {
            word.letters.push_back(letter);
            word.box = Join(word.box, {letter.left, letter.top, letter.right, letter.bottom});
        }
        if (blank || (letter.makeUp & L_MAKEUP_LINE_END) != 0)
            CloseWord(line, word);
        // This must follow CloseWord, which clears the word: the leader belongs to the word about
        // to start. Of several blanks in a row the last one's leader stays.
        if (blank && (letter.makeUp & L_MAKEUP_LINE_END) == 0)
            word.leaderBefore = letter.alt1;
        if ((letter.makeUp & L_MAKEUP_LINE_END) != 0)
            CloseLine(lines, line);
    }
    // The last letter may lack the line-end bit, and what was gathered by then is still a line.
    CloseWord(line, word);
    CloseLine(lines, line);
    return lines;
}

std::vector<TextLine> SplitIntoCells(const std::vector<TextLine>& lines, const TwipsGrid& grid)
{
    std::vector<std::vector<TextLine>> cells(grid.cells.size());
    for (const TextLine& line : lines)
    {
        std::vector<TextLine> parts(grid.cells.size());
        for (const TextWord& word : line.words)
        {
            const size_t cell =
                CellOf(grid, (word.box.left + word.box.right) / 2, (word.box.top + word.box.bottom) / 2);
            parts[cell].words.push_back(word);
        }
        // Each part gets its own extent and baseline from the words that fell into the cell; a
        // cell without words adds no line.
        for (size_t c = 0; c < parts.size(); ++c)
            CloseLine(cells[c], parts[c]);
    }
    std::vector<TextLine> out;
    for (auto& cell : cells)
    {
        // Stable, so that parts with equal baselines keep the order in which their lines came.
        std::stable_sort(cell.begin(), cell.end(),
                         [](const TextLine& a, const TextLine& b) { return a.baseline < b.baseline; });
        out.insert(out.end(), cell.begin(), cell.end());
    }
    return out;
}

TwipsGrid SingleCell(const std::vector<TextLine>& lines, const _ZS_RECT& fallback)
{
    _ZS_RECT box{};
    for (const TextLine& line : lines)
        for (const TextWord& word : line.words)
            box = Join(box, word.box);
    if (box.right <= box.left)
        box = fallback;
    TwipsGrid grid;
    // At least one unit each way, so the cell never has an empty box: top and bottom both at 10
    // become 10 and 11.
    grid.rows = {box.top, std::max(box.bottom, box.top + 1)};
    grid.cols = {box.left, std::max(box.right, box.left + 1)};
    grid.cells = {Grid::Span{}};
    return grid;
}

} // namespace quib
