// Fitting the shapes of frames, multi-columns and columns to their children after objects moved.
//
// A container keeps its own outline and is only cut back to the vertical extent of its children; it is never
// enlarged. Children are fitted first, so a container sees its children's new shapes. A child without a shape
// (an object of another kind, or a container cut to nothing) takes no part in the extent, and a container with no
// child that has a shape keeps the shape it had.
#include "Formatter/DFormat/Editing/ObjectEditor.h"

#include "Formatter/DFormat/Editing/EditStep.h"

#include <algorithm>

namespace
{
constexpr const char* MOVE_NAME = "CDocFormatter::MoveObject";

bool IsUnset(const VimaShape& shape)
{
    const _ZS_RECT r = shape.GetBoundingRect();
    return shape.Count() == 0 && r.left == -1 && r.top == -1 && r.right == -1 && r.bottom == -1;
}

// The store calls of one kind of container.
struct ContainerCalls
{
    _ZE_ERROR (*init)(_ZS_OBJID, L_ITERFILTER, L_BOOL);
    _ZE_ERROR (*next)(_ZS_OBJID, _ZS_OBJID*, L_OBJTYPE*, L_ITERRESERVED);
    _ZE_ERROR (*get)(_ZS_OBJID, _ZS_SHAPE*);
    _ZE_ERROR (*set)(_ZS_OBJID, _ZS_SHAPE);
    const char* initText;
    const char* nextText;
    const char* getText;
    const char* setText;
};

#define CONTAINER_CALLS(init, next, get, set)                                                                          \
    ContainerCalls                                                                                                     \
    {                                                                                                                  \
        init, next, get, set, #init "( obj , NULL , L_FALSE )", #next "( obj, &tempId , &childObjType , NULL )",       \
            #get "( obj, &containerShape )", #set "( obj, containerShape )"                                            \
    }

const ContainerCalls FRAME_CALLS =
    CONTAINER_CALLS(L_LFRInitLArealikeIterator, L_LFRNextLArealikeId, L_LFRGetShape, L_LFRSetShape);
const ContainerCalls MULTICOLUMN_CALLS =
    CONTAINER_CALLS(L_LMCOLInitLArealikeIterator, L_LMCOLNextLArealikeId, L_LMCOLGetShape, L_LMCOLSetShape);
const ContainerCalls COLUMN_CALLS =
    CONTAINER_CALLS(L_LCOLInitLAreaIterator, L_LCOLNextLAreaId, L_LCOLGetShape, L_LCOLSetShape);

#undef CONTAINER_CALLS

const ContainerCalls& CallsOf(L_OBJTYPE type)
{
    return type == L_OT_LFRAMED ? FRAME_CALLS : type == L_OT_LMULTICOLUMN ? MULTICOLUMN_CALLS : COLUMN_CALLS;
}
} // namespace

void CObjectEditor::MoveObject(_ZS_OBJID obj, VimaShape& containerShape)
{
    EDIT_STEP(step, MOVE_NAME);
    switch (const L_OBJTYPE type = L_GetObjType(obj))
    {
    case L_OT_LAREA:
    {
        _ZS_SHAPE stored{};
        EDIT_MUST(step, m_lastError, L_LAGetShape(obj, &stored));
        containerShape = stored;
        break;
    }
    case L_OT_LRULELINE:
    {
        _ZS_POINT start{};
        _ZS_POINT end{};
        EDIT_MUST(step, m_lastError, L_LRLGetPosition(obj, &start, &end));
        containerShape.SetRect(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                               std::max(start.y, end.y));
        break;
    }
    case L_OT_LFRAMED:
    case L_OT_LMULTICOLUMN:
    case L_OT_LCOLUMN:
        FitContainer(step, obj, type, containerShape);
        break;
    default:
        break;
    }
    step.End();
}

void CObjectEditor::FitContainer(const EditStep& step, _ZS_OBJID obj, L_OBJTYPE type, VimaShape& containerShape)
{
    const ContainerCalls& calls = CallsOf(type);
    _ZS_OBJID tempId{};
    L_OBJTYPE childObjType{};
    step.Check(m_lastError, calls.init(obj, nullptr, L_FALSE), calls.initText, __FILE__, __LINE__);
    step.Check(m_lastError, calls.next(obj, &tempId, &childObjType, nullptr), calls.nextText, __FILE__, __LINE__);
    // The union of the children's bounding rectangles, kept as one rectangle.
    VimaShape extent;
    while (!IsNullId(tempId))
    {
        VimaShape childShape;
        MoveObject(tempId, childShape);
        step.Check(m_lastError, calls.next(obj, &tempId, &childObjType, nullptr), calls.nextText, __FILE__, __LINE__);
        if (IsUnset(childShape))
            continue;
        extent.AddRect(childShape.GetBoundingRect());
        const _ZS_RECT united = extent.GetBoundingRect();
        extent.SetRect(united.left, united.top, united.right, united.bottom);
    }
    _ZS_SHAPE stored{};
    step.Check(m_lastError, calls.get(obj, &stored), calls.getText, __FILE__, __LINE__);
    containerShape = stored;
    if (!IsUnset(extent))
    {
        const _ZS_RECT children = extent.GetBoundingRect();
        containerShape.KeepBelow(children.top);
        containerShape.KeepAbove(children.bottom);
    }
    step.Check(m_lastError, calls.set(obj, containerShape.AsStoreShape()), calls.setText, __FILE__, __LINE__);
}
