// The keyword search shared by every finder: which places reach a keyword's handler.
#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include "TokenTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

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

// A token of a scripted finder: the one search of its finder hands out a token for each range of the script, in
// script order.
class ScriptedToken : public CDFToken
{
public:
    ScriptedToken(const CWordsFinder& finder, char name, std::vector<std::pair<int, int>> script)
        : m_finder(&finder), m_name(name), m_script(std::move(script))
    {
    }
    const CWordsFinder* GetFinder() const override { return m_finder; }
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<ScriptedToken>(*this); }

    const CWordsFinder* m_finder;
    char m_name;
    std::vector<std::pair<int, int>> m_script;
};

int HandOutScript(DF_PLETTER, DF_PLETTER, int, int len, DF_MATCHING&, const CDFToken& prototype, TokenList& out)
{
    for (const auto& [low, high] : dynamic_cast<const ScriptedToken&>(prototype).m_script)
    {
        auto token = prototype.Clone();
        token->low = low;
        token->high = high;
        out.push_back(std::move(token));
    }
    return len;
}

// The kept tokens as "name low-high".
std::vector<std::string> Kept(const TokenList& tokens)
{
    std::vector<std::string> kept;
    for (const auto& token : tokens)
        kept.push_back(std::string(1, dynamic_cast<const ScriptedToken&>(*token).m_name) + " " +
                       std::to_string(token->low) + "-" + std::to_string(token->high));
    return kept;
}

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

TEST(FindTokens, KeepsTheTokensOfEarlierKindsAndThoseThatOnlyTouchInLetterOrder)
{
    CWordsFinder finder;
    finder.AddKeyword({u"X", HandOutScript});
    // The first kind hands out its tokens out of order, one of them over one of its own.
    const ScriptedToken first(finder, 'a', {{6, 8}, {2, 4}, {3, 5}});
    // The second kind's tokens touch the first's, overlap them, lie outside the letters or before them all.
    const ScriptedToken second(finder, 'b', {{4, 6}, {7, 10}, {10, 12}, {11, 13}, {0, 2}, {5, 5}});
    const auto letters = Letters(u"X...........");
    TokenList tokens;
    ASSERT_EQ(FindTokens(letters.data(), static_cast<int>(letters.size()), {&first, &second}, tokens), 0);
    EXPECT_EQ(Kept(tokens), (std::vector<std::string>{"b 0-2", "a 2-4", "b 4-6", "a 6-8", "b 10-12"}));
}
