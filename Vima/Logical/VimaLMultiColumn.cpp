/*
 * Mirrors a multi-column with its current and original shape, and saves columns and rule lines as
 * its children. The current shape is derived data: UpdateShape rebuilds it from the columns in
 * memory, and the table's shape field carries it to the store on a save. It therefore has to run
 * after the columns change and before the save that should hold the result.
 */
#include "Vima/Logical/VimaLMultiColumn.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Geometry/CRectRegion.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLMultiColumn)

VimaLMultiColumn::VimaLMultiColumn(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLMultiColumn::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LMCOLOpenLMultiColumn(m_ownID)));
    table.Close(VIMA_CALL(L_LMCOLCloseLMultiColumn(m_ownID)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_LMCOLGetShape(m_ownID, &value)),
                VIMA_CALL(L_LMCOLSetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_origShape, VIMA_GET_AS(_ZS_SHAPE, L_LMCOLGetOriginalShape(m_ownID, &value)),
                VIMA_CALL(L_LMCOLSetOriginalShape(m_ownID, m_origShape.AsStoreShape())));
    table.Children(VIMA_CALL(L_LMCOLInitLArealikeIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LMCOLNextLArealikeId(m_ownID, &child, &type, nullptr)));
    table.SavedChildren({VN_LCOLUMN, VN_LRULELINE});
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLMultiColumn(parentId)),
                VIMA_ADD(L_LPGInsertLMultiColumn(parentId, afterId)),
                VIMA_PLACE_CALL(L_LPGInsertThisLMultiColumn(parentId, afterId)));
    table.Place(VN_LFRAMED, VIMA_ADD(L_LFRAddLMultiColumn(parentId)),
                VIMA_ADD(L_LFRInsertLMultiColumn(parentId, afterId)),
                VIMA_PLACE_CALL(L_LFRInsertThisLMultiColumn(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LMCOLSave(m_ownID)));
    table.Remove(VIMA_CALL(L_LMCOLDeleteLMultiColumn(m_ownID)));
}

void VimaLMultiColumn::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // A new multi-column under any other parent goes on the logical page.
    if (parentType != VN_LFRAMED)
        parentType = VN_LOGPAGE;
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLMultiColumn::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaLMultiColumn> multiColumn(source); multiColumn)
        m_origShape = multiColumn->m_origShape;
}

void VimaLMultiColumn::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaLMultiColumn::Unsupported()
{
    throw ZE_REFUSED;
}

void VimaLMultiColumn::UpdateShape()
{
    // The union is built from nothing each time; without this step the rectangles of a removed
    // column would remain.
    m_shape.Clear();
    // Only columns count, so a rule line between them adds nothing to the shape.
    for (const VimaPtr& child : Children())
        if (child->GetType() == VN_LCOLUMN)
            for (const _ZS_RECT& rect : child->m_shape.Rects())
                m_shape.AddRect(rect);
    // Columns spanning 0 to 100 and 120 to 220 at the same height do not stack, so they go on to
    // the region below.
    if (m_shape.IsVerticalStack())
        return;
    // Side-by-side columns: the union is made of disjoint rectangles.
    CRectRegion region;
    region.Clear();
    // The order matters: the region takes the collected rectangles, makes them disjoint, and only
    // then overwrites the shape with the result.
    region.SetShape(m_shape);
    region.Normalize();
    region.GetShape(m_shape);
}
