#include "Formatter/DFormat/Tokens/DFDateFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

namespace
{

std::string Describe(const TokenList& tokens)
{
    std::string out;
    for (const auto& token : tokens)
    {
        const auto& date = static_cast<const CDFDateToken&>(*token);
        out += "[" + std::to_string(date.low) + "," + std::to_string(date.high) + ") y" + std::to_string(date.year) +
               " m" + std::to_string(date.month) + " d" + std::to_string(date.day) + " w" +
               std::to_string(date.weekday) + " h" + std::to_string(date.hour) + " min" + std::to_string(date.minute) +
               " s" + std::to_string(date.second) + " pm" + std::to_string(date.ampm) + " f" +
               std::to_string(date.found) + "; ";
    }
    return out;
}

} // namespace

TEST(DateFinder, ReadsDatesAndTimes)
{
    struct Case
    {
        const char16_t* text;
        const char* dates; // the tokens, as Describe gives them
    } cases[] = {
        {u"1/15/2003", "[0,9) y2003 m1 d15 w0 h0 min0 s0 pm0 f7; "},
        {u"on 2/29/2004.", "[3,12) y2004 m2 d29 w0 h0 min0 s0 pm0 f7; "},
        {u"1/15/2003x", "[0,4) y0 m1 d15 w0 h0 min0 s0 pm0 f6; "},
        {u"January 05, 2004", "[0,16) y2004 m1 d5 w0 h0 min0 s0 pm0 f7; "},
        {u"January 5, 2004", "[0,15) y2004 m1 d5 w0 h0 min0 s0 pm0 f7; "},
        {u"Monday, January 05, 2004", "[0,24) y2004 m1 d5 w0 h0 min0 s0 pm0 f15; "},
        {u"15-Jan-2003", "[0,11) y2003 m1 d15 w0 h0 min0 s0 pm0 f7; "},
        {u"15-Jan", "[0,6) y0 m1 d15 w0 h0 min0 s0 pm0 f6; "},
        {u"10:30:15", "[0,8) y0 m0 d0 w0 h10 min30 s15 pm0 f224; "},
        {u"3:05 PM", "[0,7) y0 m0 d0 w0 h3 min5 s0 pm1 f112; "},
        {u"at 3:05 PM|", "[3,10) y0 m0 d0 w0 h3 min5 s0 pm1 f112; "},
        // 2003 is no leap year: only month and day are read.
        {u"2/29/2003", "[0,4) y0 m2 d29 w0 h0 min0 s0 pm0 f6; "},
        {u"5/12", "[0,4) y0 m5 d12 w0 h0 min0 s0 pm0 f6; "},
        {u"123:45:07", "[0,9) y0 m0 d0 w0 h123 min45 s7 pm0 f224; "},
        // A skipped line end before a separator: the next element starts after the separator, not inside it.
        {u"1~/15/2003", "[0,10) y2003 m1 d15 w0 h0 min0 s0 pm0 f7; "},
        {u"January~ 05, 2004", "[0,17) y2004 m1 d5 w0 h0 min0 s0 pm0 f7; "},
    };
    for (const auto& c : cases)
    {
        const auto tokens = Find(Letters(c.text), CDFDateToken());
        EXPECT_EQ(Describe(tokens), c.dates) << Narrow(c.text);
    }
}

// A text's last letter may carry the break that ends it: a date's last digit is still part of the date.
TEST(DateFinder, ABreakOnADatesLastLetterEndsTheDateAfterIt)
{
    struct Case
    {
        const char16_t* text;
        const char* dates;
    } cases[] = {
        {u"1/15/2003", "[0,9) y2003 m1 d15 w0 h0 min0 s0 pm0 f7; "},
        {u"on 3:05 PM", "[3,10) y0 m0 d0 w0 h3 min5 s0 pm1 f112; "},
    };
    for (const auto& c : cases)
    {
        std::vector<DF_LETTER> letters = Letters(c.text);
        letters.back().flags |= DF_BREAK;
        EXPECT_EQ(Describe(Find(letters, CDFDateToken())), c.dates) << Narrow(c.text);
    }
}

TEST(DateFinder, RefusesWhatNoCalendarHas)
{
    const char16_t* texts[] = {
        u"4/31/2003",    u"2/30", u"0/5/2003", u"13/1/2003",
        u"1/257",        // a day that does not fit its field is no day
        u"1/4294967297", // nor one that overflows
        u"1|/15/2003",   // a break ends a date
        u"a, b",
    };
    for (const auto* text : texts)
    {
        const auto tokens = Find(Letters(text), CDFDateToken());
        EXPECT_TRUE(tokens.empty()) << Narrow(text) << " -> " << Describe(tokens);
    }
}

TEST(DateFinder, PatternsThatFoundADateStayUsable)
{
    // Every date found puts its pattern at the front of the list while other searches read it; a search keeps
    // the patterns it started with, so long texts of dates read the same however often the list changes.
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"1/15/2003 3:05 PM 15-Jan-2003 ";
    const auto tokens = Find(Letters(text), CDFDateToken());
    ASSERT_EQ(tokens.size(), 120u);
    EXPECT_EQ(Describe(tokens).substr(0, 44), "[0,9) y2003 m1 d15 w0 h0 min0 s0 pm0 f7; [10");
}
