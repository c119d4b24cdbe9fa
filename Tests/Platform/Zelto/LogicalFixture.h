// A page in memory with a physical and a logical page, and helpers that read the logical lists back as ids.
#pragma once

#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Gives a test a fresh page and turns the store's iterator calls into vectors that can be compared
// with an expected order. SetUp creates the page before each test and TearDown closes it, so the
// ids kept in the members are good for one test. The list helpers share one pattern: an init call
// starts the walk on an object, then Walk repeats the matching next call until it yields the null
// id. Since init starts over, a helper called during a test's own walk of the same kind on the
// same object disturbs that walk.
class LogicalPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_header = L_NewZeltoPage("*logical-test", L_ZP_CREATE);
        ASSERT_FALSE(IsNullId(m_header));
        m_physical = L_PGAddEmptyPhysicalPage(m_header);
        m_page = L_PGAddLogicalPage(m_header);
        ASSERT_FALSE(IsNullId(m_physical));
        ASSERT_FALSE(IsNullId(m_page));
    }

    void TearDown() override { EXPECT_EQ(L_CloseZeltoPage(m_header), ZE_OK); }

    using Next = std::function<_ZE_ERROR(_ZS_OBJID*)>;

    // Every id a walk yields up to the null id; a failing call ends the walk with a test failure.
    static std::vector<_ZS_OBJID> Walk(const Next& next)
    {
        std::vector<_ZS_OBJID> ids;
        // The bound turns a next call that never yields the null id into a test failure instead of
        // a hang.
        for (int guard = 0; guard < 10000; ++guard)
        {
            _ZS_OBJID id{};
            const _ZE_ERROR error = next(&id);
            // Fatal gtest assertions work only in functions that return void, so the check is
            // non-fatal and the return below ends the walk.
            EXPECT_EQ(error, ZE_OK);
            if (error != ZE_OK || IsNullId(id))
                return ids;
            ids.push_back(id);
        }
        ADD_FAILURE() << "the walk does not end";
        return ids;
    }

    std::vector<_ZS_OBJID> Arealikes(_ZS_OBJID page, L_BOOL backwards = L_FALSE) const
    {
        EXPECT_EQ(L_LPGInitArealikeIterator(page, nullptr, backwards), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LPGNextArealikeId(page, id, nullptr, nullptr); });
    }
    std::vector<_ZS_OBJID> ExtraFrames(_ZS_OBJID page) const
    {
        EXPECT_EQ(L_LPGInitExtraLFramedIterator(page, nullptr, L_FALSE), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LPGNextExtraLFramedId(page, id, nullptr); });
    }
    static std::vector<_ZS_OBJID> Paralikes(_ZS_OBJID area)
    {
        EXPECT_EQ(L_LAInitLParlikeIterator(area, nullptr, L_FALSE), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LANextLParlikeId(area, id, nullptr, nullptr); });
    }
    static std::vector<_ZS_OBJID> ColumnChildren(_ZS_OBJID column)
    {
        EXPECT_EQ(L_LCOLInitLAreaIterator(column, nullptr, L_FALSE), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LCOLNextLAreaId(column, id, nullptr, nullptr); });
    }
    static std::vector<_ZS_OBJID> FrameChildren(_ZS_OBJID frame)
    {
        EXPECT_EQ(L_LFRInitLArealikeIterator(frame, nullptr, L_FALSE), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LFRNextLArealikeId(frame, id, nullptr, nullptr); });
    }
    static std::vector<_ZS_OBJID> Members(_ZS_OBJID group)
    {
        EXPECT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LGNextLGrouplikeId(group, id, nullptr, nullptr); });
    }
    static std::vector<_ZS_OBJID> ArticleChildren(_ZS_OBJID article)
    {
        EXPECT_EQ(L_LARTInitLGrouplikeIterator(article, nullptr, L_FALSE), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LARTNextLGrouplikeId(article, id, nullptr, nullptr); });
    }

    // Letters with codes from the text; '|' ends a line (it is not a letter).
    static std::vector<_ZS_LETTER> Letters(const std::u16string& text)
    {
        std::vector<_ZS_LETTER> letters;
        for (const char16_t code : text)
        {
            if (code == u'|')
            {
                // The mark goes on the letter before the bar, so the text must not begin with one:
                // back() needs a letter to be there.
                letters.back().makeUp |= L_MAKEUP_LINE_END;
                continue;
            }
            _ZS_LETTER letter{};
            letter.code = code;
            // A bar adds no letter and takes no place: "ab|c" gives lefts 0, 100 and 200 and
            // rights 90, 190 and 290, with the line end on b.
            letter.left = static_cast<int32_t>(letters.size()) * 100;
            letter.right = letter.left + 90;
            letter.bottom = 200;
            letters.push_back(letter);
        }
        return letters;
    }

    void AddLetters(const std::u16string& text) const
    {
        const auto letters = Letters(text);
        ASSERT_EQ(L_LPGAddLetters(m_page, letters.data(), static_cast<int32_t>(letters.size())), ZE_OK);
    }

    _ZS_OBJID m_header{};
    _ZS_OBJID m_physical{};
    _ZS_OBJID m_page{};
};
