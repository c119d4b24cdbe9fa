// Recognised text in page twips, as the store keeps it: lines of words of letter records, and a table's grid.
#pragma once

#include "Model.h"
#include "Zelto/ZeltoTypes.h"

#include <optional>
#include <vector>

namespace quib
{

struct TextWord
{
    std::vector<_ZS_LETTER> letters;
    _ZS_RECT box{};
    uint16_t leaderBefore = 0; // the leader in the gap before the word, as the space there carries it
    bool attached = false;     // no space stands between the word before and this one
};

struct TextLine
{
    std::vector<TextWord> words;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t baseline = 0; // y of the baseline
};

struct TwipsGrid
{
    std::vector<int32_t> rows; // y of each horizontal rule
    std::vector<int32_t> cols; // x of each vertical rule
    std::vector<Grid::Span> cells;
    bool ruledDown = true;
    bool topRuled = true;
    _ZS_RECT Box() const { return {cols.front(), rows.front(), cols.back(), rows.back()}; }
    _ZS_RECT CellBox(const Grid::Span& s) const
    {
        return {cols[s.colLow], rows[s.rowLow], cols[s.colHigh + 1], rows[s.rowHigh + 1]};
    }
};

struct WordRange
{
    _ZS_RANGE range{};
    _ZS_RECT box{};
};

// The letter array of the lines: between two words a space without font whose box spans the gap and whose
// first alternative is the leader that filled it (none before an attached word), and after
// every line a space without box or font that carries the line-end bit. `first` is the index of the first
// letter in the page; word ranges are page indices.
std::vector<_ZS_LETTER> LetterArray(const std::vector<TextLine>& lines, int32_t first, std::vector<WordRange>* words);

// Lines and words of a letter array: a line ends at a letter with the line-end bit, words part at spaces and
// tabs. Letters without a box are not kept.
std::vector<TextLine> LinesOfLetters(const _ZS_LETTER* letters, int32_t count);

// The lines split at the cell borders, each part a line of the cell that holds its word centres, in cell order
// and top to bottom, left to right in a cell. Lines outside the grid go into the nearest cell.
std::vector<TextLine> SplitIntoCells(const std::vector<TextLine>& lines, const TwipsGrid& grid);

// A grid of one cell around the lines, or around the given box when there are none.
TwipsGrid SingleCell(const std::vector<TextLine>& lines, const _ZS_RECT& fallback);

} // namespace quib
