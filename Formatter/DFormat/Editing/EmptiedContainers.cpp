// Deleting the containers that a move has left empty, from the one the object left up its parents.
#include "Formatter/DFormat/Editing/ObjectEditor.h"

#include "Formatter/DFormat/Editing/EditStep.h"

namespace
{
constexpr const char* MOVE_NAME = "CDocFormatter::MoveObject";

// A border line shows unless it has no line style or no width.
bool IsDrawn(const _ZS_LINEATTR& line)
{
    return line.lineStyle != L_LS_NOLINE && line.width != 0;
}

bool ShowsBorder(const _ZS_BORDER& border)
{
    return IsDrawn(border.top) || IsDrawn(border.bottom) || IsDrawn(border.left) || IsDrawn(border.right);
}

// An empty frame that still draws a border or fills a background is visible and stays.
bool DeleteFrameIfBare(const EditStep& step, _ZE_ERROR& lastError, _ZS_OBJID obj)
{
    int32_t childs = 0;
    EDIT_MUST(step, lastError, L_LFRGetNumberOfLArealike(obj, &childs));
    if (childs != 0)
        return false;
    _ZS_BORDER aBorder{};
    uint32_t aColor = 0;
    EDIT_MUST(step, lastError, L_LFRGetBorder(obj, &aBorder));
    EDIT_MUST(step, lastError, L_LFRGetBackgroundColor(obj, &aColor));
    if (aColor != L_COLOR_DEFAULT_BACKGROUND || ShowsBorder(aBorder))
        return false;
    EDIT_MUST(step, lastError, L_LFRDeleteLFramed(obj));
    return true;
}

// Deletes obj when it is a container with nothing left in it, and says whether it did.
bool DeleteIfEmptied(const EditStep& step, _ZE_ERROR& lastError, _ZS_OBJID obj, L_OBJTYPE type)
{
    int32_t childs = 0;
    switch (type)
    {
    case L_OT_LFRAMED:
        return DeleteFrameIfBare(step, lastError, obj);
    case L_OT_LMULTICOLUMN:
        EDIT_MUST(step, lastError, L_LMCOLGetNumberOfLArealike(obj, &childs));
        if (childs == 0)
            EDIT_MUST(step, lastError, L_LMCOLDeleteLMultiColumn(obj));
        return childs == 0;
    case L_OT_LCOLUMN:
        // The store counts a column's rule lines with its areas, so a column that keeps a rule line stays.
        EDIT_MUST(step, lastError, L_LCOLGetNumberOfLArea(obj, &childs));
        if (childs == 0)
            EDIT_MUST(step, lastError, L_LCOLDeleteLColumn(obj));
        return childs == 0;
    case L_OT_LAREA:
        EDIT_MUST(step, lastError, L_LAGetNumberOfLParlike(obj, &childs));
        if (childs == 0)
            EDIT_MUST(step, lastError, L_LADeleteLArea(obj));
        return childs == 0;
    case L_OT_LGROUP:
        EDIT_MUST(step, lastError, L_LGGetNumberOfLGrouplike(obj, &childs));
        if (childs == 0)
            EDIT_MUST(step, lastError, L_LGDeleteLGroup(obj));
        return childs == 0;
    case L_OT_LARTICLE:
        EDIT_MUST(step, lastError, L_LARTGetNumberOfLGrouplike(obj, &childs));
        if (childs == 0)
            EDIT_MUST(step, lastError, L_LARTDeleteLArticle(obj));
        return childs == 0;
    default:
        return false;
    }
}
} // namespace

void CObjectEditor::MoveObject(_ZS_OBJID obj)
{
    EDIT_STEP(step, MOVE_NAME);
    while (!IsNullId(obj))
    {
        const L_OBJTYPE type = L_GetObjType(obj);
        _ZS_OBJID parent{};
        EDIT_MUST(step, m_lastError, L_LOGetParentId(obj, &parent));
        obj = DeleteIfEmptied(step, m_lastError, obj, type) ? parent : L_NULL_ID;
    }
    step.End();
}
