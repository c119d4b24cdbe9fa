/*
 * Checks messages, their attributes and message lists as plain values, without a manager.
 * Attributes sit in a list under numeric ids, and GetAttr looks them up by id when given an
 * unsigned number or by kind when given a MAT_ value. It answers a base pointer, which the tests
 * cast to the kind they added. The list tests compare the text from Describe, which shows message
 * id, object and order but no attributes.
 */
#include "Formatter/FormatterMgr/ZFMMessage.h"

#include "TestClients.h"

#include <gtest/gtest.h>

namespace
{

constexpr _ZS_OBJID ZONE{1, 2, 10};
constexpr _ZS_OBJID AREA{1, 2, 20};
constexpr _ZS_OBJID OTHER_PAGE_AREA{1, 3, 5};

ZFMMessage Change(ZFMMessageId id, _ZS_OBJID object)
{
    ZFMMessage message(MT_Modification);
    message.SetId(id);
    message.SetObjId(object);
    return message;
}

ZFMMessageList ListOf(std::initializer_list<ZFMMessage> messages)
{
    ZFMMessageList list;
    for (const auto& message : messages)
        list.AddMessage(message);
    return list;
}

// The cast is unchecked and the pointer is used at once, so the id must exist and hold an integer
// attribute.
int32_t IntAt(const ZFMMsgAttrList& list, uint32_t id)
{
    return static_cast<const ZFMIntMsgAttr*>(list.GetAttr(id))->GetValue();
}

TEST(MessageAttributes, AddWithoutIdTakesTheCountAndATakenIdKeepsTheFirst)
{
    ZFMMessage message;
    message.AddAttr(1, std::make_unique<ZFMIntMsgAttr>(7));
    auto second = std::make_unique<ZFMIntMsgAttr>(8);
    // Without an id the attribute takes the current count, here 1, which is taken already, so it
    // is refused. The move is just a cast to an rvalue reference, and a refusal leaves the pointer
    // unmoved; the returned address is that of the refused attribute, not of the one stored under
    // 1.
    ZFMMsgAttr* returned = message.AddAttr(std::move(second));

    ASSERT_NE(second, nullptr) << "a refused attribute stays with the caller";
    EXPECT_EQ(returned, second.get());
    EXPECT_EQ(message.GetAttrCount(), 1u);
    EXPECT_EQ(IntAt(message, 1), 7);

    ZFMMsgAttrList empty;
    empty.AddAttr(std::make_unique<ZFMBoolMsgAttr>(true));
    EXPECT_NE(empty.GetAttr(0u), nullptr);
}

TEST(MessageAttributes, KindLookupAnswersTheLowestIdOfThatKind)
{
    ZFMMsgAttrList list;
    list.AddAttr(2, std::make_unique<ZFMIntMsgAttr>(2));
    list.AddAttr(1, std::make_unique<ZFMBoolMsgAttr>(false));
    list.AddAttr(0, std::make_unique<ZFMIntMsgAttr>(0));

    // Integers sit under 2 and 0, added in falling order, so the answer 0 comes from the lowest id
    // and not from the first one added.
    EXPECT_EQ(static_cast<ZFMIntMsgAttr*>(list.GetAttr(MAT_Int))->GetValue(), 0);
    EXPECT_EQ(list.GetAttr(MAT_Shape), nullptr);
    EXPECT_EQ(list.GetAttr(7u), nullptr);
}

TEST(MessageAttributes, AssignmentLeavesExactlyClonesOfTheSource)
{
    ZFMMessage source(MT_Command);
    source.SetId(MI_DeleteZone);
    source.SetObjId(ZONE);
    source.SetObjType(L_OT_PZONE);
    source.AddAttr(std::make_unique<ZFMIntMsgAttr>(10));
    source.AddAttr(std::make_unique<ZFMIntMsgAttr>(11));
    ZFMMessage target;
    for (int value = 0; value < 3; ++value)
        target.AddAttr(std::make_unique<ZFMIntMsgAttr>(value));

    target = source;
    // Assigning a message to itself must not drop its attributes before they are cloned, or the
    // count below would be 0 instead of 2. The first assignment already had to shrink three
    // attributes to two.
    target = *&target;

    EXPECT_EQ(target.GetAttrCount(), 2u);
    EXPECT_EQ(IntAt(target, 0), 10);
    EXPECT_EQ(IntAt(target, 1), 11);
    EXPECT_NE(target.GetAttr(0u), source.GetAttr(0u));
    EXPECT_EQ(target.GetType(), MT_Command);
    EXPECT_EQ(target.GetId(), MI_DeleteZone);
    EXPECT_EQ(target.GetObjId(), ZONE);
    EXPECT_EQ(target.GetObjType(), L_OT_PZONE);
}

TEST(MessageAttributes, ANewMessageIsAboutNothing)
{
    const ZFMMessage message;
    L_OBJTYPE type = L_OT_PZONE;
    // The variable starts as L_OT_PZONE, so L_OT_NONE below proves that the call wrote to it.
    message.GetObjType(type);
    EXPECT_EQ(message.GetType(), MT_Unknown);
    EXPECT_EQ(message.GetId(), 0u);
    EXPECT_EQ(message.GetObjId(), L_NULL_ID);
    EXPECT_EQ(type, L_OT_NONE);
    EXPECT_EQ(message.GetAttrCount(), 0u);
}

TEST(MessageAttributes, AShapeKeepsItsOwnRectanglesOnceItsSourceIsGone)
{
    std::unique_ptr<ZFMMessage> kept;
    {
        std::vector<_ZS_RECT> rects{{0, 0, 100, 50}, {0, 50, 60, 90}};
        _ZS_SHAPE shape{{0, 0, 100, 90}, 2, rects.data()};
        ZFMMessage message;
        message.AddAttr(std::make_unique<ZFMShapeMsgAttr>(shape));
        kept = std::make_unique<ZFMMessage>(message);
        // The shape only points into this array. Overwriting it after the copy, and then letting
        // both the array and the source message go, exposes any attribute or clone that kept the
        // pointer instead of its own rectangles.
        rects.assign(2, _ZS_RECT{-1, -1, -1, -1});
    }
    const auto shape = static_cast<const ZFMShapeMsgAttr*>(kept->GetAttr(MAT_Shape))->GetValue();
    ASSERT_EQ(shape.numberOfRects, 2);
    EXPECT_EQ(shape.rects[1], (_ZS_RECT{0, 50, 60, 90}));
    EXPECT_EQ(shape.boundingBox, (_ZS_RECT{0, 0, 100, 90}));

    // A count without an array is no rectangles, not a read through a null pointer.
    const ZFMShapeMsgAttr countOnly(_ZS_SHAPE{{0, 0, 5, 5}, 3, nullptr});
    EXPECT_EQ(countOnly.GetValue().numberOfRects, 0);
}

TEST(MessageAttributes, AListAttributeKeepsTheKindsAndValuesOfItsElements)
{
    ZFMListMsgAttr list;
    // The elements are temporaries that end with their statement, so the list has to hold copies
    // of its own, with their kinds intact.
    list.Add(ZFMIntMsgAttr(-4));
    list.Add(ZFMObjIdMsgAttr(ZONE));
    const auto clone = list.Clone();

    const auto& elements = static_cast<const ZFMListMsgAttr&>(*clone).GetValue();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(static_cast<const ZFMIntMsgAttr&>(*elements[0]).GetValue(), -4);
    EXPECT_EQ(static_cast<const ZFMObjIdMsgAttr&>(*elements[1]).GetValue(), ZONE);
}

struct ReductionCase
{
    const char* name;
    std::vector<ZFMMessage> messages;
    bool keepLast; // else keep this type
    ZFMMessageId id;
    const char* expected;
};

TEST(MessageReductions, KeepOnlyTheDecisiveMessagesOfEachObject)
{
    // KeepLastFromSameId drops all but the last message of the given type for each object: of the
    // zone's three modifications the final one stays, and so does its creation.
    // KeepThisTypeFromSameId looks for objects that have the given type and drops their other
    // messages: the zone keeps both deletions, while the area on page 3 has none and keeps both
    // modifications. The order of what remains is unchanged.
    const std::vector<ReductionCase> cases{
        {"empty list", {}, true, MI_ModifyObject, ""},
        {"one message an object",
         {Change(MI_ModifyObject, ZONE), Change(MI_DeleteObject, AREA)},
         false,
         MI_DeleteObject,
         "MI_ModifyObject 1:2:10, MI_DeleteObject 1:2:20"},
        {"last of three modifications around a creation",
         {Change(MI_ModifyObject, ZONE), Change(MI_ModifyObject, AREA), Change(MI_ModifyObject, ZONE),
          Change(MI_NewObject, ZONE), Change(MI_ModifyObject, ZONE)},
         true,
         MI_ModifyObject,
         "MI_ModifyObject 1:2:20, MI_NewObject 1:2:10, MI_ModifyObject 1:2:10"},
        {"deletions win over the rest, and untouched objects keep everything",
         {Change(MI_NewObject, ZONE), Change(MI_ModifyObject, OTHER_PAGE_AREA), Change(MI_ModifyObject, ZONE),
          Change(MI_DeleteObject, ZONE), Change(MI_ModifyObject, OTHER_PAGE_AREA), Change(MI_DeleteObject, ZONE)},
         false,
         MI_DeleteObject,
         "MI_ModifyObject 1:3:5, MI_DeleteObject 1:2:10, MI_ModifyObject 1:3:5, MI_DeleteObject 1:2:10"},
    };
    for (const auto& reduction : cases)
    {
        ZFMMessageList list;
        for (const auto& message : reduction.messages)
            list.AddMessage(message);
        if (reduction.keepLast)
            list.KeepLastFromSameId(reduction.id);
        else
            list.KeepThisTypeFromSameId(reduction.id);
        EXPECT_EQ(Describe(list), reduction.expected) << reduction.name;
    }
}

TEST(MessageLists, AppendingAListToItselfDoublesIt)
{
    auto list = ListOf({Change(MI_NewObject, ZONE), Change(MI_ModifyObject, AREA)});
    // Source and target are the same list, so the append must stop at the two original messages
    // and not run after its own growing end.
    list.AddMessages(list);
    EXPECT_EQ(Describe(list), "MI_NewObject 1:2:10, MI_ModifyObject 1:2:20, MI_NewObject 1:2:10, "
                              "MI_ModifyObject 1:2:20");
}

} // namespace
