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
} // namespace

void CObjectEditor::MoveObject(_ZS_OBJID obj)
{
    EDIT_STEP(step, MOVE_NAME);
    while (!IsNullId(obj))
    {
        const L_OBJTYPE type = L_GetObjType(obj);
        _ZS_OBJID parent{};
        EDIT_MUST(step, m_lastError, L_LOGetParentId(obj, &parent));
        int32_t childs = 0;
        bool deleted = false;
        switch (type)
        {
        case L_OT_LFRAMED:
        {
            EDIT_MUST(step, m_lastError, L_LFRGetNumberOfLArealike(obj, &childs));
            if (childs != 0)
                break;
            // An empty frame that still draws a border or fills a background is visible and stays.
            _ZS_BORDER aBorder{};
            uint32_t aColor = 0;
            EDIT_MUST(step, m_lastError, L_LFRGetBorder(obj, &aBorder));
            EDIT_MUST(step, m_lastError, L_LFRGetBackgroundColor(obj, &aColor));
            if (aColor == L_COLOR_DEFAULT_BACKGROUND && !ShowsBorder(aBorder))
            {
                EDIT_MUST(step, m_lastError, L_LFRDeleteLFramed(obj));
                deleted = true;
            }
            break;
        }
        case L_OT_LMULTICOLUMN:
            EDIT_MUST(step, m_lastError, L_LMCOLGetNumberOfLArealike(obj, &childs));
            if (childs == 0)
            {
                EDIT_MUST(step, m_lastError, L_LMCOLDeleteLMultiColumn(obj));
                deleted = true;
            }
            break;
        case L_OT_LCOLUMN:
            // The store counts a column's rule lines with its areas, so a column that keeps a rule line stays.
            EDIT_MUST(step, m_lastError, L_LCOLGetNumberOfLArea(obj, &childs));
            if (childs == 0)
            {
                EDIT_MUST(step, m_lastError, L_LCOLDeleteLColumn(obj));
                deleted = true;
            }
            break;
        case L_OT_LAREA:
            EDIT_MUST(step, m_lastError, L_LAGetNumberOfLParlike(obj, &childs));
            if (childs == 0)
            {
                EDIT_MUST(step, m_lastError, L_LADeleteLArea(obj));
                deleted = true;
            }
            break;
        case L_OT_LGROUP:
            EDIT_MUST(step, m_lastError, L_LGGetNumberOfLGrouplike(obj, &childs));
            if (childs == 0)
            {
                EDIT_MUST(step, m_lastError, L_LGDeleteLGroup(obj));
                deleted = true;
            }
            break;
        case L_OT_LARTICLE:
            EDIT_MUST(step, m_lastError, L_LARTGetNumberOfLGrouplike(obj, &childs));
            if (childs == 0)
            {
                EDIT_MUST(step, m_lastError, L_LARTDeleteLArticle(obj));
                deleted = true;
            }
            break;
        default:
            break;
        }
        obj = deleted ? parent : L_NULL_ID;
    }
    step.End();
}
