// The handler entry of every command id, and the undo, redo and status handlers.
#include "Formatter/RTPageFormatter/RTGuarded.h"

// Carries out a command by the id of its message and reports the outcome as an error code. The
// dispatcher unpacks the arguments: some handlers work on the object named by the message, others
// on the id list among the arguments. Undo, redo and status run inside the guard and set RT_OK as
// their last step, so an exception on the way skips the success code. Entries sent to the
// not-built report log the handler's name and set RT_NOT_BUILT instead.
void CRTPageFormatter::CommandNotBuilt(const char* name)
{
    RT_LOG(Log(), RTLogKind::Error) << name << ": this command is not carried out yet";
    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_NOT_BUILT));
}

// Each handler call is returned directly, which compiles only while the handlers return void. A
// new command needs its own case here, since an id without one falls through to the default.
void CRTPageFormatter::RunHandler(const ZFMMessage& message, const CommandArgs& args)
{
    // Handlers that are still to come: each named so that its entry is where it will be called from.
    const auto notBuilt = [this](const char* handler) { Guarded(handler, [&] { CommandNotBuilt(handler); }); };
    static_cast<void>(args);
    switch (message.GetId())
    {
    case MI_ChangeRODOfTLO:
        return ChangeRODOfTLO(args.ids);
    case MI_ChangeRODInPTLO:
        // The target here is the message's own object; the ids are passed beside it as the second
        // argument.
        return ChangeRODInPTLO(message.GetObjId(), args.ids);
    case MI_DeleteTLO:
        return DeleteTLO(args.ids);
    case MI_BreakTLO:
        return BreakTLO(args.ids);
    case MI_CreatePTLO:
        return JoinPTLO(args.ids);
    case MI_CreateMTLO:
        return JoinMTLO(args.ids);
    case MI_CreateTableArea:
        return notBuilt("CRTPageFormatter::CreateTableArea");
    case MI_CreatePictureArea:
        return notBuilt("CRTPageFormatter::CreatePictureArea");
    case MI_CreateTextArea:
        return notBuilt("CRTPageFormatter::CreateTextArea");
    case MI_ResizingPTLO:
        return ResizingPTLO(message.GetObjId(), args.shape0);
    case MI_ChangeAreaType:
        return ChangeAreaType(args.ids, args.int1);
    case MI_CreateNewZone:
        // The general form takes the zone type from int1; the cases below share the same handler
        // but fix the type themselves.
        return CreateNewZone(args.shape0, args.int1, args.shape2, args.contents, args.ids);
    case MI_CreateNewTextZones:
        return CreateNewZone(args.shape0, L_ZT_TEXT, args.shape2, args.contents, args.ids);
    case MI_CreateNewGraphicZone:
        // A graphic zone gets the default contents whatever the arguments say.
        return CreateNewZone(args.shape0, L_ZT_GRAPHIC, args.shape2, L_ZC_DEFAULT, args.ids);
    case MI_CreateNewTableZone:
        return CreateNewZone(args.shape0, L_ZT_TABLE, args.shape2, args.contents, args.ids);
    case MI_CreateNewAutoZone:
        return CreateNewZone(args.shape0, L_ZT_AUTO, args.shape2, args.contents, args.ids);
    case MI_CreateNewIgnoreZone:
        // An ignore zone drops both the second shape and the contents of the arguments, passing an
        // empty shape and the default instead.
        return CreateNewZone(args.shape0, L_ZT_IGNORE, VimaShape(), L_ZC_DEFAULT, args.ids);
    case MI_ChangeZoneType:
        // The new type comes from int0 here, whereas the area type change above reads int1.
        return ChangeZoneType(message.GetObjId(), args.int0);
    case MI_ChangeZoneShape:
        return ChangeZoneShape(message.GetObjId(), args.shape0);
    case MI_ChangeTableGrids:
        return notBuilt("CRTPageFormatter::ChangeTableGrids");
    case MI_ChangeZoneContent:
        return notBuilt("CRTPageFormatter::ChangeZoneContent");
    case MI_AddRect:
        return AddRect(args.shape0, args.int1, args.shape2);
    case MI_SubRect:
        return SubShape(args.shape0);
    case MI_DeleteZone:
        return DeleteZone(message.GetObjId());
    case MI_Undo:
        return Undo();
    case MI_Redo:
        return Redo();
    case MI_SetOCRAttr:
        // This only stores the options for later use; no handler runs and no error code is set in
        // this case.
        m_ocrOptions = args.int0;
        return;
    case MI_ReadPage:
        return; // opening the page was the whole command
    case MI_EndPage:
        return EndPage();
    case MI_BeginCmdGroup:
        // The group markers go straight to the undo list, outside the guard used by undo and redo;
        // nothing here checks that a begin has its end.
        return m_undoList.PushBeginGroup();
    case MI_EndCmdGroup:
        return m_undoList.PushEndGroup();
    case MI_GetStatus:
        return SendStatus();
    default:
        // An id without a case is ignored silently, with no log line and no error code.
        return;
    }
}

void CRTPageFormatter::Undo()
{
    Guarded("CRTPageFormatter::Undo",
            [this]
            {
                m_undoList.Undo();
                // Reached only when the undo returned normally.
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::Redo()
{
    Guarded("CRTPageFormatter::Redo",
            [this]
            {
                m_undoList.Redo();
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::SendStatus()
{
    Guarded("CRTPageFormatter::SendStatus",
            [this]
            {
                // The two counts go out as separate messages, undo first: with 3 steps to undo and
                // 1 to redo, 3 is sent under MI_UndoStatus and then 1 under MI_RedoStatus.
                m_undoList.SendStatus(MI_UndoStatus, m_undoList.CountUndoSteps());
                m_undoList.SendStatus(MI_RedoStatus, m_undoList.CountRedoSteps());
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}
