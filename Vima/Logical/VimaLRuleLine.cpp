/*
 * Keeps a logical rule line in step with its store object: end points, line attribute, status
 * bits, anchor and links to physical rule lines. DescribeStore ties these to store calls that
 * reading and saving run. Two links need extra care. The anchor may name an object that cannot be
 * written yet, so its write can wait for SaveAnchor, and physical lines that are not in the
 * registry are carried as bare ids.
 */
#include "Vima/Logical/VimaLRuleLine.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLRuleLine)

VimaLRuleLine::VimaLRuleLine(const VimaPtr& parent) : VimaStoredNode(parent) {}

VimaLRuleLine::~VimaLRuleLine() = default;

void VimaLRuleLine::ReleaseTree()
{
    // The anchor's node and the physical lines are references to other objects of the page, so
    // they are dropped here and not left to the child list.
    m_anchor.m_node.Reset();
    m_pRuleLines.clear();
    VimaStoredNode::ReleaseTree();
}

void VimaLRuleLine::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LRLOpenLRuleLine(m_ownID)));
    table.Close(VIMA_CALL(L_LRLCloseLRuleLine(m_ownID)));
    table.Field(VIMA_CALL(L_LRLGetLineAttr(m_ownID, &m_lineAttr)), VIMA_CALL(L_LRLSetLineAttr(m_ownID, m_lineAttr)));
    table.Field(VIMA_CALL(L_LRLGetPosition(m_ownID, &m_startPosition, &m_endPosition)),
                VIMA_CALL(L_LRLSetPosition(m_ownID, m_startPosition, m_endPosition)));
    table.OnRead(
        [this]
        {
            _ZS_ANCHOR anchor{};
            // The anchor is replaced only after a good call; a failed one leaves the anchor as it
            // was.
            if (VIMA_CHECK(L_LRLGetAnchor(m_ownID, &anchor)))
                m_anchor.TakeStored(anchor, *this);
        });
    table.OnWrite([this] { WriteAnchorNowOrLater(); });
    table.Field(VIMA_CALL(L_LRLGetStatus(m_ownID, &m_statusBits)), VIMA_CALL(L_LRLSetStatus(m_ownID, m_statusBits)));
    table.OnRead([this] { ReadPhysicalRuleLines(); });
    table.OnWrite([this] { WritePhysicalRuleLines(); });
    // Each parent kind has three calls: add a new line, insert a new line after a sibling, and put
    // this existing line after a sibling. A new parent kind needs all three here and a case in
    // Save.
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLRuleLine(parentId)), VIMA_ADD(L_LPGInsertLRuleLine(parentId, afterId)),
                VIMA_PLACE_CALL(L_LPGInsertThisLRuleLine(parentId, afterId)));
    table.Place(VN_LCOLUMN, VIMA_ADD(L_LCOLAddLRuleLine(parentId)), VIMA_ADD(L_LCOLInsertLRuleLine(parentId, afterId)),
                VIMA_PLACE_CALL(L_LCOLInsertThisLRuleLine(parentId, afterId)));
    table.Place(VN_LMULTICOLUMN, VIMA_ADD(L_LMCOLAddLRuleLine(parentId)),
                VIMA_ADD(L_LMCOLInsertLRuleLine(parentId, afterId)),
                VIMA_PLACE_CALL(L_LMCOLInsertThisLRuleLine(parentId, afterId)));
    table.Place(VN_LFRAMED, VIMA_ADD(L_LFRAddLRuleLine(parentId)), VIMA_ADD(L_LFRInsertLRuleLine(parentId, afterId)),
                VIMA_PLACE_CALL(L_LFRInsertThisLRuleLine(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LRLSave(m_ownID)));
    table.Remove(VIMA_CALL(L_LRLDeleteLRuleLine(m_ownID)));
}

void VimaLRuleLine::ReadPhysicalRuleLines()
{
    // Both lists are emptied first, so reading twice does not double the links. If the iterator
    // cannot be started they stay empty.
    m_pRuleLines.clear();
    m_unloadedRuleLineIds.clear();
    if (!VIMA_CHECK(L_LRLInitPRuleLineIterator(m_ownID, nullptr, L_FALSE)))
        return;
    for (;;)
    {
        _ZS_OBJID ruleLineId{};
        // A failed step and a null id both end the walk, and the ids gathered so far are kept.
        if (!VIMA_CHECK(L_LRLNextPRuleLine(m_ownID, &ruleLineId, nullptr)) || IsNullId(ruleLineId))
            return;
        // Without a registry no line can be found, so every id goes to the unloaded list. With ids
        // 4, 9 and 12 in the store and only 4 and 12 in the registry, m_pRuleLines holds two nodes
        // and m_unloadedRuleLineIds holds 9.
        VimaPtr line = m_registry ? m_registry->Find(ruleLineId) : VimaPtr();
        if (line)
            m_pRuleLines.push_back(line);
        else
            m_unloadedRuleLineIds.push_back(ruleLineId);
    }
}

void VimaLRuleLine::Load(VimaLoadFilter)
{
    Read();
}

void VimaLRuleLine::ResolveAnchor()
{
    m_anchor.Resolve(*this);
}

void VimaLRuleLine::SaveAnchor()
{
    // Makes up for a write that WriteAnchorNowOrLater put off. The line must have been saved
    // before, since the call names it by its own id.
    if (m_anchor.CanWriteDeferred())
    {
        const _ZS_ANCHOR anchor = m_anchor.Record();
        // Remembers the id that is sent, so m_anchor agrees with the store after a late write.
        m_anchor.m_id = anchor.id;
        VIMA_CHECK(L_LRLSetAnchor(m_ownID, anchor));
    }
}

void VimaLRuleLine::WriteAnchorNowOrLater()
{
    // When this answers false nothing is sent to the store, and the anchor waits for SaveAnchor.
    if (m_anchor.WriteNowOrDefer(*this))
    {
        const _ZS_ANCHOR anchor = m_anchor.Record();
        VIMA_CHECK(L_LRLSetAnchor(m_ownID, anchor));
    }
}

// A held line without an id is skipped because the store has no object to link to, so physical
// lines have to be saved before this runs.
void VimaLRuleLine::WritePhysicalRuleLines()
{
    // The store lists a physical rule line once however often it is added, so a stored line written again keeps
    // one link each.
    for (const VimaPtr& line : m_pRuleLines)
        if (line && !IsNullId(line->m_ownID))
            VIMA_CHECK(L_LRLAddPRuleLine(m_ownID, line->m_ownID));
    for (const _ZS_OBJID& ruleLineId : m_unloadedRuleLineIds)
        VIMA_CHECK(L_LRLAddPRuleLine(m_ownID, ruleLineId));
}

void VimaLRuleLine::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // A new line is placed by its parent's kind; any other parent puts it on the logical page.
    switch (parentType)
    {
    // These are the parent kinds that DescribeStore has a place for; the two lists must be changed
    // together.
    case VN_LOGPAGE:
    case VN_LCOLUMN:
    case VN_LMULTICOLUMN:
    case VN_LFRAMED:
        break;
    default:
        parentType = VN_LOGPAGE;
    }
    // A stored line is opened and rewritten: saving a page again must not add a second line. The status bits are
    // written too, so that a page saved under a new header keeps them.
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLRuleLine::WriteAttributes()
{
    // A line that was never saved has no store object to write to; its values stay in the members
    // until Save.
    if (IsNullId(m_ownID))
        return;
    VimaStoredNode::WriteAttributes();
}

void VimaLRuleLine::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLRuleLine> line(source);
    if (!line)
        return;
    // The anchor and the physical rule lines are not taken over here, as they name objects around
    // the source line.
    m_lineAttr = line->m_lineAttr;
    m_startPosition = line->m_startPosition;
    m_endPosition = line->m_endPosition;
    m_statusBits = line->m_statusBits;
}

void VimaLRuleLine::Unsupported()
{
    // Thrown, not returned, so a caller has to catch it.
    throw ZE_REFUSED;
}
