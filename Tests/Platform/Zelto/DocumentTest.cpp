// The logical document: page order, the article sequence, listings and formats.
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoTesting.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

// Checks what a logical document keeps in order and what it drops when objects go: its pages, its
// article sequence, the id listings held by fonts and footers, and the formats, names, shapes and
// links set on its objects. Tests start from a storage with one document, change it, then read a
// whole list back through a new walk to compare the order. A listing holds ids of objects that
// live on a logical page: taking an id off leaves the object alive, while deleting the object
// takes its id off the listings. A link to a single object differs, as it stays behind when its
// target is deleted.
struct Document : ::testing::Test
{
    // Stops the test before its body when no document could be made, since the calls below all
    // start from its id.
    void SetUp() override
    {
        storage = L_NewZeltoStorage("document");
        document = L_SAddNewLogicalDocument(storage);
        ASSERT_FALSE(IsNullId(document));
    }
    void TearDown() override { EXPECT_EQ(L_CloseZeltoStorage(storage), ZE_OK); }

    // Reads the page order from a fresh walk, which ends on a null id returned with ZE_OK.
    // Failures are reported with EXPECT, because a fatal assertion cannot leave a function that
    // returns a value.
    std::vector<_ZS_OBJID> Pages()
    {
        std::vector<_ZS_OBJID> pages;
        EXPECT_EQ(L_DDInitPageIterator(document), ZE_OK);
        const char* name = nullptr;
        for (_ZS_OBJID id{}; L_DDNextPage(document, &id, &name) == ZE_OK && !IsNullId(id);)
            pages.push_back(id);
        return pages;
    }

    // Walks the document's own sequence, not the articles found on its pages: one taken off the
    // sequence is absent here though it still lives on its page.
    std::vector<_ZS_OBJID> Articles()
    {
        std::vector<_ZS_OBJID> articles;
        EXPECT_EQ(L_DDInitLArticleIterator(document, nullptr, L_FALSE), ZE_OK);
        for (_ZS_OBJID id{}; L_DDNextLArticleId(document, &id, nullptr) == ZE_OK && !IsNullId(id);)
            articles.push_back(id);
        return articles;
    }

    _ZS_OBJID storage{};
    _ZS_OBJID document{};
};

TEST_F(Document, StorageHasOneDocumentAndOneVirtualPage)
{
    _ZS_OBJID found{};
    EXPECT_EQ(L_SGetLogicalDocument(storage, &found), ZE_OK);
    EXPECT_EQ(found, document);
    // A second document is refused with a null id, and the first stays the storage's document.
    EXPECT_TRUE(IsNullId(L_SAddNewLogicalDocument(storage)));
    const char* name = "x";
    // Having no virtual page is an answer, not an error. The variable still holds the document's
    // id from above, so the null shows that the call overwrote it.
    EXPECT_EQ(L_SGetVirtualPage(storage, &found, &name), ZE_OK);
    EXPECT_TRUE(IsNullId(found));
    const _ZS_OBJID page = L_SAddNewVirtualPage(storage, "*virtual");
    EXPECT_EQ(L_GetObjType(page), L_OT_PAGEHEADER);
    EXPECT_EQ(L_SGetVirtualPage(storage, &found, &name), ZE_OK);
    EXPECT_EQ(found, page);
    EXPECT_STREQ(name, "*virtual");
    EXPECT_TRUE(Pages().empty()); // outside the page list
}

TEST_F(Document, PagesAreOrderedSwappedAndMoved)
{
    const _ZS_OBJID a = L_DDAddPage(document, "*a");
    const _ZS_OBJID c = L_DDAddPage(document, "*c");
    // Inserts behind the page named, between a and c, whereas an add appends at the end.
    const _ZS_OBJID b = L_DDInsertPage(document, a, "*b");
    // A null id as the page to follow means the front of the list.
    const _ZS_OBJID first = L_DDInsertPage(document, L_NULL_ID, "*first");
    EXPECT_EQ(Pages(), (std::vector<_ZS_OBJID>{first, a, b, c}));
    EXPECT_EQ(ZeltoOpenCount(a), 1); // left open
    // A page that adopts nothing starts with both halves, empty and closed.
    _ZS_OBJID physical{};
    _ZS_OBJID logical{};
    EXPECT_EQ(L_PGGetPhysicalPage(b, &physical), ZE_OK);
    EXPECT_EQ(L_PGGetLogicalPage(b, &logical), ZE_OK);
    EXPECT_EQ(L_GetObjType(physical), L_OT_PHYSPAGE);
    EXPECT_EQ(L_GetObjType(logical), L_OT_LOGPAGE);
    EXPECT_EQ(ZeltoOpenCount(logical), 0);

    // Swaps the two pages and leaves those between them in place: first, a, b, c becomes c, a, b,
    // first.
    EXPECT_EQ(L_DDChangePageOrder(document, first, c), ZE_OK);
    EXPECT_EQ(Pages(), (std::vector<_ZS_OBJID>{c, a, b, first}));
    // A move takes the page out and closes the gap before setting it behind b, giving a, b, c,
    // first.
    EXPECT_EQ(L_DDMovePageAfter(document, c, b), ZE_OK);
    EXPECT_EQ(Pages(), (std::vector<_ZS_OBJID>{a, b, c, first}));
    EXPECT_EQ(L_DDMovePageAfter(document, first, L_NULL_ID), ZE_OK);
    EXPECT_EQ(Pages(), (std::vector<_ZS_OBJID>{first, a, b, c}));
    EXPECT_EQ(first.localId, 1u); // reordering leaves page numbers and ids alone

    EXPECT_EQ(L_DDDeletePage(document, b), ZE_OK);
    EXPECT_EQ(L_GetObjType(b), L_OT_NONE);
    EXPECT_EQ(Pages(), (std::vector<_ZS_OBJID>{first, a, c}));
    // The page to follow was deleted just above; the move is refused before a is taken out, so the
    // order stays as it was.
    EXPECT_EQ(L_DDMovePageAfter(document, a, b), ZE_DEAD_ID);
    EXPECT_EQ(Pages(), (std::vector<_ZS_OBJID>{first, a, c}));
}

// A page file named many times: each name adopts the loose page of that name opened first, then makes a page of
// its own; finding the loose page takes steps in proportion to the names, however many pages share the name.
TEST_F(Document, ANameGivenManyTimesAdoptsTheLoosePagesFirstInStepsInProportion)
{
    // The bound comes to 4 x 3000 = 12000 steps. Looking through all earlier pages of the name at
    // each add would take 0 + 1 + ... + 2999, about 4.5 million, so a search that grows with the
    // pages cannot pass.
    constexpr int NAMES = 3000;
    constexpr uint64_t STEPS_A_NAME = 4;
    const _ZS_OBJID first = L_NewZeltoPage("*often", L_ZP_CREATE);
    const _ZS_OBJID second = L_NewZeltoPage("*often", L_ZP_CREATE);
    ASSERT_FALSE(IsNullId(second));
    ZeltoFailCall(0);
    std::vector<_ZS_OBJID> added;
    for (int i = 0; i < NAMES; ++i)
        added.push_back(L_DDAddPage(document, "*often"));
    // Stopped before the walk and the later adds, so that the bound is put on the 3000 adds alone.
    ZeltoStopCounting();
    EXPECT_LE(ZeltoSearchSteps(), STEPS_A_NAME * NAMES);
    // Loose pages are taken in the order they were opened; the other 2998 names find none left and
    // make pages.
    EXPECT_EQ(added[0], first);
    EXPECT_EQ(added[1], second);
    // As many page numbers as names: no page was adopted twice.
    std::set<uint16_t> numbers;
    for (const _ZS_OBJID& page : added)
        numbers.insert(page.page);
    EXPECT_EQ(numbers.size(), size_t(NAMES));
    EXPECT_EQ(Pages(), added);
    // A page of the document is no longer loose: a page opened now is the one the next name adopts.
    ASSERT_EQ(L_DDDeletePage(document, added[5]), ZE_OK);
    const _ZS_OBJID third = L_NewZeltoPage("*often", L_ZP_CREATE);
    EXPECT_EQ(L_DDAddPage(document, "*often"), third);
}

TEST_F(Document, ArticleSequenceIsItsOwnListAndLosesDeletedArticles)
{
    const _ZS_OBJID page1 = L_DDAddPage(document, "*p1");
    const _ZS_OBJID page2 = L_DDAddPage(document, "*p2");
    // Gives the page a new logical page with one article on it. Adding a logical page replaces the
    // one the page had and deletes its objects, so a second call for the same page would kill the
    // article made by the first.
    const auto articleOf = [](const _ZS_OBJID& page)
    {
        _ZS_OBJID logical = L_PGAddLogicalPage(page);
        return L_LPGAddLArticle(logical);
    };
    const _ZS_OBJID x = articleOf(page1);
    const _ZS_OBJID y = articleOf(page2);
    ASSERT_EQ(L_GetObjType(x), L_OT_LARTICLE);
    // Both go in at the front, y and then x, which gives x, y.
    EXPECT_EQ(L_DDInsertLArticle(document, L_NULL_ID, y), ZE_OK);
    EXPECT_EQ(L_DDInsertLArticle(document, L_NULL_ID, x), ZE_OK);
    // Were the article moved, the order would turn to y, x; a repeated insert succeeds and changes
    // nothing.
    EXPECT_EQ(L_DDInsertLArticle(document, y, x), ZE_OK); // already listed: stays
    EXPECT_EQ(Articles(), (std::vector<_ZS_OBJID>{x, y}));
    EXPECT_EQ(L_DDInsertLArticle(document, L_NULL_ID, page1), ZE_WRONG_KIND);

    EXPECT_EQ(L_DDChangePageOrder(document, page1, page2), ZE_OK);
    EXPECT_EQ(Articles(), (std::vector<_ZS_OBJID>{x, y})); // page moves leave the sequence alone
    EXPECT_EQ(L_DDDeleteLArticleId(document, x), ZE_OK);
    EXPECT_EQ(L_GetObjType(x), L_OT_LARTICLE); // only unlisted
    EXPECT_EQ(Articles(), (std::vector<_ZS_OBJID>{y}));
    // Here the article itself dies with its page, unlike x above, and so leaves the sequence
    // without being taken off by hand.
    EXPECT_EQ(L_DDDeletePage(document, page2), ZE_OK);
    EXPECT_TRUE(Articles().empty());
}

TEST_F(Document, ListingsHoldEachIdOnceAndLoseDeletedObjects)
{
    const _ZS_OBJID page = L_DDAddPage(document, "*p");
    const _ZS_OBJID logical = L_PGAddLogicalPage(page);
    const _ZS_OBJID pageFont = L_LPGAddLFont(logical);
    const _ZS_OBJID font = L_DDAddDFont(document);
    const _ZS_OBJID footer = L_DDAddFooter(document);
    EXPECT_EQ(L_DFAddLFont(font, pageFont), ZE_OK);
    // A repeated add reports success, yet the listing read below holds the id once.
    EXPECT_EQ(L_DFAddLFont(font, pageFont), ZE_OK);
    EXPECT_EQ(L_DFAddLFont(font, logical), ZE_WRONG_KIND);
    EXPECT_EQ(L_DHFAddLLogicalPage(footer, logical), ZE_OK);
    // Starts the font's walk afresh at each call, so the same lambda shows the listing before and
    // after the page changes.
    const auto listed = [&]
    {
        std::vector<_ZS_OBJID> ids;
        L_DFInitLFontIterator(font, nullptr, L_FALSE);
        for (_ZS_OBJID id{}; L_DFNextLFontId(font, &id, nullptr) == ZE_OK && !IsNullId(id);)
            ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(listed(), (std::vector<_ZS_OBJID>{pageFont}));
    int32_t type = -1;
    EXPECT_EQ(L_DHFGetType(footer, &type), ZE_OK);
    EXPECT_EQ(type, L_HF_FOOTER);

    // Replacing the logical page deletes its objects, which leave every listing.
    EXPECT_FALSE(IsNullId(L_PGAddLogicalPage(page)));
    EXPECT_TRUE(listed().empty());
    _ZS_OBJID id{};
    L_DHFInitLLogicalPageIterator(footer, nullptr, L_FALSE);
    // The footer listed the logical page that was replaced. The new one does not inherit its
    // place, so the walk ends at once.
    EXPECT_EQ(L_DHFNextLLogicalPageId(footer, &id, nullptr), ZE_OK);
    EXPECT_TRUE(IsNullId(id));
}

// A listing keeps its order through removals at either end and in the middle, a walk under way goes on with the
// follower of a removed id, and an id listed by two owners leaves both when its object goes.
TEST_F(Document, ListingsKeepTheirOrderAndWalksThroughRemovals)
{
    const _ZS_OBJID logical = L_PGAddLogicalPage(L_DDAddPage(document, "*p"));
    std::vector<_ZS_OBJID> pageFonts;
    for (int i = 0; i < 5; ++i)
        pageFonts.push_back(L_LPGAddLFont(logical));
    const _ZS_OBJID font = L_DDAddDFont(document);
    const _ZS_OBJID other = L_DDAddDFont(document);
    for (const _ZS_OBJID& pageFont : pageFonts)
        ASSERT_EQ(L_DFAddLFont(font, pageFont), ZE_OK);
    // The last page font is listed by both fonts, which the deletion at the end of the test relies
    // on.
    ASSERT_EQ(L_DFAddLFont(other, pageFonts[4]), ZE_OK);
    const auto listed = [](_ZS_OBJID owner)
    {
        std::vector<_ZS_OBJID> ids;
        L_DFInitLFontIterator(owner, nullptr, L_FALSE);
        for (_ZS_OBJID id{}; L_DFNextLFontId(owner, &id, nullptr) == ZE_OK && !IsNullId(id);)
            ids.push_back(id);
        return ids;
    };

    ASSERT_EQ(L_DFInitLFontIterator(font, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID id{};
    ASSERT_EQ(L_DFNextLFontId(font, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, pageFonts[0]);
    // Takes away the id the walk would yield next; the step after it must give the third page
    // font.
    EXPECT_EQ(L_DFDeleteLFontId(font, pageFonts[1]), ZE_OK);
    EXPECT_EQ(L_DFDeleteLFontId(font, pageFonts[1]), ZE_NOT_FOUND);
    // Listings are separate for each owner: the id is still listed by font, but other never held
    // it.
    EXPECT_EQ(L_DFDeleteLFontId(other, pageFonts[0]), ZE_NOT_FOUND);
    ASSERT_EQ(L_DFNextLFontId(font, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, pageFonts[2]);

    // Removes the head of the listing. The page font taken off earlier is still alive and can be
    // listed again, but it joins at the end and does not get its old place back.
    EXPECT_EQ(L_DFDeleteLFontId(font, pageFonts[0]), ZE_OK);
    EXPECT_EQ(L_DFAddLFont(font, pageFonts[1]), ZE_OK);
    EXPECT_EQ(listed(font), (std::vector<_ZS_OBJID>{pageFonts[2], pageFonts[3], pageFonts[4], pageFonts[1]}));

    // Deletes the object itself, not just an entry: font loses it from the middle of its listing,
    // and other loses its only one.
    EXPECT_EQ(L_LFDeleteLFont(pageFonts[4]), ZE_OK);
    EXPECT_EQ(listed(font), (std::vector<_ZS_OBJID>{pageFonts[2], pageFonts[3], pageFonts[1]}));
    EXPECT_TRUE(listed(other).empty());
}

TEST_F(Document, FormatsAreKeptVerbatimAndUnsetGroupsReadAsTheEmptyFormat)
{
    const _ZS_OBJID style = L_DDAddDParaStyle(document);
    const _ZS_OBJID attr = L_DDAddDParaAttr(document);
    _ZS_TABSTOP tabs[2] = {{720, L_ALIGN_LEFT, L_LEADER_NOT}, {2880, L_ALIGN_RIGHT, L_LEADER_DOTTED}};
    _ZS_PARAFORMAT styleFormat{};
    // The mask says which groups of the format count; a value filled in without its bit is
    // ignored.
    styleFormat.set = L_PF_ALIGNMENT | L_PF_TABS | L_PF_LEFTINDENT;
    styleFormat.alignment = L_ALIGN_CENTERED;
    styleFormat.leftIndent = 360;
    styleFormat.tabs = tabs;
    styleFormat.numberOfTab = 2;
    ASSERT_EQ(L_DPSSetParFormat(style, styleFormat), ZE_OK);
    tabs[0].position = 1; // the store keeps its own copy

    _ZS_PARAFORMAT own{};
    own.set = L_PF_LEFTINDENT;
    own.leftIndent = 100;
    own.spaceBefore = 99; // not under the mask: reads as 0
    ASSERT_EQ(L_DPSetParFormat(attr, own), ZE_OK);
    // A null style is accepted and means no style, though a null id is refused as the object to
    // act on.
    EXPECT_EQ(L_DPSetDParaStyleId(attr, L_NULL_ID), ZE_OK);
    ASSERT_EQ(L_DPSetDParaStyleId(attr, style), ZE_OK);

    _ZS_PARAFORMAT read{};
    // With L_FALSE only the attribute's own groups are read: the mask holds the indent alone, and
    // the groups it lacks come back as in the empty format, whatever the style sets.
    ASSERT_EQ(L_DPGetParFormat(attr, &read, L_FALSE), ZE_OK);
    EXPECT_EQ(read.set, uint32_t{L_PF_LEFTINDENT});
    EXPECT_EQ(read.leftIndent, 100);
    EXPECT_EQ(read.spaceBefore, 0);
    EXPECT_EQ(read.pagination, L_SP_CONTINUE);
    EXPECT_EQ(read.numberOfTab, 0);

    // With L_TRUE the style fills in the groups the attribute leaves unset, and the mask becomes
    // the union of both. Alignment and tabs come from the style; the left indent is set in both,
    // and the attribute's 100 goes before the style's 360.
    ASSERT_EQ(L_DPGetParFormat(attr, &read, L_TRUE), ZE_OK);
    EXPECT_EQ(read.set, uint32_t{L_PF_ALIGNMENT | L_PF_TABS | L_PF_LEFTINDENT});
    EXPECT_EQ(read.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(read.leftIndent, 100); // its own value wins
    ASSERT_EQ(read.numberOfTab, 2);
    // Still 720, although the caller's array was changed to 1 after the set.
    EXPECT_EQ(read.tabs[0].position, 720);
    EXPECT_EQ(read.tabs[1].leadingChar, L_LEADER_DOTTED);

    // Claims three tabs but gives no array for them. The set is refused as a whole, and the style
    // keeps its two tabs.
    _ZS_PARAFORMAT broken{};
    broken.set = L_PF_TABS;
    broken.numberOfTab = 3;
    EXPECT_EQ(L_DPSSetParFormat(style, broken), ZE_BAD_ARGUMENT);
    ASSERT_EQ(L_DPSGetParFormat(style, &read), ZE_OK);
    EXPECT_EQ(read.numberOfTab, 2);
}

TEST_F(Document, NamesShapesAndLinks)
{
    const _ZS_OBJID font = L_DDAddDFont(document);
    const _ZS_OBJID charStyle = L_DDAddDCharStyle(document);
    const _ZS_OBJID header = L_DDAddHdr(document);
    ASSERT_EQ(L_DFSetFontName(font, u"Liberation Serif"), ZE_OK);
    const char16_t* name = nullptr;
    ASSERT_EQ(L_DFGetFontName(font, &name), ZE_OK);
    // Compared as a string, since comparing the pointers would only compare addresses and
    // EXPECT_STREQ does not take char16_t text.
    EXPECT_EQ(std::u16string{name}, u"Liberation Serif");
    EXPECT_EQ(L_DCSSetFontId(charStyle, font), ZE_OK);
    // The refused link must not disturb the one already set, which the next read still finds.
    EXPECT_EQ(L_DCSSetFontId(charStyle, header), ZE_WRONG_KIND);
    _ZS_OBJID link{};
    EXPECT_EQ(L_DCSGetFontId(charStyle, &link), ZE_OK);
    EXPECT_EQ(link, font);
    L_DFDeleteDFont(font);
    EXPECT_EQ(L_DCSGetFontId(charStyle, &link), ZE_OK); // a link may outlive its object
    // Reading the link succeeds even now, so whoever follows one has to check the type of its
    // target first.
    EXPECT_EQ(L_GetObjType(link), L_OT_NONE);

    _ZS_RECT rects[2] = {{0, 0, 100, 50}, {0, 50, 80, 90}};
    // The bounding box covers both rectangles: 100 wide from the first and 90 down from the
    // second.
    const _ZS_SHAPE shape{{0, 0, 100, 90}, 2, rects};
    ASSERT_EQ(L_DHFSetShape(header, shape), ZE_OK);
    _ZS_SHAPE read{};
    ASSERT_EQ(L_DHFGetShape(header, &read), ZE_OK);
    ASSERT_EQ(read.numberOfRects, 2);
    EXPECT_EQ(read.rects[1], rects[1]);
    EXPECT_EQ(read.boundingBox, shape.boundingBox);
    // The empty shape replaces the earlier one, so the count read back drops from 2 to 0.
    ASSERT_EQ(L_DHFSetShape(header, _ZS_SHAPE{}), ZE_OK); // an empty shape is kept too
    ASSERT_EQ(L_DHFGetShape(header, &read), ZE_OK);
    EXPECT_EQ(read.numberOfRects, 0);
}

} // namespace
