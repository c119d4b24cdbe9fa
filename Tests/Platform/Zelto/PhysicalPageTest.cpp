// The physical page: its letter array, the ranges into it, its children and the walks over them.
#include "PhysicalFixture.h"

namespace
{

// The range starts as {-9, -9}, which no accepted range can equal, so a getter that returns ZE_OK
// without writing its output can't pass for the empty range {0, 0}. A failed call is only recorded
// here, since a function that returns a value can't use ASSERT_EQ; the test then goes on with the
// -9 pair.
_ZS_RANGE ZoneRange(_ZS_OBJID zone)
{
    _ZS_RANGE range{-9, -9};
    EXPECT_EQ(L_PZGetRange(zone, &range), ZE_OK);
    return range;
}

} // namespace

TEST_F(PhysicalPageTest, LettersAreKeptVerbatimAndHandedOutAsCopies)
{
    // The bar shows up as L_MAKEUP_LINE_END on the 'b' before it, which is checked below, so only
    // two letters go to the page.
    auto letters = Letters(u"ab|");
    letters[0].alt1 = u'o';
    letters[0].susp1 = 7;
    letters[1].font = 12345; // font keys are not checked
    ASSERT_EQ(L_PPGSetLetters(m_page, letters.data(), 2), ZE_OK);
    letters[0].code = u'x'; // the store copied what it was given

    _ZS_LETTER* out = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(m_page, &out, &count), ZE_OK);
    // The count must hold before out[0] and out[1] are read, hence ASSERT and not EXPECT.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(out[0].code, u'a');
    EXPECT_EQ(out[0].alt1, u'o');
    EXPECT_EQ(out[0].susp1, 7);
    EXPECT_EQ(out[1].font, 12345u);
    EXPECT_EQ(out[1].makeUp, L_MAKEUP_LINE_END);
    out[0].code = u'y'; // writing into the handed-out copy changes nothing stored
    EXPECT_EQ(Text(), u"ab");

    int32_t number = 0;
    EXPECT_EQ(L_PPGGetNumberOfLetters(m_page, &number), ZE_OK);
    EXPECT_EQ(number, 2);
    // Null with a count of 0 is the legal way to clear the array. out still points at the earlier
    // copy at this point, so the null found afterwards must have been written by the getter.
    ASSERT_EQ(L_PPGSetLetters(m_page, nullptr, 0), ZE_OK);
    ASSERT_EQ(L_PPGGetLetters(m_page, &out, &count), ZE_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(PhysicalPageTest, LogicalPageAppendsToTheSameArray)
{
    SetLetters(u"ab");
    // The logical page keeps no letters apart: what is added through it lands behind the letters
    // set through the physical page, so "ab" and "cd" read back as "abcd".
    const _ZS_OBJID logical = L_PGAddLogicalPage(m_header);
    ASSERT_FALSE(IsNullId(logical));
    const auto more = Letters(u"cd");
    ASSERT_EQ(L_LPGAddLetters(logical, more.data(), 2), ZE_OK);
    // Adding nothing, with a null pointer, is a success and leaves the text as it was.
    ASSERT_EQ(L_LPGAddLetters(logical, nullptr, 0), ZE_OK);
    EXPECT_EQ(Text(), u"abcd");
}

TEST_F(PhysicalPageTest, ModifyLettersOverwritesInPlaceAndNeverGrows)
{
    SetLetters(u"abcd");
    const auto two = Letters(u"XY");
    EXPECT_EQ(L_PPGModifyLetters(m_page, 1, two.data(), 2), ZE_OK);
    EXPECT_EQ(Text(), u"aXYd");
    // Two letters from index 3 would need five places and the page has four. The call is refused
    // as a whole: had the letter that still fits been written, the text below would end in 'X' and
    // not 'd'.
    EXPECT_EQ(L_PPGModifyLetters(m_page, 3, two.data(), 2), ZE_OUT_OF_RANGE);
    // A negative start is a bad argument, whereas an overrun past the last letter is out of range;
    // callers can tell the two apart.
    EXPECT_EQ(L_PPGModifyLetters(m_page, -1, two.data(), 1), ZE_BAD_ARGUMENT);
    EXPECT_EQ(L_PPGModifyLetters(m_page, 0, nullptr, 1), ZE_BAD_ARGUMENT);
    EXPECT_EQ(Text(), u"aXYd");
}

// The caller of a letter deletion adjusts nothing: every range behind the gap moves down with the letters,
// a range around the gap shrinks, a range inside it becomes empty at its start.
TEST_F(PhysicalPageTest, DeletingLettersClosesTheGapAndLowersRanges)
{
    SetLetters(u"0123456789");
    struct Case
    {
        _ZS_RANGE before;
        _ZS_RANGE after;
    };
    // Ranges are half-open, so {3, 7} removes four letters. A bound up to 3 stays, a bound from 7
    // on drops by 4, and a bound between them becomes 3. For {4, 9} this gives 4 -> 3 and 9 -> 5,
    // hence {3, 5}.
    const std::vector<Case> cases{
        {{0, 3}, {0, 3}},  // before the gap
        {{3, 7}, {3, 3}},  // the gap itself
        {{2, 8}, {2, 4}},  // around it
        {{7, 10}, {3, 6}}, // behind it
        {{4, 9}, {3, 5}},  // from inside to behind
    };
    std::vector<_ZS_OBJID> zones;
    for (const Case& c : cases)
    {
        zones.push_back(L_PPGAddPZone(m_page));
        ASSERT_EQ(L_PZSetRange(zones.back(), c.before), ZE_OK);
    }
    // Words follow the same rule as zones although they are another kind of child: {8, 10} lies
    // behind the gap and drops by 4 to {4, 6}.
    const _ZS_OBJID word = L_PPGAddPWordInfo(m_page);
    ASSERT_EQ(L_PWISetRange(word, {8, 10}), ZE_OK);

    ASSERT_EQ(L_PPGDeleteLetters(m_page, {3, 7}), ZE_OK);
    EXPECT_EQ(Text(), u"012789");
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ZoneRange(zones[i]), cases[i].after) << "case " << i;
    _ZS_RANGE wordRange{};
    ASSERT_EQ(L_PWIGetRange(word, &wordRange), ZE_OK);
    EXPECT_EQ(wordRange, (_ZS_RANGE{4, 6}));

    // Six letters are left by now, so {5, 7} reaches one past the end; the other two have a
    // negative start and an end before the start. None of them may remove a letter.
    for (const _ZS_RANGE bad : {_ZS_RANGE{-1, 2}, _ZS_RANGE{4, 3}, _ZS_RANGE{5, 7}})
        EXPECT_EQ(L_PPGDeleteLetters(m_page, bad), ZE_OUT_OF_RANGE);
    EXPECT_EQ(Text(), u"012789");
}

TEST_F(PhysicalPageTest, RangesMustLieInTheLetters)
{
    SetLetters(u"abc");
    const _ZS_OBJID zone = L_PPGAddPZone(m_page);
    const _ZS_OBJID word = L_PPGAddPWordInfo(m_page);
    // With three letters these are an end past the array, a negative start and a reversed pair.
    // Zone and word setters must apply the same limits.
    for (const _ZS_RANGE bad : {_ZS_RANGE{0, 4}, _ZS_RANGE{-1, 1}, _ZS_RANGE{2, 1}})
    {
        EXPECT_EQ(L_PZSetRange(zone, bad), ZE_OUT_OF_RANGE);
        EXPECT_EQ(L_PWISetRange(word, bad), ZE_OUT_OF_RANGE);
    }
    // The zone still has the empty range it was created with, so a refused set stores nothing, not
    // even one of the two bounds.
    EXPECT_EQ(ZoneRange(zone), (_ZS_RANGE{0, 0}));
    EXPECT_EQ(L_PZSetRange(zone, {0, 3}), ZE_OK);
    // A start equal to the number of letters is allowed as long as the range is empty; it marks
    // the place behind the last letter.
    EXPECT_EQ(L_PZSetRange(zone, {3, 3}), ZE_OK);
}

TEST_F(PhysicalPageTest, ZonesStandInStoreOrderAndWalksSurviveDeletion)
{
    // Add puts a zone at the end and Insert puts it right behind the given one. Creating b, then a
    // at the front, then c behind b therefore gives a, b, c, an order that differs from the order
    // of creation.
    const _ZS_OBJID b = L_PPGAddPZone(m_page);
    const _ZS_OBJID a = L_PPGInsertPZone(m_page, L_NULL_ID); // null: first
    const _ZS_OBJID c = L_PPGInsertPZone(m_page, b);
    // The position of the walk is kept with the page, as Next takes only the page's id. Each new
    // walk thus needs its own Init, whose last argument selects the backward direction.
    ASSERT_EQ(L_PPGInitPZoneIterator(m_page, nullptr, L_FALSE), ZE_OK);
    EXPECT_EQ(Walk(m_page, L_PPGNextPZoneId), (std::vector<_ZS_OBJID>{a, b, c}));
    ASSERT_EQ(L_PPGInitPZoneIterator(m_page, nullptr, L_TRUE), ZE_OK);
    EXPECT_EQ(Walk(m_page, L_PPGNextPZoneId), (std::vector<_ZS_OBJID>{c, b, a}));

    // Deleting the zone just yielded, and the next one, while walking: the walk goes on with the follower.
    ASSERT_EQ(L_PPGInitPZoneIterator(m_page, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID id{};
    L_OBJTYPE type = L_OT_NONE;
    ASSERT_EQ(L_PPGNextPZoneId(m_page, &id, &type), ZE_OK);
    EXPECT_EQ(id, a);
    EXPECT_EQ(type, L_OT_PZONE);
    ASSERT_EQ(L_PZDeletePZone(a), ZE_OK);
    ASSERT_EQ(L_PZDeletePZone(b), ZE_OK);
    ASSERT_EQ(L_PPGNextPZoneId(m_page, &id, &type), ZE_OK);
    EXPECT_EQ(id, c);
    // The end of a walk is not an error: Next returns ZE_OK with a null id, so a loop has to test
    // the id as well as the result.
    ASSERT_EQ(L_PPGNextPZoneId(m_page, &id, &type), ZE_OK);
    EXPECT_TRUE(IsNullId(id));
    EXPECT_EQ(L_GetObjType(a), L_OT_NONE);

    EXPECT_TRUE(IsNullId(L_PPGInsertPZone(m_page, a))) << "after a dead zone";
}

TEST_F(PhysicalPageTest, EveryKindHasItsOwnWalk)
{
    const _ZS_OBJID font = L_PPGAddPFont(m_page);
    const _ZS_OBJID image = L_PPGAddPImage(m_page);
    const _ZS_OBJID line = L_PPGAddPRuleLine(m_page);
    const _ZS_OBJID frame = L_PPGAddPFrame(m_page);
    // The nested frame is a child of the first frame, so it must turn up in that frame's walk and
    // not in the page's.
    const _ZS_OBJID nested = L_PFRAddPFrame(frame);
    SetLetters(u"abc");
    const _ZS_OBJID word = L_PPGAddPWordInfo(m_page);
    ASSERT_EQ(L_PWISetRange(word, {1, 3}), ZE_OK);

    // All five walks are started before the first one is run. If two kinds shared a position, a
    // later Init or walk would disturb an earlier one and the lists below would differ.
    ASSERT_EQ(L_PPGInitPFontIterator(m_page, nullptr, L_FALSE), ZE_OK);
    ASSERT_EQ(L_PPGInitPImageIterator(m_page, nullptr, L_FALSE), ZE_OK);
    ASSERT_EQ(L_PPGInitPRuleLineIterator(m_page, nullptr, L_FALSE), ZE_OK);
    ASSERT_EQ(L_PPGInitPFrameIterator(m_page, nullptr, L_FALSE), ZE_OK);
    ASSERT_EQ(L_PFRInitPFrameIterator(frame, nullptr, L_FALSE), ZE_OK);
    EXPECT_EQ(Walk(m_page, L_PPGNextPFontId), std::vector<_ZS_OBJID>{font});
    EXPECT_EQ(Walk(m_page, L_PPGNextPImageId), std::vector<_ZS_OBJID>{image});
    EXPECT_EQ(Walk(m_page, L_PPGNextPRuleLineId), std::vector<_ZS_OBJID>{line});
    EXPECT_EQ(Walk(m_page, L_PPGNextPFrameId), std::vector<_ZS_OBJID>{frame});
    EXPECT_EQ(Walk(frame, L_PFRNextPFrameId), std::vector<_ZS_OBJID>{nested});

    // The walk over words takes no direction, and its Next hands out the word's range where the
    // other walks hand out a type.
    ASSERT_EQ(L_PPGInitPWordInfoIterator(m_page, nullptr), ZE_OK);
    _ZS_OBJID id{};
    _ZS_RANGE range{};
    ASSERT_EQ(L_PPGNextPWordInfoId(m_page, &id, &range), ZE_OK);
    EXPECT_EQ(id, word);
    EXPECT_EQ(range, (_ZS_RANGE{1, 3}));
    ASSERT_EQ(L_PPGNextPWordInfoId(m_page, &id, &range), ZE_OK);
    EXPECT_TRUE(IsNullId(id));

    // Adds leave the new objects open; closing them leaves nothing open.
    EXPECT_EQ(ZeltoOpenCount(font), 1);
    for (const _ZS_OBJID& open : {font, image, line, frame, nested, word})
        EXPECT_EQ(L_GetObjType(open) != L_OT_NONE, true);
    L_PFClosePFont(font);
    L_PICloseImage(image);
    L_PRLClosePRuleLine(line);
    L_PFRClosePFrame(frame);
    L_PFRClosePFrame(nested);
    L_PWIClosePWordInfo(word);
    EXPECT_EQ(L_PFClosePFont(font), ZE_OK) << "a surplus close succeeds";
    EXPECT_EQ(ZeltoOpenCount(font), 0);
}

// A page keeps its words as records of its own, not as objects: they must still answer by id as objects do, share
// the page's ids, follow a walk through deletions and die with their page.
TEST_F(PhysicalPageTest, WordsAnswerByIdAsObjectsDo)
{
    SetLetters(u"one two three");
    const _ZS_OBJID zone = L_PPGAddPZone(m_page);
    // A braced list is evaluated from left to right, so the three words are created in array
    // order. The check below that their local ids rise depends on this.
    const _ZS_OBJID words[] = {L_PPGAddPWordInfo(m_page), L_PPGAddPWordInfo(m_page), L_PPGAddPWordInfo(m_page)};
    for (const _ZS_OBJID& word : words)
    {
        EXPECT_EQ(L_GetObjType(word), L_OT_PWORDINFO);
        EXPECT_EQ(ZeltoOpenCount(word), 1);
        // Closing gives up the open only; the word stays on the page and is used by its id through
        // the rest of the test.
        EXPECT_EQ(L_PWIClosePWordInfo(word), ZE_OK);
        EXPECT_NE(word, zone);
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), 2); // the page header and the zone
    EXPECT_TRUE(words[0].localId < words[1].localId && words[1].localId < words[2].localId);
    int32_t type = 0;
    // The kind check has to work in both directions: a word's id is refused by a zone call and a
    // zone's id by a word call.
    EXPECT_EQ(L_PZGetType(words[0], &type), ZE_WRONG_KIND);
    EXPECT_EQ(L_PWISetFlags(zone, 1), ZE_WRONG_KIND);

    std::vector<_ZS_RECT> rects{{0, 0, 90, 200}, {100, 0, 290, 200}, {300, 50, 390, 250}};
    _ZS_SHAPE shape = ShapeOf(rects);
    // This is the smallest box around the three rects: left and top come from the first, right 390
    // and bottom 250 from the third.
    shape.boundingBox = {0, 0, 390, 250};
    ASSERT_EQ(L_PWISetShape(words[1], shape), ZE_OK);
    ASSERT_EQ(L_PWISetRange(words[1], {4, 7}), ZE_OK);
    _ZS_SHAPE read{};
    ASSERT_EQ(L_PWIGetShape(words[1], &read), ZE_OK);
    EXPECT_EQ(read.boundingBox, shape.boundingBox);
    ASSERT_EQ(read.numberOfRects, 3);
    EXPECT_EQ(std::vector<_ZS_RECT>(read.rects, read.rects + 3), rects);
    ASSERT_EQ(L_PWIGetShape(words[0], &read), ZE_OK);
    EXPECT_EQ(read.numberOfRects, 0) << "a word not given a shape has none";
    // This second shape is shorter than the one on words[1]. Reading back one rect and not three
    // shows that each word has its own list and count.
    std::vector<_ZS_RECT> box{{5, 5, 50, 50}};
    ASSERT_EQ(L_PWISetShape(words[0], ShapeOf(box)), ZE_OK);
    ASSERT_EQ(L_PWIGetShape(words[0], &read), ZE_OK);
    ASSERT_EQ(read.numberOfRects, 1);
    EXPECT_EQ(read.rects[0], box[0]);

    ASSERT_EQ(L_PPGInitPWordInfoIterator(m_page, nullptr), ZE_OK);
    _ZS_OBJID id{};
    // The range output may be null when only the id is wanted.
    ASSERT_EQ(L_PPGNextPWordInfoId(m_page, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, words[0]);
    // words[0] has just been handed out, so this deletes the very word the walk would give next.
    ASSERT_EQ(L_PWIDeletePWordInfo(words[1]), ZE_OK);
    ASSERT_EQ(L_PPGNextPWordInfoId(m_page, &id, nullptr), ZE_OK);
    EXPECT_EQ(id, words[2]) << "a walk goes on past a deleted word";
    EXPECT_EQ(L_GetObjType(words[1]), L_OT_NONE);
    EXPECT_EQ(L_PWISetFlags(words[1], 1), ZE_DEAD_ID);
    EXPECT_EQ(L_PWIClosePWordInfo(words[1]), ZE_OK) << "the close of a deleted word succeeds";
    const _ZS_OBJID next = L_PPGAddPWordInfo(m_page);
    EXPECT_GT(next.localId, words[2].localId) << "a deleted word's id is not given again";
    L_PWIClosePWordInfo(next);

    // Adding an empty physical page replaces the present one, and the words of the old page stop
    // answering along with it.
    ASSERT_FALSE(IsNullId(L_PGAddEmptyPhysicalPage(m_header)));
    EXPECT_EQ(L_GetObjType(words[0]), L_OT_NONE);
    EXPECT_EQ(L_PWISetFlags(words[0], 1), ZE_DEAD_ID);
    // m_page takes the id read back from the header, so that any later use of the fixture's member
    // refers to the page now in place.
    _ZS_OBJID physical{};
    ASSERT_EQ(L_PGGetPhysicalPage(m_header, &physical), ZE_OK);
    L_PPGCloseLPhysicalPage(physical);
    m_page = physical;
}

TEST_F(PhysicalPageTest, BadIdsGiveAnErrorAndChangeNothing)
{
    const _ZS_OBJID zone = L_PPGAddPZone(m_page);
    const _ZS_OBJID dead = L_PPGAddPZone(m_page);
    ASSERT_EQ(L_PZDeletePZone(dead), ZE_OK);
    const _ZS_OBJID font = L_PPGAddPFont(m_page);
    // The type is set to a known value here so that the end of the test can show that no refused
    // call changed it.
    ASSERT_EQ(L_PZSetType(zone, L_ZT_GRAPHIC), ZE_OK);

    struct Case
    {
        const char* what;
        _ZS_OBJID id;
        _ZE_ERROR expected;
    };
    // The font serves as the wrong kind for every call in the loop, since it is neither zone,
    // table, word nor frame. One expected error per row is therefore enough.
    for (const Case& c :
         {Case{"null", L_NULL_ID, ZE_NULL_ID}, Case{"dead", dead, ZE_DEAD_ID}, Case{"wrong kind", font, ZE_WRONG_KIND}})
    {
        // A getter that fails must leave its output alone; -7 would be lost if it wrote a default
        // first.
        int32_t type = -7;
        EXPECT_EQ(L_PZGetType(c.id, &type), c.expected) << c.what;
        EXPECT_EQ(type, -7) << c.what;
        EXPECT_EQ(L_PZSetType(c.id, L_ZT_TABLE), c.expected) << c.what;
        // Zero rows with a null pointer are valid arguments for a table, so the id alone can be
        // the reason for the error.
        EXPECT_EQ(L_PTSetRows(c.id, 0, nullptr), c.expected) << c.what;
        EXPECT_EQ(L_PWISetFlags(c.id, 1), c.expected) << c.what;
        EXPECT_TRUE(IsNullId(L_PZAddPTable(c.id))) << c.what;
        EXPECT_TRUE(IsNullId(L_PFRAddPFrame(c.id))) << c.what;
    }
    EXPECT_EQ(L_PPGSetPageSize(zone, {1, 2}), ZE_WRONG_KIND);
    EXPECT_EQ(L_PZSetPImageId(zone, font), ZE_WRONG_KIND) << "a link to the wrong kind";
    // Here the id is good and the output pointer is null, which is reported as a bad argument and
    // not as an id error.
    EXPECT_EQ(L_PZGetType(zone, nullptr), ZE_BAD_ARGUMENT);
    int32_t type = -1;
    ASSERT_EQ(L_PZGetType(zone, &type), ZE_OK);
    EXPECT_EQ(type, L_ZT_GRAPHIC);
    L_PZClosePZone(zone);
    L_PFClosePFont(font);
}

TEST_F(PhysicalPageTest, LinksToGoneObjectsReadAsNone)
{
    const _ZS_OBJID zone = L_PPGAddPZone(m_page);
    const _ZS_OBJID image = L_PPGAddPImage(m_page);
    // The link starts as a non-null id, so a null result must have been written by the getter. An
    // unset link is thus a success with a null id.
    _ZS_OBJID link{1, 1, 1};
    ASSERT_EQ(L_PZGetPImageId(zone, &link), ZE_OK);
    EXPECT_TRUE(IsNullId(link)) << "unset";
    ASSERT_EQ(L_PZSetPImageId(zone, image), ZE_OK);
    ASSERT_EQ(L_PZGetPImageId(zone, &link), ZE_OK);
    EXPECT_EQ(link, image);

    const _ZS_OBJID logical = L_PGAddLogicalPage(m_header);
    // A logical page is a live object but no area, so the link is refused by kind.
    ASSERT_EQ(L_PZSetLAreaId(zone, logical), ZE_WRONG_KIND);
    // The new page has the same page number as the old one, yet the old zone and image die. An
    // equal page number does not mean that ids of its former children still hold.
    ASSERT_EQ(L_PGAddEmptyPhysicalPage(m_header).page, m_page.page) << "replaces the physical page";
    EXPECT_EQ(L_GetObjType(zone), L_OT_NONE);
    EXPECT_EQ(L_GetObjType(image), L_OT_NONE);
}

TEST_F(PhysicalPageTest, SizeMarginsAndTheSmallKinds)
{
    ASSERT_EQ(L_PPGSetPageSize(m_page, {11906, 16838}), ZE_OK);
    ASSERT_EQ(L_PPGSetMargin(m_page, {1, 2, 3, 4}), ZE_OK);
    _ZS_SIZE size{};
    _ZS_MARGIN margin{};
    ASSERT_EQ(L_PPGGetPageSize(m_page, &size), ZE_OK);
    ASSERT_EQ(L_PPGGetMargin(m_page, &margin), ZE_OK);
    EXPECT_EQ(size, (_ZS_SIZE{11906, 16838}));
    EXPECT_EQ(margin, (_ZS_MARGIN{1, 2, 3, 4}));

    const _ZS_OBJID frame = L_PPGAddPFrame(m_page);
    uint32_t background = 0;
    _ZS_BORDER border{};
    // Nothing has been set on this frame, so these are the values a new frame carries.
    ASSERT_EQ(L_PFRGetBackgroundColor(frame, &background), ZE_OK);
    ASSERT_EQ(L_PFRGetBorder(frame, &border), ZE_OK);
    EXPECT_EQ(background, L_COLOR_DEFAULT_BACKGROUND);
    EXPECT_EQ(border.top.lineStyle, L_LS_NOLINE);
    EXPECT_EQ(border.right.lineStyle, L_LS_NOLINE);

    const _ZS_OBJID line = L_PPGAddPRuleLine(m_page);
    ASSERT_EQ(L_PRLSetPosition(line, {10, 20}, {300, 24}), ZE_OK);
    // The original position is a second pair of points beside the current one. Each coordinate is
    // one higher than its counterpart, so a mix-up of the two pairs would show.
    ASSERT_EQ(L_PRLSetOrigPosition(line, {11, 21}, {301, 25}), ZE_OK);
    _ZS_POINT start{}, end{}, origStart{}, origEnd{};
    ASSERT_EQ(L_PRLGetPosition(line, &start, &end), ZE_OK);
    ASSERT_EQ(L_PRLGetOrigPosition(line, &origStart, &origEnd), ZE_OK);
    EXPECT_EQ(start, (_ZS_POINT{10, 20}));
    EXPECT_EQ(end, (_ZS_POINT{300, 24}));
    EXPECT_EQ(origEnd, (_ZS_POINT{301, 25}));

    const _ZS_OBJID font = L_PPGAddPFont(m_page);
    _ZS_PFONT record{};
    ASSERT_EQ(L_PFGetPFont(font, &record), ZE_OK);
    EXPECT_EQ(record.subSuperScript, L_SU_NONE);
    EXPECT_EQ(record.backgroundColor, 0xFFFFFFu);
    // The font is read and written as one whole record: change a field in the copy, then store the
    // copy. Comparing the full record afterwards also covers the fields that were not touched.
    record.boldness = 3;
    ASSERT_EQ(L_PFSetPFont(font, record), ZE_OK);
    _ZS_PFONT back{};
    ASSERT_EQ(L_PFGetPFont(font, &back), ZE_OK);
    EXPECT_EQ(back, record);
    EXPECT_EQ(L_PFDeletePFont(font), ZE_OK);
    EXPECT_EQ(L_PFGetPFont(font, &back), ZE_DEAD_ID);
}

TEST_F(PhysicalPageTest, AlternativeWordsWalkInOrderUntilNull)
{
    const _ZS_OBJID word = L_PPGAddPWordInfo(m_page);
    // The empty text in the middle is a real entry. It would cut the list short if a walk took an
    // empty string for its end.
    for (const char16_t* text : {u"colour", u"", u"color"})
        ASSERT_EQ(L_PWIAddAlternativeWord(word, text), ZE_OK);
    const auto all = [&]
    {
        std::vector<std::u16string> words;
        EXPECT_EQ(L_PWIInitAlternativeWordIterator(word), ZE_OK);
        const char16_t* text = nullptr;
        // The walk ends with ZE_OK and a null text, so both conditions are needed: the null for
        // the normal end, the result for a failing call.
        while (L_PWINextAlternativeWord(word, &text) == ZE_OK && text != nullptr)
            words.emplace_back(text);
        return words;
    };
    EXPECT_EQ(all(), (std::vector<std::u16string>{u"colour", u"", u"color"}));
    EXPECT_EQ(all().size(), 3u) << "Init rewinds";
    ASSERT_EQ(L_PWIDeleteAllAlternativeWord(word), ZE_OK);
    EXPECT_TRUE(all().empty());
}
