/*
 * Checks that the numbering finder splits labels such as "4.2.10" into one entry per level with
 * the right letter range, and that RomanToInt gives the value of a numeral. The two tests share no
 * state.
 */
#include "Formatter/DFormat/Tokens/DFNumberingFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

namespace
{

std::string Describe(const TokenList& tokens)
{
    std::string out;
    for (const auto& token : tokens)
    {
        out += "[" + std::to_string(token->low) + "," + std::to_string(token->high) + ")";
        for (const auto& entry : static_cast<const CDFNumberingToken&>(*token).entries)
            out += " " + std::to_string(entry.character);
        out += "; ";
    }
    return out;
}

} // namespace

TEST(NumberingFinder, ReadsMultiLevelLabels)
{
    // Values keep 16 bits: 70000 - 65536 = 4464, and twenty nines are 10^20 - 1, where 10^20 is a
    // multiple of 65536, leaving 65535. A fifth level starts a new label.
    struct Case
    {
        const char16_t* text;
        const char* labels;
    } cases[] = {
        {u"4.2.10", "[0,6) 4 2 10; "},
        {u"12 x", "[0,2) 12; "},
        {u"1.2.3.4.5", "[0,7) 1 2 3 4; [8,9) 5; "},
        {u"1. x", ""},
        {u"see 3.1", "[4,7) 3 1; "},
        {u"v1.2", "[1,4) 1 2; "},
        {u"70000", "[0,5) 4464; "},
        {u"99999999999999999999 x", "[0,20) 65535; "}, // long runs wrap, without overflow
        {u"1|.2", "[0,1) 1; [3,4) 2; "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(Find(Letters(c.text), CDFNumberingToken())), c.labels) << Narrow(c.text);
}

TEST(NumberingFinder, ValuesRomanNumeralsWithoutCheckingTheirForm)
{
    // A smaller digit before a larger one is subtracted, however far apart: IC is 100 - 1 and XM
    // is 1000 - 10.
    const std::pair<const char*, unsigned> numerals[] = {{"XIV", 14}, {"MCMXCIV", 1994}, {"IIII", 4}, {"IC", 99},
                                                         {"VX", 5},   {"XM", 990},       {"xiv", 14}};
    for (const auto& [numeral, value] : numerals)
        EXPECT_EQ(RomanToInt(numeral), value) << numeral;
}
