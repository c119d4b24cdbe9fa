// Commands through the manager on a formatted page: result codes, the undo bracket, status and outside changes.
#include "Tests/Formatter/RTPageFormatter/RTTestPage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Blank lines split the text into three paragraphs. The tests below compare whole outlines or
// count history steps, so none of them depends on the wording.
constexpr const char* THREE_PARAGRAPHS = R"(
    The first paragraph runs on
    to its second line.

    A second paragraph here.

    And a third one.)";

// A manager of its own storage with the real-time formatter and two clients: the editor and a viewer.
class ManagerOnPage : public ::testing::Test
{
protected:
    // The page has to be formatted before a manager is asked for, and both sinks are registered
    // before a command runs. A fatal failure here keeps the test body from running, so the bodies
    // can use manager, editor and viewer without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(page.formatted);
        manager = ZFMFormatterMgr::GetFormatterMgr(storage);
        ASSERT_NE(manager, nullptr);
        editor = manager->RegisterClient(&editorSink);
        viewer = manager->RegisterClient(&viewerSink);
    }
    // The sinks are members of the fixture and so are still alive when the manager that holds them
    // as clients is released here.
    void TearDown() override { ZFMFormatterMgr::ReleaseFormatterMgr(storage); }

    // Puts all the messages into one command, so their codes come back in one result list. A
    // client of 0 stands for the editor; the result list is new for each call and carries nothing
    // over.
    ZFMMessageList Run(std::initializer_list<ZFMMessage> messages, uint32_t client = 0)
    {
        ZFMMessageList command;
        for (const ZFMMessage& message : messages)
            command.AddMessage(message);
        ZFMMessageList result;
        manager->DoCommand(client ? client : editor, command, result);
        return result;
    }
    std::vector<int> Codes(std::initializer_list<ZFMMessage> messages) { return ResultCodes(Run(messages)); }
    // The undo and redo counts that GetStatus reports to the viewer.
    std::pair<int, int> Status()
    {
        // What earlier commands told the viewer is dropped first, so the counts read below can
        // only come from this request.
        viewerSink.Forget();
        EXPECT_EQ(Codes({Command(MI_GetStatus, L_NULL_ID)}), std::vector<int>{0});
        const auto undo = viewerSink.Heard(MI_UndoStatus);
        const auto redo = viewerSink.Heard(MI_RedoStatus);
        // A pair of -1 matches no expected count, so a status that was heard twice or not at all
        // fails the caller's comparison instead of reading front() of an empty list.
        if (undo.size() != 1 || redo.size() != 1)
            return {-1, -1};
        return {IntAttr(undo.front()), IntAttr(redo.front())};
    }

    FormattedPage page{THREE_PARAGRAPHS};
    const _ZS_OBJID storage{0x5eu, 0, 1};
    ZFMFormatterMgr* manager = nullptr;
    HearingSink editorSink;
    HearingSink viewerSink;
    uint32_t editor = 0;
    uint32_t viewer = 0;
};

// Attaches an id list that is present but empty. A command built this way has its attribute yet
// names no object, which suits the history tests: the command is accepted and counted as a step
// while no particular object is needed.
ZFMMessage WithIds(ZFMMessage message, uint32_t attrId = 0)
{
    message.AddAttr(attrId, std::make_unique<ZFMObjIdListMsgAttr>());
    return message;
}

ZFMMessage WithInt(ZFMMessage message, uint32_t attrId, int32_t value)
{
    message.AddAttr(attrId, std::make_unique<ZFMIntMsgAttr>(value));
    return message;
}

// Only the bounding box is filled in; the rest of the shape is zeroed by the braces.
ZFMMessage WithShape(ZFMMessage message, uint32_t attrId)
{
    _ZS_SHAPE shape{};
    shape.boundingBox = {1440, 1440, 2880, 2880};
    message.AddAttr(attrId, std::make_unique<ZFMShapeMsgAttr>(shape));
    return message;
}

} // namespace

TEST_F(ManagerOnPage, BadCommandsAnswerTheirCodeAloneAndLeaveThePageAsItWas)
{
    // One outline serves all the cases. The page is not reset between them, so a case that changed
    // it would also show in the cases after it.
    const std::string before = StoreOutline(page.target);
    struct Case
    {
        const char* what;
        ZFMMessage message;
        // An empty vector means that the command answers no code at all, which differs from
        // answering RT_OK.
        std::vector<int> codes;
    };
    const _ZS_OBJID onPage = page.target;
    const std::vector<Case> cases{
        {"no id list", Command(MI_ChangeRODOfTLO, onPage), {RT_BAD_ATTRIBUTES}},
        {"an int for the id list", WithInt(Command(MI_ChangeRODOfTLO, onPage), 0, 3), {RT_BAD_ATTRIBUTES}},
        {"area type without its kind", WithIds(Command(MI_ChangeAreaType, onPage)), {RT_BAD_ATTRIBUTES}},
        {"contents code of another kind",
         WithIds(WithShape(Command(MI_CreateNewTextZones, onPage), 0), 3),
         {RT_BAD_ATTRIBUTES}},
        {"no such command", Command(static_cast<ZFMMessageId>(40), onPage), {RT_BAD_ATTRIBUTES}},
        {"recognition options without value", Command(MI_SetOCRAttr, onPage), {RT_BAD_ATTRIBUTES}},
        {"a table area of nothing", WithIds(Command(MI_CreateTableArea, onPage)), {RT_OK}},
        {"recognition options", WithInt(Command(MI_SetOCRAttr, onPage), 0, 7), {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Codes({c.message}), c.codes) << c.what;
        EXPECT_EQ(StoreOutline(page.target), before) << c.what;
    }
    // Two messages of one command stack their codes in order; the next command starts afresh.
    EXPECT_EQ(Codes({Command(MI_SetOCRAttr, onPage), Command(MI_Undo, onPage)}),
              (std::vector<int>{RT_BAD_ATTRIBUTES, RT_OK}));
    // Reading a page is answered without a code even when it works, so an empty list is the
    // expected result here.
    EXPECT_EQ(Codes({Command(MI_ReadPage, onPage)}), std::vector<int>{});

    // An empty command still gets its one result, about no object.
    const ZFMMessageList empty = Run({});
    // The size is asserted because front() on an empty list would be undefined.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(IsNullId(empty.front().GetObjId()));
    EXPECT_EQ(empty.front().GetAttrCount(), 0u);
}

TEST_F(ManagerOnPage, AnEditWithNoPageOpenIsRefusedAsUnknown)
{
    // The null id names no page and none has been read yet, so the edit has nothing to work on.
    EXPECT_EQ(Codes({WithIds(Command(MI_ChangeRODOfTLO, L_NULL_ID))}), std::vector<int>{RT_UNKNOWN_OBJECT});
    EXPECT_EQ(Codes({Command(MI_ReadPage, page.target)}), std::vector<int>{});
    EXPECT_EQ(Codes({Command(MI_EndPage, L_NULL_ID)}), std::vector<int>{});
    // After a read and an end the manager is back where the test began: the null id finds no page
    // again.
    EXPECT_EQ(Codes({WithIds(Command(MI_DeleteTLO, L_NULL_ID))}), std::vector<int>{RT_UNKNOWN_OBJECT});
    // A page that cannot be opened answers with the store's code, and leaves no page behind.
    const _ZS_OBJID nowhere{0x5eu, 0x7ff0u, 1};
    const auto codes = Codes({WithIds(Command(MI_ChangeRODOfTLO, nowhere))});
    // Only one code is expected, and it is checked merely for not being RT_OK, since its value
    // comes from the store.
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_NE(codes.front(), RT_OK);
    EXPECT_EQ(Codes({WithIds(Command(MI_ChangeRODOfTLO, L_NULL_ID))}), std::vector<int>{RT_UNKNOWN_OBJECT});
}

TEST_F(ManagerOnPage, AGroupIsOneStepAndEveryClientHearsTheStatus)
{
    const _ZS_OBJID onPage = page.target;
    Run({Command(MI_ReadPage, onPage)});
    // The id list is empty, yet the command still makes one undo step, as the count of 1 below
    // shows.
    Run({WithIds(Command(MI_ChangeRODOfTLO, onPage))});
    EXPECT_EQ(Status(), std::make_pair(1, 0));
    Run({Command(MI_BeginCmdGroup, onPage)});
    // Two commands run between the begin and the end of the group, but the undo count goes from 1
    // to 2, not to 3.
    Run({WithIds(Command(MI_DeleteTLO, onPage))});
    Run({Command(MI_DeleteZone, onPage)});
    Run({Command(MI_EndCmdGroup, onPage)});
    EXPECT_EQ(Status(), std::make_pair(2, 0));

    // Status notifications go to every client, the editor too, undo count before redo count.
    viewerSink.Forget();
    editorSink.Forget();
    EXPECT_EQ(Codes({Command(MI_Undo, L_NULL_ID)}), std::vector<int>{RT_OK});
    ASSERT_EQ(viewerSink.Heard(MI_UndoStatus).size(), 1u);
    EXPECT_EQ(IntAttr(viewerSink.Heard(MI_UndoStatus).front()), 1);
    EXPECT_EQ(editorSink.Heard(MI_UndoStatus).size(), 1u);
    EXPECT_EQ(Status(), std::make_pair(1, 1));
    Run({Command(MI_Redo, L_NULL_ID)});
    EXPECT_EQ(Status(), std::make_pair(2, 0));
    Run({Command(MI_Undo, L_NULL_ID)});
    Run({Command(MI_Undo, L_NULL_ID)});
    EXPECT_EQ(Status(), std::make_pair(0, 2));
    // Undo with nothing done answers 0 and tells nobody.
    viewerSink.Forget();
    EXPECT_EQ(Codes({Command(MI_Undo, L_NULL_ID)}), std::vector<int>{RT_OK});
    EXPECT_TRUE(viewerSink.Heard(MI_UndoStatus).empty());
    // A new command drops the redo part.
    Run({Command(MI_DeleteZone, onPage)});
    // The history stood at 0 done and 2 undone. The new command discards both undone steps and
    // counts as the one step done.
    EXPECT_EQ(Status(), std::make_pair(1, 0));
}

TEST_F(ManagerOnPage, AnOutsideChangeOfThePageClearsTheHistoryAndWordInformationElsewhereDoesNot)
{
    const _ZS_OBJID onPage = page.target;
    Run({Command(MI_DeleteZone, onPage)});
    ASSERT_EQ(Status(), std::make_pair(1, 0));

    // This change differs from the open page in two ways: it lies on the next page, and its object
    // is word information, not layout.
    ZFMMessage elsewhere(MT_Modification);
    elsewhere.SetId(MI_ModifyObject);
    elsewhere.SetObjId(_ZS_OBJID{onPage.section, static_cast<uint16_t>(onPage.page + 1), 9});
    elsewhere.SetObjType(L_OT_PWORDINFO);
    manager->NewModification(viewer, elsewhere);
    // A progress notice does name the open page, but it is a notification and not a modification,
    // so the history has to survive it as well.
    ZFMMessage notice(MT_Notification);
    notice.SetId(MI_Progress);
    notice.SetObjId(onPage);
    manager->SendNotification(viewer, notice);
    EXPECT_EQ(Status(), std::make_pair(1, 0));

    // An area on the open page itself is reported as changed by the viewer, from outside the
    // formatter. Both counts drop to 0, because the recorded steps no longer fit the page.
    ZFMMessage areaChanged(MT_Modification);
    areaChanged.SetId(MI_ModifyObject);
    areaChanged.SetObjId(_ZS_OBJID{onPage.section, onPage.page, 5});
    areaChanged.SetObjType(L_OT_LAREA);
    manager->NewModification(viewer, areaChanged);
    EXPECT_EQ(Status(), std::make_pair(0, 0));
}

TEST_F(ManagerOnPage, AChangePostedBackDuringACommandIsFollowedWhenTheCommandEnds)
{
    const _ZS_OBJID onPage = page.target;
    // Two steps are made so that the undo alone would leave 1 done and 1 undone. The 0 and 0
    // expected at the end can then only come from the posted change.
    Run({Command(MI_DeleteZone, onPage)});
    Run({Command(MI_DeleteZone, onPage)});
    // The viewer answers the undo status by changing an area of the page, inside the undo command.
    class PostingSink : public HearingSink
    {
    public:
        std::function<void()> onStatus;
        bool Send(const ZFMMessageList& list) override
        {
            HearingSink::Send(list);
            // The handler is emptied by the exchange before it is called, so a further status
            // arriving while it runs cannot start it again. The base class records the list first,
            // which keeps Heard usable.
            for (const ZFMMessage& message : list)
                if (message.GetId() == MI_UndoStatus && onStatus)
                    std::exchange(onStatus, nullptr)();
            return true;
        }
    } poster;
    const uint32_t posterId = manager->RegisterClient(&poster);
    poster.onStatus = [&]
    {
        ZFMMessage areaChanged(MT_Modification);
        areaChanged.SetId(MI_ModifyObject);
        areaChanged.SetObjId(_ZS_OBJID{onPage.section, onPage.page, 5});
        areaChanged.SetObjType(L_OT_LAREA);
        manager->NewModification(posterId, areaChanged);
    };
    EXPECT_EQ(Codes({Command(MI_Undo, L_NULL_ID)}), std::vector<int>{RT_OK});
    EXPECT_EQ(poster.Heard(MI_UndoStatus).size(), 1u);
    EXPECT_EQ(Status(), std::make_pair(0, 0));
    // The sink is a local of this test and is destroyed before TearDown releases the manager, so
    // it has to be unregistered here.
    manager->UnRegisterClient(posterId);
}
