// A line's spaces are alike, or alike enough in a justified line, and far wider than the gaps between the letters
// of a word. The engine weighs the gap with what it reads on either side, and so can join "in a" into "ina"; a
// gap inside a word that is as wide as the line's other spaces is one of them.
#include "WordSpaces.h"

#include "Statistics.h"

namespace quib
{
namespace
{

constexpr size_t MIN_SPACES = 3; // spaces of the line that tell its usual one

bool IsDigit(const RecLetter& letter)
{
    return letter.code.size() == 1 && letter.code[0] >= u'0' && letter.code[0] <= u'9';
}

// The line's usual space: the middle gap between its words' ink, 0 when too few words tell it.
int UsualSpace(const RecLine& line)
{
    std::vector<int> gaps;
    for (size_t i = 1; i < line.words.size(); ++i)
        if (const int gap = line.words[i].box.left - line.words[i - 1].box.right; gap > 0)
            gaps.push_back(gap);
    return gaps.size() < MIN_SPACES ? 0 : Median(std::move(gaps));
}

// Where the word parts: the index of the first letter after a space-wide gap, 0 when none.
size_t SpaceInside(const RecWord& word, int space)
{
    if (!word.look.glyphBoxes)
        return 0;
    for (size_t i = 1; i < word.letters.size(); ++i)
    {
        const RecLetter& before = word.letters[i - 1];
        const RecLetter& after = word.letters[i];
        if (after.box.left - before.box.right >= space && !(IsDigit(before) && IsDigit(after)))
            return i;
    }
    return 0;
}

PixelBox LettersBox(const std::vector<RecLetter>& letters)
{
    PixelBox box;
    for (const RecLetter& letter : letters)
        box = Union(box, letter.box);
    return box;
}

} // namespace

std::vector<size_t> SplitAtSpaces(RecLine& line)
{
    std::vector<size_t> parts;
    const int space = UsualSpace(line);
    if (space <= 0)
        return parts;
    for (size_t w = 0; w < line.words.size(); ++w)
    {
        const size_t at = SpaceInside(line.words[w], space);
        if (at == 0)
            continue;
        RecWord rest = line.words[w];
        RecWord& first = line.words[w];
        rest.letters.erase(rest.letters.begin(), rest.letters.begin() + static_cast<std::ptrdiff_t>(at));
        first.letters.resize(at);
        first.box = LettersBox(first.letters);
        rest.box = LettersBox(rest.letters);
        rest.leaderBefore = 0;
        rest.attached = false;
        line.words.insert(line.words.begin() + static_cast<std::ptrdiff_t>(w) + 1, std::move(rest));
        if (parts.empty() || parts.back() != w)
            parts.push_back(w);
        parts.push_back(w + 1);
    }
    return parts;
}

} // namespace quib
