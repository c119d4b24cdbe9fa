// Random letters and flags through every finder: each search ends, and its tokens are ordered, disjoint and
// within the letters.
#include "Formatter/DFormat/Tokens/DFDateFinder.h"
#include "Formatter/DFormat/Tokens/DFNumberFinder.h"
#include "Formatter/DFormat/Tokens/DFNumberingFinder.h"
#include "Formatter/DFormat/Tokens/DFUrlFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace
{

// Letters that the finders react to, so that random text often looks like their tokens.
constexpr std::u16string_view Alphabet =
    u"aAbwWcCmMoOtTpPfFeEhHlLiI0123456789 .,;:-/\\@()$%?&=~+_'!*\u00A3\u20AC\u00E9";

// Of 16 equally likely rolls, 0 to 2 give a break, a skipped line end or a plain line end, 3 gives
// a random mix, and the other 12 leave the letter without flags.
std::vector<DF_LETTER> RandomLetters(std::mt19937& random, int count)
{
    std::uniform_int_distribution<size_t> pick(0, Alphabet.size() - 1);
    std::uniform_int_distribution<int> flagRoll(0, 15);
    std::vector<DF_LETTER> letters(count);
    for (auto& letter : letters)
    {
        letter.code = static_cast<uint16_t>(Alphabet[pick(random)]);
        const int roll = flagRoll(random);
        letter.flags = roll == 0 ? DF_BREAK : roll == 1 ? DF_LINEEND | DF_SKIP : roll == 2 ? DF_LINEEND : 0;
        // The mask keeps the random bits to those of DF_FLAG_BITS; combinations that no text would
        // give are wanted here.
        if (roll == 3)
            letter.flags = static_cast<uint32_t>(random()) & DF_FLAG_BITS;
    }
    return letters;
}

} // namespace

TEST(RandomLetters, EveryFinderEndsWithOrderedDisjointTokens)
{
    // The fixed seed makes a failure repeatable with the same standard library; the run number in
    // the messages tells which round failed.
    std::mt19937 random(20240611);
    const CUrlToken url;
    const CDFNumberToken number;
    const CDFAmountToken amount;
    const CDFDateToken date;
    const CDFNumberingToken label;
    // The order is a priority: where tokens of two kinds overlap, FindTokens keeps the earlier
    // kind's.
    const std::vector<const CDFToken*> kinds{&url, &number, &amount, &date, &label};
    constexpr int Runs = 300;
    for (int run = 0; run < Runs; ++run)
    {
        // A count of 0 is possible, so empty input is tried as well.
        const int count = std::uniform_int_distribution<int>(0, 400)(random);
        const auto letters = RandomLetters(random, count);
        const auto before = letters;
        TokenList tokens;
        ASSERT_EQ(FindTokens(letters.data(), count, kinds, tokens), 0);
        // Holds the high of the token before. Demanding low >= end proves order and disjointness
        // at once, and still lets tokens touch, as 0-3 and 3-5 do.
        int end = 0;
        for (const auto& token : tokens)
        {
            EXPECT_GE(token->low, end) << "run " << run;
            EXPECT_LT(token->low, token->high) << "run " << run;
            EXPECT_LE(token->high, count) << "run " << run;
            end = token->high;
        }
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(letters[i].flags, before[i].flags) << "run " << run;
        // Every finder's own tokens, kept as found, lie within the letters too.
        TokenList all;
        // Tokens of different kinds may overlap in this mode, so only the bounds are checked.
        ASSERT_EQ(FindTokens(letters.data(), count, kinds, all, 0, true), 0);
        for (const auto& token : all)
        {
            EXPECT_GE(token->low, 0);
            EXPECT_LE(token->high, count);
        }
    }
}
