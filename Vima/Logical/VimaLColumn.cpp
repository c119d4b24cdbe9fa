#include "Vima/Logical/VimaLColumn.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLColumn)

VimaLColumn::VimaLColumn(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLColumn::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LCOLOpenLColumn(m_ownID)));
    table.Close(VIMA_CALL(L_LCOLCloseLColumn(m_ownID)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_LCOLGetShape(m_ownID, &value)),
                VIMA_CALL(L_LCOLSetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_origShape, VIMA_GET_AS(_ZS_SHAPE, L_LCOLGetOriginalShape(m_ownID, &value)),
                VIMA_CALL(L_LCOLSetOriginalShape(m_ownID, m_origShape.AsStoreShape())));
    table.Children(VIMA_CALL(L_LCOLInitLAreaIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LCOLNextLAreaId(m_ownID, &child, &type, nullptr)));
    table.SavedChildren({VN_LAREA, VN_LRULELINE});
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLColumn(parentId)), VIMA_ADD(L_LPGInsertLColumn(parentId, afterId)),
                VIMA_PLACE_CALL(L_LPGInsertThisLColumn(parentId, afterId)));
    table.Place(VN_LMULTICOLUMN, VIMA_ADD(L_LMCOLAddLColumn(parentId)),
                VIMA_ADD(L_LMCOLInsertLColumn(parentId, afterId)),
                VIMA_PLACE_CALL(L_LMCOLInsertThisLColumn(parentId, afterId)));
    table.Place(VN_LFRAMED, VIMA_ADD(L_LFRAddLColumn(parentId)), VIMA_ADD(L_LFRInsertLColumn(parentId, afterId)),
                VIMA_PLACE_CALL(L_LFRInsertThisLColumn(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LCOLSave(m_ownID)));
    table.Remove(VIMA_CALL(L_LCOLDeleteLColumn(m_ownID)));
}

void VimaLColumn::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // A new column under any other parent goes on the logical page.
    if (parentType != VN_LMULTICOLUMN && parentType != VN_LFRAMED)
        parentType = VN_LOGPAGE;
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLColumn::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaLColumn> column(source); column)
        m_origShape = column->m_origShape;
}

void VimaLColumn::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaLColumn::Unsupported()
{
    throw ZE_REFUSED;
}
