// A page in memory with an empty physical page, closed again after each test.
#pragma once

#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

// Gives tests a page header and a physical page to work on, with helpers that turn short strings
// into letters and back. The physical page is closed right after it is made, yet its id stays
// usable until TearDown closes the header. SetLetters and Text are counterparts, except that Text
// does not show the line ends.
class PhysicalPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_header = L_NewZeltoPage("*physical-test", L_ZP_CREATE);
        ASSERT_FALSE(IsNullId(m_header));
        m_page = L_PGAddEmptyPhysicalPage(m_header);
        ASSERT_FALSE(IsNullId(m_page));
        L_PPGCloseLPhysicalPage(m_page);
    }

    void TearDown() override { EXPECT_EQ(L_CloseZeltoPage(m_header), ZE_OK); }

    // Letters with codes from the text, one twip-wide box each; '|' ends a line (it is not a letter).
    static std::vector<_ZS_LETTER> Letters(const std::u16string& text)
    {
        std::vector<_ZS_LETTER> letters;
        for (const char16_t code : text)
        {
            if (code == u'|')
            {
                // Marks the letter before it, so the text must not begin with '|'. "ab|c" gives
                // three letters with the line end on b.
                letters.back().makeUp |= L_MAKEUP_LINE_END;
                continue;
            }
            _ZS_LETTER letter{};
            letter.code = code;
            // Boxes are 90 wide and start 100 apart: the third letter runs from 200 to 290. A '|'
            // takes up no place.
            letter.left = static_cast<int32_t>(letters.size()) * 100;
            letter.right = letter.left + 90;
            letter.bottom = 200;
            letter.baseline = 150;
            letters.push_back(letter);
        }
        return letters;
    }

    void SetLetters(const std::u16string& text)
    {
        const auto letters = Letters(text);
        ASSERT_EQ(L_PPGSetLetters(m_page, letters.data(), static_cast<int32_t>(letters.size())), ZE_OK);
    }

    std::u16string Text() const
    {
        _ZS_LETTER* letters = nullptr;
        int32_t count = -1;
        EXPECT_EQ(L_PPGGetLetters(m_page, &letters, &count), ZE_OK);
        std::u16string text;
        for (int32_t i = 0; i < count; ++i)
            text += static_cast<char16_t>(letters[i].code);
        return text;
    }

    template <class Next>
    static std::vector<_ZS_OBJID> Walk(_ZS_OBJID owner, Next next)
    {
        std::vector<_ZS_OBJID> ids;
        for (;;)
        {
            // Starts as a non-null id, so the null id that ends the walk must come from the call.
            // The caller starts the iterator beforehand.
            _ZS_OBJID id{1, 1, 1};
            EXPECT_EQ(next(owner, &id, nullptr), ZE_OK);
            if (IsNullId(id))
                return ids;
            ids.push_back(id);
        }
    }

    _ZS_OBJID m_header{};
    _ZS_OBJID m_page{};
};

inline _ZS_SHAPE ShapeOf(std::vector<_ZS_RECT>& rects)
{
    // The shape points into the caller's vector, which must outlive it and must not grow
    // meanwhile.
    _ZS_SHAPE shape{};
    shape.numberOfRects = static_cast<int32_t>(rects.size());
    shape.rects = rects.data();
    for (const _ZS_RECT& r : rects)
        shape.boundingBox = r; // the tests give one rectangle, or the box is not looked at
    return shape;
}
