#include "Vima/Document/VimaDFont.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Document/VimaDocDump.h"
#include "Zelto/Zelto.h"

#include <utility>
#include <vector>

VIMA_REGISTER_NODE(VimaDFont)

VimaDFont::VimaDFont(const VimaPtr& parent) : VimaLFont(parent) {}

void VimaDFont::Read()
{
    if (IsNullId(m_ownID))
        return;
    DOC_MUST(L_DFOpenDFont(m_ownID));
    DOC_CLOSE_AT_END(close, L_DFCloseDFont);
    const char16_t* fontName = nullptr;
    DOC_MUST(L_DFGetFontName(m_ownID, &fontName));
    m_fontAttr.name = StoreString(fontName);
    DOC_MUST(L_DFGetFamily(m_ownID, &m_fontAttr.family));
    DOC_MUST(L_DFGetPitch(m_ownID, &m_fontAttr.pitch));
    m_storedState = StoreState();

    std::vector<_ZS_OBJID> ids;
    if (DOC_TRY(L_DFInitLFontIterator(m_ownID, nullptr, L_FALSE)))
        DOC_WALK_IDS(l_lfontId, L_DFNextLFontId(m_ownID, &l_lfontId, nullptr),
                     [&](_ZS_OBJID id) { ids.push_back(id); });
    KeepIds(std::move(ids), m_lFontIds, m_storedLFontIds);
}

VimaStoreState VimaDFont::StoreState(VimaStoreState state) const
{
    return std::move(state.Add(m_fontAttr.name).Add(m_fontAttr.family).Add(m_fontAttr.pitch));
}

void VimaDFont::Save(_ZS_OBJID parentObjId, tagVN)
{
    if (!IsNullId(m_ownID) && m_lFontIds == m_storedLFontIds &&
        StoreState(VimaStoreState::Against(m_storedState)).Matches())
        return;
    if (IsNullId(m_ownID))
    {
        DOC_ADD(m_ownID, L_DDAddDFont(parentObjId));
        RegisterInPage();
        m_storedLFontIds.clear(); // a new store object has no links yet
    }
    else
        DOC_MUST(L_DFOpenDFont(m_ownID));
    DOC_CLOSE_AT_END(close, L_DFCloseDFont);
    DOC_MUST(L_DFSetFontName(m_ownID, m_fontAttr.name.c_str()));
    DOC_MUST(L_DFSetFamily(m_ownID, m_fontAttr.family));
    const bool written = DOC_TRY(L_DFSetPitch(m_ownID, m_fontAttr.pitch));
    // A write that failed is tried again at the next save.
    m_storedState = written ? StoreState() : VimaStoreState();
    ReconcileIds(
        m_lFontIds, m_storedLFontIds, [this](_ZS_OBJID id) { DOC_TRY(L_DFAddLFont(m_ownID, id)); },
        [this](_ZS_OBJID id) { DOC_TRY(L_DFDeleteLFontId(m_ownID, id)); });
}

void VimaDFont::Dump(FILE* file, int32_t depth, int32_t index)
{
    VimaNode::Dump(file, depth, index);
    for (const _ZS_OBJID& id : m_lFontIds)
        DumpIdLine(file, id);
}
