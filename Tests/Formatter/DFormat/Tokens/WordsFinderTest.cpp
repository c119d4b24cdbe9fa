// The keyword search shared by every finder: which places reach a keyword's handler.
#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// The places offered to the handlers of one search, as "keyword@last".
std::vector<std::string> g_offered;

int Refuse(DF_PLETTER, DF_PLETTER, int, int, DF_MATCHING& m, const CDFToken&, TokenList&)
{
    g_offered.push_back(Narrow(*m.word) + "@" + std::to_string(m.last));
    return 0;
}

// Accepts and goes on three letters after the keyword's last.
int AcceptAndJump(DF_PLETTER, DF_PLETTER, int, int, DF_MATCHING& m, const CDFToken&, TokenList&)
{
    g_offered.push_back(Narrow(*m.word) + "@" + std::to_string(m.last));
    return m.last + 3;
}

class NoToken : public CDFToken
{
public:
    const CWordsFinder* GetFinder() const override { return nullptr; }
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<NoToken>(*this); }
};

std::vector<std::string> Offered(const CWordsFinder& finder, std::vector<DF_LETTER> letters)
{
    g_offered.clear();
    TokenList out;
    EXPECT_EQ(finder.Search(letters.data(), letters.data(), static_cast<int>(letters.size()), NoToken(), out), 0);
    return g_offered;
}

} // namespace

TEST(KeywordSearch, TheLetterAfterARefusalOnlyResetsTheKeyword)
{
    CWordsFinder finder;
    finder.AddKeyword({u"AB", Refuse});
    // The letter after a refusal begins no new match, whatever its code, a code 0 included.
    EXPECT_EQ(Offered(finder, Letters(u"ABAB")), (std::vector<std::string>{"AB@1"}));
    auto letters = Letters(u"AB AB");
    letters[2].code = 0;
    EXPECT_EQ(Offered(finder, letters), (std::vector<std::string>{"AB@1", "AB@4"}));
    EXPECT_EQ(Offered(finder, Letters(u"ABXAB")), (std::vector<std::string>{"AB@1", "AB@4"}));
}

TEST(KeywordSearch, AnAcceptedTokenEndsEveryPartialMatch)
{
    CWordsFinder finder;
    finder.AddKeyword({u"ABC", Refuse});
    finder.AddKeyword({u"B", AcceptAndJump});
    // "AB" is matched when "B" accepts and jumps over "xx": the "C" after the jump completes nothing.
    EXPECT_EQ(Offered(finder, Letters(u"ABxxC")), (std::vector<std::string>{"B@1"}));
}

TEST(KeywordSearch, TheFirstKeywordThatAcceptsTakesTheLetter)
{
    CWordsFinder accepting;
    accepting.AddKeyword({u"AB", AcceptAndJump});
    accepting.AddKeyword({u"B", Refuse});
    EXPECT_EQ(Offered(accepting, Letters(u"AB")), (std::vector<std::string>{"AB@1"}));
    CWordsFinder refusing;
    refusing.AddKeyword({u"AB", Refuse});
    refusing.AddKeyword({u"B", Refuse});
    EXPECT_EQ(Offered(refusing, Letters(u"AB")), (std::vector<std::string>{"AB@1", "B@1"}));
}
