/*
 * Moves a page frame and the frames nested in it between the tree and the store. DescribeStore
 * declares shape, border, type and background as fields with a get and a set call each, and the
 * nested frames as children. Save drives the open, write and close steps itself, because a new
 * frame's add call depends on the kind of parent. The tree-changing overrides forward to the base
 * node.
 */
#include "Vima/Physical/VimaPFrame.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/ZeltoNames.h"

VIMA_REGISTER_NODE(VimaPFrame)

namespace
{
// Line styles a frame knows; any other reads as no line.
void KeepKnownStyle(_ZS_LINEATTR& line)
{
    // A range test, so it relies on the known styles being consecutive from L_LS_NOLINE to
    // L_LS_DOTTED. The line's other members stay as read.
    if (line.lineStyle < L_LS_NOLINE || line.lineStyle > L_LS_DOTTED)
        line.lineStyle = L_LS_NOLINE;
}
} // namespace

void VimaPFrame::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PFROpenPFrame(m_ownID)));
    table.Close(VIMA_CALL(L_PFRClosePFrame(m_ownID)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_PFRGetShape(m_ownID, &value)),
                VIMA_CALL(L_PFRSetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_border, VIMA_GET_AS(_ZS_BORDER, L_PFRGetBorder(m_ownID, &value)),
                VIMA_CALL(L_PFRSetBorder(m_ownID, m_border)));
    // Adjusts the border in memory only; the store receives the changed styles with the next write
    // of the fields.
    table.OnRead(
        [this]
        {
            for (_ZS_LINEATTR* line : {&m_border.top, &m_border.bottom, &m_border.left, &m_border.right})
                KeepKnownStyle(*line);
        });
    table.Field(m_frameType, VIMA_GET_AS(int32_t, L_PFRGetFrameType(m_ownID, &value)),
                VIMA_CALL(L_PFRSetFrameType(m_ownID, m_frameType)));
    table.Field(m_backgroundColor, VIMA_GET_AS(uint32_t, L_PFRGetBackgroundColor(m_ownID, &value)),
                VIMA_CALL(L_PFRSetBackgroundColor(m_ownID, m_backgroundColor)));
    table.Children(VIMA_CALL(L_PFRInitPFrameIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_PFRNextPFrameId(m_ownID, &child, nullptr)), L_OT_PFRAME);
    table.SavedChildren({VN_PFRAME}, IN_FRAME);
    table.Place(ON_PAGE, VIMA_ADD(L_PPGAddPFrame(parentId)), VIMA_ADD(L_PPGAddPFrame(parentId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.Place(IN_FRAME, VIMA_ADD(L_PFRAddPFrame(parentId)), VIMA_ADD(L_PFRAddPFrame(parentId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
}

void VimaPFrame::Save(_ZS_OBJID parentId, tagVN parentKind)
{
    bool opened = true; // an add leaves the new object open
    // A null id means the store has no object for this frame yet. Any kind other than ON_PAGE is
    // taken as an outer frame, so the caller must pass the kind that fits parentId.
    if (IsNullId(m_ownID))
    {
        m_ownID = parentKind == ON_PAGE ? L_PPGAddPFrame(parentId) : L_PFRAddPFrame(parentId);
        // The add above is called without a checking macro, so a failure is reported here with the
        // text of the call that was made.
        if (IsNullId(m_ownID))
        {
            // Nothing could be created: the nested frames have nowhere to go either.
            CheckStoreCall(ZE_STORE_ERROR,
                           parentKind == ON_PAGE ? "L_PPGAddPFrame(parentId)" : "L_PFRAddPFrame(parentId)", __FILE__,
                           __LINE__);
            return;
        }
        RegisterInPage();
    }
    else
        opened = Run(VimaStoreTable::Step::Open).Opened();
    Run(VimaStoreTable::Step::WriteFields);
    // The close is tied to the add or the open, so that the two stay paired.
    if (opened)
        Run(VimaStoreTable::Step::Close);
    // The loop runs over a copy of the child list, so its iterators hold even if saving changes
    // the children. The id is set by now, and the nested frames need it as their parent id.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (child->GetType() == VN_PFRAME)
            child->Save(m_ownID, IN_FRAME);
}

void VimaPFrame::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPFrame> frame = source; frame && frame.Get() != this)
    {
        m_border = frame->m_border;
        m_backgroundColor = frame->m_backgroundColor;
        m_frameType = frame->m_frameType;
    }
}

void VimaPFrame::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaPFrame::InsertAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaNode::InsertAfter(parent, sibling);
}

void VimaPFrame::AddTo(const VimaPtr& parent)
{
    VimaNode::AddTo(parent);
}

void VimaPFrame::MoveAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaNode::MoveAfter(parent, sibling);
}

void VimaPFrame::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaPFrame\n");
    std::fprintf(file, "  Frame Type: %s\n", L_GetFrameTypeName(m_frameType));
    // Printed as a signed number, so a colour word with its top bit set shows as negative.
    std::fprintf(file, "  Background color: %d\n", static_cast<int>(m_backgroundColor));
}
