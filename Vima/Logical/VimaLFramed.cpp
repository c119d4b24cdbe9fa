/*
 * Mirrors a framed object and settles two things beside its plain fields: when the anchor is
 * written and which list of the page the object belongs to. The anchor goes out with the other
 * attributes when that is possible at once, and otherwise later through SaveAnchor. The m_extra
 * flag picks the page calls used for adding, inserting and moving, while saving, inserting and
 * moving under another framed object clear it.
 */
#include "Vima/Logical/VimaLFramed.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLFramed)

VimaLFramed::VimaLFramed(const VimaPtr& parent) : VimaStoredNode(parent) {}

VimaLFramed::~VimaLFramed() = default;

void VimaLFramed::ReleaseTree()
{
    // The link to the anchored-to node is dropped first, so that a released framed object does not
    // keep a node of some other part of the tree alive.
    m_anchor.m_node.Reset();
    VimaStoredNode::ReleaseTree();
}

void VimaLFramed::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LFROpenLFramed(m_ownID)));
    table.Close(VIMA_CALL(L_LFRCloseLFramed(m_ownID)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_LFRGetShape(m_ownID, &value)),
                VIMA_CALL(L_LFRSetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_origShape, VIMA_GET_AS(_ZS_SHAPE, L_LFRGetOriginalShape(m_ownID, &value)),
                VIMA_CALL(L_LFRSetOriginalShape(m_ownID, m_origShape.AsStoreShape())));
    table.Field(VIMA_CALL(L_LFRGetBorder(m_ownID, &m_border)), VIMA_CALL(L_LFRSetBorder(m_ownID, m_border)));
    table.Field(VIMA_CALL(L_LFRGetBackgroundColor(m_ownID, &m_backgroundColor)),
                VIMA_CALL(L_LFRSetBackgroundColor(m_ownID, m_backgroundColor)));
    table.Field(VIMA_CALL(L_LFRGetDistanceFromText(m_ownID, &m_distfromtext)),
                VIMA_CALL(L_LFRSetDistanceFromText(m_ownID, m_distfromtext)));
    table.OnRead(
        [this]
        {
            _ZS_ANCHOR anchor{};
            if (VIMA_CHECK(L_LFRGetAnchor(m_ownID, &anchor)))
                m_anchor.TakeStored(anchor, *this);
        });
    // When WriteNowOrDefer returns false the stored anchor is left untouched in this pass, and
    // SaveAnchor is the second chance to write it.
    table.OnWrite(
        [this]
        {
            if (!m_anchor.WriteNowOrDefer(*this))
                return;
            const _ZS_ANCHOR anchor = m_anchor.Record();
            VIMA_CHECK(L_LFRSetAnchor(m_ownID, anchor));
        });
    table.Children(VIMA_CALL(L_LFRInitLArealikeIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LFRNextLArealikeId(m_ownID, &child, &type, nullptr)));
    table.SavedChildren({VN_LAREA, VN_LCOLUMN, VN_LMULTICOLUMN, VN_LFRAMED, VN_LRULELINE});
    // An extra framed object keeps to the page's extra list; a move leaves it there, wherever it was.
    if (m_extra)
        table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddExtraLFramed(parentId)),
                    VIMA_ADD(L_LPGInsertExtraLFramed(parentId, afterId)),
                    VIMA_PLACE_CALL(L_LPGInsertThisLFramed(parentId, L_NULL_ID)));
    else
        table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLFramed(parentId)), VIMA_ADD(L_LPGInsertLFramed(parentId, afterId)),
                    VIMA_PLACE_CALL(L_LPGInsertThisLFramed(parentId, afterId)));
    // Inside another framed object there is one list only, so this placement does not depend on
    // m_extra.
    table.Place(VN_LFRAMED, VIMA_ADD(L_LFRAddLFramed(parentId)), VIMA_ADD(L_LFRInsertLFramed(parentId, afterId)),
                VIMA_PLACE_CALL(L_LFRInsertThisLFramed(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LFRSave(m_ownID)));
    table.Remove(VIMA_CALL(L_LFRDeleteLFramed(m_ownID)));
    table.RegisterOnSave();
}

void VimaLFramed::ResolveAnchor()
{
    m_anchor.Resolve(*this);
}

void VimaLFramed::SaveAnchor()
{
    if (!m_anchor.CanWriteDeferred())
        return;
    const _ZS_ANCHOR anchor = m_anchor.Record();
    // The mirror takes over the id that goes into the store, so that both name the same target
    // afterwards.
    m_anchor.m_id = anchor.id;
    VIMA_CHECK(L_LFRSetAnchor(m_ownID, anchor));
}

void VimaLFramed::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // Each parent type other than a framed object counts as the logical page. The flag is cleared
    // here only for a null id, since saving an object that already has a record does not create it
    // under this parent.
    if (parentType != VN_LFRAMED)
        parentType = VN_LOGPAGE;
    else if (IsNullId(m_ownID))
        m_extra = false; // created inside another framed object: no longer one of the page's extra objects
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLFramed::InsertAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    // The base call comes first and still sees the old flag; the flag changes only once the call
    // has returned without throwing. The parent is dereferenced, so it must not be null.
    VimaStoredNode::InsertAfter(parent, sibling);
    if (parent->GetType() == VN_LFRAMED)
        m_extra = false;
}

void VimaLFramed::MoveAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    // A move to the logical page leaves m_extra alone, so an extra object is still extra
    // afterwards.
    VimaStoredNode::MoveAfter(parent, sibling);
    if (parent->GetType() == VN_LFRAMED)
        m_extra = false;
}

void VimaLFramed::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    // A source of another type gives only what the base copy takes. The anchor, the distance from
    // text and m_extra are not taken over from a framed source either.
    const VimaTypedPtr<VimaLFramed> framed(source);
    if (!framed)
        return;
    m_origShape = framed->m_origShape;
    m_border = framed->m_border;
    m_backgroundColor = framed->m_backgroundColor;
}

void VimaLFramed::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaLFramed::Unsupported()
{
    throw ZE_REFUSED;
}
