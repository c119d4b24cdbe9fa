// Letters of an area that gave up part of its shape.
#include "Formatter/RTPageFormatter/RTAreaLetters.h"

#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Formatter/RTPageFormatter/RTShapes.h"

#include <algorithm>

namespace
{

// Filters a letter array by a shape in place, then works out the line ends afresh from the
// positions of the letters that remain. Removal has to come first, because it can take away the
// letter that closed a line. Letters without a position cannot be tested against the shape, so
// they share the fate of the placed letter before them. Indexes taken before a call may no longer
// fit afterwards, since letters are both removed and put in.
constexpr uint16_t CODE_TAB = 9;
constexpr uint16_t CODE_LINE_FEED = 10;
constexpr uint16_t CODE_CARRIAGE_RETURN = 13;
constexpr uint16_t CODE_SPACE = 0x20;
// The flag constant is defined for the whole flag word, while makeUp holds that word's upper 16
// bits, hence the shift.
constexpr uint16_t MAKEUP_LINE_END = LETTER_FLAG_LINE_END >> 16;

bool Covered(const LetterArray& letters, int32_t index, const VimaShape& shape)
{
    float fraction = 0.0F;
    return CoversRect(shape, LetterRect(letters[index]), fraction);
}

void RemoveCoveredRuns(LetterArray& letters, const VimaShape& shape)
{
    int32_t i = 0;
    while (i < letters.NumberOfLetters())
    {
        if (IsUnplaced(letters, i) || !Covered(letters, i, shape))
        {
            // Unplaced letters reached here follow a kept letter or stand at the start of the
            // array, so they stay.
            ++i;
            continue;
        }
        int32_t end = i + 1;
        uint16_t carried = 0;
        while (end < letters.NumberOfLetters() && (IsUnplaced(letters, end) || Covered(letters, end, shape)))
            carried = static_cast<uint16_t>(carried | letters[end++].makeUp);
        if (i > 0)
            letters[i - 1].makeUp = static_cast<uint16_t>(letters[i - 1].makeUp | carried);
        // The index does not move: after the removal it points at the letter that stopped the run,
        // or at the end of the array.
        letters.Replace(i, end - i, {});
    }
}

void RemoveUncoveredRuns(LetterArray& letters, const VimaShape& shape)
{
    int32_t i = 0;
    while (i < letters.NumberOfLetters())
    {
        if (IsUnplaced(letters, i) || Covered(letters, i, shape))
        {
            ++i;
            continue;
        }
        int32_t end = i + 1;
        uint16_t carried = 0;
        // Only a placed and covered letter stops the run; an unplaced one is swallowed even though
        // the shape says nothing about it.
        while (end < letters.NumberOfLetters() && !(!IsUnplaced(letters, end) && Covered(letters, end, shape)))
            carried = static_cast<uint16_t>(carried | letters[end++].makeUp);
        if (i > 0)
            letters[i - 1].makeUp = static_cast<uint16_t>(letters[i - 1].makeUp | carried);
        letters.Replace(i, end - i, {});
    }
}

// Ends the line at the letter with a blank that carries the line-end bit; the index of that blank.
int32_t EndLineWithBlank(LetterArray& letters, int32_t index)
{
    _ZS_LETTER& letter = letters[index];
    if (letter.code == CODE_TAB || letter.code == CODE_LINE_FEED || letter.code == CODE_CARRIAGE_RETURN)
        letter.code = CODE_SPACE;
    if (letter.code == CODE_SPACE)
    {
        SetLineEnd(letter);
        return index;
    }
    // The formatter turns a line's last letter into its line end, so a real letter never closes a line.
    letter.makeUp = static_cast<uint16_t>(letter.makeUp & ~MAKEUP_LINE_END);
    _ZS_LETTER blank{};
    blank.code = CODE_SPACE;
    SetLineEnd(blank);
    // The reference to the old letter is not used after this insertion, which may move the
    // letters.
    letters.Replace(index + 1, 0, std::span<const _ZS_LETTER>(&blank, 1));
    return index + 1;
}

int32_t Baseline(const _ZS_LETTER& letter)
{
    return letter.top + letter.baseline;
}

void MarkLinesWithBlanks(LetterArray& letters)
{
    if (letters.Empty())
        return;
    int32_t i = 0;
    while (i < letters.NumberOfLetters())
    {
        while (i < letters.NumberOfLetters() && IsUnplaced(letters, i))
            ++i;
        if (i >= letters.NumberOfLetters())
            break;
        // The first placed letter sets the baseline; with top 100 and baseline 30 it is 130.
        int32_t base = Baseline(letters[i]);
        for (; i + 1 < letters.NumberOfLetters(); ++i)
        {
            if (!IsUnplaced(letters, i))
                base = Baseline(letters[i]);
            // With a baseline of 130, a next letter with top 130 stays on the line and one with
            // top 131 starts a new one. Unplaced letters never break a line and leave the baseline
            // as it was.
            if (!IsUnplaced(letters, i + 1) && base < letters[i + 1].top)
                break;
        }
        if (i + 1 >= letters.NumberOfLetters())
            break; // the last line is ended below
        // Going on after the returned index skips the closing blank, whether it was converted or
        // inserted.
        i = EndLineWithBlank(letters, i) + 1;
    }
    EndLineWithBlank(letters, letters.NumberOfLetters() - 1);
}

} // namespace

void CopyRange(const LetterArray& from, L_COUNTRANGE range, LetterArray& target)
{
    // Clamping lets callers pass ranges that reach outside: of 10 letters, 7 to 15 copies letters
    // 7, 8 and 9, and {-1, -1} copies nothing.
    const int32_t low = std::max(range.low, 0);
    const int32_t high = std::min(range.high, from.NumberOfLetters());
    if (low < high)
        target.Append(from.Letters().subspan(static_cast<size_t>(low), static_cast<size_t>(high - low)));
}

void RemoveLettersInShape(LetterArray& letters, const VimaShape& shape)
{
    RemoveCoveredRuns(letters, shape);
    MarkLinesWithBlanks(letters);
}

void KeepLettersInShape(LetterArray& letters, const VimaShape& shape)
{
    RemoveUncoveredRuns(letters, shape);
    MarkLinesWithBlanks(letters);
}
