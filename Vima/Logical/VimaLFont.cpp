/*
 * Keeps a page font in step with its store record through one table of open, close, read, write
 * and create calls. Loading only reads the record, as a font has no children to follow, and saving
 * hands over to the base class with the parent type fixed to the logical page. The edits that
 * would restructure a tree throw ZE_NOT_SUPPORTED.
 */
#include "Vima/Logical/VimaLFont.h"

#include "Rekmon/AppLog.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLFont)

VimaLFont::VimaLFont(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLFont::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LFOpenLFont(m_ownID)));
    table.Close(VIMA_CALL(L_LFCloseLFont(m_ownID)));
    // The name arrives as a pointer and is copied into the attribute. A null pointer gives an
    // empty name, and a failed call leaves the earlier name as it was.
    table.OnRead(
        [this]
        {
            const char16_t* fontName = nullptr;
            if (VIMA_CHECK(L_LFGetFontName(m_ownID, &fontName)))
                m_fontAttr.name = fontName != nullptr ? fontName : u"";
        });
    table.OnWrite([this] { VIMA_CHECK(L_LFSetFontName(m_ownID, m_fontAttr.name.c_str())); });
    table.Field(VIMA_CALL(L_LFGetFamily(m_ownID, &m_fontAttr.family)),
                VIMA_CALL(L_LFSetFamily(m_ownID, m_fontAttr.family)));
    table.Field(VIMA_CALL(L_LFGetPitch(m_ownID, &m_fontAttr.pitch)),
                VIMA_CALL(L_LFSetPitch(m_ownID, m_fontAttr.pitch)));
    table.SavedChildren({});
    // Both the add and the insert slot append to the page, so afterId has no influence on where a
    // font lands.
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLFont(parentId)), VIMA_ADD(L_LPGAddLFont(parentId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
}

void VimaLFont::Load(VimaLoadFilter)
{
    Read();
}

void VimaLFont::Save(_ZS_OBJID parentId, tagVN)
{
    // A font always belongs to its logical page.
    VimaStoredNode::Save(parentId, VN_LOGPAGE);
}

void VimaLFont::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    // The exact type test makes the static_cast valid; a source of another node type passes on its
    // base data only.
    if (source && source->GetType() == NODE_TYPE)
        m_fontAttr = static_cast<const VimaLFont&>(*source).m_fontAttr;
}

void VimaLFont::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLFont::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLFont::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLFont::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaLFont::DumpNode(FILE* file)
{
    std::fprintf(file, " VimaLFont\n");
    DumpParentAndId(*this, file);
    m_fontAttr.Dump(file);
}

void VimaLFont::DumpToObjDump(IObjDump* dump)
{
    if (dump == nullptr)
        return;
    dump->BeginObject("VimaLFont");
    VimaNode::DumpToObjDump(dump);
    m_fontAttr.Dump(dump);
    dump->EndObject();
}
