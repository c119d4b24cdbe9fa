// Recorded changes undone and redone on a formatted page: order kept in the store and the mirror, reports in order.
#include "Tests/Formatter/RTPageFormatter/RTTestPage.h"

#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Geometry/ObjectIds.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPWordInfo.h"
#include "Zelto/ZeltoPage.h"
#include "Zelto/ZeltoPhysical.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

// A formatter driven directly, so that a test can record changes as a handler does, with a viewer beside it.
class FormatterOnPage : public DirectFormatterTest
{
protected:
    FormatterOnPage() : DirectFormatterTest(TWO_COLUMNS, _ZS_OBJID{0x5fu, 0, 1}) {}

    // The page-level layout objects, in child order.
    static std::vector<VimaPtr> Layout(const VimaPtr& logPage)
    {
        // Only direct children count, so an area nested in a column is not listed. The type test
        // is a range, so it relies on the layout types lying together between VN_LAREA and
        // VN_LRULELINE. The result holds its own pointers and stays usable while the tree is
        // changed.
        std::vector<VimaPtr> out;
        for (const VimaPtr& child : logPage->Children())
            if (child->GetType() >= VN_LAREA && child->GetType() <= VN_LRULELINE)
                out.push_back(child);
        return out;
    }
    // The page-level layout objects as "class top", in child order.
    static std::string Order(const VimaPtr& logPage)
    {
        // Two objects of the same class and top read alike here, so a swap of such a pair would
        // not show; the tests therefore check that their change alters this string before they
        // undo it.
        std::ostringstream out;
        for (const VimaPtr& child : Layout(logPage))
            out << child->GetClassName() << ' ' << child->m_shape.GetBoundingRect().top << "; ";
        return out.str();
    }
    std::string StoreOrder() const
    {
        // The page is loaded anew on each call, so the string shows what was really written and
        // not what the open tree believes.
        const LoadedPage loaded(page.target);
        return Order(loaded.LogPage());
    }
    std::string MirrorOrder() const { return Order(formatter->LogPage()); }

    // One command as a handler records it, between the bracket's markers.
    template <class Change>
    void Record(Change change)
    {
        CRTUndoList& undo = formatter->UndoList();
        // Undone commands are dropped before the begin marker goes in, so the new command becomes
        // the end of the history. The callback both records its entries and makes the change;
        // whatever it pushes between the two markers is undone as one step.
        undo.TruncateRedo();
        undo.PushBegin();
        change(undo);
        undo.PushEnd();
    }
};

} // namespace

TEST_F(FormatterOnPage, AMoveWithinOneParentIsUndoneAndRedoneInPlaceOnBothSides)
{
    const VimaPtr logPage = formatter->LogPage();
    ASSERT_GE(Layout(logPage).size(), 2u);
    const std::string before = StoreOrder();
    ASSERT_EQ(MirrorOrder(), before);

    // The last page-level object becomes the first.
    const VimaPtr moved = Layout(logPage).back();
    Record(
        [&](CRTUndoList& undo)
        {
            // The entry is recorded before anything moves, because ChildPredecessor reads the
            // place the object still has. The closing null stands for no predecessor, that is, the
            // first place.
            undo.PushMoveObject().Set(moved, logPage, ChildPredecessor(moved), logPage, nullptr);
            moved->MoveAfter(logPage, nullptr);
            moved->Detach();
            // The object is already detached, so the front of the layout is another object to
            // insert before. This needs the two objects asserted above.
            logPage->InsertChildBefore(Layout(logPage).front(), moved);
        });
    const std::string after = StoreOrder();
    ASSERT_NE(after, before);
    ASSERT_EQ(MirrorOrder(), after);

    // Messages from before this point are dropped, so that what is collected below comes from the
    // undo alone.
    viewerSink.Forget();
    EXPECT_EQ(Run(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(StoreOrder(), before);
    EXPECT_EQ(MirrorOrder(), before);
    // The viewer hears the parent changed, then the object placed, then the status.
    std::vector<ZFMMessage> heard;
    for (const ZFMMessage& message : viewerSink.All())
        if (message.GetId() != MI_StartCommand && message.GetId() != MI_EndCommand)
            heard.push_back(message);
    // At least three are needed for the indexes below; further messages are allowed.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0].GetId(), MI_ModifyObject);
    EXPECT_EQ(heard[0].GetObjType(), L_OT_LOGPAGE);
    EXPECT_EQ(heard[1].GetId(), MI_NewObject);
    EXPECT_EQ(heard[2].GetId(), MI_UndoStatus);

    EXPECT_EQ(Run(Command(MI_Redo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(StoreOrder(), after);
    EXPECT_EQ(MirrorOrder(), after);
    // The order strings cover only page-level objects; the outlines compare the whole open tree
    // with the store.
    EXPECT_EQ(TreeOutline(*formatter->PageHeader()), StoreOutline(page.target));
}

TEST_F(FormatterOnPage, ADeletedObjectComesBackWhereItStoodFirstOrLater)
{
    const VimaPtr logPage = formatter->LogPage();
    ASSERT_GE(Layout(logPage).size(), 2u);
    const std::string before = StoreOrder();
    // The second round starts from the page the first one left, so each round has to end with an
    // undo that restores the starting order.
    for (const bool first : {true, false})
    {
        const VimaPtr victim = Layout(logPage)[first ? 0 : 1];
        Record(
            [&](CRTUndoList& undo)
            {
                // Parent and predecessor are taken while the object is still in the tree; after
                // Detach its place could no longer be read from it.
                undo.PushDeleteObject().Set(victim, logPage, ChildPredecessor(victim));
                victim->Detach();
                victim->Delete();
                victim->ClearObjectIds();
            });
        ASSERT_NE(StoreOrder(), before);
        EXPECT_EQ(Run(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
        EXPECT_EQ(StoreOrder(), before) << (first ? "first" : "second");
        EXPECT_EQ(MirrorOrder(), before) << (first ? "first" : "second");
        // The ids were cleared on this very node, so an id here shows that undo revived the same
        // object and did not put a separate copy in its place.
        EXPECT_FALSE(IsNullId(victim->m_ownID));

        EXPECT_EQ(Run(Command(MI_Redo, L_NULL_ID)), std::vector<int>{RT_OK});
        EXPECT_EQ(StoreOrder(), MirrorOrder());
        // Undoing a second time checks that the redone deletion can be reversed again, and puts
        // the page back for the next round.
        EXPECT_EQ(Run(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
        EXPECT_EQ(StoreOrder(), before);
    }
}

TEST_F(FormatterOnPage, AnAttributeChangeIsExchangedBackAndForth)
{
    const VimaPtr object = Layout(formatter->LogPage()).front();
    // The casts to VimaLArea below depend on this type.
    ASSERT_EQ(object->GetType(), VN_LAREA);
    constexpr uint32_t CHANGED_COLOUR = 0x00ff0000;
    const uint32_t was = VimaTypedPtr<VimaLArea>(object)->m_backgroundColor;
    Record(
        [&](CRTUndoList& undo)
        {
            // The entry is set while the object still has its old colour, which undo has to bring
            // back.
            undo.PushReplaceObject().Set(object);
            VimaTypedPtr<VimaLArea>(object)->m_backgroundColor = CHANGED_COLOUR;
            // Assigning the field changes only the open tree; this call carries it to the store,
            // whose outline is taken next.
            object->WriteAttributes();
        });
    const std::string changed = StoreOutline(page.target);
    EXPECT_EQ(Run(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(VimaTypedPtr<VimaLArea>(object)->m_backgroundColor, was);
    EXPECT_EQ(TreeOutline(*formatter->PageHeader()), StoreOutline(page.target));
    EXPECT_EQ(Run(Command(MI_Redo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(StoreOutline(page.target), changed);
}

TEST_F(FormatterOnPage, EndingThePageOrAnOutsideChangeReloadsBeforeTheNextEdit)
{
    const VimaPtr oldLogPage = formatter->LogPage();
    EXPECT_EQ(Run(Command(MI_EndPage, L_NULL_ID)), std::vector<int>{});
    EXPECT_FALSE(formatter->PageHeader());
    EXPECT_FALSE(formatter->LogPage());
    EXPECT_FALSE(formatter->PhysPage());
    EXPECT_EQ(Run(Command(MI_ReadPage, page.target)), std::vector<int>{});
    ASSERT_TRUE(formatter->LogPage());
    // The old pointer still holds its node, so the new page cannot have been given the same
    // address by chance.
    EXPECT_NE(formatter->LogPage(), oldLogPage);

    // Another client changes the page: the next command, even one about no object, works on a fresh tree.
    const VimaPtr loaded = formatter->LogPage();
    ZFMMessage changed(MT_Modification);
    changed.SetId(MI_ModifyObject);
    changed.SetObjId(loaded->m_ownID);
    changed.SetObjType(L_OT_LOGPAGE);
    manager->NewModification(viewer, changed);
    // The report only marks the tree as outdated; the reload itself waits for the next command.
    EXPECT_TRUE(formatter->ReloadDue());
    // The command fails because it names no object, yet the reload has taken place by then.
    EXPECT_EQ(Run(Command(MI_DeleteZone, L_NULL_ID)), std::vector<int>{RT_UNKNOWN_OBJECT});
    EXPECT_FALSE(formatter->ReloadDue());
    EXPECT_NE(formatter->LogPage(), loaded);
}

TEST_F(FormatterOnPage, WordInformationOfAnotherClientIsFollowedInPlaceAndTheHistoryStays)
{
    // An opened group puts a marker into the history without touching the page, which gives the
    // last check something that could be lost.
    Run(Command(MI_BeginCmdGroup, L_NULL_ID));
    ASSERT_FALSE(formatter->UndoList().Empty());
    const _ZS_OBJID header = formatter->PageHeader()->m_ownID;
    const _ZS_OBJID physical = formatter->PhysPage()->m_ownID;
    // The other client writes the store itself and then reports what it did.
    const auto change = [&](ZFMMessageId id, _ZS_OBJID word, auto write)
    {
        // A failed assertion leaves only this lambda, not the test. The page is closed again
        // before the report goes out, so the formatter hears of a finished change.
        ASSERT_EQ(L_PGOpenPage(header), ZE_OK);
        write(word);
        L_PGClosePage(header);
        ZFMMessage report(MT_Modification);
        report.SetId(id);
        report.SetObjId(word);
        report.SetObjType(L_OT_PWORDINFO);
        manager->NewModification(viewer, report);
    };
    const auto setFlags = [](uint32_t flags)
    {
        // The flags are captured by value because the returned function runs after setFlags has
        // ended.
        return [flags](_ZS_OBJID word)
        {
            ASSERT_EQ(L_PWIOpenPWordInfo(word), ZE_OK);
            EXPECT_EQ(L_PWISetFlags(word, flags), ZE_OK);
            L_PWIClosePWordInfo(word);
        };
    };
    // The flags of the open page's word information with that id; "none" when the mirror holds none.
    const auto mirrored = [&](_ZS_OBJID word)
    {
        // The children are searched afresh on each call, and "none" keeps a missing object apart
        // from one whose flags are 0.
        std::string out = "none";
        for (const VimaPtr& child : formatter->PhysPage()->Children())
            if (child->GetType() == VN_PWORDINFO && ObjIdEqual(child->m_ownID, word))
                out = std::to_string(static_cast<const VimaPWordInfo&>(*child).m_status);
        return out;
    };

    ASSERT_EQ(L_PGOpenPage(header), ZE_OK);
    const _ZS_OBJID word = L_PPGAddPWordInfo(physical);
    L_PGClosePage(header);
    ASSERT_FALSE(IsNullId(word));
    // The flags are written before the object is first reported, so reading "7" shows that the new
    // node came in with its stored attributes.
    change(MI_NewObject, word, setFlags(7));
    EXPECT_EQ(mirrored(word), "7");
    change(MI_ModifyObject, word, setFlags(9));
    EXPECT_EQ(mirrored(word), "9");
    change(MI_DeleteObject, word, [](_ZS_OBJID gone) { EXPECT_EQ(L_PWIDeletePWordInfo(gone), ZE_OK); });
    EXPECT_EQ(mirrored(word), "none");

    // Unlike the change to the logical page in the test before, these reports ask for no reload
    // and leave the history in place.
    EXPECT_FALSE(formatter->ReloadDue());
    EXPECT_FALSE(formatter->UndoList().Empty());
}
