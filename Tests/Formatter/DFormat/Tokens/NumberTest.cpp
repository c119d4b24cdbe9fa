/*
 * Runs the number and amount finders over letters made from short texts and compares a printed
 * form of the resulting token list with an expected string. The conventions are static state of
 * CNumberFinder that outlives a test, so the fixture sets them back, and the table loops call
 * SetUp again to keep one text's marks from deciding how the next is read.
 */
#include "Formatter/DFormat/Tokens/DFNumberFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

std::string Describe(const TokenList& tokens)
{
    std::ostringstream out;
    // The stream's default of 6 significant digits would print 123456.78 as 123457 and 1234567 in
    // exponent form; 12 digits keep the table's values exact.
    out.precision(12);
    for (const auto& token : tokens)
    {
        // The cast is unchecked: pass only lists of number tokens or of types derived from them,
        // such as the amounts below.
        const auto& n = static_cast<const CDFNumberToken&>(*token);
        out << "[" << n.low << "," << n.high << ")=" << n.value;
        if (!n.unit.empty())
            out << Narrow(n.unit);
        // Each token ends with a space, so the expected strings do too, and an empty list gives
        // "".
        out << " ";
    }
    return out.str();
}

// The conventions move with every number found; each case starts from the lists as built.
class NumberFinderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto initial = InitialNumberConventions();
        const bool adapt = true;
        CNumberFinder::SetConventions(&adapt, &initial.decimalMarks, &initial.groupMarks, &initial.groupStyles,
                                      &initial.signMarks, &initial.signStyles);
    }
};

} // namespace

TEST_F(NumberFinderTest, ReadsNumbersInTheirConventions)
{
    struct Case
    {
        std::u16string text;
        const char* numbers;
    } cases[] = {
        {u"1.5", "[0,3)=1.5 "},
        {u"12,345", "[0,6)=12345 "},
        {u"123,456.78", "[0,10)=123456.78 "},
        {u"1,234,567", "[0,1)=1 [2,9)=234567 "},
        {u"1.5.", "[0,1)=1 [2,3)=5 "},
        {u"(12)", "[0,4)=-12 "},
        {u"12-", "[0,3)=-12 "},
        {u"x -7 y", "[2,4)=-7 "},
        {u"-1.5.", "[0,2)=-1 [3,4)=5 "},
        {u"- 1.5. -", "[0,3)=-1 [4,5)=5 "},
        {u"1,5", "[0,3)=1.5 "},
        {u"1,234", "[0,5)=1.234 "},
        {u"123,456", "[0,7)=123456 "},
        {u"12,34,567", "[0,9)=1234567 "},
        {u"1.234,56", "[0,5)=1.234 [6,8)=56 "},
        {u"(12", "[1,3)=12 "},
        {u"12)", "[0,2)=12 "},
        {u"12 -", "[0,4)=-12 "},
        {u"5-7", "[0,1)=5 [1,3)=-7 "},
        {u".5", "[1,2)=5 "},
        {u"(.5)", "[2,3)=5 "},
        // A mark not read counts as code 0, so no number ends right before a letter of that code.
        {std::u16string(u"12\0", 3), ""},
        {std::u16string(u"1.5\0", 4), "[0,1)=1 "},
    };
    for (const auto& c : cases)
    {
        SetUp();
        EXPECT_EQ(Describe(Find(Letters(c.text), CDFNumberToken())), c.numbers) << Narrow(c.text);
    }
}

TEST_F(NumberFinderTest, LongDigitRunsEnd)
{
    const std::u16string digits(400, u'7');
    // 400 digits exceed the largest double, about 1.8e308, so the test asks only that the search
    // returns and its first token starts at 0, not for a value.
    const auto tokens = Find(Letters(digits + u"." + digits + u",-"), CDFNumberToken());
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens[0]->low, 0);
}

TEST_F(NumberFinderTest, AmountsBesideTheirMark)
{
    // Units are expected in upper case, so "12ft" gives 12FT. The euro sign U+20AC shows as \xAC
    // because Narrow keeps the low byte.
    struct Case
    {
        const char16_t* text;
        const char* amounts;
    } cases[] = {
        {u"$12", "[0,3)=12$ "},        {u"12 FT", "[0,5)=12FT "}, {u"pay 12ft", "[4,8)=12FT "},
        {u"\u20AC 5", "[0,3)=5\xAC "}, {u"FT only", ""},
    };
    for (const auto& c : cases)
    {
        SetUp();
        const auto letters = Letters(c.text);
        const auto before = letters;
        EXPECT_EQ(Describe(Find(letters, CDFAmountToken())), c.amounts) << Narrow(c.text);
        for (size_t i = 0; i < letters.size(); ++i)
            EXPECT_EQ(letters[i].flags, before[i].flags);
    }
}
