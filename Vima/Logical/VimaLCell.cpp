#include "Vima/Logical/VimaLCell.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLCell)

VimaLCell::VimaLCell(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLCell::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LCOpenLCell(m_ownID)));
    table.Close(VIMA_CALL(L_LCCloseLCell(m_ownID)));
    table.OnRead(
        [this]
        {
            VIMA_CHECK(L_LCGetRowRange(m_ownID, &m_rowRange));
            VIMA_CHECK(L_LCGetColRange(m_ownID, &m_colRange));
        });
    table.Field(VIMA_CALL(L_LCGetBackgroundColor(m_ownID, &m_backgroundColor)),
                VIMA_CALL(L_LCSetBackgroundColor(m_ownID, m_backgroundColor)));
    table.Field(VIMA_CALL(L_LCGetInnerMargin(m_ownID, &m_innerMargin)),
                VIMA_CALL(L_LCSetInnerMargin(m_ownID, m_innerMargin)));
    table.Field(VIMA_CALL(L_LCGetVertAlignment(m_ownID, &m_vertalignment)),
                VIMA_CALL(L_LCSetVertAlignment(m_ownID, m_vertalignment)));
    // A round trip keeps the leader: it is written on the side it is read from.
    table.Field(VIMA_CALL(L_LCGetLeftLeader(m_ownID, &m_leaderChar)),
                VIMA_CALL(L_LCSetLeftLeader(m_ownID, m_leaderChar)));
    table.OnRead(
        [this]
        {
            const char16_t* format = nullptr;
            int32_t cellType = m_cellType;
            if (!VIMA_CHECK(L_LCGetType(m_ownID, &cellType, &format)))
                return;
            m_cellType = cellType;
            m_format = format != nullptr ? format : u"";
        });
    table.OnWrite([this] { VIMA_CHECK(L_LCSetType(m_ownID, m_cellType, m_format.c_str())); });
    table.Field(VIMA_CALL(L_LCGetAlignment(m_ownID, &m_alignment)), VIMA_CALL(L_LCSetAlignment(m_ownID, m_alignment)));
    table.Children(VIMA_CALL(L_LCInitLParalikeIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LCNextLParalikeId(m_ownID, &child, &type, nullptr)));
    table.SavedChildren({VN_LPARA, VN_LPICTURE});
}

void VimaLCell::Save(_ZS_OBJID parentObjId, tagVN)
{
    // A cell whose open fails is written all the same, but not closed: the close would take another's open.
    bool opened = true;
    if (!IsNullId(m_ownID))
        opened = VIMA_CHECK(L_LCOpenLCell(m_ownID));
    else if (CoversOnePosition())
    {
        if (VIMA_CHECK(L_LTGetLCell(parentObjId, m_rowRange.low, m_colRange.low, &m_ownID)) && !IsNullId(m_ownID))
            opened = VIMA_CHECK(L_LCOpenLCell(m_ownID));
        RegisterInPage();
    }
    else
    {
        // A merge leaves the new cell open.
        m_ownID = VIMA_CHECK_ADD(
            L_LTMergeLCells(parentObjId, m_rowRange.low, m_rowRange.high, m_colRange.low, m_colRange.high));
        RegisterInPage();
    }
    if (IsNullId(m_ownID))
        return;
    struct Close
    {
        VimaLCell& cell;
        bool opened;
        ~Close()
        {
            if (opened)
                cell.CheckStoreCall(L_LCCloseLCell(cell.m_ownID), "L_LCCloseLCell(m_ownID)", __FILE__, __LINE__);
        }
    } close{*this, opened};
    WriteAttributes();
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (child->GetType() == VN_LPARA || child->GetType() == VN_LPICTURE)
            child->Save(m_ownID, VN_LCELL);
}

void VimaLCell::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLCell> cell(source);
    if (!cell)
        return;
    m_backgroundColor = cell->m_backgroundColor;
    m_innerMargin = cell->m_innerMargin;
    m_vertalignment = cell->m_vertalignment;
    m_leaderChar = cell->m_leaderChar;
    m_cellType = cell->m_cellType;
    m_format = cell->m_format;
    m_alignment = cell->m_alignment;
}

void VimaLCell::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLCell::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLCell::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLCell::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
