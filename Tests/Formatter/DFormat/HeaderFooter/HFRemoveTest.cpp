// Removing document headers and footers from the virtual page, through the real store: what goes with a
// paragraph, what goes with an article, and what stays of the other headers.
#include "Tests/Support/LogCapture.h"

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
bool Exists(_ZS_OBJID id)
{
    return L_GetObjType(id) != L_OT_NONE;
}

// Starts at -1 so that a failed call cannot be mistaken for an article without groups.
int32_t GrouplikeCount(_ZS_OBJID article)
{
    int32_t count = -1;
    EXPECT_EQ(L_LARTGetNumberOfLGrouplike(article, &count), ZE_OK);
    return count;
}

// What one header paragraph brought along.
struct HeaderPara
{
    // Plain ids, with the objects themselves already closed, so a test can still ask about them
    // after the removal has deleted what they named.
    _ZS_OBJID para, fieldCode, crossRef, textLine, word, fontA, fontB;
};

// The group belongs to the article, but the area belongs to the logical page. The two meet only in
// the paragraphs, which the area owns and the group lists by id.
struct BuiltHeader
{
    _ZS_OBJID article, group, area;
    std::vector<HeaderPara> paras;
};
} // namespace

// Gives each test a new store with one virtual page: its physical page holds the letters and
// words, its logical page the articles, areas and fonts. A test has to close whatever it opens or
// adds, because TearDown compares the count of open objects with the one taken at the end of
// SetUp. Any error logged on the way also fails the test, even if all its own expectations hold.
class HFRemoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_storage = L_NewZeltoStorage("header removal test");
        ASSERT_FALSE(IsNullId(m_storage));
        const _ZS_OBJID document = L_SAddNewLogicalDocument(m_storage);
        ASSERT_FALSE(IsNullId(document));
        L_DDCloseDLogicalDocument(document);
        m_virtualPage = L_SAddNewVirtualPage(m_storage, "*virtual");
        ASSERT_FALSE(IsNullId(m_virtualPage));
        m_physical = L_PGAddEmptyPhysicalPage(m_virtualPage);
        m_logical = L_PGAddLogicalPage(m_virtualPage);
        ASSERT_FALSE(IsNullId(m_physical));
        ASSERT_FALSE(IsNullId(m_logical));
        m_formatter = std::make_unique<CDocFormatter>(m_storage, m_virtualPage, DF_OPTION_HDRFTR);
        // Taken last, so that the pages and whatever the formatter holds open belong to the
        // baseline.
        m_openBefore = ZeltoOpenObjectCount();
    }
    void TearDown() override
    {
        // Compared while the formatter and the store are still alive, as they were when the
        // baseline was taken; releasing them first could change the count.
        EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
        std::vector<std::string> errors;
        for (const LoggedError& error : m_log.m_errors)
            errors.push_back(error.text);
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The formatter was built on this store, so it goes before the store is closed.
        m_formatter.reset();
        L_CloseZeltoStorage(m_storage);
    }

    // Appends the text to the virtual page's letters and gives their range.
    L_COUNTRANGE AppendLetters(const std::u16string& text)
    {
        // L_PPGSetLetters takes the whole array, so the letters already there are read and written
        // back with the new ones behind them. The returned range counts over the whole page: on an
        // empty page "Annual Report" gets {0, 13} and a following "Chapter One" gets {13, 24}.
        int32_t count = 0;
        EXPECT_EQ(L_PPGGetNumberOfLetters(m_physical, &count), ZE_OK);
        _ZS_LETTER* existing = nullptr;
        int32_t existingCount = 0;
        EXPECT_EQ(L_PPGGetLetters(m_physical, &existing, &existingCount), ZE_OK);
        std::vector<_ZS_LETTER> letters(existing, existing + existingCount);
        for (const char16_t c : text)
        {
            _ZS_LETTER letter{};
            letter.code = c;
            letters.push_back(letter);
        }
        EXPECT_EQ(L_PPGSetLetters(m_physical, letters.data(), static_cast<int32_t>(letters.size())), ZE_OK);
        return {count, count + static_cast<int32_t>(text.size())};
    }

    _ZS_OBJID NewFont(const char16_t* name)
    {
        const _ZS_OBJID font = L_LPGAddLFont(m_logical);
        EXPECT_FALSE(IsNullId(font));
        _ZS_FONTATTR attributes{};
        attributes.name = name;
        EXPECT_EQ(L_LFSetAttr(font, attributes), ZE_OK);
        L_LFCloseLFont(font);
        // Puts the font into the formatter's cache as well as the store, so that a test can check
        // that a removal clears both.
        m_formatter->LogDoc()->AddFont(font);
        return font;
    }

    // A paragraph of the area, listed in the group, with a page-number field, a cross reference, a text line, a
    // word with an alternative, and text runs in the fonts A, B, A.
    HeaderPara AddHeaderPara(_ZS_OBJID area, _ZS_OBJID group, const std::u16string& text)
    {
        // The letter range counts over the page and serves both the paragraph and its word, while
        // the font ranges count from the start of the paragraph. For the 13 letters of "Annual
        // Report" a third is 4, giving {0, 4}, {4, 8} and {8, 13}; the last run ends at the text's
        // size and so takes the remainder. Font A is in two runs, so a removal meets it twice but
        // can delete it only once. Area and group must be open when this is called.
        HeaderPara made{};
        const L_COUNTRANGE letters = AppendLetters(text);
        made.para = L_LAAddLPara(area);
        EXPECT_EQ(L_LPSetTextRegion(made.para, letters), ZE_OK);
        EXPECT_EQ(L_LGAddLParaId(group, made.para), ZE_OK);
        made.fieldCode = L_LPAddLFieldCode(made.para, {0, 1});
        L_LFCCloseLFieldCode(made.fieldCode);
        made.crossRef = L_LPAddLCrossRef(made.para);
        L_LCRCloseLCrossRef(made.crossRef);
        made.textLine = L_LPAddLTextLine(made.para);
        L_LTLCloseLTextLine(made.textLine);
        made.word = L_PPGAddPWordInfo(m_physical);
        EXPECT_EQ(L_PWISetRange(made.word, letters), ZE_OK);
        EXPECT_EQ(L_PWIAddAlternativeWord(made.word, u"other"), ZE_OK);
        L_PWIClosePWordInfo(made.word);
        made.fontA = NewFont(u"Serif");
        made.fontB = NewFont(u"Sans");
        const int32_t third = static_cast<int32_t>(text.size()) / 3;
        EXPECT_EQ(L_LPSetFontId(made.para, {0, third}, made.fontA), ZE_OK);
        EXPECT_EQ(L_LPSetFontId(made.para, {third, 2 * third}, made.fontB), ZE_OK);
        EXPECT_EQ(L_LPSetFontId(made.para, {2 * third, static_cast<int32_t>(text.size())}, made.fontA), ZE_OK);
        L_LPCloseLPara(made.para);
        return made;
    }

    // An article with one header group over one area, one paragraph per text.
    BuiltHeader AddHeader(const std::vector<std::u16string>& texts)
    {
        BuiltHeader built{};
        // Article, group and area stay open until the paragraphs have been added, and are then
        // closed to keep the open count level.
        built.article = L_LPGAddLArticle(m_logical);
        built.group = L_LARTAddLGroup(built.article);
        EXPECT_EQ(L_LGSetType(built.group, L_GT_DOC_HEADER), ZE_OK);
        built.area = L_LPGAddLArea(m_logical);
        for (const std::u16string& text : texts)
            built.paras.push_back(AddHeaderPara(built.area, built.group, text));
        L_LACloseLArea(built.area);
        L_LGCloseLGroup(built.group);
        L_LARTCloseLArticle(built.article);
        return built;
    }

    std::u16string TextOf(_ZS_OBJID para)
    {
        const char16_t* text = nullptr;
        EXPECT_EQ(L_LPGetText(para, &text), ZE_OK);
        return text == nullptr ? u"" : text;
    }
    int32_t LetterCount()
    {
        int32_t count = 0;
        EXPECT_EQ(L_PPGGetNumberOfLetters(m_physical, &count), ZE_OK);
        return count;
    }

    // Covers what hung on the paragraph too, since an object left behind would not show in the
    // paragraph's own id.
    static void ExpectGone(const HeaderPara& para)
    {
        for (const _ZS_OBJID id :
             {para.para, para.fieldCode, para.crossRef, para.textLine, para.word, para.fontA, para.fontB})
            EXPECT_FALSE(Exists(id));
    }

    // As a member it is in place before SetUp runs, so errors from building the store are captured
    // too.
    LogCapture m_log;
    _ZS_OBJID m_storage{}, m_virtualPage{}, m_physical{}, m_logical{};
    std::unique_ptr<CDocFormatter> m_formatter;
    int32_t m_openBefore = 0;
};

TEST_F(HFRemoveTest, TheLastPageLeavingAHeaderTakesItsParagraphsLettersAndArticleAlong)
{
    const BuiltHeader first = AddHeader({u"Annual Report", u"Chapter One"});
    const BuiltHeader second = AddHeader({u"Second Header"});
    CLogDoc& logDoc = *m_formatter->LogDoc();
    // Bare ids that serve only as entries in the headers' page lists; no page objects are made for
    // them.
    const _ZS_OBJID p1{1, 1, 1}, p2{1, 2, 1}, p3{1, 3, 1};
    logDoc.AddHeader(first.article, {p1, p2}, L_WHERE_EVERYWHERE, VimaShape());
    logDoc.AddHeader(second.article, {p3}, L_WHERE_EVERYWHERE, VimaShape());
    const int32_t lettersBefore = LetterCount();

    // Page 2 still uses the header, so page 1 only leaves its list, and no object or letter goes
    // yet.
    m_formatter->RemoveDocHeader(p1, m_physical);
    EXPECT_TRUE(Exists(first.article));
    EXPECT_EQ(LetterCount(), lettersBefore);

    m_formatter->RemoveDocHeader(p2, m_physical);
    for (const _ZS_OBJID id : {first.article, first.group, first.area})
        EXPECT_FALSE(Exists(id));
    for (const HeaderPara& para : first.paras)
    {
        ExpectGone(para);
        EXPECT_EQ(logDoc.m_dFontByLId.count(para.fontA), 0u);
        EXPECT_EQ(logDoc.m_dFontByLId.count(para.fontB), 0u);
    }
    EXPECT_FALSE(logDoc.FindHeaderFooter(first.article));
    // 24 is the 13 letters of "Annual Report" plus the 11 of "Chapter One". They stood before the
    // second header's letters, so that paragraph's range has to move from {24, 37} to {0, 13} for
    // its text to read the same below.
    EXPECT_EQ(LetterCount(), lettersBefore - 24);
    // The other header keeps its paragraph, its text and its own fonts.
    EXPECT_EQ(TextOf(second.paras[0].para), u"Second Header");
    EXPECT_TRUE(Exists(second.paras[0].fontA));
    EXPECT_EQ(logDoc.GetPageHeader(p3), second.article);

    // A page that has left already changes nothing.
    m_formatter->RemoveDocHeader(p2, m_physical);
    EXPECT_EQ(TextOf(second.paras[0].para), u"Second Header");
}

TEST_F(HFRemoveTest, AnArticleToFillAgainKeepsItsIdAndLosesItsSubArticlesAndGroups)
{
    BuiltHeader header = AddHeader({u"Running Head"});
    // A sub-article whose group lists a paragraph of the same area.
    L_LARTOpenLArticle(header.article);
    const _ZS_OBJID sub = L_LARTAddLArticle(header.article);
    const _ZS_OBJID subGroup = L_LARTAddLGroup(sub);
    L_LAOpenLArea(header.area);
    // The paragraph shares the area with "Running Head" but is listed only in the sub-article's
    // group. The removal has to go down into sub-articles to find it, and the area is empty only
    // when both paragraphs are gone.
    const HeaderPara inner = AddHeaderPara(header.area, subGroup, u"Inner Line");
    L_LACloseLArea(header.area);
    L_LGCloseLGroup(subGroup);
    L_LARTCloseLArticle(sub);
    L_LARTCloseLArticle(header.article);

    // With false the article itself stays under its id, ready for new groups, while everything
    // below it goes.
    m_formatter->RemoveDocHeaderFooter(header.article, m_physical, false);

    EXPECT_TRUE(Exists(header.article));
    EXPECT_EQ(GrouplikeCount(header.article), 0);
    for (const _ZS_OBJID id : {sub, subGroup, header.group, header.area})
        EXPECT_FALSE(Exists(id));
    ExpectGone(header.paras[0]);
    ExpectGone(inner);
    // Both texts are gone, 12 letters of "Running Head" and 10 of "Inner Line".
    EXPECT_EQ(LetterCount(), 0);
}

TEST_F(HFRemoveTest, AnEmptyArticleIsDeletedOrKeptAsAsked)
{
    // There is no group to walk here, so the flag alone decides whether the article survives.
    for (const bool deleteArticle : {true, false})
    {
        const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
        L_LARTCloseLArticle(article);
        m_formatter->RemoveDocHeaderFooter(article, m_physical, deleteArticle);
        EXPECT_EQ(Exists(article), !deleteArticle);
    }
}

TEST_F(HFRemoveTest, AParagraphWithNothingHangingOnItStillGoesWithItsLetters)
{
    // Built by hand because AddHeaderPara would hang fields, lines, a word and fonts on the
    // paragraph.
    const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
    const _ZS_OBJID group = L_LARTAddLGroup(article);
    const _ZS_OBJID area = L_LPGAddLArea(m_logical);
    const _ZS_OBJID para = L_LAAddLPara(area);
    EXPECT_EQ(L_LPSetTextRegion(para, AppendLetters(u"Bare")), ZE_OK);
    // An attribute id that names nothing the cache holds has nothing to withdraw.
    EXPECT_EQ(L_LPSetDParaAttrId(para, group), ZE_OK);
    EXPECT_EQ(L_LGAddLParaId(group, para), ZE_OK);
    L_LPCloseLPara(para);
    L_LACloseLArea(area);
    L_LGCloseLGroup(group);
    L_LARTCloseLArticle(article);

    m_formatter->RemoveDocHeaderFooter(article, m_physical, true);
    EXPECT_FALSE(Exists(para));
    EXPECT_FALSE(Exists(area));
    EXPECT_EQ(LetterCount(), 0);
}

TEST_F(HFRemoveTest, AParagraphAttributeLeavesTheCache)
{
    CLogDoc& logDoc = *m_formatter->LogDoc();
    // The attribute is added between opening and closing the logical document; the pointer is kept
    // for looking it up in the cache later.
    logDoc.OpenLogDoc();
    ParagraphAttrValue value;
    value.paraFormat.Init();
    const VimaDParaAttrPtr attr = logDoc.AddParaAttr(value, 10);
    logDoc.CloseLogDoc();
    ASSERT_TRUE(attr);
    const BuiltHeader header = AddHeader({u"With Attribute"});
    // AddHeader left the paragraph closed. It is opened to take the attribute's id and closed
    // again for the count in TearDown.
    L_LPOpenLPara(header.paras[0].para);
    EXPECT_EQ(L_LPSetDParaAttrId(header.paras[0].para, attr->m_ownID), ZE_OK);
    L_LPCloseLPara(header.paras[0].para);
    // Without this check the zero after the removal would prove nothing, as the attribute might
    // never have been in the cache.
    ASSERT_EQ(logDoc.m_paraAttrs.count(attr), 1u);

    m_formatter->RemoveDocHeaderFooter(header.article, m_physical, true);
    EXPECT_EQ(logDoc.m_paraAttrs.count(attr), 0u);
}
