// A script word is smaller than the line's words and stands off its baseline: a superscript's foot is well
// above it, a subscript's well below it with its top under the line's x-height. Marks and bullets have no
// letters or digits and are left alone.
#include "Scripts.h"

#include "Statistics.h"

#include <cwctype>

namespace quib
{
namespace
{

constexpr double MAX_SCRIPT_HEIGHT = 0.8; // of the line's usual word height
constexpr double MIN_SUPER_RISE = 0.3;    // x-heights from the baseline up to a superscript's foot
constexpr double MIN_SUB_DROP = 0.2;      // x-heights from the baseline down to a subscript's foot
constexpr double MAX_SUB_TOP = 0.8;       // x-heights above the baseline that a subscript's top reaches
constexpr size_t MIN_BODY_LETTERS = 3;    // words that tell the line's size

// A word long enough to tell the line's size, and not a drop capital.
bool IsBodyWord(const RecWord& word)
{
    return word.letters.size() >= MIN_BODY_LETTERS && !word.look.dropCapital;
}

bool HasAlphanumeric(const RecWord& word)
{
    for (const RecLetter& letter : word.letters)
        for (const char16_t unit : letter.code)
            if (std::iswalnum(static_cast<wint_t>(unit)) != 0)
                return true;
    return false;
}

} // namespace

void ReadScriptPositions(RecZone& zone)
{
    for (RecLine& line : zone.lines)
    {
        std::vector<int> heights;
        for (const RecWord& word : line.words)
            if (IsBodyWord(word))
                heights.push_back(word.box.Height());
        const int height = Median(std::move(heights));
        const int xHeight = XHeight(line, IsBodyWord);
        if (height <= 0 || xHeight <= 0)
            continue;
        for (RecWord& word : line.words)
        {
            if (word.look.dropCapital || word.box.Height() > MAX_SCRIPT_HEIGHT * height || !HasAlphanumeric(word))
                continue;
            const int baseline = line.BaselineAt(word.box.CentreX());
            if (baseline - word.box.bottom >= MIN_SUPER_RISE * xHeight)
                word.look.position = ScriptPosition::Super;
            else if (word.box.bottom - baseline >= MIN_SUB_DROP * xHeight &&
                     baseline - word.box.top <= MAX_SUB_TOP * xHeight)
                word.look.position = ScriptPosition::Sub;
        }
    }
}

} // namespace quib
