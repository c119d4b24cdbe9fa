// Ids, opens, cursors and page numbers, through the document's calls.
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Drives the store through its public calls to pin down how ids, open counts, child walks, page
// numbers, log records and code names behave. Tests on the fixture start from a new storage
// holding one logical document and add fonts and character styles under it. A walk is begun by an
// Init call on the document and moved on by Next calls on that same document, so its place
// outlives the changes a test makes between two steps. The tests of page numbers and of the log
// stand outside the fixture and must give back what they take: pages are closed and the log
// receiver is cleared.
struct Store : ::testing::Test
{
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs on a null
    // document; TearDown is still called.
    void SetUp() override
    {
        storage = L_NewZeltoStorage("core");
        document = L_SAddNewLogicalDocument(storage);
        ASSERT_FALSE(IsNullId(document));
    }
    // Fonts that a test left open by adding them must not keep the storage from closing.
    void TearDown() override { EXPECT_EQ(L_CloseZeltoStorage(storage), ZE_OK); }

    // Restarts the document's font walk, so a test must not call it in the middle of a font walk
    // of its own.
    std::vector<_ZS_OBJID> Fonts(L_BOOL backwards = L_FALSE)
    {
        std::vector<_ZS_OBJID> fonts;
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a vector cannot do.
        EXPECT_EQ(L_DDInitDFontIterator(document, nullptr, backwards), ZE_OK);
        // The end of a walk is a null id together with ZE_OK, so the status alone would never end
        // this loop.
        for (_ZS_OBJID id{}; L_DDNextDFontId(document, &id, nullptr) == ZE_OK && !IsNullId(id);)
            fonts.push_back(id);
        return fonts;
    }

    _ZS_OBJID storage{};
    _ZS_OBJID document{};
};

// The third id must lie above the second, not just differ from the first: numbers go on upwards
// even when a deletion has freed a lower one.
TEST_F(Store, IdsAreNeverZeroNeverReusedAndDeadAfterDeletion)
{
    const _ZS_OBJID first = L_DDAddDFont(document);
    const _ZS_OBJID second = L_DDAddDFont(document);
    EXPECT_NE(first.localId, 0u);
    EXPECT_EQ(first.page, document.page);
    EXPECT_EQ(L_GetObjType(first), L_OT_DFONT);
    EXPECT_EQ(L_DFDeleteDFont(first), ZE_OK);
    // Asking the type of a dead or null id is no error; L_OT_NONE is the way to test whether an id
    // still names an object.
    EXPECT_EQ(L_GetObjType(first), L_OT_NONE);
    const _ZS_OBJID third = L_DDAddDFont(document);
    EXPECT_GT(third.localId, second.localId);
    EXPECT_EQ(L_GetObjType(L_NULL_ID), L_OT_NONE);
}

TEST_F(Store, NullDeadAndWrongKindIdsAreRefusedAndChangeNothing)
{
    const _ZS_OBJID font = L_DDAddDFont(document);
    ASSERT_EQ(L_DFSetFamily(font, L_FF_SWISS), ZE_OK);
    const _ZS_OBJID dead = L_DDAddDFont(document);
    L_DFDeleteDFont(dead);
    int32_t family = 0;
    EXPECT_EQ(L_DFGetFamily(L_NULL_ID, &family), ZE_NULL_ID);
    EXPECT_EQ(L_DFSetFamily(dead, L_FF_ROMAN), ZE_DEAD_ID);
    EXPECT_EQ(L_DCSSetStyleName(font, u"x"), ZE_WRONG_KIND);
    EXPECT_EQ(L_DFGetFamily(font, nullptr), ZE_BAD_ARGUMENT);
    // An add has no status to return, so a parent of the wrong kind shows only as a null id.
    EXPECT_TRUE(IsNullId(L_DDAddDFont(font)));
    // Reads the font again after the refusals: the family set at the start must still be there.
    EXPECT_EQ(L_DFGetFamily(font, &family), ZE_OK);
    EXPECT_EQ(family, L_FF_SWISS);
}

TEST_F(Store, OpensAreCountedNeverRequiredAndSurplusClosesSucceed)
{
    const int32_t before = ZeltoOpenObjectCount();
    const _ZS_OBJID font = L_DDAddDFont(document); // left open by the add
    EXPECT_EQ(ZeltoOpenCount(font), 1);
    EXPECT_EQ(L_DFOpenDFont(font), ZE_OK);
    EXPECT_EQ(ZeltoOpenCount(font), 2);
    EXPECT_EQ(L_DFCloseDFont(font), ZE_OK);
    EXPECT_EQ(L_DFCloseDFont(font), ZE_OK);
    // One close more than the opens: the count goes 2, 1, 0 and then stays at 0 instead of turning
    // negative.
    EXPECT_EQ(L_DFCloseDFont(font), ZE_OK);
    EXPECT_EQ(ZeltoOpenCount(font), 0);
    // Compared with the total taken at the start, as the fixture's own objects may be open too;
    // the surplus close must not be taken off theirs.
    EXPECT_EQ(ZeltoOpenObjectCount(), before - 0);
    EXPECT_EQ(L_DFSetPitch(font, L_FP_FIXED), ZE_OK); // closed objects may be changed
    L_DFDeleteDFont(font);
    EXPECT_EQ(L_DFCloseDFont(font), ZE_OK); // the close of a deleted object succeeds
}

TEST_F(Store, CursorsYieldTheFollowerOfADeletedChildAndWalkBackwards)
{
    std::vector<_ZS_OBJID> fonts;
    for (int i = 0; i < 4; ++i)
        fonts.push_back(L_DDAddDFont(document));
    EXPECT_EQ(Fonts(L_TRUE), (std::vector<_ZS_OBJID>{fonts[3], fonts[2], fonts[1], fonts[0]}));

    struct Case
    {
        L_BOOL backwards;
        size_t deleteAfter; // delete the child just yielded after this many
        std::vector<size_t> expected;
    };
    for (const Case& c : {Case{L_FALSE, 2, {0, 1, 2, 3}}, Case{L_TRUE, 2, {3, 2, 1, 0}}})
    {
        std::vector<_ZS_OBJID> walk;
        // Taken before the walk begins, because the walk deletes a font and Fonts() would restart
        // its cursor.
        std::vector<_ZS_OBJID> kept = Fonts();
        ASSERT_EQ(L_DDInitDFontIterator(document, nullptr, c.backwards), ZE_OK);
        for (_ZS_OBJID id{}; L_DDNextDFontId(document, &id, nullptr) == ZE_OK && !IsNullId(id);)
        {
            walk.push_back(id);
            // Deletes the very child the cursor stands on. Forwards over 0, 1, 2, 3 this removes 1
            // and the walk goes on to 2; backwards over the remaining 3, 2, 0 it removes 2 and
            // goes on to 0.
            if (walk.size() == c.deleteAfter)
                L_DFDeleteDFont(id);
        }
        // Every font is yielded once, the deleted one included, and the walk goes on past it.
        ASSERT_EQ(walk.size(), kept.size());
        // The kept list runs forwards, so a backward walk is compared from its end: with three
        // fonts, step 0 matches index 2.
        for (size_t i = 0; i < walk.size(); ++i)
            EXPECT_EQ(walk[i], kept[c.backwards ? kept.size() - 1 - i : i]);
    }
    // Four fonts less one deleted in each of the two walks.
    EXPECT_EQ(Fonts().size(), 2u);
}

TEST_F(Store, DeletingTheNextChildSkipsItAndWalksNest)
{
    const _ZS_OBJID a = L_DDAddDFont(document);
    const _ZS_OBJID b = L_DDAddDFont(document);
    const _ZS_OBJID c = L_DDAddDFont(document);
    const _ZS_OBJID style = L_DDAddDCharStyle(document);
    ASSERT_EQ(L_DDInitDFontIterator(document, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID id{};
    ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, a);
    // A walk of another kind under the same document does not disturb this one, nor does a nested full walk.
    ASSERT_EQ(L_DDInitDCharStyleIterator(document, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID styleId{};
    ASSERT_EQ(L_DDNextDCharStyleId(document, &styleId, nullptr), ZE_OK);
    EXPECT_EQ(styleId, style);
    // The walk has yielded a, so b is what it would give next; with b gone it must give c, not a
    // dead id or an early end.
    L_DFDeleteDFont(b);
    ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, c);
    ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK);
    EXPECT_TRUE(IsNullId(id));
    ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK); // past the end stays at the end
    EXPECT_TRUE(IsNullId(id));
}

// An ended walk is forgotten, so it must stay ended whatever the list does, and leave the other walks alone.
TEST_F(Store, AnEndedWalkYieldsNothingUntilItsNextInit)
{
    _ZS_OBJID id{};
    ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK); // never started
    EXPECT_TRUE(IsNullId(id));
    const _ZS_OBJID first = L_DDAddDFont(document);
    const _ZS_OBJID firstStyle = L_DDAddDCharStyle(document);
    const _ZS_OBJID secondStyle = L_DDAddDCharStyle(document);
    ASSERT_EQ(L_DDInitDCharStyleIterator(document, nullptr, L_FALSE), ZE_OK);
    ASSERT_EQ(L_DDNextDCharStyleId(document, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, firstStyle);
    for (const L_BOOL backwards : {L_FALSE, L_TRUE})
    {
        ASSERT_EQ(L_DDInitDFontIterator(document, nullptr, backwards), ZE_OK);
        while (L_DDNextDFontId(document, &id, nullptr) == ZE_OK && !IsNullId(id))
        {
        }
        // The new font is appended where the forward walk ran out, the place where a cursor that
        // merely waited at the end would pick it up.
        const _ZS_OBJID added = L_DDAddDFont(document);
        ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK);
        EXPECT_TRUE(IsNullId(id));
        // Removing it again also brings the list back to the first font alone for the backward
        // round.
        L_DFDeleteDFont(added);
        ASSERT_EQ(L_DDNextDFontId(document, &id, nullptr), ZE_OK);
        EXPECT_TRUE(IsNullId(id));
    }
    EXPECT_EQ(Fonts(), std::vector<_ZS_OBJID>{first});
    // The id passed in is null by now, left so by the font walk, yet the style walk resumes after
    // firstStyle: its place is not taken from the id.
    ASSERT_EQ(L_DDNextDCharStyleId(document, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, secondStyle);
}

TEST(StorePages, TemporaryPageNumbersAreReusedAndRunningOutIsAClearRefusal)
{
    const _ZS_OBJID first = L_NewZeltoPage("*one.lff", L_ZP_CREATE);
    const _ZS_OBJID second = L_NewZeltoPage("*two.lff", L_ZP_CREATE); // two temporary pages may live at once
    ASSERT_FALSE(IsNullId(first));
    ASSERT_FALSE(IsNullId(second));
    EXPECT_NE(first.page, second.page);
    EXPECT_EQ(first.localId, 1u);
    EXPECT_EQ(L_GetObjType(first), L_OT_PAGEHEADER);
    EXPECT_EQ(L_CloseZeltoPage(first), ZE_OK);
    EXPECT_EQ(L_GetObjType(first), L_OT_NONE);
    const _ZS_OBJID reused = L_NewZeltoPage("*three.lff", L_ZP_CREATE);
    EXPECT_EQ(reused.page, first.page);

    std::vector<_ZS_OBJID> pages;
    for (_ZS_OBJID page = L_NewZeltoPage("*fill.lff", L_ZP_CREATE); !IsNullId(page);
         page = L_NewZeltoPage("*fill.lff", L_ZP_CREATE))
        pages.push_back(page);
    // A loose lower bound: two of the 65535 numbers are held by second and reused, so at most
    // 65533 are left for this loop.
    EXPECT_GT(pages.size(), 60000u);
    std::vector<std::string> errors;
    // Set only after the loop above, so that the refusal that ended it cannot add to the errors
    // expected from the one call below.
    ZeltoSetLogReceiver(
        [&](const ZeltoLogRecord& r)
        {
            if (r.event == ZeltoLogEvent::Error)
                errors.emplace_back(r.text);
        });
    EXPECT_TRUE(IsNullId(L_NewZeltoStorage("full")));
    // Cleared while errors still exists, since the receiver holds a reference to it.
    ZeltoSetLogReceiver({});
    EXPECT_EQ(errors,
              std::vector<std::string>{"the store's page limit is reached: it has given all 65535 page numbers"});
    for (const _ZS_OBJID& page : pages)
        ASSERT_EQ(L_CloseZeltoPage(page), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(second), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(reused), ZE_OK);
    // The refusal is not lasting: once pages are closed, a new storage gets a number again.
    const _ZS_OBJID again = L_NewZeltoStorage("again");
    EXPECT_FALSE(IsNullId(again));
    L_CloseZeltoStorage(again);
}

TEST(StoreLog, WritesReachTheReceiverWithTheirEntryAndNothingWithoutOne)
{
    std::vector<std::string> seen;
    EXPECT_EQ(L_NewLog("DF", "Formatter/Formatter", 10, 2), ZE_OK); // no receiver: nothing happens
    ZeltoSetLogReceiver(
        [&](const ZeltoLogRecord& r)
        {
            // Joins module, line, text, value and error into one string, so a single comparison
            // checks the fields and the order of the records.
            seen.push_back(std::string{r.module} + ":" + std::to_string(r.line) + ":" + std::string{r.text} + ":" +
                           std::to_string(r.value) + ":" + std::to_string(r.error));
        });
    L_NewLog("DF", "Formatter/Formatter", 10, 2);
    // The write calls name no module or line; their records carry those of the L_NewLog before
    // them, here DF and 10.
    L_WriteStrLog("Start");
    L_WriteIntLog(7);
    L_NewError("VIMA", "Vima/VimaLogDoc", 20, "L_DDOpenDLogicalDocument(m_ownID)", ZE_DEAD_ID, L_NULL_ID, 2);
    ZeltoSetLogReceiver({});
    L_WriteStrLog("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"DF:10::0:0", "DF:10:Start:0:0", "DF:10::7:0",
                                              "VIMA:20:L_DDOpenDLogicalDocument(m_ownID):0:4"}));
}

TEST(StoreNames, CodesHaveNamesAndOthersAreUnknown)
{
    EXPECT_STREQ(L_GetObjTypeName(L_OT_LAREA), "Area");
    EXPECT_STREQ(L_GetZoneTypeName(1), "Table");
    EXPECT_STREQ(L_GetFontStyleName(L_FS_BOLDITALIC), "BoldItalic");
    EXPECT_STREQ(L_GetGroupTypeName(L_GT_DOC_FOOTER), "DocFooter");
    EXPECT_STREQ(L_GetSuperScriptName(L_SU_SUPERSCRIPT), "Superscript");
    // Codes outside the known ones, above or below, give a printable name rather than a null
    // pointer.
    EXPECT_STREQ(L_GetAreaTypeName(99), "Unknown");
    EXPECT_STREQ(L_GetObjTypeName(-1), "Unknown");
}

} // namespace
