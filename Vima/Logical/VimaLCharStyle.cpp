#include "Vima/Logical/VimaLCharStyle.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLCharStyle)

VimaLCharStyle::VimaLCharStyle(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLCharStyle::ReleaseTree()
{
    m_lFont.Reset();
    VimaStoredNode::ReleaseTree();
}

_ZS_OBJID VimaLCharStyle::CurrentFontId() const
{
    return m_lFont && !IsNullId(m_lFont->m_ownID) ? m_lFont->m_ownID : m_fontId;
}

void VimaLCharStyle::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LCSOpenLCharStyle(m_ownID)));
    table.Close(VIMA_CALL(L_LCSCloseLCharStyle(m_ownID)));
    table.Field(m_charFormat, VIMA_GET_AS(_ZS_CHARFORMAT, L_LCSGetCharFormat(m_ownID, &value)),
                VIMA_CALL(L_LCSSetCharFormat(m_ownID, m_charFormat)));
    table.OnRead(
        [this]
        {
            if (VIMA_CHECK(L_LCSGetLFontId(m_ownID, &m_fontId)))
                m_lFont = FindInRegistry(*this, m_fontId);
        });
    table.OnWrite(
        [this]
        {
            // The held font may have been saved under a new id since the style was read.
            m_fontId = CurrentFontId();
            VIMA_CHECK(L_LCSSetLFontId(m_ownID, m_fontId));
        });
    table.OnRead(
        [this]
        {
            const char16_t* styleName = nullptr;
            if (VIMA_CHECK(L_LCSGetStyleName(m_ownID, &styleName)))
                m_styleName = styleName != nullptr ? styleName : u"";
        });
    table.OnWrite([this] { VIMA_CHECK(L_LCSSetStyleName(m_ownID, m_styleName.c_str())); });
    table.SavedChildren({});
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLCharStyle(parentId)), VIMA_ADD(L_LPGAddLCharStyle(parentId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
}

void VimaLCharStyle::Load(VimaLoadFilter)
{
    Read();
}

void VimaLCharStyle::Save(_ZS_OBJID parentId, tagVN)
{
    VimaStoredNode::Save(parentId, VN_LOGPAGE);
}

void VimaLCharStyle::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (!source || source->GetType() != NODE_TYPE)
        return;
    const auto& style = static_cast<const VimaLCharStyle&>(*source);
    m_charFormat = style.m_charFormat;
    m_fontId = style.m_fontId;
    m_styleName = style.m_styleName;
}

void VimaLCharStyle::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLCharStyle::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLCharStyle::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLCharStyle::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaLCharStyle::DumpNode(FILE* file)
{
    std::fprintf(file, " Vima*CharStyle\n");
    DumpParentAndId(*this, file);
    DumpStyleName(m_styleName, file);
    if (!IsNullId(m_fontId))
        std::fprintf(file, "  Font Id Id: (%d, %d, %d)\n", m_fontId.section, m_fontId.page,
                     static_cast<int>(m_fontId.localId));
    std::fprintf(file, "  charFormat   : \n");
    m_charFormat.Dump(file);
}
