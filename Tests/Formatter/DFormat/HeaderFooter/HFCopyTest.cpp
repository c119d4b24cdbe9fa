// Areas and lines copied onto the virtual page through the real store, with everything a copy must carry.
#include "HFCreateFixture.h"

using HFCopyAreaTest = HFCreateTest;

TEST_F(HFCopyAreaTest, AnAreaCopyIsAnEmptyTextAreaWithTheSourceColour)
{
    TestPage page = NewPage(u"x");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 5000}, {0, 1});
    // The source is made a table area so that the text type found on the copy cannot simply have
    // been carried over.
    ASSERT_EQ(L_LASetType(area, L_AREA_TABLE), ZE_OK);

    const _ZS_OBJID copy = m_formatter->CopyAreaToThisPage(area, m_vLogical);

    EXPECT_EQ(ParentOf(copy), m_vLogical);
    // The start values differ from the expected ones, so a getter that writes nothing makes the
    // comparison fail.
    int32_t type = -1;
    uint32_t color = 0;
    EXPECT_EQ(L_LAGetType(copy, &type), ZE_OK);
    EXPECT_EQ(L_LAGetBackgroundColor(copy, &color), ZE_OK);
    EXPECT_EQ(type, L_AREA_TEXT);
    EXPECT_EQ(color, 0x00CCDDEEu);
    EXPECT_TRUE(Paralikes(copy).empty());
    // The count of open store objects must return to its earlier value, which means the copy
    // closed everything it opened.
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// A line with everything a copy must carry: letters, format, attribute, field code, two cross references, a text
// line, a word with an alternative, and runs in the fonts A, B, A and one without a font.
class HFCopyParaTest : public HFCreateTest
{
protected:
    void SetUp() override
    {
        HFCreateTest::SetUp();
        // The virtual page holds 40 letters before the copy.
        std::vector<_ZS_LETTER> letters(40);
        // Because of these 40 letters the copied text starts at 40 and not at 0, so positions that
        // were not converted show up in the checks.
        ASSERT_EQ(L_PPGSetLetters(m_vPhysical, letters.data(), 40), ZE_OK);
        // Ten dashes, 28 letters of title and two dots make 40 letters, and the paragraph takes
        // the range 10 to 40. A position in this page's letters is therefore 10 more than the same
        // position within the paragraph.
        m_page = NewPage(std::u16string(10, u'-') + u"Annual Report of the Society" + u"..");
        m_area = Area(m_page, {1000, 15000, 5000, 15500}, {10, 40});
        m_para = Para(m_page, m_area, Group(m_page.body, L_GT_AREA), {1000, 15000, 5000, 15500}, {10, 40});
        ASSERT_EQ(L_LPOpenLPara(m_para), ZE_OK);
        _ZS_PARAFORMAT format{};
        // All four bits are set so that the test can tell a value that was reset from a property
        // that was dropped.
        format.set = L_PF_ALIGNMENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_PAGINATION;
        format.alignment = L_ALIGN_CENTERED;
        format.spaceBefore = 12;
        format.spaceAfter = 6;
        format.pagination = L_SP_NEWPAGE;
        format.keepWithNext = 1;
        ASSERT_EQ(L_LPSetParFormat(m_para, format), ZE_OK);
        // This range counts from the start of the paragraph, unlike those of the cross references,
        // text line and word below, which count in the page's letters.
        const _ZS_OBJID field = L_LPAddLFieldCode(m_para, {0, 2});
        L_LFCSetType(field, L_FC_PAGENUMBER);
        L_LFCCloseLFieldCode(field);
        const _ZS_OBJID address = L_LPAddLCrossRef(m_para);
        L_LCRSetRange(address, {20, 30});
        L_LCRSetURL(address, u"www.example.org");
        L_LCRCloseLCrossRef(address);
        const _ZS_OBJID link = L_LPAddLCrossRef(m_para);
        L_LCRSetRange(link, {30, 34});
        // The second reference points to an object and has no address, so both kinds of target are
        // covered.
        L_LCRSetObjectId(link, m_area);
        L_LCRCloseLCrossRef(link);
        const _ZS_OBJID line = L_LPAddLTextLine(m_para);
        L_LTLSetRange(line, {20, 40});
        L_LTLSetBoundingRect(line, {1000, 15100, 5000, 15400});
        L_LTLCloseLTextLine(line);
        // The word belongs to the physical page, not to the paragraph; only its range ties it to
        // the text.
        const _ZS_OBJID word = L_PPGAddPWordInfo(m_page.physical);
        L_PWISetRange(word, {20, 30});
        L_PWIAddAlternativeWord(word, u"Repart");
        L_PWISetFlags(word, 5);
        L_PWISetShape(word, ShapeOf({1000, 15100, 2000, 15400}));
        L_PWIClosePWordInfo(word);
        m_fontA = Font(u"Serif");
        m_fontB = Font(u"Sans");
        L_LPSetFontId(m_para, {0, 10}, m_fontA);
        L_LPSetFontId(m_para, {10, 20}, m_fontB);
        // The font ranges count within the paragraph. This one ends at 28 of 30, which leaves the
        // two dots as a run without a font.
        L_LPSetFontId(m_para, {20, 28}, m_fontA);
        L_LPCloseLPara(m_para);
    }
    _ZS_OBJID Font(const char16_t* name)
    {
        const _ZS_OBJID font = L_LPGAddLFont(m_page.logical);
        _ZS_FONTATTR attributes{};
        attributes.name = name;
        EXPECT_EQ(L_LFSetAttr(font, attributes), ZE_OK);
        L_LFCloseLFont(font);
        return font;
    }
    // The attribute is given by each test, because one needs an attribute the document's cache
    // knows and the other one that it does not.
    void GiveAttribute(_ZS_OBJID attribute) { ASSERT_EQ(L_LPSetDParaAttrId(m_para, attribute), ZE_OK); }
    // The fonts of the copy's runs, by the order in which they first appear: "AB A-" for A, B, A and none.
    static std::string RunFonts(_ZS_OBJID para)
    {
        std::string text;
        std::vector<_ZS_OBJID> seen;
        L_LPSetEndOfTextRun(para, 0, L_FALSE);
        L_LPInitTextRunIterator(para);
        L_COUNTRANGE range{};
        int32_t isRun = 0;
        // The next run is fetched before each check, and isRun becomes 0 once there are no more
        // runs.
        for (L_LPNextTextRun(para, &range, &isRun); isRun != 0; L_LPNextTextRun(para, &range, &isRun))
        {
            _ZS_OBJID font{};
            L_LPGetTextRunLFontId(para, &font, L_FALSE);
            // A run without a font gets a dash and is not entered in the list, so it uses up no
            // letter.
            if (IsNullId(font))
            {
                text += '-';
                continue;
            }
            const auto at = std::find(seen.begin(), seen.end(), font);
            // For a new font the search ends at seen.end(), so the distance is the number of fonts
            // so far and gives the next free letter. The end check must come before push_back,
            // which may invalidate the iterator. Fonts A, B, A and none give 'A'+0, 'A'+1, 'A'+0
            // and a dash.
            text += char('A' + (at - seen.begin()));
            if (at == seen.end())
                seen.push_back(font);
        }
        return text;
    }

    TestPage m_page;
    _ZS_OBJID m_area{}, m_para{}, m_fontA{}, m_fontB{};
};

TEST_F(HFCopyParaTest, AFooterLineIsCopiedWholeOntoNewLettersAndMovedUpAPage)
{
    ParagraphAttrValue value;
    value.paraFormat.set = L_PF_ALIGNMENT;
    value.paraFormat.alignment = L_ALIGN_CENTERED;
    // Adding the attribute through the document object makes it known to the cache, which the copy
    // needs in order to find its values.
    const VimaDParaAttrPtr attribute = m_formatter->LogDoc()->AddParaAttr(value, 30);
    GiveAttribute(attribute->m_ownID);
    const _ZS_OBJID area = m_formatter->CopyAreaToThisPage(m_area, m_vLogical);

    // The last two arguments shift the box across and down. A shift of -16000 takes 15000 to 15500
    // up to -1000 to -500, above the top of the page.
    const _ZS_OBJID copy = m_formatter->CopyParaToThisPage(m_para, area, m_vPhysical, m_vLogical, 0, -16000);

    EXPECT_EQ(Paralikes(area), Ids{copy});
    L_COUNTRANGE region{};
    EXPECT_EQ(L_LPGetTextRegion(copy, &region), ZE_OK);
    // The 30 letters are appended behind the 40 already there. The distance from source to copy is
    // thus 30 for every range that counts in page letters.
    EXPECT_EQ(region, (L_COUNTRANGE{40, 70}));
    EXPECT_EQ(TextOf(copy), u"Annual Report of the Society..");
    EXPECT_EQ(ParaRect(copy), (_ZS_RECT{1000, -1000, 5000, -500}));
    EXPECT_EQ(ParaRect(m_para), (_ZS_RECT{1000, 15000, 5000, 15500}));

    _ZS_PARAFORMAT format{};
    EXPECT_EQ(L_LPGetParFormat(copy, &format, L_FALSE), ZE_OK);
    // The properties stay marked as set, while the spacing goes to 0, the page break becomes a
    // plain continuation and keepWithNext is cleared. Only the alignment keeps its value.
    EXPECT_EQ(format.set, L_PF_ALIGNMENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_PAGINATION);
    EXPECT_EQ(format.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(format.spaceBefore, 0);
    EXPECT_EQ(format.spaceAfter, 0);
    EXPECT_EQ(format.pagination, L_SP_CONTINUE);
    EXPECT_EQ(format.keepWithNext, 0);

    _ZS_OBJID copiedAttribute{};
    EXPECT_EQ(L_LPGetDParaAttrId(copy, &copiedAttribute), ZE_OK);
    EXPECT_FALSE(IsNullId(copiedAttribute));
    // The copy gets an attribute of its own with equal values and weight, not a second reference
    // to the source's.
    EXPECT_NE(copiedAttribute, attribute->m_ownID);
    const VimaDParaAttrPtr made(m_formatter->m_registry->Find(copiedAttribute));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->m_paraFormat.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(made->m_weight, 30);

    // The range is relative to the paragraph, so it is the same in the copy.
    EXPECT_EQ(FieldCodes(copy), (std::vector<L_COUNTRANGE>{{0, 2}}));
    // Cross references and words keep their place in the text; their own ranges count in the new letters.
    std::vector<std::pair<L_COUNTRANGE, std::u16string>> references;
    L_LPInitLCrossRefIterator(copy, nullptr, L_FALSE);
    L_COUNTRANGE range{};
    // The walk ends either on an error code or on a null id, and both have to be checked before
    // the reference is read.
    for (_ZS_OBJID ref{}; L_LPNextLCrossRefId(copy, &range, &ref, nullptr) == ZE_OK && !IsNullId(ref);)
    {
        L_COUNTRANGE own{};
        L_LCRGetRange(ref, &own);
        const char16_t* url = nullptr;
        L_LCRGetURL(ref, &url);
        _ZS_OBJID object{};
        L_LCRGetObjectId(ref, &object);
        // A reference to an object still names the source area after the copy, not the copied
        // area.
        references.emplace_back(own, object == m_area ? u"area" : (url ? url : u""));
    }
    // Both ranges move by 30: 20 to 30 becomes 50 to 60, and 30 to 34 becomes 60 to 64.
    EXPECT_EQ(references, (std::vector<std::pair<L_COUNTRANGE, std::u16string>>{{{50, 60}, u"www.example.org"},
                                                                                {{60, 64}, u"area"}}));
    const Ids lines =
        Walk(copy, L_LPInitLTextLineIterator,
             [](_ZS_OBJID p, _ZS_OBJID* id, L_OBJTYPE*, L_ITERRESERVED r) { return L_LPNextLTextLine(p, id, r); });
    ASSERT_EQ(lines.size(), 1u);
    _ZS_RECT lineRect{};
    EXPECT_EQ(L_LTLGetRange(lines[0], &range), ZE_OK);
    EXPECT_EQ(L_LTLGetBoundingRect(lines[0], &lineRect), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{50, 70}));
    // The text line's range moves with the letters, but its rectangle stays at 15100 to 15400; the
    // shift of -16000 applies to the paragraph's box only.
    EXPECT_EQ(lineRect, (_ZS_RECT{1000, 15100, 5000, 15400}));
    EXPECT_EQ(L_LPInitPWordInfoIterator(copy), ZE_OK);
    _ZS_OBJID word{};
    EXPECT_EQ(L_LPNextPWordInfoId(copy, &word, &range), ZE_OK);
    ASSERT_FALSE(IsNullId(word));
    L_COUNTRANGE wordRange{};
    uint32_t flags = 0;
    const char16_t* alternative = nullptr;
    EXPECT_EQ(L_PWIGetRange(word, &wordRange), ZE_OK);
    EXPECT_EQ(L_PWIGetFlags(word, &flags), ZE_OK);
    EXPECT_EQ(L_PWIInitAlternativeWordIterator(word), ZE_OK);
    EXPECT_EQ(L_PWINextAlternativeWord(word, &alternative), ZE_OK);
    EXPECT_EQ(wordRange, (L_COUNTRANGE{50, 60}));
    EXPECT_EQ(flags, 5u);
    EXPECT_EQ(std::u16string(alternative ? alternative : u""), u"Repart");

    // Two new fonts on the virtual page, each in the document's font bookkeeping.
    EXPECT_EQ(RunFonts(copy), "ABA-");
    const Ids fonts =
        Walk(m_vLogical, L_LPGInitLFontIterator,
             [](_ZS_OBJID p, _ZS_OBJID* id, L_OBJTYPE*, L_ITERRESERVED r) { return L_LPGNextLFontId(p, id, r); });
    // Three runs have a font, but the first and third share one, so it must be copied once and
    // used again. The count is asserted because a copy per run would give three.
    ASSERT_EQ(fonts.size(), 2u);
    for (const _ZS_OBJID font : fonts)
        EXPECT_EQ(m_formatter->LogDoc()->m_dFontByLId.count(font), 1u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCopyParaTest, AnAttributeTheCacheDoesNotHoldGivesTheCopyNone)
{
    // Created straight in the store, this attribute never passes through the document object, so
    // the cache has no entry for it.
    const _ZS_OBJID unknown = L_DDAddDParaAttr(m_document);
    ASSERT_FALSE(IsNullId(unknown));
    L_DPCloseDParaAttr(unknown);
    GiveAttribute(unknown);
    const _ZS_OBJID area = m_formatter->CopyAreaToThisPage(m_area, m_vLogical);

    const _ZS_OBJID copy = m_formatter->CopyParaToThisPage(m_para, area, m_vPhysical, m_vLogical, 0, 0);

    _ZS_OBJID copiedAttribute{};
    EXPECT_EQ(L_LPGetDParaAttrId(copy, &copiedAttribute), ZE_OK);
    // The copy is left without an attribute instead of pointing at the source's.
    EXPECT_TRUE(IsNullId(copiedAttribute));
    EXPECT_EQ(ParaRect(copy), ParaRect(m_para));
    // The missing attribute does not cut the copy short: the fonts are still carried over, and
    // with a shift of 0 the box equals the source's.
    EXPECT_EQ(RunFonts(copy), "ABA-");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}
