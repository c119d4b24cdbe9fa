// Moving one logical object between the containers of a stored page.
//
// A move is two store steps: the source gives the object up, the destination takes it. A hand-over move saves the
// object with its content and places it at once, as the store requires; a reference move unlists a paragraph,
// table or picture from one group and lists it in another, while the object stays in its area. Both steps are
// chosen before the store is touched, so that a refused destination, or a mix of the two kinds, changes nothing.
#include "Formatter/DFormat/Editing/ObjectEditor.h"

#include "Formatter/DFormat/Editing/EditStep.h"

namespace
{
constexpr const char* MOVE_NAME = "CDocFormatter::MoveObject";

enum class MoveKind
{
    HandOver,
    Reference,
};

struct SourceRule
{
    // L_OT_LOGPAGE stands for every page-level container here.
    L_OBJTYPE container;
    L_OBJTYPE object;
    MoveKind kind;
    _ZE_ERROR (*call)(_ZS_OBJID sourceId, _ZS_OBJID obj);
    const char* text;
};

struct DestRule
{
    L_OBJTYPE container;
    L_OBJTYPE object;
    MoveKind kind;
    _ZE_ERROR (*call)(_ZS_OBJID destId, _ZS_OBJID insertAfter, _ZS_OBJID obj);
    const char* text;
};

#define SAVE(fn) MoveKind::HandOver, [](_ZS_OBJID, _ZS_OBJID obj) { return fn(obj); }, #fn "( obj )"
#define UNLIST(fn)                                                                                                     \
    MoveKind::Reference, [](_ZS_OBJID sourceId, _ZS_OBJID obj) { return fn(sourceId, obj); }, #fn "( sourceId , obj )"
#define PLACE(fn)                                                                                                      \
    MoveKind::HandOver, [](_ZS_OBJID destId, _ZS_OBJID insertAfter, _ZS_OBJID) { return fn(destId, insertAfter); },    \
        #fn "( destId , insertAfter )"
#define LIST(fn)                                                                                                       \
    MoveKind::Reference,                                                                                               \
        [](_ZS_OBJID destId, _ZS_OBJID insertAfter, _ZS_OBJID obj) { return fn(destId, insertAfter, obj); },           \
        #fn "( destId , insertAfter , obj )"

// The containers that give up page-level objects all give them up alike.
constexpr L_OBJTYPE PAGE_LEVEL = L_OT_LOGPAGE;

const SourceRule SOURCE_RULES[] = {
    {PAGE_LEVEL, L_OT_LAREA, SAVE(L_LASave)},
    {PAGE_LEVEL, L_OT_LCOLUMN, SAVE(L_LCOLSave)},
    {PAGE_LEVEL, L_OT_LFRAMED, SAVE(L_LFRSave)},
    {PAGE_LEVEL, L_OT_LMULTICOLUMN, SAVE(L_LMCOLSave)},
    {PAGE_LEVEL, L_OT_LRULELINE, SAVE(L_LRLSave)},
    {L_OT_LAREA, L_OT_LPARA, SAVE(L_LPSave)},
    {L_OT_LAREA, L_OT_LPICTURE, SAVE(L_LPISave)},
    {L_OT_LAREA, L_OT_LTABLE, SAVE(L_LTSave)},
    {L_OT_LGROUP, L_OT_LGROUP, SAVE(L_LGSave)},
    {L_OT_LGROUP, L_OT_LPARA, UNLIST(L_LGDeleteLParaId)},
    {L_OT_LGROUP, L_OT_LPICTURE, UNLIST(L_LGDeleteLPictureId)},
    {L_OT_LGROUP, L_OT_LTABLE, UNLIST(L_LGDeleteLTableId)},
    {L_OT_LARTICLE, L_OT_LARTICLE, SAVE(L_LARTSave)},
    {L_OT_LARTICLE, L_OT_LGROUP, SAVE(L_LGSave)},
};

const DestRule DEST_RULES[] = {
    {L_OT_LOGPAGE, L_OT_LAREA, PLACE(L_LPGInsertThisLArea)},
    {L_OT_LOGPAGE, L_OT_LCOLUMN, PLACE(L_LPGInsertThisLColumn)},
    {L_OT_LOGPAGE, L_OT_LFRAMED, PLACE(L_LPGInsertThisLFramed)},
    {L_OT_LOGPAGE, L_OT_LMULTICOLUMN, PLACE(L_LPGInsertThisLMultiColumn)},
    {L_OT_LOGPAGE, L_OT_LRULELINE, PLACE(L_LPGInsertThisLRuleLine)},
    {L_OT_LFRAMED, L_OT_LAREA, PLACE(L_LFRInsertThisLArea)},
    {L_OT_LFRAMED, L_OT_LCOLUMN, PLACE(L_LFRInsertThisLColumn)},
    {L_OT_LFRAMED, L_OT_LFRAMED, PLACE(L_LFRInsertThisLFramed)},
    {L_OT_LFRAMED, L_OT_LMULTICOLUMN, PLACE(L_LFRInsertThisLMultiColumn)},
    {L_OT_LFRAMED, L_OT_LRULELINE, PLACE(L_LFRInsertThisLRuleLine)},
    {L_OT_LMULTICOLUMN, L_OT_LCOLUMN, PLACE(L_LMCOLInsertThisLColumn)},
    {L_OT_LMULTICOLUMN, L_OT_LRULELINE, PLACE(L_LMCOLInsertThisLRuleLine)},
    {L_OT_LCOLUMN, L_OT_LAREA, PLACE(L_LCOLInsertThisLArea)},
    {L_OT_LCOLUMN, L_OT_LRULELINE, PLACE(L_LCOLInsertThisLRuleLine)},
    {L_OT_LAREA, L_OT_LPARA, PLACE(L_LAInsertThisLPara)},
    {L_OT_LAREA, L_OT_LPICTURE, PLACE(L_LAInsertThisLPic)},
    {L_OT_LAREA, L_OT_LTABLE, PLACE(L_LAInsertThisLTable)},
    {L_OT_LGROUP, L_OT_LGROUP, PLACE(L_LGInsertThisLGroup)},
    {L_OT_LGROUP, L_OT_LPARA, LIST(L_LGInsertLParaId)},
    {L_OT_LGROUP, L_OT_LPICTURE, LIST(L_LGInsertLPictureId)},
    {L_OT_LGROUP, L_OT_LTABLE, LIST(L_LGInsertLTableId)},
    {L_OT_LARTICLE, L_OT_LARTICLE, PLACE(L_LARTInsertThisLArticle)},
    {L_OT_LARTICLE, L_OT_LGROUP, PLACE(L_LARTInsertThisLGroup)},
};

#undef SAVE
#undef UNLIST
#undef PLACE
#undef LIST

L_OBJTYPE SourceClass(L_OBJTYPE source)
{
    switch (source)
    {
    case L_OT_LOGPAGE:
    case L_OT_LFRAMED:
    case L_OT_LCOLUMN:
    case L_OT_LMULTICOLUMN:
        return PAGE_LEVEL;
    default:
        return source;
    }
}

const SourceRule* FindSourceRule(L_OBJTYPE source, L_OBJTYPE object)
{
    for (const SourceRule& rule : SOURCE_RULES)
        if (rule.container == SourceClass(source) && rule.object == object)
            return &rule;
    return nullptr;
}

const DestRule* FindDestRule(L_OBJTYPE dest, L_OBJTYPE object)
{
    for (const DestRule& rule : DEST_RULES)
        if (rule.container == dest && rule.object == object)
            return &rule;
    return nullptr;
}
} // namespace

void CObjectEditor::MoveObject(_ZS_OBJID sourceId, _ZS_OBJID destId, _ZS_OBJID insertAfter, _ZS_OBJID obj)
{
    EDIT_STEP(step, MOVE_NAME);
    const L_OBJTYPE destType = L_GetObjType(destId);
    const L_OBJTYPE sourceType = L_GetObjType(sourceId);
    const L_OBJTYPE objType = L_GetObjType(obj);
    const SourceRule* give = FindSourceRule(sourceType, objType);
    const DestRule* take = FindDestRule(destType, objType);
    if (give == nullptr || take == nullptr || give->kind != take->kind)
    {
        step.End();
        throw ZE_BAD_PLACE;
    }
    step.Check(m_lastError, give->call(sourceId, obj), give->text, __FILE__, __LINE__);
    step.Check(m_lastError, take->call(destId, insertAfter, obj), take->text, __FILE__, __LINE__);
    MoveObject(sourceId);
    step.End();
}
