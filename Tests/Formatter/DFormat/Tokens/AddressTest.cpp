#include "Formatter/DFormat/Tokens/DFUrlFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

namespace
{

struct AddressCase
{
    const char16_t* text;
    const char* url; // empty: no address
    int low;
    int high;
};

std::string Describe(const TokenList& tokens)
{
    std::string out;
    for (const auto& token : tokens)
        out += Narrow(static_cast<const CUrlToken&>(*token).url) + " [" + std::to_string(token->low) + "," +
               std::to_string(token->high) + ") ";
    return out;
}

} // namespace

TEST(AddressFinder, FindsAddressesWithTheirRanges)
{
    const AddressCase cases[] = {
        {u"see www.example.com. Next", "http://www.example.com", 4, 19},
        {u"user@host.de ok", "mailto:user@host.de", 0, 12},
        {u"at user:pw@host.com now", "ftp://user:pw@host.com", 3, 19},
        {u"HTTP://host.com:8080 x", "http://host.com:8080", 0, 15},
        {u"go http://host.com/a/b.html. Then", "http://host.com/a/b.html", 3, 27},
        {u"www. example. com today", "http://www.example.com", 0, 17},
        // The spaces that recognition puts around the dots of a mail host.
        {u"user@host. example. com today", "mailto:user@host.example.com", 0, 23},
        {u"user@host .example .com today", "mailto:user@host.example.com", 0, 23},
        {u"(see ftp.server.org)", "ftp://ftp.server.org", 5, 19},
        {u"mail me: E-MAIL: john@doe.uk|", "mailto:john@doe.uk", 9, 28},
        {u"EMAIL: a@b .c |", "mailto:a@b.c", 0, 13},
        {u"NEWS: comp.lang ", "news:comp.lang", 0, 15},
        {u"TELNET://host.com/ x", "telnet://host.com/", 0, 18},
        // A telnet address takes no path; the host is then found as a bare address.
        {u"TELNET://host.com/path x", "http://host.com/path", 9, 22},
    };
    for (const auto& c : cases)
    {
        const auto tokens = Find(Letters(c.text), CUrlToken());
        SCOPED_TRACE(Narrow(c.text) + " -> " + Describe(tokens));
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(Narrow(static_cast<const CUrlToken&>(*tokens[0]).url), c.url);
        EXPECT_EQ(tokens[0]->low, c.low);
        EXPECT_EQ(tokens[0]->high, c.high);
    }
}

TEST(AddressFinder, RefusesTextThatIsNoAddress)
{
    const char16_t* texts[] = {
        u"the end.Then it",     // a lost space after a full stop
        u"HTTP://a b",          // too short a host
        u"see Example.com now", // a capitalised word before the top-level word
        u"host.Com x",          // a top-level word of mixed case
        u"HTTP:// x",
        u".hello",
        u"E-MAIL: |x",
        u"HTTP://host.com", // ends while the label is open
        u"E-MAIL:",         // the keyword ends the letters
        u"MAIL:",
    };
    for (const auto* text : texts)
    {
        const auto tokens = Find(Letters(text), CUrlToken());
        EXPECT_TRUE(tokens.empty()) << Narrow(text) << " -> " << Describe(tokens);
    }
}

TEST(AddressFinder, PrefixFollowsWhatTheAddressHolds)
{
    const AddressCase cases[] = {
        {u"x ftp.host.de y", "ftp://ftp.host.de", 2, 13},
        {u"x FTP.HOST.DE y", "http://FTP.HOST.DE", 2, 13},
        {u"go. www.site.org y", "http://www.site.org", 4, 16},
    };
    for (const auto& c : cases)
    {
        const auto tokens = Find(Letters(c.text), CUrlToken());
        SCOPED_TRACE(Narrow(c.text) + " -> " + Describe(tokens));
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(Narrow(static_cast<const CUrlToken&>(*tokens[0]).url), c.url);
        EXPECT_EQ(tokens[0]->low, c.low);
        EXPECT_EQ(tokens[0]->high, c.high);
    }
}

TEST(AddressFinder, LongRunsThatHoldNoAddressLeaveTheAddressAfterThem)
{
    // Each separator of such a run starts a parse that reads on to the run's end, or to a host that is then
    // refused (after a long user name, or before a long path); the address after it is found all the same.
    const struct
    {
        const char16_t* unit;
        const char16_t* end;
    } runs[] = {{u"a,a.", u""},   {u"ab. ", u""},         {u"www.", u""},    {u"a@", u""},
                {u"a:b,c.", u""}, {u"a.a,", u"a@xx.yy "}, {u"ab.xy/", u" "}, {u"a.a,", u"a:b@xx.yy/p "}};
    for (const auto& [unit, end] : runs)
    {
        std::u16string text;
        for (int i = 0; i < 200; ++i)
            text += unit;
        text += end;
        const int low = static_cast<int>(text.size()) + 1;
        text += u"|user@host.de ok";
        const auto tokens = Find(Letters(text), CUrlToken());
        SCOPED_TRACE(Narrow(unit) + " -> " + Describe(tokens));
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(Narrow(static_cast<const CUrlToken&>(*tokens.back()).url), "mailto:user@host.de");
        EXPECT_EQ(tokens.back()->low, low);
        EXPECT_EQ(tokens.back()->high, low + 12);
    }
}
