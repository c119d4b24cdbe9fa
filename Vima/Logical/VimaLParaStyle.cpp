/*
 * Ties one paragraph style record of the store to a node of the tree. DescribeStore lists the
 * open, close, read and write steps, Load runs them through Read, and Save hands over to the base
 * class. The link to the character style has two forms, a node found in the registry or the bare
 * id that was read, and reading, copying and writing keep the two in step.
 */
#include "Vima/Logical/VimaLParaStyle.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLParaStyle)

VimaLParaStyle::VimaLParaStyle(const VimaPtr& parent) : VimaStoredNode(parent)
{
    m_paraFormat.Init();
}

void VimaLParaStyle::ReleaseTree()
{
    // The character style is a reference beside the child list, so it is let go here before the
    // base class releases the rest.
    m_charStyle.Reset();
    VimaStoredNode::ReleaseTree();
}

_ZS_OBJID VimaLParaStyle::CurrentCharStyleId() const
{
    // The node is asked for its id at the time of the call, so a character style that was given a
    // new id since the read is written under that one.
    return m_charStyle ? m_charStyle->m_ownID : m_unloadedCharStyleId;
}

void VimaLParaStyle::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LPSOpenLParaStyle(m_ownID)));
    table.Close(VIMA_CALL(L_LPSCloseLParaStyle(m_ownID)));
    table.OnRead(
        [this]
        {
            _ZS_OBJID l_charStyleId{};
            // A failed call returns before either link field is touched, so the next write sends
            // the link held before.
            if (!VIMA_CHECK(L_LPSGetLCharStyle(m_ownID, &l_charStyleId)))
                return;
            m_charStyle = FindInRegistry(*this, l_charStyleId);
            // Only one of the two fields carries the link. If id 7 is found, the node stands for
            // it and this field is null; if not, the node is empty and 7 is kept here.
            m_unloadedCharStyleId = m_charStyle ? L_NULL_ID : l_charStyleId;
        });
    table.OnWrite(
        [this]
        {
            const _ZS_OBJID charStyleId = CurrentCharStyleId();
            VIMA_CHECK(L_LPSSetLCharStyle(m_ownID, charStyleId));
        });
    // The record keeps its own copy of the tabs the store lends.
    table.Field(m_paraFormat, VIMA_GET_AS(_ZS_PARAFORMAT, L_LPSGetParFormat(m_ownID, &value)),
                VIMA_CALL(L_LPSSetParFormat(m_ownID, m_paraFormat)));
    table.OnRead(
        [this]
        {
            const char16_t* styleName = nullptr;
            // A failed call keeps the former name. A good call with a null pointer gives an empty
            // name, because a string must not be assigned from null.
            if (VIMA_CHECK(L_LPSGetStyleName(m_ownID, &styleName)))
                m_styleName = styleName != nullptr ? styleName : u"";
        });
    table.OnWrite([this] { VIMA_CHECK(L_LPSSetStyleName(m_ownID, m_styleName.c_str())); });
    table.SavedChildren({});
    // Adding and inserting use the same call, so a sibling to stand after has no effect on the
    // place.
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLParaStyle(parentId)), VIMA_ADD(L_LPGAddLParaStyle(parentId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
}

void VimaLParaStyle::Load(VimaLoadFilter)
{
    Read();
}

void VimaLParaStyle::Save(_ZS_OBJID parentId, tagVN)
{
    // The caller's parent type is ignored, since the logical page is the one parent DescribeStore
    // gives a place for.
    VimaStoredNode::Save(parentId, VN_LOGPAGE);
}

void VimaLParaStyle::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    // The type test is what makes the cast below valid; a source of another type gives only what
    // the base class copies.
    if (!source || source->GetType() != NODE_TYPE)
        return;
    const auto& style = static_cast<const VimaLParaStyle&>(*source);
    // Both link fields are taken together, or CurrentCharStyleId could answer with a stale id. The
    // character style node is shared with the source, not cloned.
    m_charStyle = style.m_charStyle;
    m_unloadedCharStyleId = style.m_unloadedCharStyleId;
    m_paraFormat = style.m_paraFormat;
    m_styleName = style.m_styleName;
}

void VimaLParaStyle::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLParaStyle::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLParaStyle::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLParaStyle::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaLParaStyle::DumpNode(FILE* file)
{
    std::fprintf(file, " Vima*ParaStyle\n");
    DumpParentAndId(*this, file);
    DumpStyleName(m_styleName, file);
    if (m_charStyle)
        m_charStyle->DumpNode(file);
    m_paraFormat.Dump(file);
}
