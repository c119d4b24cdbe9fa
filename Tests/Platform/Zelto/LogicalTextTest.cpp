// Paragraph text: run attributes laid over letters, the run walk, letter ranges relative to the paragraph, and
// what letter deletion does to the logical ranges.
#include "LogicalFixture.h"

#include <algorithm>

namespace
{

struct TextRun
{
    L_COUNTRANGE range{};
    _ZS_CHARFORMAT format{};
    _ZS_OBJID font{};
    uint16_t makeUp = 0;
};

class LogicalTextTest : public LogicalPageTest
{
protected:
    void SetUp() override
    {
        LogicalPageTest::SetUp();
        m_area = L_LPGAddLArea(m_page);
        m_para = L_LAAddLPara(m_area);
    }

    std::vector<TextRun> Runs(L_BOOL merged = L_FALSE) const
    {
        std::vector<TextRun> runs;
        EXPECT_EQ(L_LPInitTextRunIterator(m_para), ZE_OK);
        for (int guard = 0; guard < 1000; ++guard)
        {
            TextRun run;
            int32_t isRun = -1;
            EXPECT_EQ(L_LPNextTextRun(m_para, &run.range, &isRun), ZE_OK);
            if (isRun == 0)
                return runs;
            EXPECT_EQ(L_LPGetTextRunFormat(m_para, &run.format, merged), ZE_OK);
            EXPECT_EQ(L_LPGetTextRunLFontId(m_para, &run.font, merged), ZE_OK);
            EXPECT_EQ(L_LPGetTextRunMakeUpBits(m_para, &run.makeUp), ZE_OK);
            runs.push_back(run);
        }
        ADD_FAILURE() << "the run walk does not end";
        return runs;
    }

    static std::vector<L_COUNTRANGE> Ranges(const std::vector<TextRun>& runs)
    {
        std::vector<L_COUNTRANGE> ranges;
        for (const TextRun& run : runs)
            ranges.push_back(run.range);
        return ranges;
    }

    static _ZS_CHARFORMAT Format(uint32_t set, int32_t size, int32_t underline = L_UL_NONE)
    {
        _ZS_CHARFORMAT format{};
        format.set = set;
        format.fontSize = size;
        format.underline = underline;
        return format;
    }

    _ZS_OBJID m_area{};
    _ZS_OBJID m_para{};
};

using RangeList = std::vector<L_COUNTRANGE>;

TEST_F(LogicalTextTest, ParagraphCallsOverrideThePageUnderTheirMaskAndLaterCallsWin)
{
    AddLetters(u"0123456789abcdefghij");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {5, 15}), ZE_OK);
    const _ZS_OBJID serif = L_LPGAddLFont(m_page);
    const _ZS_OBJID sans = L_LPGAddLFont(m_page);
    ASSERT_EQ(L_LPGSetCharFormat(m_page, {0, 20}, Format(L_CF_FONTSIZE, 1200)), ZE_OK);
    ASSERT_EQ(L_LPGSetLFontId(m_page, {0, 20}, serif), ZE_OK);

    // Ranges of the paragraph's calls count from its first letter.
    ASSERT_EQ(L_LPSetCharFormat(m_para, {2, 4}, Format(L_CF_UNDERLINE, 0, L_UL_SINGLE)), ZE_OK);
    ASSERT_EQ(L_LPSetFontId(m_para, {3, 6}, sans), ZE_OK);
    const std::vector<TextRun> runs = Runs();
    EXPECT_EQ(Ranges(runs), (RangeList{{0, 2}, {2, 3}, {3, 4}, {4, 6}, {6, 10}}));
    EXPECT_EQ(runs[1].format.set, uint32_t(L_CF_FONTSIZE | L_CF_UNDERLINE));
    EXPECT_EQ(runs[1].format.fontSize, 1200);
    EXPECT_EQ(runs[1].format.underline, L_UL_SINGLE);
    EXPECT_EQ(runs[1].font, serif);
    EXPECT_EQ(runs[2].font, sans);
    EXPECT_EQ(runs[4].format, Format(L_CF_FONTSIZE, 1200));

    // A later page call wins over the paragraph's earlier one, in its fields only.
    ASSERT_EQ(L_LPGSetCharFormat(m_page, {0, 20}, Format(L_CF_UNDERLINE, 0, L_UL_DOUBLE)), ZE_OK);
    ASSERT_EQ(L_LPGSetLFontId(m_page, {0, 20}, serif), ZE_OK);
    const std::vector<TextRun> after = Runs();
    ASSERT_EQ(Ranges(after), (RangeList{{0, 10}}));
    EXPECT_EQ(after[0].format, Format(L_CF_FONTSIZE | L_CF_UNDERLINE, 1200, L_UL_DOUBLE));
}

TEST_F(LogicalTextTest, RunsAlsoEndAfterLettersWhoseMakeUpMeetsTheEndMask)
{
    AddLetters(u"ab|cd|ef|");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {0, 6}), ZE_OK);
    EXPECT_EQ(Ranges(Runs()), (RangeList{{0, 6}}));

    // The mask may come after Init, before the first Next.
    ASSERT_EQ(L_LPInitTextRunIterator(m_para), ZE_OK);
    ASSERT_EQ(L_LPSetEndOfTextRun(m_para, L_MAKEUP_LINE_END, L_FALSE), ZE_OK);
    L_COUNTRANGE range{};
    int32_t isRun = 0;
    ASSERT_EQ(L_LPNextTextRun(m_para, &range, &isRun), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{0, 2}));
    const std::vector<TextRun> runs = Runs();
    EXPECT_EQ(Ranges(runs), (RangeList{{0, 2}, {2, 4}, {4, 6}}));
    for (const TextRun& run : runs)
        EXPECT_EQ(run.makeUp, L_MAKEUP_LINE_END);

    // Closing the paragraph forgets the mask.
    ASSERT_EQ(L_LPCloseLPara(m_para), ZE_OK);
    EXPECT_EQ(Ranges(Runs()), (RangeList{{0, 6}}));

    // Before the first Next and after the end there is no run to ask about.
    _ZS_CHARFORMAT format{};
    ASSERT_EQ(L_LPInitTextRunIterator(m_para), ZE_OK);
    EXPECT_NE(L_LPGetTextRunFormat(m_para, &format, L_FALSE), ZE_OK);
}

TEST_F(LogicalTextTest, LettersThatDifferOnlyByADeletedFontReadAsOneRun)
{
    AddLetters(u"abcdef");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {0, 6}), ZE_OK);
    const _ZS_OBJID gone = L_LPGAddLFont(m_page);
    const _ZS_OBJID kept = L_LPGAddLFont(m_page);
    ASSERT_EQ(L_LPGSetLFontId(m_page, {1, 3}, gone), ZE_OK);
    ASSERT_EQ(L_LPGSetLFontId(m_page, {4, 5}, kept), ZE_OK);
    EXPECT_EQ(Ranges(Runs()), (RangeList{{0, 1}, {1, 3}, {3, 4}, {4, 5}, {5, 6}}));
    ASSERT_EQ(L_LFDeleteLFont(gone), ZE_OK);
    const std::vector<TextRun> runs = Runs();
    EXPECT_EQ(Ranges(runs), (RangeList{{0, 4}, {4, 5}, {5, 6}}));
    EXPECT_TRUE(IsNullId(runs[0].font));
    EXPECT_EQ(runs[1].font, kept);
}

TEST_F(LogicalTextTest, AMergedRunReadsWhatItLeavesUnsetFromItsCharacterStyle)
{
    AddLetters(u"abcd");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {0, 4}), ZE_OK);
    const _ZS_OBJID font = L_LPGAddLFont(m_page);
    const _ZS_OBJID style = L_LPGAddLCharStyle(m_page);
    ASSERT_EQ(L_LCSSetCharFormat(style, Format(L_CF_FONTSIZE | L_CF_UNDERLINE, 900, L_UL_SINGLE)), ZE_OK);
    ASSERT_EQ(L_LCSSetLFontId(style, font), ZE_OK);
    ASSERT_EQ(L_LPSetLCharStyle(m_para, {0, 4}, style), ZE_OK);
    ASSERT_EQ(L_LPSetCharFormat(m_para, {0, 4}, Format(L_CF_FONTSIZE, 1400)), ZE_OK);

    const std::vector<TextRun> own = Runs(L_FALSE);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].format, Format(L_CF_FONTSIZE, 1400));
    EXPECT_TRUE(IsNullId(own[0].font));
    const std::vector<TextRun> merged = Runs(L_TRUE);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].format, Format(L_CF_FONTSIZE | L_CF_UNDERLINE, 1400, L_UL_SINGLE));
    EXPECT_EQ(merged[0].font, font);
    _ZS_OBJID runStyle{};
    ASSERT_EQ(L_LPInitTextRunIterator(m_para), ZE_OK);
    L_COUNTRANGE range{};
    int32_t isRun = 0;
    ASSERT_EQ(L_LPNextTextRun(m_para, &range, &isRun), ZE_OK);
    ASSERT_EQ(L_LPGetTextRunLCharStyle(m_para, &runStyle), ZE_OK);
    EXPECT_EQ(runStyle, style);
}

TEST_F(LogicalTextTest, TextAndLettersComeFromTheParagraphsRegion)
{
    AddLetters(u"xxHello |world |yy");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {2, 14}), ZE_OK);
    const char16_t* text = nullptr;
    ASSERT_EQ(L_LPGetText(m_para, &text), ZE_OK);
    EXPECT_EQ(std::u16string(text), u"Hello world\n"); // the closing line end reads as a line feed

    const _ZS_LETTER* letters = nullptr;
    ASSERT_EQ(L_LPGetLetters(m_para, &letters, {6, 11}), ZE_OK);
    EXPECT_EQ(letters[0].code, u'w');
    EXPECT_EQ(letters[4].code, u'd');
    EXPECT_EQ(L_LPGetLetters(m_para, &letters, {0, 0}), ZE_OK);
    EXPECT_EQ(L_LPGetLetters(m_para, &letters, {10, 40}), ZE_OUT_OF_RANGE);
    EXPECT_EQ(L_LPGetLetters(m_para, &letters, {3, 2}), ZE_OUT_OF_RANGE);

    // Run attributes stay inside the letters: a stray range is refused and changes nothing.
    EXPECT_EQ(L_LPGSetCharFormat(m_page, {0, 1'000'000'000}, Format(L_CF_FONTSIZE, 800)), ZE_OUT_OF_RANGE);
    EXPECT_EQ(L_LPSetFontId(m_para, {10, 20}, L_LPGAddLFont(m_page)), ZE_OUT_OF_RANGE);
    EXPECT_EQ(L_LPSetCharFormat(m_para, {-1, 2}, Format(L_CF_FONTSIZE, 800)), ZE_OUT_OF_RANGE);
    EXPECT_EQ(Ranges(Runs()), (RangeList{{0, 12}}));

    // Count 0 is legal; appended letters go behind the page's others.
    ASSERT_EQ(L_LPGAddLetters(m_page, nullptr, 0), ZE_OK);
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetNumberOfLetters(m_physical, &count), ZE_OK);
    EXPECT_EQ(count, 16);
}

TEST_F(LogicalTextTest, MarksKeepPageIndicesAndTheParagraphsWalksYieldThemRelative)
{
    AddLetters(u"0123456789abcdefghij");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {10, 20}), ZE_OK);
    const _ZS_OBJID ref = L_LPAddLCrossRef(m_para);
    ASSERT_EQ(L_LCRSetRange(ref, {12, 16}), ZE_OK);
    ASSERT_EQ(L_LCRSetURL(ref, u"www.example.org"), ZE_OK);
    // A field code takes its range from the paragraph's first letter, and any range at all.
    const _ZS_OBJID field = L_LPAddLFieldCode(m_para, {1, 3});
    const _ZS_OBJID wide = L_LPAddLFieldCode(m_para, {100, 200});
    ASSERT_FALSE(IsNullId(wide));
    L_COUNTRANGE range{};
    ASSERT_EQ(L_LFCGetRange(field, &range), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{11, 13}));
    ASSERT_EQ(L_LFCSetRange(wide, {15, 16}), ZE_OK);

    ASSERT_EQ(L_LPInitLCrossRefIterator(m_para, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID id{};
    ASSERT_EQ(L_LPNextLCrossRefId(m_para, &range, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, ref);
    EXPECT_EQ(range, (L_COUNTRANGE{2, 6}));
    ASSERT_EQ(L_LPInitLFieldCodeIterator(m_para, nullptr, L_FALSE), ZE_OK);
    ASSERT_EQ(L_LPNextLFieldCode(m_para, &range, &id, nullptr), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{1, 3}));
    ASSERT_EQ(L_LPNextLFieldCode(m_para, &range, &id, nullptr), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{5, 6}));

    // The word walk yields the physical page's words inside the region.
    const _ZS_OBJID outside = L_PPGAddPWordInfo(m_physical);
    const _ZS_OBJID inside = L_PPGAddPWordInfo(m_physical);
    ASSERT_EQ(L_PWISetRange(outside, {2, 5}), ZE_OK);
    ASSERT_EQ(L_PWISetRange(inside, {13, 17}), ZE_OK);
    ASSERT_EQ(L_LPInitPWordInfoIterator(m_para), ZE_OK);
    ASSERT_EQ(L_LPNextPWordInfoId(m_para, &id, &range), ZE_OK);
    EXPECT_EQ(id, inside);
    EXPECT_EQ(range, (L_COUNTRANGE{3, 7}));
    ASSERT_EQ(L_LPNextPWordInfoId(m_para, &id, &range), ZE_OK);
    EXPECT_TRUE(IsNullId(id));
}

TEST_F(LogicalTextTest, DeletingLettersLowersEveryLaterRangeAndMovesTheRunAttributes)
{
    AddLetters(u"0123456789abcdefghij");
    const _ZS_OBJID before = L_LAAddLPara(m_area);
    ASSERT_EQ(L_LPSetTextRegion(before, {0, 5}), ZE_OK);
    ASSERT_EQ(L_LPSetTextRegion(m_para, {10, 20}), ZE_OK);
    const _ZS_OBJID line = L_LPAddLTextLine(m_para);
    ASSERT_EQ(L_LTLSetRange(line, {10, 20}), ZE_OK);
    const _ZS_OBJID ref = L_LPAddLCrossRef(m_para);
    ASSERT_EQ(L_LCRSetRange(ref, {12, 16}), ZE_OK);
    ASSERT_EQ(L_LPSetCharFormat(m_para, {2, 4}, Format(L_CF_FONTSIZE, 800)), ZE_OK);

    ASSERT_EQ(L_PPGDeleteLetters(m_physical, {5, 10}), ZE_OK);
    L_COUNTRANGE range{};
    ASSERT_EQ(L_LPGetTextRegion(m_para, &range), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{5, 15}));
    ASSERT_EQ(L_LPGetTextRegion(before, &range), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{0, 5}));
    ASSERT_EQ(L_LTLGetRange(line, &range), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{5, 15}));
    ASSERT_EQ(L_LCRGetRange(ref, &range), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{7, 11}));
    EXPECT_EQ(Ranges(Runs()), (RangeList{{0, 2}, {2, 4}, {4, 10}}));
}

// Many more formats than letters over time: each letter still reads the last one laid over it.
TEST_F(LogicalTextTest, LettersKeepTheirLastFormatThroughManyChanges)
{
    AddLetters(u"0123456789abcdefghij");
    ASSERT_EQ(L_LPSetTextRegion(m_para, {0, 20}), ZE_OK);
    std::vector<int32_t> sizes(20, 0);
    for (int32_t i = 0; i < 300; ++i)
    {
        const int32_t low = i % 17;
        ASSERT_EQ(L_LPGSetCharFormat(m_page, {low, low + 3}, Format(L_CF_FONTSIZE, 100 + i)), ZE_OK);
        std::fill(sizes.begin() + low, sizes.begin() + low + 3, 100 + i);
    }
    std::vector<int32_t> read;
    for (const TextRun& run : Runs())
        read.insert(read.end(), size_t(run.range.high - run.range.low), run.format.fontSize);
    EXPECT_EQ(read, sizes);
}

TEST_F(LogicalTextTest, FormatsKeepTheirSetFieldsAndReadUnsetOnesAsFixedValues)
{
    _ZS_PARAFORMAT format{};
    format.set = L_PF_ALIGNMENT | L_PF_TABS;
    format.alignment = L_ALIGN_CENTERED;
    format.leftIndent = 999; // not under the mask
    format.pagination = L_SP_NEWPAGE;
    _ZS_TABSTOP tabs[2] = {{720, L_ALIGN_LEFT, L_LEADER_DOTTED}, {1440, L_ALIGN_RIGHT, L_LEADER_NOT}};
    format.tabs = tabs;
    format.numberOfTab = 2;
    ASSERT_EQ(L_LPSetParFormat(m_para, format), ZE_OK);
    ASSERT_EQ(L_LPSetSpaceBefore(m_para, 120), ZE_OK);

    _ZS_PARAFORMAT read{};
    ASSERT_EQ(L_LPGetParFormat(m_para, &read, L_FALSE), ZE_OK);
    EXPECT_EQ(read.set, uint32_t(L_PF_ALIGNMENT | L_PF_TABS | L_PF_SPACEBEFORE));
    EXPECT_EQ(read.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(read.leftIndent, 0);
    EXPECT_EQ(read.pagination, L_SP_CONTINUE);
    EXPECT_EQ(read.spaceBefore, 120);
    ASSERT_EQ(read.numberOfTab, 2);
    EXPECT_EQ(read.tabs[1], tabs[1]);

    // Merged with the paragraph style, the groups the paragraph leaves unset come from the style.
    const _ZS_OBJID style = L_LPGAddLParaStyle(m_page);
    _ZS_PARAFORMAT styled{};
    styled.set = L_PF_LEFTINDENT | L_PF_ALIGNMENT;
    styled.leftIndent = 360;
    styled.alignment = L_ALIGN_RIGHT;
    ASSERT_EQ(L_LPSSetParFormat(style, styled), ZE_OK);
    ASSERT_EQ(L_LPSetLParaStyle(m_para, style), ZE_OK);
    ASSERT_EQ(L_LPGetParFormat(m_para, &read, L_TRUE), ZE_OK);
    EXPECT_EQ(read.leftIndent, 360);
    EXPECT_EQ(read.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(read.set & L_PF_LEFTINDENT, uint32_t(L_PF_LEFTINDENT));
}

} // namespace
