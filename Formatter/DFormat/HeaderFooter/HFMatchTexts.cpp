#include "Formatter/DFormat/HeaderFooter/HFMatchTexts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// A skip over characters of both texts at a cost; the costs favour skipping in the first text.
struct Skip
{
    int first;
    int second;
    int cost;
};
constexpr Skip SKIPS[] = {
    {1, 0, 1}, {0, 1, 2},  {1, 1, 3},  {2, 0, 4},  {0, 2, 5},  {2, 1, 6},  {1, 2, 6},  {2, 2, 8},
    {3, 0, 9}, {0, 3, 10}, {3, 1, 11}, {1, 3, 11}, {3, 2, 14}, {2, 3, 14}, {3, 3, 15},
};
// No skip is left to try at this place; also the tail of two texts of equal remaining length.
constexpr int NO_SKIP = static_cast<int>(std::size(SKIPS));
// At most this many backtracks, whatever the lengths.
constexpr int64_t MAX_BACKTRACKS = 100000;
// Backtracks allowed beyond the product of the lengths.
constexpr int64_t EXTRA_BACKTRACKS = 10;

int SkipCost(int skip)
{
    return skip == NO_SKIP ? 0 : SKIPS[skip].cost;
}

// The skip that ends the longer text when the other one is used up, by the difference of the remaining
// lengths from -3 to 3; -1 for none.
int TailSkip(int difference)
{
    switch (difference)
    {
    case 0:
        return NO_SKIP;
    case 1:
        return 0;
    case 2:
        return 3;
    case 3:
        return 8;
    case -1:
        return 1;
    case -2:
        return 4;
    case -3:
        return 9;
    default:
        return -1;
    }
}

// A place of the search: what was consumed since the place below it, what remains, the cost so far and the
// next skip to try there.
struct Place
{
    int usedFirst = 0;
    int usedSecond = 0;
    int leftFirst = 0;
    int leftSecond = 0;
    int cost = 0;
    int skip = 0;
};
} // namespace

bool IsSpaceChar(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\t';
}

std::u16string Squeeze(const std::u16string& text)
{
    std::u16string squeezed;
    squeezed.reserve(text.size());
    for (const char16_t c : text)
        if (!IsSpaceChar(c))
            squeezed.push_back(c);
    return squeezed;
}

bool MatchTexts(const std::u16string& a, const std::u16string& b)
{
    const int lengthA = static_cast<int>(a.size());
    const int lengthB = static_cast<int>(b.size());
    const int bound = std::max(lengthA, lengthB) / 2;
    const int64_t backtrackLimit = std::min<int64_t>(int64_t{lengthA} * lengthB + EXTRA_BACKTRACKS, MAX_BACKTRACKS);
    size_t i = 0;
    size_t j = 0;
    Place place{0, 0, lengthA, lengthB, 0, 0};
    std::vector<Place> stack;
    int64_t backtracks = 0;

    for (;;)
    {
        const bool firstDone = place.leftFirst == 0;
        const bool secondDone = place.leftSecond == 0;
        if ((firstDone && secondDone) || ((firstDone != secondDone) && stack.empty()))
            break;
        if (!firstDone && !secondDone && a[i] == b[j])
        {
            ++i, ++j;
            --place.leftFirst, --place.leftSecond;
            ++place.usedFirst, ++place.usedSecond;
            place.skip = 0;
            continue;
        }
        if (place.skip == NO_SKIP || place.cost + SkipCost(place.skip) > bound)
        {
            if (stack.empty() || backtracks > backtrackLimit)
                return false;
            i -= static_cast<size_t>(place.usedFirst);
            j -= static_cast<size_t>(place.usedSecond);
            place = stack.back();
            stack.pop_back();
            ++place.skip;
            ++backtracks;
            continue;
        }
        stack.push_back(place);
        place.usedFirst = place.usedSecond = 0;
        const Skip& skip = SKIPS[place.skip];
        if (skip.first <= place.leftFirst && skip.second <= place.leftSecond)
        {
            place.usedFirst = skip.first;
            place.usedSecond = skip.second;
            place.leftFirst -= skip.first;
            place.leftSecond -= skip.second;
            i += static_cast<size_t>(skip.first);
            j += static_cast<size_t>(skip.second);
            place.cost += skip.cost;
        }
        // A skip must be followed by equal characters, or end both texts.
        place.skip = NO_SKIP;
    }
    const int tail = TailSkip(place.leftFirst - place.leftSecond);
    return tail >= 0 && place.cost + SkipCost(tail) <= bound;
}
